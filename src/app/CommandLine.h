#pragma once
// The program's flags, parsed without side effects so every case can be tested.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/App.h"

namespace bellhop {

struct CommandLine {
    AppOptions options;
    bool help = false;
    bool sizeGiven = false;  // otherwise the window size comes from settings.json
    bool debug = false;      // turn the scenes' debug aids on
    std::optional<std::filesystem::path> replay;
    std::string error;  // one line for stderr; empty when the flags are fine
};

// Arguments after the program name.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments);
std::string UsageText();

// "data" beside the executable's folder (build/bellhop -> data), else the
// source tree's data folder, else ./data.
std::filesystem::path DefaultDataFolder(const std::filesystem::path& executable,
                                        const std::filesystem::path& sourceDataFolder);

}  // namespace bellhop
