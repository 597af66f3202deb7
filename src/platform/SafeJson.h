#pragma once
// Every JSON text the game reads (data files, the save, replays) is parsed through these.
// nlohmann's parser, and the destructor of what it builds, recurse once per level of nesting,
// so a hostile file nested a hundred thousand deep would overflow the stack: the text's depth
// is measured first, by a plain loop, and deeper text is refused before it is parsed.
#include <cstddef>
#include <limits>
#include <nlohmann/json.hpp>
#include <string_view>

namespace bellhop {

// Far beyond any authored file or saved record, far below what the stack can take.
inline constexpr size_t MaxJsonDepth = 256;

// How deeply the brackets of `text` nest (outside strings); stops counting past `limit`.
size_t JsonNestingDepth(std::string_view text, size_t limit = MaxJsonDepth);

// The parsed value, or a discarded one for malformed or too deeply nested text; the latter
// logs one line naming `source`.
nlohmann::json ParseJson(std::string_view text, std::string_view source);
nlohmann::ordered_json ParseOrderedJson(std::string_view text, std::string_view source);

}  // namespace bellhop

namespace bellhop {

// Where a value sits: the file (or saved key) and a JSON pointer inside it ("/children/2/name").
struct JsonPlace {
    std::string_view source;
    std::string_view pointer;
};

// `pointer` extended by a member name (escaped as JSON pointers are) or an index.
std::string JsonPointer(std::string_view pointer, std::string_view key);
std::string JsonPointer(std::string_view pointer, size_t index);

// One line: "<source>: <pointer>: expected <expected>, found <its type>".
void ReportWrongType(JsonPlace place, std::string_view expected, std::string_view found);

// Member `key` of `object` when it holds the type asked for; `fallback` when absent (quietly)
// or of another type (reported, so the content check fails on it).
template <typename Json>
std::string StringMember(const Json& object, std::string_view key, std::string fallback, JsonPlace place) {
    auto it = object.find(key);
    if (it == object.end()) return fallback;
    if (it->is_string()) return it->template get<std::string>();
    ReportWrongType({place.source, JsonPointer(place.pointer, key)}, "a string", it->type_name());
    return fallback;
}
template <typename Json>
int IntMember(const Json& object, std::string_view key, int fallback, JsonPlace place) {
    auto it = object.find(key);
    if (it == object.end()) return fallback;
    if (it->is_number_integer() && *it >= std::numeric_limits<int>::min() && *it <= std::numeric_limits<int>::max()) {
        return it->template get<int>();
    }
    ReportWrongType({place.source, JsonPointer(place.pointer, key)}, "a whole number", it->type_name());
    return fallback;
}
template <typename Json>
bool BoolMember(const Json& object, std::string_view key, bool fallback, JsonPlace place) {
    auto it = object.find(key);
    if (it == object.end()) return fallback;
    if (it->is_boolean()) return it->template get<bool>();
    ReportWrongType({place.source, JsonPointer(place.pointer, key)}, "true or false", it->type_name());
    return fallback;
}

}  // namespace bellhop
