/*
 * Turns JSON object trees into live GameObjects in a World, and merges overlay nodes onto base
 * nodes. BuildObjects makes a TemplateBuilder per call; its Build walks the nodes through
 * BuildNode, which expands a node's template with MergeNodes, creates the object and queues its
 * components. The queued Load calls run once the whole tree stands, so a component can find
 * objects written later in the file through LoadContext. Companion components come next, and the
 * loading flags are cleared last. A malformed node or component is logged and left out while its
 * siblings are still built.
 */
#include "platform/Template.h"

#include <algorithm>
#include <map>

#include "platform/ComponentRegistry.h"
#include "platform/FieldSchema.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/SafeJson.h"
#include "platform/World.h"

namespace bellhop {
using nlohmann::json;

namespace {

// Merging reads members quietly: a wrongly typed one is reported when the merged node is built.
std::string QuietString(const json& node, const char* key) {
    // find on anything but an object yields end(), so a stray number or null in a list reads as an
    // empty string instead of throwing.
    auto it = node.find(key);
    return it != node.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// MergeNodes must not copy these like plain members: an overlay's list would then replace the
// base's list whole instead of merging into it.
bool IsStructural(const std::string& key) {
    return key == "components" || key == "children" || key == "template" || key == "extends";
}

// Pairs entries by type and by their place among that type. With base A, B, A, the overlay's
// second A has occurrence 1: the first A raises count from 0 to 1, B is passed over, and the last
// A matches.
void MergeComponents(json& result, const json& overlay) {
    if (!overlay.is_array()) return;
    json& components = result["components"];
    if (!components.is_array()) components = json::array();
    std::map<std::string, int> seen;
    for (const json& add : overlay) {
        if (!add.is_object()) continue;
        std::string type = QuietString(add, "type");
        int occurrence = seen[type]++;
        json* match = nullptr;
        int count = 0;
        for (json& existing : components) {
            if (QuietString(existing, "type") == type && count++ == occurrence) {
                match = &existing;
                break;
            }
        }
        // An entry without a match is appended as it stands, even one that says "remove". In a
        // child that is itself an instance, the component may live in the child's own template,
        // and the entry takes effect when BuildNode expands that.
        if (!match) {
            components.push_back(add);
            continue;
        }
        if (auto remove = add.find("remove"); remove != add.end() && remove->is_boolean() && remove->get<bool>()) {
            match->clear();
            continue;
        }
        // A merge patch goes into nested objects, replaces arrays whole, and deletes a member
        // whose overlay value is null.
        match->merge_patch(add);
    }
    // Drop the removed entries (cleared to null/empty objects above).
    json kept = json::array();
    for (const json& component : components) {
        if (component.is_object() && !component.empty()) kept.push_back(component);
    }
    components = std::move(kept);
}

// A child without a name can't be matched and is always appended. If several children share a
// name, the first one takes the override. An appended child can in turn be matched by a later
// overlay entry of the same name.
void MergeChildren(json& result, const json& overlay) {
    if (!overlay.is_array()) return;
    json& children = result["children"];
    if (!children.is_array()) children = json::array();
    for (const json& add : overlay) {
        if (!add.is_object()) continue;
        std::string name = QuietString(add, "name");
        json* match = nullptr;
        for (json& existing : children) {
            if (!name.empty() && QuietString(existing, "name") == name) {
                match = &existing;
                break;
            }
        }
        if (match) {
            // A child that is itself an instance keeps its template; the override lands on top of it.
            json nested;
            // Saved before the merge because MergeNodes erases "template" from its result. Without
            // putting it back, BuildNode would make a bare object from the overrides alone.
            if (auto it = match->find("template"); it != match->end() && !add.contains("template")) nested = *it;
            *match = MergeNodes(*match, add);
            if (!nested.is_null()) (*match)["template"] = std::move(nested);
        } else {
            children.push_back(add);
        }
    }
}

// A component that is attached but not yet loaded, with what its Load needs later.
struct PendingLoad {
    Component* component;
    // Points into the caller's nodes or into an entry of expanded_; both must stay unchanged until
    // Build has run the loads.
    const json* fields;
    // A copy, because the builder's own scope stack has been popped again by the time Load runs.
    std::vector<ReferenceScope> scopes;
    std::string path;
    std::string pointer;
};

}  // namespace

namespace detail {
// Meant for one Build call: the lists are not cleared, so a second call would load the first
// call's components again.
class TemplateBuilder {
public:
    TemplateBuilder(World& world, const std::string& source) : world_(world), context_(world, source) {}

