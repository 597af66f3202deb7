#include "platform/Fields.h"

#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <set>
#include <sstream>

#include "platform/Component.h"
#include "platform/ComponentRegistry.h"
#include "platform/DateTime.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Template.h"

namespace bellhop {
using nlohmann::json;

// ---- reading ------------------------------------------------------------------------

FieldReading::FieldReading(LoadContext& context, Component& owner, std::string ownerType)
    : source_(context.Source()),
      context_(&context),
      owner_(&owner),
      resources_(&context.GetResources()),
      ownerType_(std::move(ownerType)) {
    objectPath_ = context.ObjectPath();
    if (objectPath_.empty() && owner.Owner() != nullptr) objectPath_ = owner.Owner()->Name();
}

FieldReading::FieldReading(std::string source) : source_(std::move(source)) {}

FieldReading::Scope::Scope(FieldReading& reading, std::string_view part, bool replace)
    : reading_(reading), previousLength_(reading.member_.size()) {
    if (replace) {
        previous_ = std::move(reading_.member_);
        reading_.member_ = part;
        replaced_ = true;
        return;
    }
    if (!reading_.member_.empty() && !part.starts_with('[')) reading_.member_ += '.';
    reading_.member_ += part;
}

FieldReading::Scope::~Scope() {
    if (replaced_) {
        reading_.member_ = std::move(previous_);
    } else {
        reading_.member_.resize(previousLength_);
    }
}

std::string FieldReading::Where(std::string_view member) const {
    if (member_.empty()) return std::string(member);
    if (member.empty()) return member_;
    return member_ + (member.starts_with('[') ? "" : ".") + std::string(member);
}

std::string FieldReading::Prefix() const { return source_ + ": " + objectPath_ + " (" + ownerType_ + "): "; }

void FieldReading::Fail(std::string_view member, std::string_view problem) {
    const std::string where = Where(member);
    std::string line = where.empty() ? std::string(problem) : where + " " + std::string(problem);
    if (owner_ != nullptr) {
        Log::Warning(Prefix(), line);
    } else {
        errors_.push_back(std::move(line));
    }
}

void FieldReading::Bad(std::string_view problem) { Fail("", problem); }

void FieldReading::Unresolved(std::string_view problem) { Fail("", problem); }

void FieldReading::Unknown(std::string_view key, std::string_view typeName, std::string_view suggestion) {
    if (!reportUnknown_) return;
    std::string line = "unknown field \"" + Where(key) + "\"";
    if (typeName != ownerType_) line += " of " + std::string(typeName);
    if (!suggestion.empty()) line += " (did you mean \"" + std::string(suggestion) + "\"?)";
    if (owner_ != nullptr) {
        Log::Warning(Prefix(), line);
    } else {
        Log::Warning(source_, ": ", line);
    }
}

std::string FieldReading::Summary() const {
    if (errors_.empty()) return source_ + ": ok";
    std::string text = source_ + ": " + errors_.front();
    if (errors_.size() > 1) text += " (and " + std::to_string(errors_.size() - 1) + " more)";
    return text;
}

// ---- schemas ------------------------------------------------------------------------

const FieldEntry* FieldSchema::Find(std::string_view name) const {
    for (const FieldEntry& field : fields) {
        if (field.name == name) return &field;
    }
    return nullptr;
}

bool FieldSchema::IsReserved(std::string_view key) const {
    return std::find(reservedKeys.begin(), reservedKeys.end(), key) != reservedKeys.end();
}

void FieldSchema::Read(void* object, const json& authored, FieldReading& reading, std::string_view alsoReserved) const {
    if (!authored.is_object()) {
        reading.Bad("is not an object");
        return;
    }
    for (const FieldEntry& field : fields) {
        auto it = authored.find(field.name);
        if (it == authored.end()) {
            if (field.onAbsent) field.onAbsent(object, reading);
            continue;
        }
        FieldReading::Scope scope(reading, field.name);
        if (it->is_null()) {
            if (field.onNull) field.onNull(object, reading);
        } else if (field.read) {
            field.read(object, *it, reading);
        }
    }
    for (auto it = authored.begin(); it != authored.end(); ++it) {
        const std::string& key = it.key();
        if (key == alsoReserved || IsReserved(key) || Find(key) != nullptr) continue;
        reading.Unknown(key, typeName, Suggest(key));
    }
    for (const auto& check : checks) check(object, reading);
}

namespace {

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Edits (insert, delete, replace, swap of neighbours) between two names, ignoring case.
size_t Distance(std::string_view a, std::string_view b) {
    std::vector<std::vector<size_t>> d(a.size() + 1, std::vector<size_t>(b.size() + 1));
    for (size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
    for (size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        for (size_t j = 1; j <= b.size(); ++j) {
            const size_t cost = Lower(a[i - 1]) == Lower(b[j - 1]) ? 0 : 1;
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + cost});
            if (i > 1 && j > 1 && Lower(a[i - 1]) == Lower(b[j - 2]) && Lower(a[i - 2]) == Lower(b[j - 1])) {
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
            }
        }
    }
    return d[a.size()][b.size()];
}

}  // namespace

