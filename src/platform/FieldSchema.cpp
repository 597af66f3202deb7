/*
 * Fills an object from JSON by walking a table of declared fields, and keeps the process-wide
 * lists of record schemas and kind families. A read handles the declared fields first, then
 * reports keys that nothing claims, with a spelling suggestion, and runs the record's checks last.
 * Problems go to the FieldReading passed in, so one bad field does not stop the rest.
 */
#include "platform/FieldSchema.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/FieldReading.h"

namespace bellhop {
using nlohmann::json;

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
    // Fields are read in declared order, whatever order the file has them in.
    for (const FieldEntry& field : fields) {
        auto it = authored.find(field.name);
        if (it == authored.end()) {
            // This runs before the scope opens, so a problem reported here carries the path of the
            // enclosing object unless the handler adds the name.
            if (field.onAbsent) field.onAbsent(object, reading);
            continue;
        }
        FieldReading::Scope scope(reading, field.name);
        if (it->is_null()) {
            if (field.onNull) field.onNull(object, reading);
        } else if (field.read) {
            // A reader that trips over a value of a type it did not expect loses that field only.
            try {
                // Only type errors are caught; any other exception leaves Read, with the scope
                // restoring the member path on the way out.
                field.read(object, *it, reading);
            } catch (const json::type_error& error) {
                reading.Bad(std::string("holds a value of the wrong type (") + it->type_name() + "): " + error.what());
            }
        }
    }
    for (auto it = authored.begin(); it != authored.end(); ++it) {
        const std::string& key = it.key();
        if (key == alsoReserved || IsReserved(key) || Find(key) != nullptr) continue;
        reading.Unknown(key, typeName, Suggest(key));
    }
    // Checks run even after a field failed, so they must cope with whatever value that field was
    // left with.
    for (const auto& check : checks) check(object, reading);
}

namespace {

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Edits (insert, delete, replace, swap of neighbours) between two names, ignoring case.
size_t Distance(std::string_view a, std::string_view b) {
    // d[i][j] is the cost of turning the first i characters of a into the first j of b; row and
    // column 0 stand for an empty prefix.
    std::vector<std::vector<size_t>> d(a.size() + 1, std::vector<size_t>(b.size() + 1));
    for (size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
    for (size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        for (size_t j = 1; j <= b.size(); ++j) {
            const size_t cost = Lower(a[i - 1]) == Lower(b[j - 1]) ? 0 : 1;
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + cost});
            // Two swapped neighbours count as one edit instead of two, so "naem" is 1 away from
            // "name".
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
    // Starting one above the limit means only names within it can win. On a tie the earlier name
    // stays, and with no match the result is empty. "enabeld" has 7 letters, so the limit is 1,
    // and its swapped pair still finds "enabled".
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

namespace {

// Built on first use, so families that are themselves static objects can register in any
// initialisation order.
std::vector<KindFamily*>& Families() {
    static std::vector<KindFamily*> families;
    return families;
}

std::vector<const FieldSchema*>& CatalogueRecords() {
    static std::vector<const FieldSchema*> records;
    return records;
}

}  // namespace

// The list keeps a bare pointer and nothing here removes it, so a family must stay alive and in
// place for as long as All is used.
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
            // Adding a name again replaces the entry where it stands, so the order is kept and no
            // name appears twice.
            existing = std::move(entry);
            return;
        }
    }
    entries_.push_back(std::move(entry));
}

std::vector<const KindFamily*> KindFamily::All() {
    std::vector<const KindFamily*> all;
    for (const KindFamily* family : Families()) {
        // Families that have no kinds yet are left out.
        if (!family->Entries().empty()) all.push_back(family);
    }
    return all;
}

void FieldCatalogue::AddRecord(const FieldSchema& schema) {
    auto& records = CatalogueRecords();
    // Schemas are told apart by address, so adding the same one again does nothing, and each must
    // outlive the catalogue's use.
    if (std::find(records.begin(), records.end(), &schema) == records.end()) records.push_back(&schema);
}

std::vector<const FieldSchema*> FieldCatalogue::Records() { return CatalogueRecords(); }

}  // namespace bellhop
