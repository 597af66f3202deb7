#pragma once
// How a component or a plain record declares its authored fields, once each:
//
//   void BaseNode::DeclareFields(Fields<BaseNode>& fields) {
//       fields.Base<Component>()
//           .Value("nodeType", &BaseNode::nodeType)       // enum: a member name or its number
//           .Value("weightFector", &BaseNode::weightFactor).Describe("path cost of passing here")
//           .Ref("tickMark", &BaseNode::tickMark);        // an object of the same file
//   }
//
// The member's initialiser is the default; a missing member keeps it, a member of the
// wrong type keeps it too and is reported. The kind follows from the member's type:
//   Value   int, float, double, bool, std::string, Vec2, Color and other FieldValue types;
//           enumerations with EnumNames; records that declare fields; std::unique_ptr<B> of
//           a kind family (Kinds<B>); std::optional, std::vector and std::map of those
//           (map keys: strings, enumeration names or numbers, whole numbers).
//   Ref     Handle<GameObject> or Handle<C>: a path from the file's top ("Floor/Desk") or
//           {"ref": path}; lists and maps of them. Unresolved references are reported.
//   Implementing<I>   Handle<Component> (or a list): the object's component that implements I.
//   Path    Handle<GameObject> or Handle<C> below the component's own object ("" none,
//           "." the object itself); lists of them.
//   Custom  a reader of its own for the few shapes that fit none of these.
// A member may also be given as a callable returning a reference to it, for members of
// nested structs.
#include <charconv>
#include <concepts>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/EnumNames.h"
#include "platform/FieldReading.h"
#include "platform/FieldSchema.h"
#include "platform/GameObject.h"
#include "platform/Handle.h"
#include "platform/Math.h"