    // Returns the top-level objects only. A single object counts as a list of one, null builds
    // nothing, and any other type is reported.
    std::vector<GameObject*> Build(const json& nodes, GameObject* parent, std::string_view pointer) {
        std::vector<GameObject*> roots;
        if (nodes.is_array()) {
            for (size_t i = 0; i < nodes.size(); ++i) {
                if (GameObject* object = BuildNode(nodes[i], parent, "", JsonPointer(pointer, i), 0)) {
                    roots.push_back(object);
                }
            }
        } else if (nodes.is_object()) {
            if (GameObject* object = BuildNode(nodes, parent, "", std::string(pointer), 0)) roots.push_back(object);
        } else if (!nodes.is_null()) {
            ReportWrongType({context_.Source(), pointer}, "a list of objects", nodes.type_name());
        }
        for (const PendingLoad& load : loads_) {
            context_.SetScopes(&load.scopes);
            context_.SetObjectPath(load.path);
            // A throwing Load costs only the rest of that component's fields; it stays attached
            // and the next load goes on.
            try {
                load.component->Load(*load.fields, context_);
            } catch (const std::exception& error) {
                Log::Warning(context_.Source(), ": ", load.pointer, ": bad fields for ", load.component->TypeName(),
                             ": ", error.what());
            }
            // The context held a pointer into this entry; lookups outside a load must not resolve
            // through it.
            context_.SetScopes(nullptr);
            context_.SetObjectPath({});
        }
        // After the authored ones, so an authored companion is found and none is added beside it.
        for (GameObject* object : built_) {
            // Adding companions can grow the list being walked, so the loop uses an index and a
            // count taken beforehand.
            const size_t authored = object->Components().size();
            for (size_t i = 0; i < authored; ++i) ComponentRegistry::AddCompanionsOf(*object->Components()[i]);
        }
        // Cleared in a separate pass, so no object stops counting as loading while another still
        // lacks its fields or companions.
        for (GameObject* object : built_) object->loading_ = false;
        return roots;
    }

private:
    // `pointer` is where the node sits in the file being built (inside a template instance, the
    // instance's own node: the template's file is checked on its own).
    GameObject* BuildNode(const json& authored, GameObject* parent, const std::string& prefix,
                          const std::string& pointer, int depth) {
        const JsonPlace place{context_.Source(), pointer};
        if (!authored.is_object()) {
            ReportWrongType(place, "an object", authored.type_name());
            return nullptr;
        }
        // Stops a template that contains itself as a child, which would otherwise recurse without
        // end. Top-level nodes are depth 0, so 65 levels can be built.
        if (depth > 64) {
            Log::Warning("Object tree too deep in ", context_.Source());
            return nullptr;
        }
        const json* node = &authored;
        std::string scopeName;
        if (auto it = authored.find("template"); it != authored.end() && !it->is_string()) {
            ReportWrongType({place.source, JsonPointer(pointer, "template")}, "a resource path", it->type_name());
        } else if (it != authored.end()) {
            auto base = world_.GetResources().LoadTemplate(it->get<std::string>());
            // Without its template the node is dropped along with its children; its siblings are
            // still built.
            if (!base) return nullptr;
            // Each merged node has its own allocation, so the field pointers in loads_ stay valid
            // when expanded_ grows.
            expanded_.push_back(std::make_unique<json>(MergeNodes(base->Root(), authored)));
            node = expanded_.back().get();
            // The template's own root name, not the instance's. If root "Lamp" is placed as
            // "DeskLamp", a reference to "Lamp/Bulb" inside the template still finds this
            // instance's bulb.
            scopeName = QuietString(base->Root(), "name");
        }
        std::string name = StringMember(*node, "name", "Object", place);
        auto owned = std::make_unique<GameObject>(world_, name);
        GameObject* object = owned.get();
        object->loading_ = true;
        // A plain pointer: ownership passes to the World on the next line.
        built_.push_back(object);
        world_.AdoptNew(std::move(owned));
        object->SetParent(parent);
        object->activeSelf_ = BoolMember(*node, "active", true, place);
        ReadTransform(*node, *object, place);

        std::string path = prefix.empty() ? name : prefix + "/" + name;
        context_.AddPath(path, object);
        ReportUnknownMembers(*node, path);
        // Pushed before the components are queued, so the instance's own components see the scope
        // as well as its children's. The pop below tests the same condition to keep the stack
        // balanced.
        if (!scopeName.empty()) scopes_.push_back({scopeName, object});

        if (auto it = node->find("components"); it != node->end() && !it->is_array()) {
            ReportWrongType({place.source, JsonPointer(pointer, "components")}, "a list", it->type_name());
        } else if (it != node->end()) {
            for (size_t i = 0; i < it->size(); ++i) {
                const json& fields = (*it)[i];
                const std::string componentPointer = JsonPointer(JsonPointer(pointer, "components"), i);
                if (!fields.is_object()) {
                    ReportWrongType({place.source, componentPointer}, "an object", fields.type_name());
                    continue;
                }
                std::string type = StringMember(fields, "type", "", {place.source, componentPointer});
                std::unique_ptr<Component> component = ComponentRegistry::Create(type);
                if (!component) {
                    Log::Warning("Unknown component type \"", type, "\" on ", path, " in ", context_.Source());
                    continue;
                }
                Component* raw = component.get();
                object->Attach(std::move(component), type);
                // Load waits for Build, since its references may name objects that don't exist
                // yet.
                loads_.push_back({raw, &fields, scopes_, path, componentPointer});
            }
        }
        if (auto it = node->find("children"); it != node->end() && !it->is_array()) {
            ReportWrongType({place.source, JsonPointer(pointer, "children")}, "a list", it->type_name());
        } else if (it != node->end()) {
            for (size_t i = 0; i < it->size(); ++i) {
                BuildNode((*it)[i], object, path, JsonPointer(JsonPointer(pointer, "children"), i), depth + 1);
            }
        }
        if (!scopeName.empty()) scopes_.pop_back();
        return object;
    }

