/*
 * Turns the path strings of a screen's authored fields into live objects and components. Paths are
 * read from JSON first and resolved later against the owner's object; BindButton and SetText build
 * on that lookup and do nothing when the part is absent. Problems are logged rather than thrown.
 */
#include "screens/ScreenFields.h"

#include <functional>
#include <nlohmann/json.hpp>

#include "platform/Component.h"
#include "platform/Log.h"
#include "platform/render/AuthoredFields.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace bellhop::screenfields {

bool ReadPath(const nlohmann::json& fields, const char* key, std::string& out, const Component& owner) {
    return fields::Read(fields, key, out, owner);
}

// The output is cleared only once the value proves to be an array, so a missing, null or wrongly
// typed field leaves the caller's default untouched. Entries that are not strings are reported and
// skipped: ["A", 3, "B"] gives A and B and still returns true.
bool ReadPaths(const nlohmann::json& fields, const char* key, std::vector<std::string>& out, const Component& owner) {
    auto it = fields.find(key);
    if (it == fields.end() || it->is_null()) return false;
    if (!it->is_array()) {
        fields::ReportBadField(owner, key, "a list of paths");
        return false;
    }
    out.clear();
    for (const auto& entry : *it) {
        if (entry.is_string()) {
            out.push_back(entry.get<std::string>());
        } else {
            fields::ReportBadField(owner, key, "a list of paths");
        }
    }
    return true;
}

GameObject* Resolve(const Component& owner, const std::string& path) {
    GameObject* root = owner.Owner();
    if (root == nullptr || path.empty()) return nullptr;
    if (path == ".") return root;
    GameObject* found = root->Find(path);
    if (found == nullptr) Log::Warning("No \"", path, "\" below ", root->Name(), " for ", owner.TypeName());
    return found;
}

GameObject* ResolveOrSelf(const Component& owner, const std::string& path) {
    return path.empty() ? owner.Owner() : Resolve(owner, path);
}

// Adds to the listeners already there, so binding twice runs the action twice per click.
bool BindButton(const Component& owner, const std::string& path, std::function<void()> action) {
    Button* button = ResolveComponent<Button>(owner, path);
    if (button == nullptr) return false;
    button->onClick.push_back(std::move(action));
    return true;
}

void SetText(const Component& owner, const std::string& path, const std::string& text) {
    if (Text* label = ResolveComponent<Text>(owner, path)) label->text = text;
}

}  // namespace bellhop::screenfields