namespace bellhop {

class DateTime;
class Template;

template <typename T>
class Fields;

template <typename T>
const FieldSchema& SchemaOf();

// ---- plain values -----------------------------------------------------------------
// A value type authored as one JSON value. Specialise next to the type:
//   static constexpr const char* kind;      for the field list ("float")
//   static constexpr const char* expected;  for messages ("a number")
//   static bool Read(const nlohmann::json& value, T& out);  false: out untouched
//   static std::string Show(const T& value);                  as authored
template <typename T>
struct FieldValue;

template <>
struct FieldValue<int> {
    static constexpr const char* kind = "int";
    static constexpr const char* expected = "a whole number";
    static bool Read(const nlohmann::json& value, int& out);
    static std::string Show(int value);
};
template <>
struct FieldValue<float> {
    static constexpr const char* kind = "float";
    static constexpr const char* expected = "a number";
    static bool Read(const nlohmann::json& value, float& out);
    static std::string Show(float value);
};
template <>
struct FieldValue<double> {
    static constexpr const char* kind = "number";
    static constexpr const char* expected = "a number";
    static bool Read(const nlohmann::json& value, double& out);
    static std::string Show(double value);
};
template <>
struct FieldValue<bool> {
    static constexpr const char* kind = "bool";
    static constexpr const char* expected = "true or false";
    static bool Read(const nlohmann::json& value, bool& out);
    static std::string Show(bool value);
};
template <>
struct FieldValue<std::string> {
    static constexpr const char* kind = "string";
    static constexpr const char* expected = "a string";
    static bool Read(const nlohmann::json& value, std::string& out);
    static std::string Show(const std::string& value);
};
template <>
struct FieldValue<Vec2> {
    static constexpr const char* kind = "[x, y]";
    static constexpr const char* expected = "[x, y]";
    static bool Read(const nlohmann::json& value, Vec2& out);
    static std::string Show(Vec2 value);
};
template <>
struct FieldValue<Color> {
    static constexpr const char* kind = "colour \"#RRGGBB(AA)\" or [r, g, b(, a)]";
    static constexpr const char* expected = "\"#RRGGBB(AA)\" or [r, g, b, a]";
    static bool Read(const nlohmann::json& value, Color& out);
    static std::string Show(Color value);
};

// Round-trip text, as saved records keep it.
template <>
struct FieldValue<DateTime> {
    static constexpr const char* kind = "date-time \"yyyy-MM-ddTHH:mm:ss\"";
    static constexpr const char* expected = "a date-time";
    static bool Read(const nlohmann::json& value, DateTime& out);
    static std::string Show(const DateTime& value);
};

namespace fieldsdetail {

template <typename T>
concept PlainValue = requires {
    FieldValue<T>::expected;
};
template <typename T>
concept NamedEnum = std::is_enum_v<T> && requires {
    EnumNames<T>::names;
};
template <typename T>
concept DeclaresFields = requires {
    &T::DeclareFields;
};

std::string TypeName(const std::type_info& type);
// Out of line: GCC 12 warns falsely about inlined string concatenation.
std::string Concat(std::initializer_list<std::string_view> parts);
std::string Index(size_t index);
// {name: value, ...} of a record's fields.
std::string ShowRecord(const FieldSchema& schema, const void* record);
std::string ShowNumber(double value);
std::string Quote(std::string_view text);
std::optional<int> WholeNumber(const nlohmann::json& value);
std::optional<int> WholeNumberKey(std::string_view key);

// What a reference names, or nullptr (reported) when it names nothing.
GameObject* ResolveReference(const nlohmann::json& value, FieldReading& reading, bool& isNone);
// The same for a path below the component being loaded.
GameObject* ResolvePath(const nlohmann::json& value, FieldReading& reading, bool& isNone);
void ReportMissingComponent(const GameObject& object, const std::string& typeName, FieldReading& reading);
// "is not <expected>".
void ReportNot(FieldReading& reading, const char* expected);
bool ReadTemplate(const nlohmann::json& value, std::shared_ptr<const Template>& out, FieldReading& reading);

enum class Mode { Value, Reference, Path };

// Reads one kind of member. Read reports its own problems and returns false when the
// value was not taken.
template <typename M, Mode mode>
struct Codec;

template <PlainValue M>
struct Codec<M, Mode::Value> {
    static bool Read(const nlohmann::json& value, M& out, FieldReading& reading) {
        if (FieldValue<M>::Read(value, out)) return true;
        ReportNot(reading, FieldValue<M>::expected);
        return false;
    }
    static std::string Kind() { return FieldValue<M>::kind; }
    static std::string Show(const M& value) { return FieldValue<M>::Show(value); }
    static void Describe(FieldEntry&) {}
};

template <NamedEnum E>
struct Codec<E, Mode::Value> {
    // A member name, its number, or its number as text ("3").
    static std::optional<E> Parse(const nlohmann::json& value) {
        if (value.is_string()) {
            const std::string& text = value.get_ref<const std::string&>();
            if (auto named = EnumFromName<E>(text)) return named;
            if (auto number = WholeNumberKey(text)) return EnumFromInt<E>(*number);
            return std::nullopt;
        }
        if (auto number = WholeNumber(value)) return EnumFromInt<E>(*number);
        return std::nullopt;
    }
    static bool Read(const nlohmann::json& value, E& out, FieldReading& reading) {
        if (auto parsed = Parse(value)) {
            out = *parsed;
            return true;
        }
        reading.Bad(Concat({"is not a known value (", Names(), ")"}));
        return false;
    }
    static std::string Names() {
        std::string text;
        for (std::string_view name : EnumNames<E>::names) text = Concat({text, text.empty() ? "" : ", ", name});
        return text;
    }
    static std::string Kind() { return Concat({"one of ", Names(), " (or its number)"}); }
    static std::string Show(const E& value) { return std::string(EnumName(value)); }
    static void Describe(FieldEntry&) {}
};

// A record may also be written as one string when it says how (R::FromText).
template <typename R>
concept HasTextForm = requires(const std::string& text) {
    { R::FromText(text) } -> std::same_as<R>;
};

template <DeclaresFields R>
struct Codec<R, Mode::Value> {
    static bool Read(const nlohmann::json& value, R& out, FieldReading& reading) {
        if constexpr (HasTextForm<R>) {
            if (value.is_string()) {
                out = R::FromText(value.get<std::string>());
                return true;
            }
        }
        if (!value.is_object()) {
            reading.Bad("is not an object");
            return false;
        }
        SchemaOf<R>().Read(&out, value, reading);
        return true;
    }
    static std::string Kind() {
        return Concat({"record ", SchemaOf<R>().typeName, HasTextForm<R> ? " (or just its name)" : ""});
    }
    static std::string Show(const R& value) { return ShowRecord(SchemaOf<R>(), &value); }
    static void Describe(FieldEntry& entry) { entry.records.push_back(&SchemaOf<R>()); }
};

template <typename R, Mode mode>
struct Codec<std::optional<R>, mode> {
    static bool Read(const nlohmann::json& value, std::optional<R>& out, FieldReading& reading) {
        R read{};
        if (!Codec<R, mode>::Read(value, read, reading)) return false;
        out = std::move(read);
        return true;
    }
    static std::string Kind() { return Concat({Codec<R, mode>::Kind(), " (optional)"}); }
    static std::string Show(const std::optional<R>& value) {
        return value ? Codec<R, mode>::Show(*value) : std::string("none");
    }
    static void Describe(FieldEntry& entry) { Codec<R, mode>::Describe(entry); }
};

template <typename E, Mode mode>
struct Codec<std::vector<E>, mode> {
    // Entries that cannot be read are reported and left out; the list replaces the default.
    static bool Read(const nlohmann::json& value, std::vector<E>& out, FieldReading& reading) {
        if (!value.is_array()) {
            reading.Bad("is not a list");
            return false;
        }
        std::vector<E> list;
        list.reserve(value.size());
        for (size_t i = 0; i < value.size(); ++i) {
            FieldReading::Scope scope(reading, Index(i));
            E element{};
            if (Codec<E, mode>::Read(value[i], element, reading)) list.push_back(std::move(element));
        }
        out = std::move(list);
        return true;
    }
    static std::string Kind() { return Concat({"list of ", Codec<E, mode>::Kind()}); }
    static std::string Show(const std::vector<E>& value) {
        std::string text = "[";
        for (const E& element : value)
            text = Concat({text, text.size() > 1 ? ", " : "", Codec<E, mode>::Show(element)});
        return Concat({text, "]"});
    }
    static void Describe(FieldEntry& entry) { Codec<E, mode>::Describe(entry); }
};

// Keys of authored objects.
template <typename K>
struct Key;
template <>
struct Key<std::string> {
    static std::optional<std::string> Parse(const std::string& key) { return key; }
    static std::string Kind() { return "name"; }
    static std::string Show(const std::string& key) { return key; }
};
template <>
struct Key<int> {
    static std::optional<int> Parse(const std::string& key) { return WholeNumberKey(key); }
    static std::string Kind() { return "whole number"; }
    static std::string Show(int key) { return std::to_string(key); }
};
template <NamedEnum E>
struct Key<E> {
    static std::optional<E> Parse(const std::string& key) {
        if (auto named = EnumFromName<E>(key)) return named;
        if (auto number = WholeNumberKey(key)) return EnumFromInt<E>(*number);
        return std::nullopt;
    }
    static std::string Kind() { return Concat({Codec<E, Mode::Value>::Names(), " (or its number)"}); }
    static std::string Show(E key) { return std::string(EnumName(key)); }
};

template <typename K, typename V, typename Compare, typename Allocator, Mode mode>
struct Codec<std::map<K, V, Compare, Allocator>, mode> {
    using Map = std::map<K, V, Compare, Allocator>;
    // Entries with a key or value that cannot be read are reported and left out; the
    // object replaces the default.
    static bool Read(const nlohmann::json& value, Map& out, FieldReading& reading) {
        if (!value.is_object()) {
            reading.Bad("is not an object");
            return false;
        }
        Map map;
        for (const auto& [name, entry] : value.items()) {
            FieldReading::Scope scope(reading, name);
            std::optional<K> key = Key<K>::Parse(name);
            if (!key) {
                reading.Bad(Concat({"is not a known key (", Key<K>::Kind(), ")"}));
                continue;
            }
            V element{};
            if (Codec<V, mode>::Read(entry, element, reading)) map[*key] = std::move(element);
        }
        out = std::move(map);
        return true;
    }
    static std::string Kind() { return Concat({"object of ", Key<K>::Kind(), " to ", Codec<V, mode>::Kind()}); }
    static std::string Show(const Map& value) {
        std::string text = "{";
        for (const auto& [key, element] : value) {
            text = Concat({text, text.size() > 1 ? ", " : "", Key<K>::Show(key), ": ", Codec<V, mode>::Show(element)});
        }
        return Concat({text, "}"});
    }
    static void Describe(FieldEntry& entry) { Codec<V, mode>::Describe(entry); }
};

template <>
struct Codec<std::shared_ptr<const Template>, Mode::Value> {
    static bool Read(const nlohmann::json& value, std::shared_ptr<const Template>& out, FieldReading& reading) {
        return ReadTemplate(value, out, reading);
    }
    static std::string Kind() { return "template (resource path)"; }
    static std::string Show(const std::shared_ptr<const Template>& value) { return value ? "set" : "none"; }
    static void Describe(FieldEntry&) {}
};

// Objects of one file, or below the component's own object.
template <typename C, Mode mode>
requires(mode != Mode::Value) struct Codec<Handle<C>, mode> {
    static bool Read(const nlohmann::json& value, Handle<C>& out, FieldReading& reading) {
        bool isNone = false;
        GameObject* object =
            mode == Mode::Reference ? ResolveReference(value, reading, isNone) : ResolvePath(value, reading, isNone);
        if (object == nullptr) {
            out.Reset();
            return isNone;
        }
        if constexpr (std::is_same_v<C, GameObject>) {
            out.Reset(object);
        } else {
            C* component = object->GetComponent<C>();
            if (component == nullptr) {
                ReportMissingComponent(*object, TypeName(typeid(C)), reading);
                out.Reset();
                return false;
            }
            out.Reset(component);
        }
        return true;
    }
    static std::string Kind() {
        const std::string what = std::is_same_v<C, GameObject> ? std::string("object") : TypeName(typeid(C));
        return mode == Mode::Reference ? Concat({"reference to ", what})
                                       : Concat({"path to ", what, " below this object"});
    }
    static std::string Show(const Handle<C>&) { return "none"; }
    static void Describe(FieldEntry&) {}
    static void Clear(Handle<C>& out) { out.Reset(); }
};

// Whichever component of a referenced object implements I.
template <typename I, typename M>
struct Implementing;

template <typename I>
struct Implementing<I, Handle<Component>> {
    static bool Read(const nlohmann::json& value, Handle<Component>& out, FieldReading& reading, const char* what) {
        bool isNone = false;
        GameObject* object = ResolveReference(value, reading, isNone);
        out.Reset();
        if (object == nullptr) return isNone;
        for (const auto& component : object->Components()) {
            if (dynamic_cast<I*>(component.get()) != nullptr) {
                out.Reset(component.get());
                return true;
            }
        }
        ReportMissingComponent(*object, what, reading);
        return false;
    }
    static std::string Kind(const char* what) { return Concat({"reference to an object with a ", what}); }
    static std::string Show(const Handle<Component>&) { return "none"; }
};

template <typename I>
struct Implementing<I, std::vector<Handle<Component>>> {
    static bool Read(const nlohmann::json& value, std::vector<Handle<Component>>& out, FieldReading& reading,
                     const char* what) {
        if (!value.is_array()) {
            reading.Bad("is not a list");
            return false;
        }
        std::vector<Handle<Component>> list;
        for (size_t i = 0; i < value.size(); ++i) {
            FieldReading::Scope scope(reading, Index(i));
            Handle<Component> element;
            if (Implementing<I, Handle<Component>>::Read(value[i], element, reading, what) && element) {
                list.push_back(element);
            }
        }
        out = std::move(list);
        return true;
    }
    static std::string Kind(const char* what) { return Concat({"list of references to objects with a ", what}); }
    static std::string Show(const std::vector<Handle<Component>>& value) { return value.empty() ? "[]" : "[...]"; }
};

}  // namespace fieldsdetail

// ---- kinds ------------------------------------------------------------------------
// The classes deriving from Base that authored data names by "kind". Each kind declares its
// fields like a record; {"kind": "<name>", ...} (or just "<name>") builds and reads one.
template <typename Base>
class Kinds {
public:
    template <typename T>
    static void Register(const std::string& name) {
        static_assert(std::is_base_of_v<Base, T>);
        Factories()[name] = [] { return std::unique_ptr<Base>(std::make_unique<T>()); };
        Adjusts()[std::type_index(typeid(T))] = [](Base* object) -> void* { return static_cast<T*>(object); };
        Family().Add({name, &SchemaOf<T>(), std::type_index(typeid(T))});
    }
    // Absent for a name nobody registered.
    static std::unique_ptr<Base> Create(std::string_view name) {
        auto it = Factories().find(name);
        return it == Factories().end() ? nullptr : it->second();
    }
    static std::string NameOf(const Base& object) {
        const KindFamily::Entry* entry = Family().Find(std::type_index(typeid(object)));
        return entry != nullptr ? entry->name : std::string();
    }
    static KindFamily& Family() {
        static KindFamily family(fieldsdetail::TypeName(typeid(Base)));
        return family;
    }

