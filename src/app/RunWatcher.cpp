#include "app/RunWatcher.h"

#include <cstdint>
#include <optional>
#include <typeinfo>

#include "content/LevelConfig.h"
#include "core/ActionSystem.h"
#include "economy/PlayerPrefsHelper.h"
#include "floor/characters/CustomerManager.h"
#include "interfaces/LevelRun.h"
#include "levelrun/GameplayManager.h"
#include "levelrun/LevelManager.h"
#include "platform/App.h"
#include "platform/InputReplay.h"
#include "platform/Resources.h"
#include "platform/World.h"

namespace bellhop {
namespace {

// Marks a scene the watcher has subscribed to; a new scene starts unmarked.
struct WatchedScene {
    uint64_t serial = 0;
};

// Scenes without a level run (the title, the lobby) are passed over without a word.
template <typename T>
T* QuietService(World& world) {
    return world.Services().IsProvided(typeid(T)) ? world.Services().Require<T>("RunWatcher") : nullptr;
}

std::optional<int> GoalNow(World& world) {
    LevelManager* levels = QuietService<LevelManager>(world);
    const LevelConfig* played = levels != nullptr ? levels->CurrentLevelConfig() : nullptr;
    if (played == nullptr) return std::nullopt;
    return levels->GetConstraintValue(played->levelType);
}

}  // namespace

struct RunWatcher::State {
    std::vector<LevelOutcome> levels;
    uint64_t scenes = 0;      // hotel scenes seen so far
    uint64_t levelScene = 0;  // the scene the last level ran in; 0 before any

    LevelOutcome* Running(uint64_t scene) { return !levels.empty() && levelScene == scene ? &levels.back() : nullptr; }
    void KeepGoal(World& world, uint64_t scene) {
        LevelOutcome* level = Running(scene);
        if (level == nullptr) return;
        if (auto goal = GoalNow(world)) level->goal = *goal;
    }
};

RunWatcher::RunWatcher() : state_(std::make_shared<State>()) {}
RunWatcher::~RunWatcher() = default;

const std::vector<LevelOutcome>& RunWatcher::Levels() const { return state_->levels; }

void RunWatcher::AfterFrame(World& world) {
    GameplayManager* flow = QuietService<GameplayManager>(world);
    if (flow == nullptr) return;
    WatchedScene& scene = world.SceneLocal<WatchedScene>();
    if (scene.serial == 0) {
        scene.serial = ++state_->scenes;
        const uint64_t serial = scene.serial;
        std::shared_ptr<State> state = state_;
        World* in = &world;
        GameFlowEvents& flowEvents = world.SceneLocal<GameFlowEvents>();
        flowEvents.onLevelStart.RegisterEvent(
            Action<int>(state.get(), "RunWatcher-start", [state, in, serial](int index) {
                GameplayManager* started = QuietService<GameplayManager>(*in);
                state->levels.push_back({started != nullptr ? started->HotelName() : in->SceneName(), index + 1});
                state->levelScene = serial;
            }));
        auto verdict = [state, in, serial](bool won) {
            if (LevelOutcome* level = state->Running(serial)) level->won = won;
            state->KeepGoal(*in, serial);
        };
        flowEvents.onLevelWin.RegisterEvent(Action<>(state.get(), "RunWatcher-win", [verdict] { verdict(true); }));
        flowEvents.onLevelLoss.RegisterEvent(Action<>(state.get(), "RunWatcher-loss", [verdict] { verdict(false); }));
        world.SceneLocal<CustomerEvents>().onCustomerSpendCoin.RegisterEvent(
            Action<int>(state.get(), "RunWatcher-coin", [state, serial](int amount) {
                if (LevelOutcome* level = state->Running(serial)) level->coins += amount;
            }));
    }
    // Only while the level runs: once it ends the counters are the next level's to reset.
    if (flow->IsGameStarted) state_->KeepGoal(world, scene.serial);
}

ReplayResult PlayReplay(AppOptions options, const ReplayScript& replay) {
    const std::filesystem::path dataFolder = options.dataFolder;
    RunWatcher watcher;
    ReplayResult result;
    std::optional<RunOutcome> outcome;
    {
        App app(std::move(options));
        app.SetReplay(replay);
        // --save with --replay: play on that real save (the kill harness does).
        if (!app.Options().saveFolder.empty()) app.ReplayOnSaveFolder();
        app.OnFrameEnd([&watcher](World& world) { watcher.AfterFrame(world); });
        app.onStoreReady = [&](KeyValueStore* store) {
            // The world is gone, its last writes made, and the store still open.
            if (store == nullptr) {
                Resources resources(dataFolder);
                outcome = RunOutcome::Read(resources, WorldHotels(resources), watcher.Levels());
            }
            PlayerPrefsHelper::SetStore(store);
        };
        result.exitCode = app.Run();
    }
    if (result.exitCode == 0) result.outcome = std::move(outcome);
    return result;
}

}  // namespace bellhop
