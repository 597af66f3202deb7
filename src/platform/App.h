#pragma once
// The program around the world: picks the backend (window, headless, or
// offscreen screenshot), opens the save store, loads the first scene and runs
// the frame loop until the game quits or the frame budget is used up. Only a
// window plays sound; without a sound device it runs silent.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace bellhop {

class KeyValueStore;
class RenderDevice;
struct ReplayScript;
struct ReplaySetup;
class ScriptedInput;
class World;

struct AppOptions {
    bool headless = false;
    int frames = -1;  // < 0: until the game quits (a screenshot defaults to 30)
    std::optional<std::filesystem::path> screenshot;
    std::string scene;  // empty: "firstScene" of settings.json
    std::filesystem::path dataFolder;
    std::filesystem::path saveFolder;  // empty: SqliteStore::DefaultSaveFolder()
    std::optional<uint64_t> seed;
    int width = 1280, height = 720;
    bool fullscreen = false;
    std::optional<std::filesystem::path> record;    // write every tap with its frame number
    std::filesystem::path shotsFolder;              // where a replay's screenshots go (empty: current folder)
    std::optional<std::filesystem::path> soundLog;  // write every sound action with its frame number
};

class App {
public:
    static constexpr int ScreenshotFramesByDefault = 30;
    // The largest window or canvas side, from the command line or a replay:
    // beyond it the renderer fails and the canvas takes gigabytes.
    static constexpr int MaxScreenSide = 16384;
    static constexpr double HeadlessFrameSeconds = 1.0 / 60.0;

    explicit App(AppOptions options);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // The platform knows nothing of the game, so main() hands the store on
    // through this: called with the store before the first scene loads, and
    // with nullptr after the world is gone, before the store closes.
    std::function<void(KeyValueStore*)> onStoreReady;

    // Called after every frame's step, with the world (the game follows a run through it).
    void OnFrameEnd(std::function<void(World&)> hook);

    // Runs everything; the process exit code (0, or 1 after a logged failure).
    int Run();

    // Played into Input by frame number in every mode (set up before Run).
    ScriptedInput& Script();
    // Plays a recorded or authored run (set up before Run): its taps, object
    // taps and screenshots by frame; frames are fixed 1/60 s steps and the run
    // ends after its last entry unless a frame count is given.
    void SetReplay(const ReplayScript& replay);
    // The replay then plays on the save in the options' folder, not on a copy in memory; a
    // folder without a save starts from the replay's own. Set up before Run.
    void ReplayOnSaveFolder();
    // Valid from Run until the App goes (tests look at them after Run).
    World* GetWorld() const;
    RenderDevice* Device() const;
    KeyValueStore* Store() const;
    const AppOptions& Options() const { return options_; }

    // settings.json of a data folder: "firstScene" (default "Title") and "window" [w, h].
    static std::string FirstSceneFromSettings(const std::filesystem::path& dataFolder);
    static std::optional<std::pair<int, int>> WindowSizeFromSettings(const std::filesystem::path& dataFolder);

private:
    struct Impl;
    AppOptions options_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace bellhop