    // Builds the kind `value` names and reads its fields; false (reported) for an unknown kind.
    static bool Read(const nlohmann::json& value, std::unique_ptr<Base>& out, FieldReading& reading) {
        std::string name;
        if (value.is_string()) {
            name = value.get<std::string>();
        } else if (value.is_object() && value.contains("kind") && value["kind"].is_string()) {
            name = value["kind"].get<std::string>();
        } else {
            reading.Bad("is not {\"kind\": \"<name>\", ...}");
            return false;
        }
        std::unique_ptr<Base> object = Create(name);
        if (!object) {
            reading.Bad(fieldsdetail::Concat({"names an unknown kind \"", name, "\" of ", Family().BaseName()}));
            return false;
        }
        if (value.is_object()) {
            const KindFamily::Entry* entry = Family().Find(std::type_index(typeid(*object)));
            entry->schema->Read(Adjusts().at(entry->type)(object.get()), value, reading, "kind");
        }
        out = std::move(object);
        return true;
    }

private:
    using Factory = std::function<std::unique_ptr<Base>()>;
    static std::map<std::string, Factory, std::less<>>& Factories() {
        static std::map<std::string, Factory, std::less<>> factories;
        return factories;
    }
    static std::map<std::type_index, void* (*)(Base*)>& Adjusts() {
        static std::map<std::type_index, void* (*)(Base*)> adjusts;
        return adjusts;
    }
};

namespace fieldsdetail {

template <typename B>
struct Codec<std::unique_ptr<B>, Mode::Value> {
    static bool Read(const nlohmann::json& value, std::unique_ptr<B>& out, FieldReading& reading) {
        return Kinds<B>::Read(value, out, reading);
    }
    static std::string Kind() { return Concat({"kind of ", Kinds<B>::Family().BaseName()}); }
    static std::string Show(const std::unique_ptr<B>& value) { return value ? Kinds<B>::NameOf(*value) : "none"; }
    static void Describe(FieldEntry& entry) { entry.families.push_back(&Kinds<B>::Family()); }
    static void Clear(std::unique_ptr<B>& out) { out.reset(); }
};

template <typename Codec, typename M>
concept Clearable = requires(M& member) {
    Codec::Clear(member);
};

}  // namespace fieldsdetail

// ---- declarations -----------------------------------------------------------------
template <typename T>
class Fields {
    template <typename A>
    using Member = std::remove_reference_t<std::invoke_result_t<A, T&>>;
    template <typename M>
    struct HandleTarget;
    template <typename C>
    struct HandleTarget<Handle<C>> {
        using type = C;
    };

public:
    explicit Fields(FieldSchema& schema) : schema_(schema) {}

