// The sound catalogue (data/Sound/Events.json) names every event the game plays by name, and
// every file it names ships: a misspelt or missing sound is found here, not as silence in play.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "platform/Resources.h"
#include "support/TempFolder.h"

namespace bellhop {
namespace {

namespace fs = std::filesystem;

// Every event the game asks for by name.
const std::vector<std::string> kGameEvents = {
    "Music",          "Click",     "ScreenOpen",     "Reward",          "GuestArrive",   "DeskBell",    "CheckInOut",
    "Coin",           "Like",      "Smile",          "ThankYou",        "OrderChime",    "OrderServed", "PickUp",
    "CookStart",      "CookOver",  "DispenserReady", "RoomCleaning",    "RoomCleaned",   "PatienceRed", "GuestAngry",
    "Taxi",           "Trash",     "WaiterQuestion", "WaiterHandsFull", "NoRoom",        "DoubleCoin",  "SuperBoot",
    "SuperMachine",   "MagicWand", "Lollipop",       "LevelStart",      "LevelComplete", "LevelFailed", "GoalReached",
    "TimeRunningOut", "CoinCount"};

// The events the game plays as loops (started and stopped, not fired).
const std::set<std::string> kLoopingEvents = {"RoomCleaning"};

// Authored fields outside data/Sound that hold a sound event's name.
bool IsSoundField(const std::string& key) {
    // These names lack the SFX ending, so they are matched by exact spelling; a new sound field
    // without the suffix must be added here, or the search through the data passes over it.
    static const std::set<std::string> others = {"cookStart", "cookOver", "roomCleaningStart", "roomCleaningOver"};
    return key.ends_with("SFX") || others.contains(key);
}

// Judges by content, not extension: an Ogg stream opens with the four bytes OggS. A file that
// cannot be opened or is shorter than four bytes leaves gcount below 4 and counts as not Ogg.
bool IsOggFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    char magic[4] = {};
    in.read(magic, 4);
    // The explicit length matters because the buffer has no room for a terminating null.
    return in.gcount() == 4 && std::string(magic, 4) == "OggS";
}

// What is wrong with a catalogue whose paths are below `data`; empty when nothing is.
std::vector<std::string> CatalogueProblems(const nlohmann::json& catalogue, const fs::path& data) {
    // Problems are gathered rather than stopping at the first, so one run reports them all. Events
    // that are missing come first, then the faults of each event present, as "name: what".
    std::vector<std::string> problems;
    auto named = [&](const std::string& name, const std::string& what) { problems.push_back(name + ": " + what); };
    // Each step relies on the one before: the path must be a non-empty string before it is joined
    // to the data folder, and the file must exist before its first bytes are read. So a path
    // yields at most one problem.
    auto shipped = [&](const std::string& name, const nlohmann::json& path) {
        if (!path.is_string() || path.get<std::string>().empty()) return named(name, "names no file");
        const fs::path file = data / path.get<std::string>();
        if (!fs::is_regular_file(file)) return named(name, path.get<std::string>() + " does not exist");
        if (!IsOggFile(file)) named(name, path.get<std::string>() + " is not an Ogg file");
    };
    // The checks run in this order because indexing a const JSON object with an absent key is not
    // allowed. Without an events object nothing further can be checked, so this one problem is
    // returned alone.
    if (!catalogue.is_object() || !catalogue.contains("events") || !catalogue["events"].is_object()) {
        return {"no \"events\" object"};
    }
    const auto& events = catalogue["events"];
    // Looks only for absence. Events outside the list are not reported for being extra, but they
    // still go through the checks below.
    for (const std::string& name : kGameEvents) {
        if (!events.contains(name)) named(name, "missing");
    }
    for (const auto& [name, event] : events.items()) {
        if (!event.is_object()) {
            named(name, "is not an object");
            continue;
        }
        const bool loops = event.value("loop", false);
        if (event.contains("loop") && !event["loop"].is_boolean()) named(name, "\"loop\" is not true or false");
        // Volume is optional. When present, 1 is accepted while 0 and 1.5 are not; the number test
        // comes first because get<double> throws on other types.
        if (event.contains("volume")) {
            const auto& volume = event["volume"];
            if (!volume.is_number() || volume.get<double>() <= 0.0 || volume.get<double>() > 1.0) {
                named(name, "volume is not in (0, 1]");
            }
        }
        // Music follows its own rules: another bus, a fade parameter and two stems instead of one
        // file. The continue at the end of this branch keeps it from the rules for fired sounds,
        // which would reject its bus.
        if (name == "Music") {
            if (event.value("bus", "") != "bus:/Music") named(name, "is not on bus:/Music");
            if (event.value("parameter", "") != "FadeParameter") named(name, "has no \"FadeParameter\"");
            if (!loops) named(name, "does not loop");
            // An absent list becomes an empty array and so fails the size test below, which also
            // makes stems[0] and stems[1] valid in the else branch.
            const auto stems = event.value("stems", nlohmann::json::array());
            if (!stems.is_array() || stems.size() != 2) {
                named(name, "does not have exactly two stems");
            } else {
                for (const auto& stem : stems) shipped(name, stem);
                if (stems[0] == stems[1]) named(name, "plays the same stem twice");
            }
            continue;
        }
        if (event.value("bus", "") != "bus:/SFX") named(name, "is not on bus:/SFX");
        // Compares both ways. DeskBell with loop true gives true against false, "loops but is
        // fired once"; RoomCleaning without loop gives false against true, "does not loop".
        if (loops != kLoopingEvents.contains(name)) named(name, loops ? "loops but is fired once" : "does not loop");
        // A missing file key becomes a null value, which the helper reports as "names no file".
        shipped(name, event.value("file", nlohmann::json()));
    }
    return problems;
}

// Every path below `data` a catalogue names.
std::set<fs::path> NamedFiles(const nlohmann::json& catalogue, const fs::path& data) {
    // Paths are made canonical so that two spellings of one file compare equal; the weak form also
    // accepts a path that does not exist. A file shared by several events appears once. The
    // catalogue must already have its events object, and its paths must be strings.
    std::set<fs::path> files;
    for (const auto& [name, event] : catalogue["events"].items()) {
        if (event.contains("file")) files.insert(fs::weakly_canonical(data / event["file"].get<std::string>()));
        for (const auto& stem : event.value("stems", nlohmann::json::array())) {
            files.insert(fs::weakly_canonical(data / stem.get<std::string>()));
        }
    }
    return files;
}

// Walks objects and arrays to any depth and appends to `out` one line for each non-empty sound
// field, such as "scenes/Lobby: openSFX = Coin". The caller cuts the event name back out of that
// text, so the " = " separator must stay the same in both places.
void CollectSoundNames(const nlohmann::json& value, const std::string& where, std::vector<std::string>& out) {
    if (value.is_object()) {
        for (const auto& [key, member] : value.items()) {
            if (IsSoundField(key) && member.is_string() && !member.get<std::string>().empty()) {
                out.push_back(where + ": " + key + " = " + member.get<std::string>());
            }
            CollectSoundNames(member, where, out);
        }
    } else if (value.is_array()) {
        for (const auto& item : value) CollectSoundNames(item, where, out);
    }
}

// Loads the shipped catalogue once for the whole suite and shares it read-only between the tests.
// A failed load leaves the pointer null, hence the ASSERT_TRUE that opens each test before it is
// dereferenced.
class SoundCatalogue : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        resources_ = std::make_unique<Resources>(BELLHOP_TEST_DATA_DIR);
        catalogue_ = resources_->LoadJson("Sound/Events");
    }
    static void TearDownTestSuite() {
        // The members are static, so without these resets they would live until the program ends.
        catalogue_.reset();
        resources_.reset();
    }

    static inline std::unique_ptr<Resources> resources_;
    static inline std::shared_ptr<const nlohmann::json> catalogue_;
};

