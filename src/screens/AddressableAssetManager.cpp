/*
 * Takes one scene load at a time through a coroutine: raise the loading screen, wait for its
 * animation, swap the scene, report success, lower the screen. The loading_ flag is the gate, set
 * before the coroutine starts.
 */
#include "screens/AddressableAssetManager.h"

#include "platform/Log.h"
#include "platform/World.h"
#include "screens/GlobalUIManager.h"
#include "screens/LevelScreenParts.h"
#include "screens/LoadingView.h"

namespace bellhop {

LoadingView* AddressableAssetManager::Loading() const {
    const GlobalUIManager* global = Require<GlobalUIManager>();
    return global != nullptr ? global->GetView<LoadingView>() : nullptr;
}

void AddressableAssetManager::LoadScene(const std::string& sceneName, LoadSceneMode mode,
                                        std::function<void()> onSceneLoadSuccess,
                                        std::function<void()> onSceneLoadFailed) {
    // A request refused here runs neither of its callbacks.
    if (loading_) {
        Log::Warning("Scene ", sceneName, " not loaded: another load is under way");
        return;
    }
    if (mode != LoadSceneMode::Single || !GetWorld().SceneExists(sceneName)) {
        Log::Error("No Scene Found : ", sceneName);
        if (LoadingView* loading = Loading()) loading->HideView();
        if (onSceneLoadFailed) onSceneLoadFailed();
        return;
    }
    loading_ = true;
    if (LoadingView* loading = Loading()) {
        levelscreens::BringToFront(*loading);
        loading->ShowView();
    }
    StartRoutine(Load(sceneName, std::move(onSceneLoadSuccess)));
}

// The name is taken by value because the coroutine outlives the caller's reference.
Routine AddressableAssetManager::Load(std::string sceneName, std::function<void()> onSuccess) {
    // The screen is up before the old scene goes, so the change happens behind it.
    while (LoadingView* loading = Loading()) {
        // The view is looked up again after each frame; without one the load goes straight on.
        if (!loading->IsAnimationInProgress()) break;
        co_await NextFrame();
    }
    GetWorld().LoadScene(sceneName);
    // A scene loads in one go here: its progress is nothing until the frame it is in.
    co_await NextFrame();
    if (LoadingView* loading = Loading()) loading->SetFill(1.0f);
    // Cleared before the callback, so onSuccess can itself request the next load.
    loading_ = false;
    if (onSuccess) onSuccess();
    if (LoadingView* loading = Loading()) loading->HideView();
}

void AddressableAssetManager::UnloadScene(const std::string&, std::function<void()> onSceneUnloadSuccess,
                                          std::function<void()>) {
    // Success is reported at once, inside the call; the failure callback is not used.
    if (onSceneUnloadSuccess) onSceneUnloadSuccess();
}

}  // namespace bellhop