    // The fields a base class declares; they come first, as its own loader read them first.
    template <typename B>
    Fields& Base() {
        static_assert(std::is_base_of_v<B, T> && !std::is_same_v<B, T>);
        const FieldSchema& base = SchemaOf<B>();
        for (const FieldSchema* further : base.bases) schema_.bases.push_back(further);
        schema_.bases.push_back(&base);
        for (const FieldEntry& field : base.fields) {
            FieldEntry entry = field;
            if (field.read) {
                entry.read = [read = field.read](void* object, const nlohmann::json& value, FieldReading& reading) {
                    read(AsBase<B>(object), value, reading);
                };
            }
            if (field.onNull) {
                entry.onNull = [clear = field.onNull](void* object, FieldReading& reading) {
                    clear(AsBase<B>(object), reading);
                };
            }
            if (field.onAbsent) {
                entry.onAbsent = [absent = field.onAbsent](void* object, FieldReading& reading) {
                    absent(AsBase<B>(object), reading);
                };
            }
            if (field.show) {
                entry.show = [show = field.show](const void* object) {
                    return show(static_cast<const B*>(static_cast<const T*>(object)));
                };
            }
            Add(std::move(entry));
        }
        for (const auto& check : base.checks) {
            schema_.checks.push_back(
                [check](void* object, FieldReading& reading) { check(AsBase<B>(object), reading); });
        }
        for (const std::string& key : base.reservedKeys) schema_.reservedKeys.push_back(key);
        return *this;
    }