TEST_F(SoundCatalogue, ShippedCatalogueHasEveryEventWithItsFiles) {
    ASSERT_TRUE(catalogue_);
    const auto problems = CatalogueProblems(*catalogue_, BELLHOP_TEST_DATA_DIR);
    EXPECT_TRUE(problems.empty()) << ::testing::PrintToString(problems);
}

TEST_F(SoundCatalogue, EverySoundFileShippedIsInTheCatalogue) {
    ASSERT_TRUE(catalogue_);
    const fs::path data = BELLHOP_TEST_DATA_DIR;
    const auto named = NamedFiles(*catalogue_, data);
    std::vector<std::string> unused;
    for (const auto& entry : fs::recursive_directory_iterator(data / "Sound")) {
        // Both sides must be canonical for the lookup to work, so the path on disk gets the same
        // treatment as those in NamedFiles.
        if (entry.path().extension() == ".ogg" && !named.contains(fs::weakly_canonical(entry.path()))) {
            unused.push_back(fs::relative(entry.path(), data).generic_string());
        }
    }
    EXPECT_TRUE(unused.empty()) << "no event plays " << ::testing::PrintToString(unused);
}

TEST_F(SoundCatalogue, EverySoundTheAuthoredDataNamesIsCatalogued) {
    ASSERT_TRUE(catalogue_);
    const fs::path data = BELLHOP_TEST_DATA_DIR;
    std::vector<std::string> uses;
    for (const auto& entry : fs::recursive_directory_iterator(data)) {
        if (entry.path().extension() != ".json") continue;
        // Turns a file path into the form LoadJson takes: relative to the data folder, with
        // forward slashes and no extension, as in "Sound/Events".
        const std::string path = fs::relative(entry.path(), data).replace_extension().generic_string();
        if (path.starts_with("Sound/")) continue;
        if (auto json = resources_->LoadJson(path)) CollectSoundNames(*json, path, uses);
    }
    // Without this, a search that matched nothing would let the loop below pass without checking
    // anything.
    ASSERT_FALSE(uses.empty()) << "the search for sound fields found none at all";
    const auto& events = (*catalogue_)["events"];
    for (const std::string& use : uses) {
        // Takes what follows the last " = ": from "scenes/Lobby: openSFX = Coin" it looks up
        // "Coin".
        EXPECT_TRUE(events.contains(use.substr(use.rfind(" = ") + 3))) << use << " is not in Sound/Events.json";
    }
}

