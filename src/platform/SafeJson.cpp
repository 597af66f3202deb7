/*
 * Checks nesting depth before any text reaches nlohmann's parser, and builds the messages that
 * name a wrongly typed value. Both public parse functions go through one template, so plain and
 * ordered JSON get the same depth check and the same discarded result on failure. Callers have to
 * test for that result, as no exception reports malformed text.
 */
#include "platform/SafeJson.h"

#include "platform/Log.h"

namespace bellhop {

// Stops at the first bracket beyond the limit, so with a limit of 256 it answers 257 however much
// deeper the text goes. Brackets inside strings don't count: [{"a":"]"}] gives 2.
size_t JsonNestingDepth(std::string_view text, size_t limit) {
    size_t depth = 0;
    size_t deepest = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                ++i;  // the escaped character cannot end the string
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        switch (c) {
            case '"':
                inString = true;
                break;
            case '[':
            case '{':
                if (++depth > deepest) {
                    deepest = depth;
                    if (deepest > limit) return deepest;
                }
                break;
            case ']':
            case '}':
                // A stray closing bracket must not wrap the unsigned depth below zero; the parser
                // rejects such text later.
                if (depth > 0) --depth;
                break;
            default:
                break;
        }
    }
    return deepest;
}

namespace {

template <typename Json>
Json Parse(std::string_view text, std::string_view source) {
    if (JsonNestingDepth(text) > MaxJsonDepth) {
        Log::Warning(source, ": JSON nested deeper than ", MaxJsonDepth, " levels; refused");
        return Json(Json::value_t::discarded);
    }
    // No callback, and false turns exceptions off: malformed text gives a discarded value.
    return Json::parse(text, nullptr, false);
}

}  // namespace

nlohmann::json ParseJson(std::string_view text, std::string_view source) { return Parse<nlohmann::json>(text, source); }

nlohmann::ordered_json ParseOrderedJson(std::string_view text, std::string_view source) {
    return Parse<nlohmann::ordered_json>(text, source);
}

}  // namespace bellhop

namespace bellhop {

// The key "a/b~c" under "/x" becomes "/x/a~1b~0c", so a slash in a name isn't taken for a level.
std::string JsonPointer(std::string_view pointer, std::string_view key) {
    std::string result(pointer);
    result += '/';
    for (char c : key) {
        if (c == '~') {
            result += "~0";
        } else if (c == '/') {
            result += "~1";
        } else {
            result += c;
        }
    }
    return result;
}

std::string JsonPointer(std::string_view pointer, size_t index) {
    return std::string(pointer) + "/" + std::to_string(index);
}

void ReportWrongType(JsonPlace place, std::string_view expected, std::string_view found) {
    const char* article = found == "null" ? "" : (found == "array" || found == "object") ? "an " : "a ";
    Log::Warning(place.source, ": ", place.pointer.empty() ? std::string_view("/") : place.pointer, ": expected ",
                 expected, ", found ", article, found);
}

}  // namespace bellhop