    // A value, enumeration, record or kind, or a list, map or optional of them.
    template <typename A>
    Fields& Value(const char* name, A access) {
        return Declare<fieldsdetail::Mode::Value>(name, access);
    }
    // Objects of the same file.
    template <typename A>
    Fields& Ref(const char* name, A access) {
        return Declare<fieldsdetail::Mode::Reference>(name, access);
    }
    // Paths below the component's own object.
    template <typename A>
    Fields& Path(const char* name, A access) {
        return Declare<fieldsdetail::Mode::Path>(name, access);
    }
    // The same, where leaving the path out means the component's own object (null still means none).
    template <typename A>
    Fields& PathOrSelf(const char* name, A access) {
        Declare<fieldsdetail::Mode::Path>(name, access);
        Last().onAbsent = [access](void* object, FieldReading& reading) {
            auto& handle = std::invoke(access, *static_cast<T*>(object));
            GameObject* self = reading.Owner() != nullptr ? reading.Owner()->Owner() : nullptr;
            if constexpr (std::is_same_v<Member<A>, Handle<GameObject>>) {
                handle.Reset(self);
            } else {
                using C = typename HandleTarget<Member<A>>::type;
                handle.Reset(self != nullptr ? self->template GetComponent<C>() : nullptr);
            }
        };
        Last().show = [](const void*) { return std::string("this object"); };
        return *this;
    }
    // The referenced object's component that implements I ("what" names it in messages).
    template <typename I, typename A>
    Fields& Implementing(const char* name, A access, const char* what) {
        using M = Member<A>;
        using Codec = fieldsdetail::Implementing<I, M>;
        FieldEntry entry = Entry(name, Codec::Kind(what));
        entry.read = [access, what](void* object, const nlohmann::json& value, FieldReading& reading) {
            Codec::Read(value, std::invoke(access, *static_cast<T*>(object)), reading, what);
        };
        entry.onNull = [access](void* object, FieldReading&) { std::invoke(access, *static_cast<T*>(object)) = M{}; };
        entry.show = [access](const void* object) {
            return Codec::Show(std::invoke(access, *static_cast<T*>(const_cast<void*>(object))));
        };
        return Add(std::move(entry));
    }
    // A reader of its own: `read` takes the value (never null) and reports its problems.
    template <typename A>
    Fields& Custom(const char* name, A access,
                   std::function<bool(const nlohmann::json& value, Member<A>& out, FieldReading& reading)> read,
                   std::string kind, std::function<std::string(const Member<A>&)> show = {}) {
        FieldEntry entry = Entry(name, std::move(kind));
        entry.read = [access, read](void* object, const nlohmann::json& value, FieldReading& reading) {
            read(value, std::invoke(access, *static_cast<T*>(object)), reading);
        };
        if (show) {
            entry.show = [access, show](const void* object) {
                return show(std::invoke(access, *static_cast<T*>(const_cast<void*>(object))));
            };
        }
        return Add(std::move(entry));
    }

