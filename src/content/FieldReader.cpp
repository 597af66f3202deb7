/*
 * Reads typed members out of parsed JSON and gathers the problems as text, so one pass can report
 * several. The typed readers share one shape: Member finds the value, its type is checked, and
 * `out` is written only on success. Scope objects keep the current path in scope_ while nested
 * data is read, Fail puts that path before the problem through Where, and Summary condenses the
 * errors into one line.
 */
#include "content/FieldReader.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace bellhop {
using nlohmann::json;

// A part in brackets joins without a dot: "levels", "[2]" and "order" opened in turn give
// "levels[2].order".
FieldReader::Scope::Scope(FieldReader& reader, std::string_view part)
    : reader_(reader), previousLength_(reader.scope_.size()) {
    if (!reader_.scope_.empty() && !part.starts_with('[')) reader_.scope_ += '.';
    reader_.scope_ += part;
}

// Cuts the path back to its saved length, so scopes must end in the reverse order of their start,
// as nested locals do.
FieldReader::Scope::~Scope() { reader_.scope_.resize(previousLength_); }

std::string FieldReader::Summary() const {
    if (errors_.empty()) return source_ + ": ok";
    std::string text = source_ + ": " + errors_.front();
    if (errors_.size() > 1) text += " (and " + std::to_string(errors_.size() - 1) + " more)";
    return text;
}

// An empty member stands for the scope itself, for a problem with a whole object or element.
std::string FieldReader::Where(std::string_view member) const {
    if (scope_.empty()) return std::string(member);
    if (member.empty()) return scope_;
    return scope_ + "." + std::string(member);
}

void FieldReader::Fail(std::string_view member, std::string_view problem) {
    errors_.push_back(Where(member) + " " + std::string(problem));
}

// A null value counts as absent, and so does any member of something that is not an object. The
// result points into `object` and must not outlive it.
const json* FieldReader::Member(const json& object, std::string_view name) {
    if (!object.is_object()) return nullptr;
    auto it = object.find(name);
    if (it == object.end() || it->is_null()) return nullptr;
    return &*it;
}

std::optional<int> FieldReader::ToInt(const json& value) {
    if (value.is_number_integer()) {
        if (value.is_number_unsigned()) {
            const auto number = value.get<unsigned long long>();
            // Compared as unsigned, since a huge value could turn negative if read as signed.
            // 3000000000 is above 2147483647 and gives nullopt.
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
        // 3.0 gives 3 and 3.5 gives nullopt. NaN differs from itself and fails the first test;
        // infinity fails the range test. The range comes before the cast because casting a double
        // that int cannot hold is undefined.
        if (std::trunc(number) != number || number < std::numeric_limits<int>::min() ||
            number > std::numeric_limits<int>::max()) {
            return std::nullopt;
        }
        return static_cast<int>(number);
    }
    return std::nullopt;
}

std::optional<int> FieldReader::IntFromKey(std::string_view key) {
    int number = 0;
    const char* end = key.data() + key.size();
    auto [ptr, error] = std::from_chars(key.data(), end, number);
    // The whole key has to be the number: "12" and "-3" pass, "12a" stops before its end, "+3"
    // does not parse, and a number too large for int sets the error.
    if (key.empty() || error != std::errc() || ptr != end) return std::nullopt;
    return number;
}

// True also for an absent member, which leaves `out` at the caller's default; false means a value
// of the wrong kind, already reported. The other readers that return bool keep the same rule.
bool FieldReader::Int(const json& object, std::string_view name, int& out) {
    const json* value = Member(object, name);
    if (value == nullptr) return true;
    auto number = ToInt(*value);
    if (!number) {
        Fail(name, "is not a whole number");
        return false;
    }
    out = *number;
    return true;
}

bool FieldReader::Float(const json& object, std::string_view name, float& out) {
    const json* value = Member(object, name);
    if (value == nullptr) return true;
    if (!value->is_number()) {
        Fail(name, "is not a number");
        return false;
    }
    out = value->get<float>();
    return true;
}

bool FieldReader::Bool(const json& object, std::string_view name, bool& out) {
    const json* value = Member(object, name);
    if (value == nullptr) return true;
    if (!value->is_boolean()) {
        Fail(name, "is not true or false");
        return false;
    }
    out = value->get<bool>();
    return true;
}

bool FieldReader::String(const json& object, std::string_view name, std::string& out) {
    const json* value = Member(object, name);
    if (value == nullptr) return true;
    if (!value->is_string()) {
        Fail(name, "is not a string");
        return false;
    }
    out = value->get<std::string>();
    return true;
}

bool FieldReader::IntList(const json& object, std::string_view name, std::vector<int>& out) {
    const json* value = Member(object, name);
    if (value == nullptr) return true;
    if (!value->is_array()) {
        Fail(name, "is not a list");
        return false;
    }
    // Filled aside and moved at the end, so a bad third element does not leave `out` with two new
    // entries. An empty array does replace the old list.
    std::vector<int> list;
    for (const json& element : *value) {
        auto number = ToInt(element);
        if (!number) {
            Fail(name, "holds something that is not a whole number");
            return false;
        }
        list.push_back(*number);
    }
    out = std::move(list);
    return true;
}

bool FieldReader::StringList(const json& object, std::string_view name, std::vector<std::string>& out) {
    const json* value = Member(object, name);
    if (value == nullptr) return true;
    if (!value->is_array()) {
        Fail(name, "is not a list");
        return false;
    }
    std::vector<std::string> list;
    for (const json& element : *value) {
        if (!element.is_string()) {
            Fail(name, "holds something that is not a string");
            return false;
        }
        list.push_back(element.get<std::string>());
    }
    out = std::move(list);
    return true;
}

// nullptr means either absent or not an object, and just the second adds an error.
const json* FieldReader::Object(const json& object, std::string_view name) {
    const json* value = Member(object, name);
    if (value == nullptr) return nullptr;
    if (!value->is_object()) {
        Fail(name, "is not an object");
        return nullptr;
    }
    return value;
}

const json* FieldReader::Array(const json& object, std::string_view name) {
    const json* value = Member(object, name);
    if (value == nullptr) return nullptr;
    if (!value->is_array()) {
        Fail(name, "is not a list");
        return nullptr;
    }
    return value;
}

}  // namespace bellhop
