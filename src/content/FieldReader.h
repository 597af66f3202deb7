#pragma once
// Reads JSON members into plain record fields. A member of the wrong type is
// recorded with where it was found and leaves its field untouched, so one pass
// over a file reports every problem in it, and a saved record can be rejected
// as a whole. A missing member, or a JSON null, leaves the field as it was.
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/ContentTypes.h"

namespace bellhop {

class FieldReader {
public:
    explicit FieldReader(std::string source) : source_(std::move(source)) {}

    // Names nested records in messages for as long as it lives.
    class Scope {
    public:
        Scope(FieldReader& reader, std::string_view part);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        FieldReader& reader_;
        size_t previousLength_;
    };

    const std::string& Source() const { return source_; }
    bool Ok() const { return errors_.empty(); }
    const std::vector<std::string>& Errors() const { return errors_; }
    // "<source>: <first problem>" plus how many more, for one log line.
    std::string Summary() const;

    void Fail(std::string_view member, std::string_view problem);

    // Each returns false only when the member is present with the wrong type.
    bool Int(const nlohmann::json& object, std::string_view name, int& out);
    bool Float(const nlohmann::json& object, std::string_view name, float& out);
    bool Bool(const nlohmann::json& object, std::string_view name, bool& out);
    bool String(const nlohmann::json& object, std::string_view name, std::string& out);
    bool IntList(const nlohmann::json& object, std::string_view name, std::vector<int>& out);
    bool StringList(const nlohmann::json& object, std::string_view name, std::vector<std::string>& out);

    // A number of the enumeration, or a member name as a string.
    template <typename E>
    bool Enum(const nlohmann::json& object, std::string_view name, E& out) {
        const nlohmann::json* value = Member(object, name);
        if (value == nullptr) return true;
        std::optional<E> parsed = EnumFromJson<E>(*value);
        if (!parsed) {
            Fail(name, "is not a known value");
            return false;
        }
        out = *parsed;
        return true;
    }

    // The member if present and an object (or array); nullptr when missing or null,
    // and also (recorded) when it has another type.
    const nlohmann::json* Object(const nlohmann::json& object, std::string_view name);
    const nlohmann::json* Array(const nlohmann::json& object, std::string_view name);

    // The member, or nullptr when missing or null.
    static const nlohmann::json* Member(const nlohmann::json& object, std::string_view name);
    static std::optional<int> ToInt(const nlohmann::json& value);

    template <typename E>
    static std::optional<E> EnumFromJson(const nlohmann::json& value) {
        if (value.is_string()) return EnumFromKey<E>(value.get_ref<const std::string&>());
        if (auto number = ToInt(value)) return EnumFromInt<E>(*number);
        return std::nullopt;
    }
    // Object keys: a member name or its value in decimal.
    template <typename E>
    static std::optional<E> EnumFromKey(std::string_view key) {
        if (auto named = EnumFromName<E>(key)) return named;
        if (auto number = IntFromKey(key)) return EnumFromInt<E>(*number);
        return std::nullopt;
    }
    static std::optional<int> IntFromKey(std::string_view key);

private:
    std::string Where(std::string_view member) const;

    std::string source_;
    std::string scope_;
    std::vector<std::string> errors_;
};

}  // namespace bellhop
