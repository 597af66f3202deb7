/*
 * Runs the commands of the content tool. RunContentCommand takes --data out of the arguments,
 * answers help and the field list at once, and wants an existing data folder for the rest. Check
 * builds each scene and template in a World, reads the booster offers, then goes through the
 * hotels; SetUpgradeShopLevels recomputes one member and writes the hotel file back. Loading code
 * logs its problems rather than returning them, so a ProblemCounter listening on the log turns
 * them into the numbers and exit codes reported here.
 */
#include "content/ContentCommands.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <sstream>

#include "content/BoosterPurchaseConfig.h"
#include "content/HotelDataConfig.h"
#include "content/HotelProgressRecord.h"
#include "platform/FieldList.h"
#include "platform/FieldSchema.h"
#include "platform/Fields.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/SafeJson.h"
#include "platform/Template.h"
#include "platform/World.h"

namespace bellhop {
namespace {

constexpr const char* kUsage =
    "usage: bellhop_content [--data DIR] check [HOTEL...]\n"
    "       bellhop_content [--data DIR] set-upgrade-shop-levels HOTEL\n"
    "       bellhop_content fields\n";

// Counts the warnings and errors logged while it lives; they still reach the log.
class ProblemCounter {
public:
    // Puts itself in front of the current sink and passes each line on to it. The sink holds
    // `this`, which is why the counter cannot be copied and has to stay in place until its
    // destructor restores the old sink.
    ProblemCounter() {
        previous_ = Log::SetSink([this](LogLevel level, std::string_view line) {
            if (level >= LogLevel::Warning) ++count_;
            if (previous_) previous_(level, line);
        });
    }
    ~ProblemCounter() { Log::SetSink(std::move(previous_)); }
    ProblemCounter(const ProblemCounter&) = delete;
    ProblemCounter& operator=(const ProblemCounter&) = delete;

    int Count() const { return count_; }

private:
    Log::Sink previous_;
    int count_ = 0;
};

// A folder counts as a hotel when it holds a data file named after itself: "Alpine" needs
// Alpine/Data/Alpine-DataConfig.json. The names are sorted because a directory walk has no fixed
// order.
std::vector<std::string> HotelsIn(const std::filesystem::path& data) {
    std::vector<std::string> hotels;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(data, error)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_directory() && std::filesystem::exists(entry.path() / "Data" / (name + "-DataConfig.json"))) {
            hotels.push_back(name);
        }
    }
    std::sort(hotels.begin(), hotels.end());
    return hotels;
}