    // ---- modifiers of the field declared last ----
    Fields& Describe(std::string text) {
        Last().description = std::move(text);
        return *this;
    }
    // A record the field's own reader reads, so the field list names it too.
    template <typename R>
    Fields& Mentions() {
        Last().records.push_back(&SchemaOf<R>());
        return *this;
    }
    // A rule across fields, run after they are read; breaks go through reading.Fail.
    Fields& Check(std::function<void(T& object, FieldReading& reading)> check) {
        schema_.checks.push_back(
            [check](void* object, FieldReading& reading) { check(*static_cast<T*>(object), reading); });
        return *this;
    }
    // A member that is not a field but may appear ("type" of a component).
    Fields& Reserve(std::string key) {
        schema_.reservedKeys.push_back(std::move(key));
        return *this;
    }

private:
    template <typename B>
    static void* AsBase(void* object) {
        return static_cast<B*>(static_cast<T*>(object));
    }

    template <fieldsdetail::Mode mode, typename A>
    Fields& Declare(const char* name, A access) {
        using M = Member<A>;
        using Codec = fieldsdetail::Codec<M, mode>;
        FieldEntry entry = Entry(name, Codec::Kind());
        entry.read = [access](void* object, const nlohmann::json& value, FieldReading& reading) {
            Codec::Read(value, std::invoke(access, *static_cast<T*>(object)), reading);
        };
        if constexpr (fieldsdetail::Clearable<Codec, M>) {
            entry.onNull = [access](void* object, FieldReading&) {
                Codec::Clear(std::invoke(access, *static_cast<T*>(object)));
            };
        }
        entry.show = [access](const void* object) {
            return Codec::Show(std::invoke(access, *static_cast<T*>(const_cast<void*>(object))));
        };
        Codec::Describe(entry);
        return Add(std::move(entry));
    }