std::string ClosestName(std::string_view unknown, const std::vector<std::string_view>& known) {
    // Close enough to be a slip of the keyboard, not another word.
    const size_t limit = std::max<size_t>(1, std::min<size_t>(3, unknown.size() / 4));
    std::string best;
    size_t bestDistance = limit + 1;
    for (std::string_view name : known) {
        const size_t distance = Distance(unknown, name);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = name;
        }
    }
    return best;
}

std::string FieldSchema::Suggest(std::string_view unknown) const {
    std::vector<std::string_view> names;
    names.reserve(fields.size());
    for (const FieldEntry& field : fields) names.push_back(field.name);
    return ClosestName(unknown, names);
}

// ---- kinds and the catalogue --------------------------------------------------------

namespace {

std::vector<KindFamily*>& Families() {
    static std::vector<KindFamily*> families;
    return families;
}

std::vector<const FieldSchema*>& CatalogueRecords() {
    static std::vector<const FieldSchema*> records;
    return records;
}

}  // namespace

KindFamily::KindFamily(std::string baseName) : baseName_(std::move(baseName)) { Families().push_back(this); }

const KindFamily::Entry* KindFamily::Find(std::string_view name) const {
    for (const Entry& entry : entries_) {
        if (entry.name == name) return &entry;
    }
    return nullptr;
}

const KindFamily::Entry* KindFamily::Find(std::type_index type) const {
    for (const Entry& entry : entries_) {
        if (entry.type == type) return &entry;
    }
    return nullptr;
}

void KindFamily::Add(Entry entry) {
    for (Entry& existing : entries_) {
        if (existing.name == entry.name) {
            existing = std::move(entry);
            return;
        }
    }
    entries_.push_back(std::move(entry));
}

std::vector<const KindFamily*> KindFamily::All() {
    std::vector<const KindFamily*> all;
    for (const KindFamily* family : Families()) {
        if (!family->Entries().empty()) all.push_back(family);
    }
    return all;
}

void FieldCatalogue::AddRecord(const FieldSchema& schema) {
    auto& records = CatalogueRecords();
    if (std::find(records.begin(), records.end(), &schema) == records.end()) records.push_back(&schema);
}

std::vector<const FieldSchema*> FieldCatalogue::Records() { return CatalogueRecords(); }

// ---- values -------------------------------------------------------------------------

namespace fieldsdetail {

std::string TypeName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    for (std::string_view prefix : {"bellhop::", "(anonymous namespace)::"}) {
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
        if (!field.show) continue;
        text += (text.size() > 1 ? ", " : "") + field.name + ": " + field.show(record);
    }
    return text + "}";
}

std::string ShowNumber(double value) {
    if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 1e15) {
        return std::to_string(static_cast<long long>(value));
    }
    char buffer[64];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc() ? std::string(buffer, end) : std::to_string(value);
}

std::string Quote(std::string_view text) { return json(text).dump(); }

std::optional<int> WholeNumber(const json& value) {
    if (value.is_number_integer()) {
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
    if (key.empty() || error != std::errc() || ptr != end) return std::nullopt;
    return number;
}

namespace {

// "path" or {"ref": "path"}; absent for anything else.
std::optional<std::string> ReferencePath(const json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_object() && value.contains("ref") && value["ref"].is_string()) return value["ref"].get<std::string>();
    return std::nullopt;
}

}  // namespace

