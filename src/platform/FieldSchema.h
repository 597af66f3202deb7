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

class Component;
class FieldSchema;
class KindFamily;
class LoadContext;
class Resources;

// Where one read of authored fields happens and where its problems go.
//  - A component's fields (scenes and templates): problems are logged at once, naming the
//    file, the object inside it, the component type and the member.
//  - A plain record's fields (a file of its own, a saved record): a value of the wrong type
//    is collected as an error, so one pass reports every problem and the caller may reject
//    the record as a whole; unknown members are logged but are no error.
class FieldReading {
public:
    FieldReading(LoadContext& context, Component& owner, std::string ownerType);
    explicit FieldReading(std::string source);
    FieldReading(const FieldReading&) = delete;
    FieldReading& operator=(const FieldReading&) = delete;

    // Names nested members in messages for as long as it lives: a member name, "[i]" or a map key.
    // A record read from a file of its own is named by the file instead (`replace`).
    class Scope {
    public:
        Scope(FieldReading& reading, std::string_view part, bool replace = false);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        FieldReading& reading_;
        size_t previousLength_;
        std::string previous_;
        bool replaced_ = false;
    };

    const std::string& Source() const { return source_; }
    // The file's objects, for references; nullptr while reading a plain record.
    LoadContext* Context() const { return context_; }
    // The component being loaded, for paths below its object; nullptr for a plain record.
    Component* Owner() const { return owner_; }
    // Where records kept in files of their own are read from; nullptr: only inline records.
    Resources* GetResources() const { return resources_; }
    void SetResources(Resources* resources) { resources_ = resources; }
    // The member being read, e.g. "customers[1].order".
    const std::string& Member() const { return member_; }

    // The current member holds something it cannot take ("is not a number").
    void Bad(std::string_view problem);
    // `member` (below the current one) breaks a rule of its record ("must not be negative").
    void Fail(std::string_view member, std::string_view problem);
    // The current member names an object that is not there.
    void Unresolved(std::string_view problem);
    // `key` of the current object is not a field of `typeName`.
    void Unknown(std::string_view key, std::string_view typeName, std::string_view suggestion);

    // Saved records carry members the reader does not want; those stay quiet.
    void SetReportUnknown(bool report) { reportUnknown_ = report; }
    bool ReportsUnknown() const { return reportUnknown_; }

    // Plain records: the collected errors, "<member> <problem>".
    bool Ok() const { return errors_.empty(); }
    const std::vector<std::string>& Errors() const { return errors_; }
    // "<source>: <first problem>" plus how many more, for one log line.
    std::string Summary() const;

private:
    std::string Where(std::string_view member) const;
    std::string Prefix() const;

    std::string source_;
    LoadContext* context_ = nullptr;
    Component* owner_ = nullptr;
    Resources* resources_ = nullptr;
    std::string ownerType_;
    std::string objectPath_;
    std::string member_;
    std::vector<std::string> errors_;
    bool reportUnknown_ = true;
};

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

// The field list for whoever authors data (Markdown): every registered component, every
// catalogued record and every record and kind they hold.
std::string WriteFieldList();

}  // namespace bellhop
