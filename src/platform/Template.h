#pragma once
// Object trees described in JSON, shared by scenes and templates:
//   { "name": "Desk", "active": true, "position": [x, y], "rotation": 0, "scale": [1, 1],
//     "components": [ { "type": "SpriteRenderer", ...fields } ],
//     "children": [ ...nodes ] }
// A node may instead name a template to build ("template": path) and carry only what it changes;
// a template file may likewise "extends" another. References between objects of one file are
// written as paths of names from the file's top level ("Desk/Bell") and resolved after the
// whole tree exists, before any creation hook runs.
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace bellhop {

class Component;
class GameObject;
class Resources;
class World;

class Template {
public:
    Template(nlohmann::json root, std::string source) : root_(std::move(root)), source_(std::move(source)) {}
    const nlohmann::json& Root() const { return root_; }
    const std::string& Source() const { return source_; }

private:
    nlohmann::json root_;
    std::string source_;
};

// Applies an overlay node onto a base node: plain members replace, components merge by type
// (the n-th of a type with the n-th of that type; "remove": true drops it), children merge by name.
nlohmann::json MergeNodes(const nlohmann::json& base, const nlohmann::json& overlay);

// An instance of a template inside the file being built: references written in
// the template as "<its root name>/..." mean objects of this instance.
struct ReferenceScope {
    std::string name;
    GameObject* instance = nullptr;
};

// What a component's Load sees: the objects of its file and the resources.
class LoadContext {
public:
    LoadContext(World& world, std::string source) : world_(world), source_(std::move(source)) {}

    World& GetWorld() const { return world_; }
    Resources& GetResources() const;
    const std::string& Source() const { return source_; }

    std::shared_ptr<const Template> TemplateAt(const nlohmann::json& resourcePath) const;

    // The object at a path of the file (or of the template instance around), quietly absent.
    GameObject* Find(const std::string& path) const;

    void AddPath(const std::string& path, GameObject* object);
    // The object whose component is being loaded, as a path of the file, for messages.
    void SetObjectPath(std::string path) { objectPath_ = std::move(path); }
    const std::string& ObjectPath() const { return objectPath_; }
    // The template instances around the component being loaded, innermost last.
    void SetScopes(const std::vector<ReferenceScope>* scopes) { scopes_ = scopes; }

private:
    GameObject* InScope(const std::string& path) const;

    World& world_;
    std::string source_;
    std::string objectPath_;
    std::vector<std::pair<std::string, GameObject*>> paths_;
    const std::vector<ReferenceScope>* scopes_ = nullptr;
};

// Builds the nodes under parent (nullptr: scene root). Creation hooks have not run on return;
// the caller runs World::RunCreationHooks on each root. `pointer` is where `nodes` sit in the
// source file, for messages ("/objects" in a scene).
std::vector<GameObject*> BuildObjects(World& world, const nlohmann::json& nodes, GameObject* parent,
                                      const std::string& source, std::string_view pointer = {});

}  // namespace bellhop
