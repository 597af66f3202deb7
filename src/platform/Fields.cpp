/*
 * Converts JSON values to field values and back to display text, as the non-template half of the
 * codecs in the header. A codec calls a Read here, which for plain values only answers false and
 * leaves `out` untouched, so that the codec words the complaint. The resolvers and the template
 * reader report for themselves, because they can fail in several ways: a wrong shape or absent
 * context goes to Bad, a well-formed name without a target to Unresolved. Nothing is kept between
 * calls; the file's context and the owning component come from the FieldReading passed in.
 */
#include "platform/Fields.h"

#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/DateTime.h"
#include "platform/GameObject.h"
#include "platform/Template.h"

namespace bellhop {
using nlohmann::json;

namespace fieldsdetail {

std::string TypeName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle returns a malloc'd buffer, so it must be released with free, not delete. When
    // demangling fails, the raw type name is used instead.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    for (std::string_view prefix : {"bellhop::", "(anonymous namespace)::"}) {
        // Searches again after every erase, since template arguments repeat the prefix:
        // "bellhop::Handle<bellhop::GameObject>" becomes "Handle<GameObject>".
        for (size_t at = name.find(prefix); at != std::string::npos; at = name.find(prefix)) {
            name.erase(at, prefix.size());
        }
    }
    return name;
}

std::string Concat(std::initializer_list<std::string_view> parts) {
    std::string text;
    for (std::string_view part : parts) text += part;
    return text;
}

std::string Index(size_t index) { return "[" + std::to_string(index) + "]"; }

std::string ShowRecord(const FieldSchema& schema, const void* record) {
    std::string text = "{";
    for (const FieldEntry& field : schema.fields) {
        // Custom fields may be declared without a show function, and calling an empty
        // std::function would throw.
        if (!field.show) continue;
        text += (text.size() > 1 ? ", " : "") + field.name + ": " + field.show(record);
    }
    return text + "}";
}

std::string ShowNumber(double value) {
    // Whole values print without a fraction or exponent, so 100000.0 gives "100000". The magnitude
    // limit keeps the cast inside long long, and isfinite keeps out infinities, which equal their
    // own trunc.
    if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 1e15) {
        return std::to_string(static_cast<long long>(value));
    }
    char buffer[64];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc() ? std::string(buffer, end) : std::to_string(value);
}

// Going through json escapes quotes, backslashes and control characters. dump() throws on text
// that is not valid UTF-8.
std::string Quote(std::string_view text) { return json(text).dump(); }

std::optional<int> WholeNumber(const json& value) {
    if (value.is_number_integer()) {
        // is_number_integer is also true for unsigned values, so these are tested first: one above
        // the long long range would turn negative if read as signed and could slip past the range
        // check.
        if (value.is_number_unsigned()) {
            const auto number = value.get<unsigned long long>();
            if (number > static_cast<unsigned long long>(std::numeric_limits<int>::max())) return std::nullopt;
            return static_cast<int>(number);
        }
        const auto number = value.get<long long>();
        if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) return std::nullopt;
        return static_cast<int>(number);
    }
    // Other writers may put whole numbers as 3.0; anything with a fraction is not an int.
    if (value.is_number_float()) {
        const double number = value.get<double>();
        // NaN fails the first comparison because it differs from itself; infinities pass it and
        // are stopped by the range. The cast below is therefore always in range: 3.0 gives 3,
        // while 3.5 and 3e9 give nothing.
        if (std::trunc(number) != number || number < std::numeric_limits<int>::min() ||
            number > std::numeric_limits<int>::max()) {
            return std::nullopt;
        }
        return static_cast<int>(number);
    }
    return std::nullopt;
}

std::optional<int> WholeNumberKey(std::string_view key) {
    int number = 0;
    const char* end = key.data() + key.size();
    auto [ptr, error] = std::from_chars(key.data(), end, number);
    // The whole key must be consumed: "-2" gives -2, but "3x" stops early and is refused, as are
    // "+3" and " 3". Leading zeros are accepted, so "03" and "3" give the same number.
    if (key.empty() || error != std::errc() || ptr != end) return std::nullopt;
    return number;
}

namespace {

// "path" or {"ref": "path"}; absent for anything else.
std::optional<std::string> ReferencePath(const json& value) {
    if (value.is_string()) return value.get<std::string>();
    // contains must come first, because operator[] on a const json needs the key to exist.
    if (value.is_object() && value.contains("ref") && value["ref"].is_string()) return value["ref"].get<std::string>();
    return std::nullopt;
}

}  // namespace

GameObject* ResolveReference(const json& value, FieldReading& reading, bool& isNone) {
    // Set before any return, because nullptr alone is ambiguous: the handle codec returns isNone
    // as its result, so an authored null counts as read and a failed lookup does not. Null list
    // entries arrive here directly, without passing through onNull.
    isNone = value.is_null();
    if (isNone) return nullptr;
    std::optional<std::string> path = ReferencePath(value);
    if (!path) {
        reading.Bad("is not an object path");
        return nullptr;
    }
    if (reading.Context() == nullptr) {
        reading.Bad("is a reference outside a scene or template");
        return nullptr;
    }
    if (GameObject* object = reading.Context()->Find(*path)) return object;
    reading.Unresolved("refers to \"" + *path + "\", which is not in the file");
    return nullptr;
}