    // A misspelt member of an object ("positon") would otherwise leave it where it was.
    void ReportUnknownMembers(const json& node, const std::string& path) const {
        static const std::vector<std::string_view> known{"name",       "active",   "position", "rotation", "scale",
                                                         "components", "children", "template", "extends"};
        for (auto it = node.begin(); it != node.end(); ++it) {
            if (std::find(known.begin(), known.end(), it.key()) != known.end()) continue;
            const std::string suggestion = ClosestName(it.key(), known);
            Log::Warning(context_.Source(), ": ", path, ": unknown member \"", it.key(), "\" of an object",
                         suggestion.empty() ? std::string() : " (did you mean \"" + suggestion + "\"?)");
        }
    }

    // A missing or wrongly typed member leaves the object's default in place. Elements after the
    // first two of a vector are ignored.
    static void ReadTransform(const json& node, GameObject& object, JsonPlace place) {
        auto readVec = [&](const char* key, Vec2& out) {
            auto it = node.find(key);
            if (it == node.end()) return;
            if (it->is_array() && it->size() >= 2 && (*it)[0].is_number() && (*it)[1].is_number()) {
                out = {(*it)[0].get<float>(), (*it)[1].get<float>()};
            } else {
                ReportWrongType({place.source, JsonPointer(place.pointer, key)}, "[x, y]", it->type_name());
            }
        };
        readVec("position", object.transform.localPosition);
        readVec("scale", object.transform.localScale);
        if (auto it = node.find("rotation"); it != node.end() && it->is_number()) {
            object.transform.localRotation = it->get<float>();
        } else if (it != node.end()) {
            ReportWrongType({place.source, JsonPointer(place.pointer, "rotation")}, "a number", it->type_name());
        }
    }

