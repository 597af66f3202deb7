#pragma once
// Scene loads behind the loading screen: the screen comes up, its bar follows
// the load's progress, and it goes once the new scene is in. It lives with
// the screens every scene shares, so a load outlives the scene that asked.
#include <functional>
#include <string>

#include "core/Manager.h"
#include "platform/Routine.h"

namespace bellhop {

class LoadingView;

enum class LoadSceneMode { Single, Additive };

class AddressableAssetManager final : public Manager<AddressableAssetManager> {
public:
    // Single replaces the current scene (the only mode scenes load in here; Additive fails).
    // onSceneLoadSuccess runs once the new scene is in, before the screen goes;
    // onSceneLoadFailed when there is no such scene. Either may be empty.
    void LoadScene(const std::string& sceneName, LoadSceneMode mode, std::function<void()> onSceneLoadSuccess,
                   std::function<void()> onSceneLoadFailed);
    // Nothing was loaded beside the current scene, so there is nothing to unload.
    void UnloadScene(const std::string& sceneName, std::function<void()> onSceneUnloadSuccess,
                     std::function<void()> onSceneUnloadFailed);
    bool IsLoading() const { return loading_; }

private:
    Routine Load(std::string sceneName, std::function<void()> onSuccess);
    LoadingView* Loading() const;

    bool loading_ = false;
};

}  // namespace bellhop
