#pragma once
// Authored-field readers the floor components share: enumerations written as
// a member name or its number, lists of them, and lists of references to
// other objects' components in the same scene file.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "content/FieldReader.h"
#include "platform/GameObject.h"
#include "platform/Handle.h"
#include "platform/Log.h"
#include "platform/Template.h"
#include "platform/render/AuthoredFields.h"

namespace bellhop::floorfields {

template <typename E>
bool ReadEnum(const nlohmann::json& fields, const char* key, E& out, const Component& owner) {
    auto it = fields.find(key);
    if (it == fields.end() || it->is_null()) return false;
    if (auto parsed = FieldReader::EnumFromJson<E>(*it)) {
        out = *parsed;
        return true;
    }
    std::string expected = "one of";
    for (std::string_view name : EnumNames<E>::names) expected += " " + std::string(name);
    fields::ReportBadField(owner, key, expected.c_str());
    return false;
}

// Replaces `out` when the key is present; entries that are not members are reported and skipped.
template <typename E>
bool ReadEnumList(const nlohmann::json& fields, const char* key, std::vector<E>& out, const Component& owner) {
    auto it = fields.find(key);
    if (it == fields.end() || it->is_null()) return false;
    if (!it->is_array()) {
        fields::ReportBadField(owner, key, "a list of names or numbers");
        return false;
    }
    std::vector<E> values;
    for (const nlohmann::json& entry : *it) {
        if (auto parsed = FieldReader::EnumFromJson<E>(entry)) {
            values.push_back(*parsed);
        } else {
            fields::ReportBadField(owner, key, "a list of names or numbers");
        }
    }
    out = std::move(values);
    return true;
}

template <typename T>
bool ReadReference(const nlohmann::json& fields, const char* key, Handle<T>& out, LoadContext& context) {
    auto it = fields.find(key);
    if (it == fields.end()) return false;
    out.Reset(it->is_null() ? nullptr : context.ComponentAt<T>(*it));
    return true;
}

// Whichever component of the referenced object implements the interface I (a
// patience bubble, a work timer); nullptr for null, and logged when the object has none.
template <typename I>
Component* FindInterfaceAt(const nlohmann::json& reference, LoadContext& context, const char* what) {
    GameObject* object = context.ObjectAt(reference);
    if (object == nullptr) return nullptr;
    for (const auto& component : object->Components()) {
        if (dynamic_cast<I*>(component.get()) != nullptr) return component.get();
    }
    Log::Warning("Object ", object->Name(), " in ", context.Source(), " has no ", what);
    return nullptr;
}

// The same read from `key`; `out` is replaced only when the key is present.
template <typename I>
bool ReadInterfaceReference(const nlohmann::json& fields, const char* key, Handle<Component>& out, LoadContext& context,
                            const char* what) {
    auto it = fields.find(key);
    if (it == fields.end()) return false;
    out.Reset(FindInterfaceAt<I>(*it, context, what));
    return true;
}

// Unresolved entries are logged by the context and left out.
template <typename T>
bool ReadReferenceList(const nlohmann::json& fields, const char* key, std::vector<Handle<T>>& out, LoadContext& context,
                       const Component& owner) {
    auto it = fields.find(key);
    if (it == fields.end() || it->is_null()) return false;
    if (!it->is_array()) {
        fields::ReportBadField(owner, key, "a list of object paths");
        return false;
    }
    std::vector<Handle<T>> values;
    for (const nlohmann::json& entry : *it) {
        if (T* component = context.ComponentAt<T>(entry)) values.emplace_back(component);
    }
    out = std::move(values);
    return true;
}

}  // namespace bellhop::floorfields
