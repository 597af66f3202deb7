#pragma once
// The context of one read of authored fields: the file, the object and member being read,
// and where problems go. Declared fields (platform/Fields.h) read through it.
#include <string>
#include <string_view>
#include <vector>

namespace bellhop {

class Component;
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

}  // namespace bellhop
