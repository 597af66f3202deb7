#pragma once
// Lenient readers for authored component fields: a missing field keeps the
// default, a field of the wrong type keeps it too and says so in one line,
// so a typo in a scene shows up in the log instead of throwing.
#include <initializer_list>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <utility>

#include "platform/Math.h"

namespace bellhop {

class Component;

namespace fields {

bool Read(const nlohmann::json& fields, const char* key, float& out, const Component& owner);
bool Read(const nlohmann::json& fields, const char* key, int& out, const Component& owner);
bool Read(const nlohmann::json& fields, const char* key, bool& out, const Component& owner);
bool Read(const nlohmann::json& fields, const char* key, std::string& out, const Component& owner);
// [x, y]
bool Read(const nlohmann::json& fields, const char* key, Vec2& out, const Component& owner);
// "#RRGGBB", "#RRGGBBAA" or [r, g, b(, a)] in 0..1
bool Read(const nlohmann::json& fields, const char* key, Color& out, const Component& owner);

// A string naming one of the given values.
template <typename E>
bool ReadEnum(const nlohmann::json& fields, const char* key, E& out, const Component& owner,
              std::initializer_list<std::pair<const char*, E>> names);

void ReportBadField(const Component& owner, const char* key, const char* expected);

}  // namespace fields
}  // namespace bellhop

#include <nlohmann/json.hpp>

namespace bellhop::fields {

template <typename E>
bool ReadEnum(const nlohmann::json& fields, const char* key, E& out, const Component& owner,
              std::initializer_list<std::pair<const char*, E>> names) {
    auto it = fields.find(key);
    if (it == fields.end()) return false;
    if (it->is_string()) {
        const std::string& text = it->template get_ref<const std::string&>();
        for (const auto& [name, value] : names) {
            if (text == name) {
                out = value;
                return true;
            }
        }
    }
    std::string expected = "one of";
    for (const auto& entry : names) expected += std::string(" ") + entry.first;
    ReportBadField(owner, key, expected.c_str());
    return false;
}

}  // namespace bellhop::fields
