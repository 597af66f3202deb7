#pragma once
// Follows the levels played in a world through each hotel scene's own
// events, the same way for a replay and for the autoplayer: a level begins
// when it starts, takes the level run's verdict, collects the coins its
// guests pay until the next level starts, and keeps its goal counter as it
// stood when it ended (or at the last frame it ran). One watcher per world.
#include <memory>
#include <optional>
#include <vector>

#include "app/RunOutcome.h"

namespace bellhop {

struct AppOptions;
struct ReplayScript;
class World;

class RunWatcher {
public:
    RunWatcher();
    ~RunWatcher();
    RunWatcher(const RunWatcher&) = delete;
    RunWatcher& operator=(const RunWatcher&) = delete;

    // After every frame's step: subscribes to a hotel scene that is new, and
    // follows the running level's goal.
    void AfterFrame(World& world);
    const std::vector<LevelOutcome>& Levels() const;

private:
    struct State;
    // Shared with the handlers on the scenes' events, which may outlive the watcher.
    std::shared_ptr<State> state_;
};

// `bellhop --replay`: plays the script on the game's store and reads what it
// came to once its world is gone (absent when the run failed).
struct ReplayResult {
    int exitCode = 1;
    std::optional<RunOutcome> outcome;
};
ReplayResult PlayReplay(AppOptions options, const ReplayScript& replay);

}  // namespace bellhop