    World& world_;
    LoadContext context_;
    std::vector<GameObject*> built_;
    std::vector<PendingLoad> loads_;
    std::vector<ReferenceScope> scopes_;  // the template instances being built, innermost last
    // Merged template instances, kept alive until the queued loads have read their fields.
    std::vector<std::unique_ptr<json>> expanded_;
};
}  // namespace detail

// Copies the base and lays the overlay on top; neither input changes. It recurses through
// MergeChildren for children that match by name. An overlay that isn't an object returns the base
// as it was.
json MergeNodes(const json& base, const json& overlay) {
    json result = base.is_object() ? base : json::object();
    if (!overlay.is_object()) return result;
    for (auto it = overlay.begin(); it != overlay.end(); ++it) {
        // Plain values are replaced whole: a new "position" takes over both coordinates.
        if (!IsStructural(it.key())) result[it.key()] = it.value();
    }
    if (auto it = overlay.find("components"); it != overlay.end()) MergeComponents(result, *it);
    if (auto it = overlay.find("children"); it != overlay.end()) MergeChildren(result, *it);
    // The result already holds the base's content, so a leftover reference would ask for the same
    // expansion again.
    result.erase("template");
    result.erase("extends");
    return result;
}

Resources& LoadContext::GetResources() const { return world_.GetResources(); }

void LoadContext::AddPath(const std::string& path, GameObject* object) {
    for (const auto& entry : paths_) {
        if (entry.first == path) return;  // the first object of a name wins
    }
    paths_.emplace_back(path, object);
}

// Scopes come first, so inside an instance the template's root name hides an object of the same
// path in the file.
GameObject* LoadContext::Find(const std::string& path) const {
    if (GameObject* scoped = InScope(path)) return scoped;
    for (const auto& [known, object] : paths_) {
        if (known == path) return object;
    }
    return nullptr;
}

// Goes from the innermost instance outwards. A path that starts with a scope's name but isn't
// found there is still tried in the scopes around it.
GameObject* LoadContext::InScope(const std::string& path) const {
    if (scopes_ == nullptr) return nullptr;
    for (auto scope = scopes_->rbegin(); scope != scopes_->rend(); ++scope) {
        if (scope->instance == nullptr) continue;
        if (path == scope->name) return scope->instance;
        // The slash check keeps scope "Lamp" from claiming "Lampshade/Bulb". For "Lamp/Bulb" the
        // part after index 4 is "Bulb", looked up below the instance.
        if (path.size() > scope->name.size() && path.compare(0, scope->name.size(), scope->name) == 0 &&
            path[scope->name.size()] == '/') {
            if (GameObject* found = scope->instance->Find(std::string_view(path).substr(scope->name.size() + 1))) {
                return found;
            }
        }
    }
    return nullptr;
}

std::shared_ptr<const Template> LoadContext::TemplateAt(const json& resourcePath) const {
    if (!resourcePath.is_string()) return nullptr;
    return world_.GetResources().LoadTemplate(resourcePath.get<std::string>());
}

// The builder and its merged JSON are gone on return, so a component must copy what it wants to
// keep from its fields.
std::vector<GameObject*> BuildObjects(World& world, const json& nodes, GameObject* parent, const std::string& source,
                                      std::string_view pointer) {
    detail::TemplateBuilder builder(world, source);
    return builder.Build(nodes, parent, pointer);
}

}  // namespace bellhop