    FieldEntry Entry(const char* name, std::string kind) const {
        FieldEntry entry;
        entry.name = name;
        entry.kind = std::move(kind);
        entry.declaredBy = schema_.typeName;
        return entry;
    }
    Fields& Add(FieldEntry entry) {
        if (schema_.Find(entry.name) != nullptr) {
            throw std::logic_error(
                fieldsdetail::Concat({"field \"", entry.name, "\" of ", schema_.typeName, " is declared twice"}));
        }
        schema_.fields.push_back(std::move(entry));
        return *this;
    }
    FieldEntry& Last() {
        if (schema_.fields.empty())
            throw std::logic_error(fieldsdetail::Concat({"a modifier before any field of ", schema_.typeName}));
        return schema_.fields.back();
    }

    FieldSchema& schema_;
};

namespace fieldsdetail {

template <typename T, typename B>
void IncludeInherited(Fields<T>& fields, void (*)(Fields<B>&)) {
    fields.template Base<B>();
}

template <typename T>
FieldSchema BuildSchema() {
    FieldSchema schema;
    schema.typeName = TypeName(typeid(T));
    Fields<T> fields(schema);
    if constexpr (requires(Fields<T> & declared) { T::DeclareFields(declared); }) {
        T::DeclareFields(fields);
    } else if constexpr (DeclaresFields<T>) {
        // Only the base declares fields: the type adds none of its own.
        IncludeInherited(fields, &T::DeclareFields);
    }
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
        schema.makeSample = [] { return std::static_pointer_cast<void>(std::make_shared<T>()); };
    }
    return schema;
}

}  // namespace fieldsdetail

// The schema of T, built from its declaration on first use.
template <typename T>
const FieldSchema& SchemaOf() {
    static const FieldSchema schema = fieldsdetail::BuildSchema<T>();
    return schema;
}

// Reads a plain record; problems go to `reading` (see FieldReading).
template <typename T>
void ReadRecord(const nlohmann::json& authored, T& out, FieldReading& reading) {
    SchemaOf<T>().Read(&out, authored, reading);
}

}  // namespace bellhop