// Every scene and every template (an object tree: components, children, a template it
// instantiates or extends) under the data folder, as resource paths in name order.
std::vector<std::string> ObjectFiles(const std::filesystem::path& data, Resources& resources) {
    std::vector<std::string> files;
    std::error_code error;
    for (auto it = std::filesystem::recursive_directory_iterator(data, error);
         it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        if (error) break;
        if (!it->is_regular_file() || it->path().extension() != ".json") continue;
        // Turns <data>/scenes/Lobby.json into "scenes/Lobby". The generic form has forward slashes
        // on every platform, which the "scenes/" test here and in LoadObjectFile relies on.
        std::string path = std::filesystem::relative(it->path(), data).replace_extension().generic_string();
        if (path.starts_with("scenes/")) {
            files.push_back(path);
            continue;
        }
        auto root = resources.LoadJson(path);
        if (!root || !root->is_object()) continue;
        if (root->contains("components") || root->contains("children") || root->contains("template") ||
            root->contains("extends")) {
            files.push_back(path);
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

// Builds the file's objects as a scene load would, without waking them: every member is
// read, every reference resolved.
void LoadObjectFile(const std::filesystem::path& data, const std::string& path) {
    // Each file gets a World of its own, so objects built for one file are gone before the next is
    // loaded.
    World world(data);
    if (path.starts_with("scenes/")) {
        auto scene = world.GetResources().LoadJson(path);
        if (!scene || !scene->is_object()) return;
        auto objects = scene->find("objects");
        // A scene without "objects" is built from an empty list.
        BuildObjects(world, objects != scene->end() ? *objects : nlohmann::json::array(), nullptr, path, "/objects");
        return;
    }
    if (auto source = world.GetResources().LoadTemplate(path)) {
        BuildObjects(world, source->Root(), nullptr, source->Source());
    }
}

// Adds up four sources: problems logged while loading, the room type count, the level time count
// and the texts from FindProblems. With 1, 0, 2 and 1 of them the summary says 4 and the result is
// ProblemsFound.
ContentCommandResult CheckHotel(Resources& resources, const std::string& hotel, std::ostream& out) {
    ProblemCounter logged;
    auto config = HotelDataConfig::Load(resources, hotel);
    if (!config) {
        out << hotel << ": cannot be loaded\n";
        return ContentCommandResult::MissingFile;
    }
    // Read before the checks below, so anything they log is not added on top of the counts they
    // return.
    int faults = logged.Count();  // members it does not know
    faults += config->CheckRoomType();
    faults += config->CheckTime();
    for (const std::string& problem : config->FindProblems()) {
        Log::Warning(hotel, ": ", problem);
        ++faults;
    }
    out << hotel << ": " << config->levels.size() << " levels, " << faults << " problem(s)\n";
    return faults == 0 ? ContentCommandResult::Ok : ContentCommandResult::ProblemsFound;
}

ContentCommandResult Check(const std::filesystem::path& data, std::vector<std::string> hotels, std::ostream& out) {
    Resources resources(data);
    const std::vector<std::string> files = ObjectFiles(data, resources);
    int faults = 0;
    {
        // This counter ends with the block, before the hotels are checked, so their problems stay
        // out of the scene and template total.
        ProblemCounter logged;
        for (const std::string& file : files) LoadObjectFile(data, file);
        // LoadDetails logs an error for a missing file. Asking first lets a data folder without
        // booster offers pass; the offers themselves are not kept, as just the logged problems
        // matter here.
        if (resources.Exists(BoosterPurchaseConfig::DefaultPath, ".json")) {
            BoosterPurchaseConfig::LoadDetails(resources);
        }
        faults = logged.Count();
    }
    out << files.size() << " scenes and templates: " << faults << " problem(s)\n";
    ContentCommandResult result = faults == 0 ? ContentCommandResult::Ok : ContentCommandResult::ProblemsFound;
    // No hotel named on the command line means all that HotelsIn finds.
    if (hotels.empty()) hotels = HotelsIn(data);
    for (const std::string& hotel : hotels) {
        const ContentCommandResult checked = CheckHotel(resources, hotel, out);
        // The highest code wins, so one hotel that cannot be loaded (2) outranks others with
        // problems (1), and a later clean hotel does not lower the result.
        if (static_cast<int>(checked) > static_cast<int>(result)) result = checked;
    }
    return result;
}

// Reads the file twice: once as a HotelDataConfig to compute the levels, and once as ordered JSON
// to put them back.
ContentCommandResult SetUpgradeShopLevels(Resources& resources, const std::string& hotel, std::ostream& out) {
    auto config = HotelDataConfig::Load(resources, hotel);
    if (!config) {
        out << hotel << ": cannot be loaded\n";
        return ContentCommandResult::MissingFile;
    }
    config->SetUpgradeShopLevel();

    // Rewrite only that member, keeping the file's own order and everything else as written.
    const auto file = resources.Resolve(HotelDataConfig::ResourcePath(hotel), ".json");
    std::ifstream in(*file);
    std::stringstream text;
    text << in.rdbuf();
    auto root = ParseOrderedJson(text.str(), file->string());
    // Tested before the file is opened for writing, because opening it with trunc empties it; a
    // file that does not parse is left as it was.
    if (root.is_discarded() || !root.is_object()) {
        Log::Error("Cannot rewrite ", file->string(), ": not a JSON object");
        return ContentCommandResult::MissingFile;
    }
    root["upgradeShopShowLevels"] = config->upgradeShopShowLevels;
    std::ofstream write(*file, std::ios::trunc);
    write << root.dump(2) << '\n';
    if (!write) {
        Log::Error("Cannot write ", file->string());
        return ContentCommandResult::MissingFile;
    }
    out << hotel << ": upgradeShopShowLevels = " << nlohmann::json(config->upgradeShopShowLevels).dump() << '\n';
    return ContentCommandResult::Ok;
}

}  // namespace

ContentCommandResult RunContentCommand(const std::vector<std::string>& args, const std::filesystem::path& defaultData,
                                       std::ostream& out) {
    std::filesystem::path data = defaultData;
    std::vector<std::string> rest;
    // --data may stand before or after the command, and the last one given wins. It takes the next
    // argument whatever that is; with none left, the usage is printed.
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--data") {
            if (i + 1 >= args.size()) {
                out << kUsage;
                return ContentCommandResult::Usage;
            }
            data = args[++i];
        } else {
            rest.push_back(args[i]);
        }
    }
    if (rest.size() == 1 && (rest[0] == "--help" || rest[0] == "-h")) {
        out << kUsage;
        return ContentCommandResult::Ok;
    }
    // Answered before the folder test below, since the field list comes from the declared fields
    // and needs no data.
    if (rest.size() == 1 && rest[0] == "fields") {
        FieldCatalogue::AddRecord(SchemaOf<HotelDataConfig>());
        FieldCatalogue::AddRecord(SchemaOf<BoosterPurchaseConfig::Offers>());
        FieldCatalogue::AddRecord(SchemaOf<HotelDataConfigContainer>());  // the saved progress
        out << WriteFieldList();
        return ContentCommandResult::Ok;
    }
    // Worded as the game words it, so a wrong --data reads the same from every program.
    std::error_code error;
    // Skipped when no command is given, so that a bare call gets the usage text and not a
    // complaint about the folder.
    if (!rest.empty() && !std::filesystem::is_directory(data, error)) {
        out << "bellhop_content: data folder not found: " << data.string() << '\n';
        return ContentCommandResult::MissingFile;
    }
    // Handled before the argument count test because it takes any number of hotels; the command
    // below needs exactly one.
    if (!rest.empty() && rest[0] == "check") return Check(data, {rest.begin() + 1, rest.end()}, out);
    if (rest.size() != 2) {
        out << kUsage;
        return ContentCommandResult::Usage;
    }
    Resources resources(data);
    if (rest[0] == "set-upgrade-shop-levels") return SetUpgradeShopLevels(resources, rest[1], out);
    out << kUsage;
    return ContentCommandResult::Usage;
}

}  // namespace bellhop
