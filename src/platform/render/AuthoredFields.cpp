
/*
 * Reads one typed value from a component's JSON fields into the caller's variable. The overloads
 * share one pattern: find the key, check the JSON type, convert, and return true only when out was
 * written. A missing key returns false silently, while an unusable value also goes through
 * ReportBadField, so the result alone does not tell the two apart.
 */
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Log.h"

namespace bellhop::fields {
using nlohmann::json;

// A component without a type name or an owner can still be reported, as "a component" on "?".
void ReportBadField(const Component& owner, const char* key, const char* expected) {
    Log::Warning("Field \"", key, "\" of ", owner.TypeName().empty() ? "a component" : owner.TypeName(), " on ",
                 owner.Owner() ? owner.Owner()->Name() : std::string("?"), " expects ", expected);
}

bool Read(const json& fields, const char* key, float& out, const Component& owner) {
    auto it = fields.find(key);
    if (it == fields.end()) return false;
    if (!it->is_number()) {
        ReportBadField(owner, key, "a number");
        return false;
    }
    out = it->get<float>();
    return true;
}

bool Read(const json& fields, const char* key, int& out, const Component& owner) {
    auto it = fields.find(key);
    if (it == fields.end()) return false;
    if (!it->is_number()) {
        ReportBadField(owner, key, "a whole number");
        return false;
    }
    // Fractions round to the nearest whole number, halves away from zero: 2.5 gives 3 and -2.5
    // gives -3.
    out = it->is_number_integer() ? it->get<int>() : static_cast<int>(std::lround(it->get<double>()));
    return true;
}

bool Read(const json& fields, const char* key, bool& out, const Component& owner) {
    auto it = fields.find(key);
    if (it == fields.end()) return false;
    // Numbers are not converted, so 0 and 1 are refused.
    if (!it->is_boolean()) {
        ReportBadField(owner, key, "true or false");
        return false;
    }
    out = it->get<bool>();
    return true;
}

bool Read(const json& fields, const char* key, std::string& out, const Component& owner) {
    auto it = fields.find(key);
    if (it == fields.end()) return false;
    if (!it->is_string()) {
        ReportBadField(owner, key, "a string");
        return false;
    }
    out = it->get<std::string>();
    return true;
}

bool Read(const json& fields, const char* key, Vec2& out, const Component& owner) {
    auto it = fields.find(key);
    if (it == fields.end()) return false;
    // The size is tested first because indexing a const nlohmann::json array past its end is
    // undefined.
    if (!it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number()) {
        ReportBadField(owner, key, "[x, y]");
        return false;
    }
    out = {(*it)[0].get<float>(), (*it)[1].get<float>()};
    return true;
}

bool Read(const json& fields, const char* key, Color& out, const Component& owner) {
    auto it = fields.find(key);
    if (it == fields.end()) return false;
    if (it->is_string()) {
        if (auto color = Color::FromHex(it->get<std::string>())) {
            out = *color;
            return true;
        }
    } else if (it->is_array() && (it->size() == 3 || it->size() == 4)) {
        bool numbers = true;
        // All parts are checked before out is written, so a bad one cannot leave half a color. [1,
        // 0.5, 0] gets alpha 1.
        for (const json& part : *it) numbers = numbers && part.is_number();
        if (numbers) {
            out = {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>(),
                   it->size() == 4 ? (*it)[3].get<float>() : 1.0f};
            return true;
        }
    }
    // Also reached by a string that FromHex rejects and by an array of the wrong size.
    ReportBadField(owner, key, "\"#RRGGBB(AA)\" or [r, g, b, a]");
    return false;
}

}  // namespace bellhop::fields
