#pragma once
// Declared authored fields, without the types they were declared for: what the
// loader, the content check and the field list share. Types declare their
// fields with Fields<T> (platform/Fields.h); this is what that produces.
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace bellhop {

class FieldReading;
class FieldSchema;
class KindFamily;

// One declared field.
struct FieldEntry {
    using Read = std::function<void(void* object, const nlohmann::json& value, FieldReading& reading)>;
    using Absent = std::function<void(void* object, FieldReading& reading)>;
    using Show = std::function<std::string(const void* object)>;

    std::string name;                         // the JSON member, exactly as the data spells it
    std::string kind;                         // for the field list: "float", "list of reference to BaseNode"...
    std::string description;                  // one line for the field list, may be empty
    std::string declaredBy;                   // the type whose declaration holds it
    Read read;                                // present and not null
    Absent onNull;                            // null: references and kinds clear; values keep their default
    Absent onAbsent;                          // left out: nothing, unless the field says otherwise
    Show show;                                // the default as authored, for the field list
    std::vector<const FieldSchema*> records;  // nested records, for the field list
    std::vector<const KindFamily*> families;  // kinds it may hold, for the field list
};

// The fields of one type, its bases' first. An object is read through a pointer to that type.
class FieldSchema {
public:
    std::string typeName;
    std::vector<FieldEntry> fields;
    std::vector<std::string> reservedKeys;  // members that are no field ("type" of a component, "kind")
    std::vector<const FieldSchema*> bases;  // every base class that declares fields, nearest last
    std::vector<std::function<void(void* object, FieldReading& reading)>> checks;
    // A default-constructed object, for the defaults in the field list; empty for abstract types.
    std::function<std::shared_ptr<void>()> makeSample;

    const FieldEntry* Find(std::string_view name) const;
    bool IsReserved(std::string_view key) const;
    // Reads `authored` (a JSON object) into `object`: declared members present replace their
    // default, others keep it; unknown members are reported, with the closest declared name.
    // `alsoReserved` is a member the caller has read already ("kind").
    void Read(void* object, const nlohmann::json& authored, FieldReading& reading,
              std::string_view alsoReserved = {}) const;
    // The declared name closest to a misspelt one, or empty when none is close.
    std::string Suggest(std::string_view unknown) const;
};

// The classes authored as {"kind": "<name>", ...fields} that share one base
// (station handlers, queue rules, station animations...).
class KindFamily {
public:
    struct Entry {
        std::string name;
        const FieldSchema* schema;
        std::type_index type;
    };

    explicit KindFamily(std::string baseName);
    KindFamily(const KindFamily&) = delete;
    KindFamily& operator=(const KindFamily&) = delete;

    const std::string& BaseName() const { return baseName_; }
    const std::vector<Entry>& Entries() const { return entries_; }
    const Entry* Find(std::string_view name) const;
    const Entry* Find(std::type_index type) const;
    void Add(Entry entry);

    // Every family with at least one kind, for the field list.
    static std::vector<const KindFamily*> All();

private:
    std::string baseName_;
    std::vector<Entry> entries_;
};

// The name among `known` closest to a misspelt one, or empty when none is close.
std::string ClosestName(std::string_view unknown, const std::vector<std::string_view>& known);

// Plain record types authored in files of their own, for the field list.
class FieldCatalogue {
public:
    static void AddRecord(const FieldSchema& schema);
    static std::vector<const FieldSchema*> Records();
};

}  // namespace bellhop
