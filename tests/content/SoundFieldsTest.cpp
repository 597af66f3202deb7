// The sounds the shipped data names: every one is a sound event, and every sound a component
// declares is authored somewhere, so no call site stays silent for want of a name.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/GameComponents.h"
#include "platform/FieldList.h"
#include "support/SoundEvents.h"

namespace bellhop {
namespace {

// The length test requires something before the suffix: "hideSFX" matches, a key that is just
// "SFX" does not.
bool IsSoundField(const std::string& key) {
    static const std::set<std::string> others{"cookStart", "cookOver", "roomCleaningStart", "roomCleaningOver"};
    return (key.size() > 3 && key.compare(key.size() - 3, 3, "SFX") == 0) || others.count(key) != 0;
}

// One sound field found in the data. The value may be empty, and the tests treat that case
// differently: one skips it, the other does not count it as a sound.
struct AuthoredSound {
    std::string owner;  // the component type or handler kind it is authored on
    std::string field;
    std::string value;
    std::string file;
};

// The owner comes from the object that holds the field itself and is not passed down, so a field
// in a nested object without type or kind is recorded with an empty owner.
void Collect(const nlohmann::json& node, const std::string& file, std::vector<AuthoredSound>& out) {
    if (node.is_object()) {
        std::string owner;
        // When both keys are present, kind wins because it is read last.
        for (const char* key : {"type", "kind"}) {
            if (node.contains(key) && node[key].is_string()) owner = node[key].get<std::string>();
        }
        for (const auto& [key, value] : node.items()) {
            if (IsSoundField(key) && value.is_string()) out.push_back({owner, key, value.get<std::string>(), file});
            Collect(value, file, out);
        }
    } else if (node.is_array()) {
        for (const nlohmann::json& each : node) Collect(each, file, out);
    }
}

std::vector<AuthoredSound> AuthoredSounds() {
    std::vector<AuthoredSound> found;
    const std::filesystem::path root(BELLHOP_TEST_DATA_DIR);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        // With exceptions turned off, malformed JSON gives a discarded value, which is skipped so
        // that the other files are still searched.
        const nlohmann::json data = nlohmann::json::parse(in, nullptr, false);
        if (!data.is_discarded()) Collect(data, std::filesystem::relative(entry.path(), root).string(), found);
    }
    return found;
}

TEST(SoundFields, EverySoundTheDataNamesIsASoundEvent) {
    const std::set<std::string> events = test::SoundEventNames();
    const std::vector<AuthoredSound> authored = AuthoredSounds();
    ASSERT_FALSE(authored.empty());
    for (const AuthoredSound& sound : authored) {
        // An empty name asks for no event, so there is nothing to look up.
        if (sound.value.empty()) continue;
        EXPECT_TRUE(events.count(sound.value)) << sound.file << ": " << sound.field << " \"" << sound.value << "\"";
    }
}

TEST(SoundFields, EverySoundFieldOfTheCodeIsAuthored) {
    RegisterAllComponents();
    // From the field list: each section's sound fields without a default, and what each section extends.
    const std::regex section(R"re(^### ([A-Za-z0-9]+))re");
    const std::regex base(R"re(^Also the fields of ([A-Za-z0-9]+)\.)re");
    const std::regex row(R"re(^\| `([A-Za-z]+)` \| string \| `"(.*)"` \|)re");
    // Maps a section to the sections it extends directly; longer chains are followed by `extends`
    // below.
    std::map<std::string, std::set<std::string>> bases;
    std::set<std::pair<std::string, std::string>> silent;  // (declaring section, field)
    int soundFields = 0;
    std::istringstream list(WriteFieldList());
    std::string current;
    for (std::string line; std::getline(list, line);) {
        std::smatch match;
        if (std::regex_search(line, match, section)) {
            current = match[1];
        } else if (std::regex_search(line, match, base)) {
            bases[current].insert(match[1]);
        } else if (std::regex_search(line, match, row) && IsSoundField(match[1])) {
            // Counts rows with a default too, since the number only shows that the rows are still
            // being recognised.
            ++soundFields;
            // Views close silently by design: only their opening has a sound.
            if (match[2].str().empty() && match[1] != "hideSFX") silent.insert({current, match[1]});
        }
    }
    ASSERT_GT(soundFields, 20) << "the field list's rows are no longer read: its format changed?";
    // Tells whether `owner` is the declaring section or reaches it through its bases. If B extends
    // A and A declares the field, B is not A, but its base is, so a sound authored on B counts for
    // A. It is a std::function so that the lambda can call itself, and it ends only if the bases
    // form no cycle.
    std::function<bool(const std::string&, const std::string&)> extends = [&](const std::string& owner,
                                                                              const std::string& declaring) {
        if (owner == declaring) return true;
        auto it = bases.find(owner);
        if (it == bases.end()) return false;
        return std::any_of(it->second.begin(), it->second.end(),
                           [&](const std::string& next) { return extends(next, declaring); });
    };
    const std::vector<AuthoredSound> authored = AuthoredSounds();
    for (const auto& [declaring, field] : silent) {
        // One non-empty value anywhere in the data is enough. The owner is compared as well as the
        // field name, because unrelated sections can declare fields of the same name.
        const bool named = std::any_of(authored.begin(), authored.end(), [&](const AuthoredSound& sound) {
            return sound.field == field && !sound.value.empty() && extends(sound.owner, declaring);
        });
        EXPECT_TRUE(named) << declaring << "." << field << " is declared but no data gives it a sound";
    }
}

}  // namespace
}  // namespace bellhop
