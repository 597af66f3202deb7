#pragma once
// Creates components by their authored type name and knows each type's declared
// fields. Each subsystem registers its types once at start-up (explicitly, so
// nothing depends on static initialisers surviving the linker).
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/Fields.h"

namespace bellhop {

class Component;

class ComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;
    // A component's declared fields, and how to reach its type from the Component.
    struct Declared {
        const FieldSchema* schema = nullptr;
        void* (*adjust)(Component*) = nullptr;
    };

    static void Register(const std::string& typeName, std::type_index type, Factory factory, Declared declared);
    template <typename T>
    static void Register(const std::string& typeName) {
        const FieldSchema& schema = SchemaOf<T>();
        // Every component reads Component's own fields ("enabled").
        if (schema.Find("enabled") == nullptr) {
            throw std::logic_error(typeName + " does not declare the fields of its base classes");
        }
        Register(typeName, std::type_index(typeid(T)), [] { return std::make_unique<T>(); },
                 {&schema, [](Component* component) -> void* { return static_cast<T*>(component); }});
    }
    static std::unique_ptr<Component> Create(const std::string& typeName);
    static bool Has(const std::string& typeName);
    // The registered name of a component's dynamic type, or empty.
    static std::string NameOf(const Component& component);
    static std::vector<std::string> Names();
    // The declared fields of a registered type (by name or of a component's dynamic type);
    // absent for a type registered without them.
    static const FieldSchema* SchemaFor(const std::string& typeName);
    static Declared FieldsOf(const Component& component);

    // Every component of type T gets a `companion` (a registered type name) on its object as it is
    // made (a built tree's once all its authored components are in), unless the object has one
    // already: what every control of a kind must carry, so no authored or coded one is left
    // without it (each screen button's click sound).
    template <typename T>
    static void AddCompanion(const std::string& companion) {
        AddCompanion(std::type_index(typeid(T)), companion);
    }
    static void AddCompanion(std::type_index type, const std::string& companion);
    // Adds to the component's object the companions its type is owed (the engine calls it).
    static void AddCompanionsOf(Component& component);
};

// Registers the engine's own component types (sprites, camera, interface...).
void RegisterPlatformComponents();

}  // namespace bellhop