GameObject* ResolveReference(const json& value, FieldReading& reading, bool& isNone) {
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
    isNone = value.is_null() || (value.is_string() && value.get_ref<const std::string&>().empty());
    if (isNone) return nullptr;
    if (!value.is_string()) {
        reading.Bad("is not a path");
        return nullptr;
    }
    GameObject* root = reading.Owner() != nullptr ? reading.Owner()->Owner() : nullptr;
    if (root == nullptr) {
        reading.Bad("is a path outside a component");
        return nullptr;
    }
    const std::string& path = value.get_ref<const std::string&>();
    if (path == ".") return root;
    if (GameObject* found = root->Find(path)) return found;
    reading.Unresolved("refers to \"" + path + "\", which is not below " + root->Name());
    return nullptr;
}

void ReportNot(FieldReading& reading, const char* expected) { reading.Bad(std::string("is not ") + expected); }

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
    if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 1e9f) {
        return std::to_string(static_cast<long long>(value));
    }
    char buffer[32];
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
    for (const json& part : value) {
        if (!part.is_number()) return false;
    }
    out = {value[0].get<float>(), value[1].get<float>(), value[2].get<float>(),
           value.size() == 4 ? value[3].get<float>() : 1.0f};
    return true;
}
std::string FieldValue<Color>::Show(Color value) {
    static const char* digits = "0123456789ABCDEF";
    std::string text = "#";
    for (uint8_t byte : {value.R8(), value.G8(), value.B8(), value.A8()}) {
        text += digits[byte >> 4];
        text += digits[byte & 15];
    }
    if (value.A8() == 255) text.resize(7);
    return fieldsdetail::Quote(text);
}

bool FieldValue<DateTime>::Read(const json& value, DateTime& out) {
    if (!value.is_string()) return false;
    auto parsed = DateTime::ParseRoundTrip(value.get_ref<const std::string&>());
    if (!parsed) return false;
    out = *parsed;
    return true;
}
std::string FieldValue<DateTime>::Show(const DateTime& value) { return fieldsdetail::Quote(value.ToRoundTripString()); }

// ---- the field list -----------------------------------------------------------------

namespace {

std::string Cell(std::string text) {
    std::string out;
    for (char c : text) {
        if (c == '|')
            out += "\\|";
        else if (c == '\n')
            out += ' ';
        else
            out += c;
    }
    return out;
}

struct ListWriter {
    std::ostringstream out;
    std::vector<const FieldSchema*> records;
    std::vector<const KindFamily*> families;

    void Note(const FieldSchema& schema) {
        for (const FieldEntry& field : schema.fields) {
            for (const FieldSchema* record : field.records) {
                if (std::find(records.begin(), records.end(), record) == records.end()) {
                    records.push_back(record);
                    Note(*record);
                }
            }
            for (const KindFamily* family : field.families) NoteFamily(*family);
        }
    }
    void NoteFamily(const KindFamily& family) {
        if (std::find(families.begin(), families.end(), &family) != families.end()) return;
        families.push_back(&family);
        for (const KindFamily::Entry& entry : family.Entries()) Note(*entry.schema);
    }

    // `showFrom`: a type deriving from `schema` whose defaults stand in for an abstract one's.
    void Table(const std::string& title, const FieldSchema& schema, const std::string& note,
               const FieldSchema* showFrom = nullptr) {
        out << "\n### " << title << "\n\n";
        if (!note.empty()) out << note << "\n\n";
        std::vector<std::string> bases;
        std::vector<const FieldEntry*> ownEntries;
        for (const FieldEntry& field : schema.fields) {
            if (field.declaredBy == schema.typeName) {
                ownEntries.push_back(&field);
            } else if (std::find(bases.begin(), bases.end(), field.declaredBy) == bases.end()) {
                bases.push_back(field.declaredBy);
            }
        }
        if (!bases.empty()) {
            out << "Also the fields of ";
            for (size_t i = 0; i < bases.size(); ++i) out << (i > 0 ? ", " : "") << bases[i];
            out << ".\n\n";
        }
        if (ownEntries.empty()) {
            out << "No fields of its own.\n";
            return;
        }
        const FieldSchema& shown = schema.makeSample || showFrom == nullptr ? schema : *showFrom;
        std::shared_ptr<void> sample = shown.makeSample ? shown.makeSample() : nullptr;
        out << "| Field | Kind | Default | Description |\n|---|---|---|---|\n";
        for (const FieldEntry* own : ownEntries) {
            const FieldEntry* field = shown.Find(own->name);
            std::string text = sample && field != nullptr && field->show ? field->show(sample.get()) : std::string();
            out << "| `" << own->name << "` | " << Cell(own->kind) << " | "
                << (text.empty() ? std::string() : "`" + Cell(text) + "`") << " | " << Cell(own->description) << " |\n";
        }
    }
};

}  // namespace