GameObject* ResolvePath(const json& value, FieldReading& reading, bool& isNone) {
    // Unlike a reference, an empty string also means none here, without a report.
    isNone = value.is_null() || (value.is_string() && value.get_ref<const std::string&>().empty());
    if (isNone) return nullptr;
    if (!value.is_string()) {
        reading.Bad("is not a path");
        return nullptr;
    }
    // The first Owner is the component being read, the second the object it sits on; the search
    // starts from that object rather than from the top of the file.
    GameObject* root = reading.Owner() != nullptr ? reading.Owner()->Owner() : nullptr;
    if (root == nullptr) {
        reading.Bad("is a path outside a component");
        return nullptr;
    }
    const std::string& path = value.get_ref<const std::string&>();
    // "." is handled before Find, which is asked only for objects below the root.
    if (path == ".") return root;
    if (GameObject* found = root->Find(path)) return found;
    reading.Unresolved("refers to \"" + path + "\", which is not below " + root->Name());
    return nullptr;
}

void ReportNot(FieldReading& reading, const char* expected) { reading.Bad(std::string("is not ") + expected); }

// Reports the second stage of a lookup: the object was found, but the component wanted on it was
// not. `typeName` may also be the caller's own wording for an interface.
void ReportMissingComponent(const GameObject& object, const std::string& typeName, FieldReading& reading) {
    reading.Unresolved("refers to " + object.Name() + ", which has no " + typeName);
}

bool ReadTemplate(const json& value, std::shared_ptr<const Template>& out, FieldReading& reading) {
    if (!value.is_string()) {
        reading.Bad("is not a resource path");
        return false;
    }
    if (reading.Context() == nullptr) {
        reading.Bad("is a template outside a scene or template");
        return false;
    }
    auto loaded = reading.Context()->TemplateAt(value);
    if (!loaded) {
        reading.Unresolved("refers to the template \"" + value.get<std::string>() + "\", which cannot be loaded");
        return false;
    }
    // `out` is assigned only after a successful load, so a failure leaves the earlier template in
    // place.
    out = std::move(loaded);
    return true;
}

}  // namespace fieldsdetail

bool FieldValue<int>::Read(const json& value, int& out) {
    auto number = fieldsdetail::WholeNumber(value);
    if (!number) return false;
    out = *number;
    return true;
}
std::string FieldValue<int>::Show(int value) { return std::to_string(value); }

bool FieldValue<float>::Read(const json& value, float& out) {
    if (!value.is_number()) return false;
    out = value.get<float>();
    return true;
}
std::string FieldValue<float>::Show(float value) {
    // The limit is lower than for double, so larger whole floats go to to_chars, which may choose
    // an exponent.
    if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 1e9f) {
        return std::to_string(static_cast<long long>(value));
    }
    char buffer[32];
    // The float overload gives the shortest text that reads back as the same float, so 0.1f shows
    // as 0.1; widened to double it would show as 0.10000000149011612.
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc() ? std::string(buffer, end) : std::to_string(value);
}

bool FieldValue<double>::Read(const json& value, double& out) {
    if (!value.is_number()) return false;
    out = value.get<double>();
    return true;
}
std::string FieldValue<double>::Show(double value) { return fieldsdetail::ShowNumber(value); }

bool FieldValue<bool>::Read(const json& value, bool& out) {
    if (!value.is_boolean()) return false;
    out = value.get<bool>();
    return true;
}
std::string FieldValue<bool>::Show(bool value) { return value ? "true" : "false"; }

bool FieldValue<std::string>::Read(const json& value, std::string& out) {
    if (!value.is_string()) return false;
    out = value.get<std::string>();
    return true;
}
std::string FieldValue<std::string>::Show(const std::string& value) { return fieldsdetail::Quote(value); }

bool FieldValue<Vec2>::Read(const json& value, Vec2& out) {
    // The size is tested before the elements are indexed, and both are checked before `out` is
    // written, so a half-valid pair changes nothing.
    if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number()) return false;
    out = {value[0].get<float>(), value[1].get<float>()};
    return true;
}
std::string FieldValue<Vec2>::Show(Vec2 value) {
    return "[" + FieldValue<float>::Show(value.x) + ", " + FieldValue<float>::Show(value.y) + "]";
}

bool FieldValue<Color>::Read(const json& value, Color& out) {
    if (value.is_string()) {
        if (auto color = Color::FromHex(value.get<std::string>())) {
            out = *color;
            return true;
        }
        return false;
    }
    if (!value.is_array() || (value.size() != 3 && value.size() != 4)) return false;
    // All parts are checked first, since get<float> throws on a string or other non-numeric part.
    for (const json& part : value) {
        if (!part.is_number()) return false;
    }
    // Three parts mean an opaque colour, with alpha 1.
    out = {value[0].get<float>(), value[1].get<float>(), value[2].get<float>(),
           value.size() == 4 ? value[3].get<float>() : 1.0f};
    return true;
}
std::string FieldValue<Color>::Show(Color value) {
    static const char* digits = "0123456789ABCDEF";
    std::string text = "#";
    for (uint8_t byte : {value.R8(), value.G8(), value.B8(), value.A8()}) {
        // High half of the byte first, then the low half: 128 is 8 and 0, written "80".
        text += digits[byte >> 4];
        text += digits[byte & 15];
    }
    // Full alpha is dropped, leaving "#" and six digits: 255, 128, 0, 255 gives "#FF8000", whereas
    // alpha 128 keeps "#FF800080".
    if (value.A8() == 255) text.resize(7);
    return fieldsdetail::Quote(text);
}

bool FieldValue<DateTime>::Read(const json& value, DateTime& out) {
    if (!value.is_string()) return false;
    // Text that does not parse is refused like a wrong type, so the field keeps its default and
    // the codec reports it.
    auto parsed = DateTime::ParseRoundTrip(value.get_ref<const std::string&>());
    if (!parsed) return false;
    out = *parsed;
    return true;
}
std::string FieldValue<DateTime>::Show(const DateTime& value) { return fieldsdetail::Quote(value.ToRoundTripString()); }

}  // namespace bellhop
