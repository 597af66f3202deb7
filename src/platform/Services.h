#pragma once
// The services of one world. Managers and screens register under their own
// class and under each interface they provide; others find them by type.
//
// Two lookups. Require<T>() is for what the scene must have: a missing T is
// reported once per world and service (one log line naming the scene, the
// service and who asked) and handed to the missing-service hook, which the
// tests turn into a failure; while a scene is torn down it answers nullptr
// quietly, as its managers go in no particular order. Optional<T>() answers nullptr without a word,
// and compiles only for a service whose interface declares itself optional
// by deriving from OptionalService: features a scene may well lack.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>

namespace bellhop {

class Component;
class World;

// Marks an interface as optional: scenes run without it and callers skip
// what it would have done.
struct OptionalService {};

template <typename T>
concept OptionalServiceType = std::is_base_of_v<OptionalService, T>;

// The class name without the namespace, for messages.
std::string ReadableTypeName(const std::type_info& type);
std::string ReadableTypeName(const char* mangledName);

class ServiceRegistration;

class ServiceRegistry {
public:
    explicit ServiceRegistry(const World& world);
    ~ServiceRegistry();
    ServiceRegistry(const ServiceRegistry&) = delete;
    ServiceRegistry& operator=(const ServiceRegistry&) = delete;

    // Registers `service` under T. False, and nothing changes, when another
    // object is registered under T already.
    template <typename T>
    bool Provide(T& service) {
        return Add(typeid(T), static_cast<void*>(&service));
    }
    // Only the registered object ends its registration.
    template <typename T>
    void Withdraw(const T& service) {
        Remove(typeid(T), static_cast<const void*>(&service));
    }
    // Registered for as long as the answer lives; logged when T is taken.
    template <typename T>
    [[nodiscard]] ServiceRegistration Scoped(T& service);

    template <typename T>
    T* Require(const Component& asker) const {
        return static_cast<T*>(Lookup(typeid(T), &asker, {}));
    }
    template <typename T>
    T* Require(std::string_view asker) const {
        return static_cast<T*>(Lookup(typeid(T), nullptr, asker));
    }
    template <OptionalServiceType T>
    T* Optional() const {
        return static_cast<T*>(Find(typeid(T)));
    }

    // Whether anything is registered under that type (the manager base's duplicate test).
    bool IsProvided(const std::type_info& type) const { return Find(type) != nullptr; }

    // Told of every reported missing service, after the log line. Process-wide:
    // the test support installs one that fails the running test. Returns the previous hook.
    using MissingHook = std::function<void(std::string_view message)>;
    static MissingHook SetMissingHook(MissingHook hook);

private:
    friend class ServiceRegistration;
    struct State;

    // With complain, a taken type is logged as a wiring mistake.
    bool Add(std::type_index type, void* service, bool complain = false);
    void Remove(std::type_index type, const void* service);
    void* Find(std::type_index type) const;
    // The asker is named (from the component, else the text) only when reporting.
    void* Lookup(std::type_index type, const Component* askingComponent, std::string_view asker) const;
    static std::string Asker(const Component& asker);

    std::shared_ptr<State> state_;
};

// One registration that ends when this goes (or on Reset). Safe to outlive
// the world: it then has nothing left to withdraw.
class ServiceRegistration {
public:
    ServiceRegistration() = default;
    ~ServiceRegistration() { Reset(); }
    ServiceRegistration(ServiceRegistration&& other) noexcept;
    ServiceRegistration& operator=(ServiceRegistration&& other) noexcept;
    ServiceRegistration(const ServiceRegistration&) = delete;
    ServiceRegistration& operator=(const ServiceRegistration&) = delete;

    bool Active() const { return service_ != nullptr && !state_.expired(); }
    void Reset();

private:
    friend class ServiceRegistry;
    ServiceRegistration(std::weak_ptr<ServiceRegistry::State> state, std::type_index type, void* service)
        : state_(std::move(state)), type_(type), service_(service) {}

    std::weak_ptr<ServiceRegistry::State> state_;
    std::type_index type_ = typeid(void);
    void* service_ = nullptr;
};

template <typename T>
ServiceRegistration ServiceRegistry::Scoped(T& service) {
    void* raw = static_cast<void*>(&service);
    if (!Add(typeid(T), raw, true)) return {};
    return ServiceRegistration(state_, typeid(T), raw);
}

}  // namespace bellhop