// The check itself, on a small catalogue with one fault of each kind.
TEST(SoundCatalogueCheck, NamesEachFault) {
    // Real files are needed because the check opens them. Music/B.ogg is left unwritten on
    // purpose, to stand for a path that does not exist.
    test::TempFolder folder;
    folder.WriteFile("Sound/SFX/Coin.ogg", "OggS and the rest");
    folder.WriteFile("Sound/SFX/Click.wav", "RIFF");
    folder.WriteFile("Sound/Music/A.ogg", "OggS");
    nlohmann::json catalogue = {{"events", nlohmann::json::object()}};
    // Starts from entries that pass, so that each edit further down adds exactly one expected
    // problem. Music and RoomCleaning get their special shape right after.
    for (const std::string& name : kGameEvents) {
        catalogue["events"][name] = {{"file", "Sound/SFX/Coin.ogg"}, {"bus", "bus:/SFX"}};
    }
    catalogue["events"]["RoomCleaning"]["loop"] = true;
    catalogue["events"]["Music"] = {{"bus", "bus:/Music"},
                                    {"loop", true},
                                    {"parameter", "FadeParameter"},
                                    {"stems", {"Sound/Music/A.ogg", "Sound/Music/B.ogg"}}};
    catalogue["events"]["Click"]["file"] = "Sound/SFX/Click.wav";
    catalogue["events"]["Coin"]["volume"] = 1.5;
    catalogue["events"]["Taxi"]["bus"] = "bus:/Music";
    catalogue["events"]["RoomCleaning"].erase("loop");
    catalogue["events"]["DeskBell"]["loop"] = true;
    catalogue["events"].erase("Trash");

    const auto problems = CatalogueProblems(catalogue, folder.Root());
    const std::vector<std::string> expected = {
        "Trash: missing",
        "Click: Sound/SFX/Click.wav is not an Ogg file",
        "Coin: volume is not in (0, 1]",
        "DeskBell: loops but is fired once",
        "Music: Sound/Music/B.ogg does not exist",
        "RoomCleaning: does not loop",
        "Taxi: is not on bus:/SFX",
    };
    // Sorted on both sides because "Trash: missing" is found in the first pass, ahead of the
    // others. Comparing the whole lists also fails on any problem that was not expected.
    auto sorted = problems;
    std::sort(sorted.begin(), sorted.end());
    auto want = expected;
    std::sort(want.begin(), want.end());
    EXPECT_EQ(sorted, want);

    // The earlier faults are still in the catalogue, so this looks for the one new line instead of
    // comparing everything.
    catalogue["events"]["Music"]["stems"] = {"Sound/Music/A.ogg"};
    const auto oneStem = CatalogueProblems(catalogue, folder.Root());
    EXPECT_NE(std::find(oneStem.begin(), oneStem.end(), "Music: does not have exactly two stems"), oneStem.end());
}

}  // namespace
}  // namespace bellhop
