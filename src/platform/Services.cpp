/*
 * Maps a type to one unowned object pointer and answers lookups from that map. The map lives in a
 * State that the registry shares and a registration holds weakly, so a registration that outlives
 * the registry finds nothing to undo. Lookup tries Find first and, on a miss, keeps quiet while
 * the world unloads or once the type has been reported; otherwise it logs and then calls the hook.
 * Both ways of removing an entry compare the stored pointer first, so an object that was refused
 * cannot evict the registered one.
 */
#include "platform/Services.h"

#include <cxxabi.h>

#include <cstdlib>
#include <map>
#include <set>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/World.h"

namespace bellhop {

struct ServiceRegistry::State {
    const World* world = nullptr;
    std::map<std::type_index, void*> services;
    // Missing services already reported in this world.
    std::set<std::type_index> reported;
};

namespace {

ServiceRegistry::MissingHook& Hook() {
    static ServiceRegistry::MissingHook hook;
    return hook;
}

}  // namespace

std::string ReadableTypeName(const std::type_info& type) { return ReadableTypeName(type.name()); }

std::string ReadableTypeName(const char* mangled) {
    int status = 0;
    // The result is a malloc buffer, hence the free below; on failure it is null and the mangled
    // name is used as it stands.
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && demangled != nullptr ? demangled : mangled;
    std::free(demangled);
    // Namespaces only add noise to a message about our own types.
    for (const std::string_view prefix : {"bellhop::test::", "bellhop::", "(anonymous namespace)::"}) {
        // Repeats until none is left, since template arguments carry the prefix too. The longest
        // prefix must come first: removing bellhop:: from bellhop::test::Door would leave
        // test::Door.
        for (size_t at = name.find(prefix); at != std::string::npos; at = name.find(prefix)) {
            name.erase(at, prefix.size());
        }
    }
    return name;
}

ServiceRegistry::ServiceRegistry(const World& world) : state_(std::make_shared<State>()) { state_->world = &world; }

ServiceRegistry::~ServiceRegistry() = default;

ServiceRegistry::MissingHook ServiceRegistry::SetMissingHook(MissingHook hook) {
    MissingHook previous = std::move(Hook());
    Hook() = std::move(hook);
    return previous;
}

bool ServiceRegistry::Add(std::type_index type, void* service, bool complain) {
    // try_emplace leaves an existing entry alone, so offering the same object twice is a success
    // and a different one is refused.
    auto [it, added] = state_->services.try_emplace(type, service);
    if (added || it->second == service) return true;
    if (complain) Log::Error("A second ", ReadableTypeName(type.name()), " was not registered: one is already");
    return false;
}

void ServiceRegistry::Remove(std::type_index type, const void* service) {
    auto it = state_->services.find(type);
    if (it != state_->services.end() && it->second == service) state_->services.erase(it);
}

void* ServiceRegistry::Find(std::type_index type) const {
    auto it = state_->services.find(type);
    return it != state_->services.end() ? it->second : nullptr;
}

void* ServiceRegistry::Lookup(std::type_index type, const Component* askingComponent, std::string_view asker) const {
    if (void* found = Find(type)) return found;
    // A scene being torn down loses its managers in no particular order.
    if (state_->world->Unloading()) return nullptr;
    // A type stays in reported even if its service turns up later, so a second absence is not
    // logged.
    if (!state_->reported.insert(type).second) return nullptr;
    const std::string& scene = state_->world->SceneName();
    std::string message = "Scene '" + (scene.empty() ? std::string("(none)") : scene) + "' has no " +
                          ReadableTypeName(type.name()) + " (asked by " +
                          (askingComponent != nullptr ? Asker(*askingComponent) : std::string(asker)) + ")";
    Log::Error(message);
    if (const MissingHook& hook = Hook()) hook(message);
    return nullptr;
}

std::string ServiceRegistry::Asker(const Component& asker) {
    std::string name = ReadableTypeName(typeid(asker));
    if (const GameObject* owner = asker.Owner()) name += " on '" + owner->Name() + "'";
    return name;
}

ServiceRegistration::ServiceRegistration(ServiceRegistration&& other) noexcept
    : state_(std::move(other.state_)), type_(other.type_), service_(other.service_) {
    other.service_ = nullptr;
}

ServiceRegistration& ServiceRegistration::operator=(ServiceRegistration&& other) noexcept {
    if (this != &other) {
        // Ends the registration held so far; overwriting it would leave its entry in the map with
        // nothing to remove it.
        Reset();
        state_ = std::move(other.state_);
        type_ = other.type_;
        service_ = other.service_;
        other.service_ = nullptr;
    }
    return *this;
}

void ServiceRegistration::Reset() {
    if (auto state = state_.lock(); state && service_ != nullptr) {
        auto it = state->services.find(type_);
        if (it != state->services.end() && it->second == service_) state->services.erase(it);
    }
    state_.reset();
    service_ = nullptr;
}

}  // namespace bellhop
