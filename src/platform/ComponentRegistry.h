#pragma once
// Creates components by their authored type name. Each subsystem registers
// its types once at start-up (explicitly, so nothing depends on static
// initialisers surviving the linker).
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace bellhop {

class Component;

class ComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;

    static void Register(const std::string& typeName, std::type_index type, Factory factory);
    template <typename T>
    static void Register(const std::string& typeName) {
        Register(typeName, std::type_index(typeid(T)), [] { return std::make_unique<T>(); });
    }
    static std::unique_ptr<Component> Create(const std::string& typeName);
    static bool Has(const std::string& typeName);
    // The registered name of a component's dynamic type, or empty.
    static std::string NameOf(const Component& component);
    static std::vector<std::string> Names();
};

// Registers the engine's own component types (sprites, camera, interface...).
void RegisterPlatformComponents();

}  // namespace bellhop
