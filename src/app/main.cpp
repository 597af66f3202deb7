// The program: flags, then the app loop with the game's components and save store.
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameComponents.h"
#include "app/RunWatcher.h"
#include "economy/DataManager.h"
#include "economy/PlayerPrefsHelper.h"
#include "meta/InternetManager.h"
#include "platform/App.h"
#include "platform/InputReplay.h"

namespace {

std::filesystem::path ExecutablePath(const char* argv0) {
    std::error_code error;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) return self;
    return std::filesystem::absolute(argv0 ? argv0 : "", error);
}

}  // namespace

int main(int argc, char** argv) {
    using namespace bellhop;
    std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    CommandLine line = ParseCommandLine(arguments);
    if (!line.error.empty()) {
        std::cerr << line.error << '\n';
        return 2;
    }
    if (line.help) {
        std::cout << UsageText();
        return 0;
    }
    AppOptions options = line.options;
    std::optional<ReplayScript> replay;
    if (line.replay) {
        std::string error;
        replay = LoadReplay(*line.replay, error);
        if (!replay) {
            std::cerr << "bellhop: cannot replay " << error << '\n';
            return 2;
        }
        // The run's own set-up unless the flags say otherwise.
        if (options.scene.empty()) options.scene = replay->setup.scene;
        if (!options.seed) options.seed = replay->setup.seed;
        if (!line.sizeGiven && replay->setup.size) {
            options.width = replay->setup.size->first;
            options.height = replay->setup.size->second;
            line.sizeGiven = true;
        }
    }
    if (options.dataFolder.empty()) {
        options.dataFolder = DefaultDataFolder(ExecutablePath(argc > 0 ? argv[0] : nullptr), BELLHOP_SOURCE_DATA_DIR);
    }
    std::error_code error;
    if (!std::filesystem::is_directory(options.dataFolder, error)) {
        std::cerr << "bellhop: data folder not found: " << options.dataFolder.string() << '\n';
        return 2;
    }
    if (!line.sizeGiven) {
        if (auto size = App::WindowSizeFromSettings(options.dataFolder)) {
            options.width = size->first;
            options.height = size->second;
        }
    }

    RegisterAllComponents();
    if (line.debug) DataManager::SetDebugOverride(true);
    // Only a game played live reaches the network: runs on fixed steps must get the same
    // answers at the same frames every time.
    InternetManager::SetProbeAllowed(!options.headless && !options.screenshot && !replay && !options.record);
    if (replay) {
        ReplayResult run = PlayReplay(std::move(options), *replay);
        // One line on stdout, so anyone can compare a replay with the run it came from.
        if (run.outcome) std::cout << run.outcome->ToJsonLine() << std::endl;
        return run.exitCode;
    }
    App app(std::move(options));
    app.onStoreReady = [](KeyValueStore* store) { PlayerPrefsHelper::SetStore(store); };
    return app.Run();
}
