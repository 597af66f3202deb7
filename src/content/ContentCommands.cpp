#include "content/ContentCommands.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <sstream>

#include "content/HotelDataConfig.h"
#include "platform/Log.h"
#include "platform/Resources.h"

namespace bellhop {
namespace {

constexpr const char* kUsage =
    "usage: bellhop_content [--data DIR] check HOTEL\n"
    "       bellhop_content [--data DIR] set-upgrade-shop-levels HOTEL\n";

ContentCommandResult Check(Resources& resources, const std::string& hotel, std::ostream& out) {
    auto config = HotelDataConfig::Load(resources, hotel);
    if (!config) {
        out << hotel << ": cannot be loaded\n";
        return ContentCommandResult::MissingFile;
    }
    int faults = config->CheckRoomType();
    faults += config->CheckTime();
    for (const std::string& problem : config->FindProblems()) {
        Log::Warning(hotel, ": ", problem);
        ++faults;
    }
    out << hotel << ": " << config->levels.size() << " levels, " << faults << " problem(s)\n";
    return faults == 0 ? ContentCommandResult::Ok : ContentCommandResult::ProblemsFound;
}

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
    auto root = nlohmann::ordered_json::parse(text.str(), nullptr, false);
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
    if (rest.size() != 2) {
        out << kUsage;
        return ContentCommandResult::Usage;
    }
    Resources resources(data);
    if (rest[0] == "check") return Check(resources, rest[1], out);
    if (rest[0] == "set-upgrade-shop-levels") return SetUpgradeShopLevels(resources, rest[1], out);
    out << kUsage;
    return ContentCommandResult::Usage;
}

}  // namespace bellhop