std::string WriteFieldList() {
    ListWriter writer;
    writer.out << "# Authored fields\n\n"
                  "Every field a component, record or kind reads from the files under data/, with its kind and\n"
                  "default (what a left-out field keeps). Any other member is reported as unknown, and\n"
                  "`build/bellhop_content check` fails on it. Generated by `build/bellhop_content fields` from\n"
                  "the declarations in the code; a test fails when this file is out of date.\n";

    writer.out << "\n## Components\n";
    std::vector<const FieldSchema*> componentSchemas;
    for (const std::string& name : ComponentRegistry::Names()) {
        const FieldSchema* schema = ComponentRegistry::SchemaFor(name);
        if (schema == nullptr) continue;
        componentSchemas.push_back(schema);
        writer.Table(name, *schema, name != schema->typeName ? "Class " + schema->typeName + "." : std::string());
    }
    for (const FieldSchema* schema : componentSchemas) writer.Note(*schema);
    for (const FieldSchema* record : FieldCatalogue::Records()) {
        if (std::find(writer.records.begin(), writer.records.end(), record) == writer.records.end()) {
            writer.records.push_back(record);
        }
        writer.Note(*record);
    }
    for (const KindFamily* family : KindFamily::All()) writer.NoteFamily(*family);

    std::vector<const FieldSchema*> records = writer.records;
    std::sort(records.begin(), records.end(),
              [](const FieldSchema* a, const FieldSchema* b) { return a->typeName < b->typeName; });
    writer.out << "\n## Records\n";
    for (const FieldSchema* record : records) writer.Table(record->typeName, *record, {});

    std::vector<const KindFamily*> families = writer.families;
    std::sort(families.begin(), families.end(),
              [](const KindFamily* a, const KindFamily* b) { return a->BaseName() < b->BaseName(); });
    writer.out << "\n## Kinds\n\nAuthored as {\"kind\": \"<name>\", ...fields}, or as just \"<name>\".\n";
    for (const KindFamily* family : families) {
        std::vector<KindFamily::Entry> entries = family->Entries();
        std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
        for (const KindFamily::Entry& entry : entries) {
            writer.Table(entry.name, *entry.schema, "A kind of " + family->BaseName() + ".");
        }
    }
    // Base classes that are no component of their own still name their fields.
    std::vector<const FieldSchema*> bases;
    std::map<const FieldSchema*, const FieldSchema*> derivedSample;
    auto noteBases = [&](const FieldSchema& schema) {
        for (const FieldSchema* base : schema.bases) {
            if (schema.makeSample && !derivedSample.contains(base)) derivedSample[base] = &schema;
            const bool own = std::any_of(base->fields.begin(), base->fields.end(),
                                         [&](const FieldEntry& field) { return field.declaredBy == base->typeName; });
            const bool listed = ComponentRegistry::SchemaFor(base->typeName) == base ||
                                std::find(bases.begin(), bases.end(), base) != bases.end();
            if (!listed && own) bases.push_back(base);
        }
    };
    for (const FieldSchema* schema : componentSchemas) noteBases(*schema);
    for (const FieldSchema* record : writer.records) noteBases(*record);
    for (const KindFamily* family : writer.families) {
        for (const KindFamily::Entry& entry : family->Entries()) noteBases(*entry.schema);
    }
    std::sort(bases.begin(), bases.end(),
              [](const FieldSchema* a, const FieldSchema* b) { return a->typeName < b->typeName; });
    writer.out << "\n## Base classes\n\nTheir fields are read on every type that derives from them.\n";
    for (const FieldSchema* base : bases) {
        auto derived = derivedSample.find(base);
        writer.Table(base->typeName, *base, {}, derived != derivedSample.end() ? derived->second : nullptr);
    }

    return writer.out.str();
}

}  // namespace bellhop
