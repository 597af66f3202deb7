#pragma once
// Screens are authored as templates that may sit anywhere in a scene, so a
// screen names its own parts by paths below its object ("Panel/Close")
// rather than by scene-wide references. "" or "." is the object itself.
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/GameObject.h"

namespace bellhop {

class Component;
class Button;
class Text;

namespace screenfields {

// Reads a path string; a non-string value is reported and ignored.
bool ReadPath(const nlohmann::json& fields, const char* key, std::string& out, const Component& owner);
bool ReadPaths(const nlohmann::json& fields, const char* key, std::vector<std::string>& out, const Component& owner);

// The object at `path` below `root`; nullptr (and one warning naming `owner`) when a
// non-empty path does not resolve. An empty path reads as absent without a word.
GameObject* Resolve(const Component& owner, const std::string& path);
// The object itself for "" as well, for parts that default to the screen's own object.
GameObject* ResolveOrSelf(const Component& owner, const std::string& path);

template <typename T>
T* ResolveComponent(const Component& owner, const std::string& path) {
    GameObject* object = Resolve(owner, path);
    return object != nullptr ? object->GetComponent<T>() : nullptr;
}

// Adds `action` to the click listeners of the button at `path`; false when there is none.
bool BindButton(const Component& owner, const std::string& path, std::function<void()> action);
// Sets the text at `path` when there is one.
void SetText(const Component& owner, const std::string& path, const std::string& text);

}  // namespace screenfields
}  // namespace bellhop
