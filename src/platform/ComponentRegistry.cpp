/*
 * Keeps the process-wide tables that link component type names, C++ types, factories and field
 * schemas. Loading by name goes through the string tables, while questions about a live component
 * go through its runtime type. Companions are listed per type by name, and AddCompanionsOf adds
 * the ones an object lacks.
 */
#include "platform/ComponentRegistry.h"

#include <algorithm>
#include <map>
#include <unordered_map>

#include "platform/Component.h"
#include "platform/GameObject.h"

namespace bellhop {
namespace {
struct Registry {
    std::map<std::string, ComponentRegistry::Factory> factories;
    std::map<std::string, const FieldSchema*> schemas;
    std::unordered_map<std::type_index, std::string> names;
    std::unordered_map<std::type_index, ComponentRegistry::Declared> declared;
    std::unordered_map<std::type_index, std::vector<std::string>> companions;
};
// Built on the first call, so registration works even from static initialisers, whatever order
// they run in.
Registry& TheRegistry() {
    static Registry registry;
    return registry;
}
}  // namespace

void ComponentRegistry::Register(const std::string& typeName, std::type_index type, Factory factory,
                                 Declared declared) {
    Registry& registry = TheRegistry();
    registry.factories[typeName] = std::move(factory);
    registry.schemas[typeName] = declared.schema;
    // emplace keeps a type's first name, while the tables above take the latest entry for a name.
    // A type registered as "A" and then "B" can be created by both, but NameOf gives "A".
    registry.names.emplace(type, typeName);
    if (declared.schema != nullptr) registry.declared[type] = declared;
}

std::unique_ptr<Component> ComponentRegistry::Create(const std::string& typeName) {
    Registry& registry = TheRegistry();
    auto it = registry.factories.find(typeName);
    if (it == registry.factories.end()) return nullptr;
    return it->second();
}

bool ComponentRegistry::Has(const std::string& typeName) { return TheRegistry().factories.count(typeName) > 0; }

std::string ComponentRegistry::NameOf(const Component& component) {
    Registry& registry = TheRegistry();
    // typeid sees the object's actual class, so an unregistered subclass gets an empty name, not
    // its base's.
    auto it = registry.names.find(std::type_index(typeid(component)));
    return it == registry.names.end() ? std::string() : it->second;
}

std::vector<std::string> ComponentRegistry::Names() {
    std::vector<std::string> names;
    // The map is ordered, so the names come out sorted.
    for (const auto& [name, factory] : TheRegistry().factories) names.push_back(name);
    return names;
}

const FieldSchema* ComponentRegistry::SchemaFor(const std::string& typeName) {
    Registry& registry = TheRegistry();
    auto it = registry.schemas.find(typeName);
    return it == registry.schemas.end() ? nullptr : it->second;
}

ComponentRegistry::Declared ComponentRegistry::FieldsOf(const Component& component) {
    Registry& registry = TheRegistry();
    auto it = registry.declared.find(std::type_index(typeid(component)));
    // The empty result has no schema, which Component::Load checks before reading.
    return it == registry.declared.end() ? Declared{} : it->second;
}

void ComponentRegistry::AddCompanion(std::type_index type, const std::string& companion) {
    std::vector<std::string>& list = TheRegistry().companions[type];
    // Repeats are ignored and the order of first registration is kept.
    if (std::find(list.begin(), list.end(), companion) == list.end()) list.push_back(companion);
}

void ComponentRegistry::AddCompanionsOf(Component& component) {
    Registry& registry = TheRegistry();
    auto it = registry.companions.find(std::type_index(typeid(component)));
    // Companions go onto the owning object, so the component must be attached first.
    if (it == registry.companions.end() || component.Owner() == nullptr) return;
    GameObject& object = *component.Owner();
    for (const std::string& companion : it->second) {
        // Looked up afresh for each companion, so one added earlier in this loop counts. The match
        // is by exact registered name: a subclass registered under another name does not count as
        // present.
        const bool present = std::any_of(object.Components().begin(), object.Components().end(),
                                         [&companion](const auto& other) { return NameOf(*other) == companion; });
        if (!present) object.AddComponentByName(companion);
    }
}

}  // namespace bellhop
