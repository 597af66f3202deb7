#pragma once
// The full-screen loading screen of the global registry: a fill bar with its
// percentage, and a festive picture in place of the normal one while the
// seasonal switch is on. The fake loading fills the bar in half a second of
// real time, runs its action, and hides the screen a moment later. It is solid
// from its first frame, so nothing under it shows while it covers the change.
//
// Authored fields (component "LoadingView", besides the view's own):
//   fill: path of the bar's fill (its width follows the amount; authored at full width)
//   percentText: path of the "Loading 45%" label
//   normalPicture, festivePicture: paths of the two backdrops
#include <functional>
#include <string>

#include "platform/Handle.h"
#include "screens/BaseView.h"

namespace bellhop {

class GameObject;
class World;
class RectTransform;
class Text;

class LoadingView : public BaseView {
public:
    static constexpr float FakeFillPerSecond = 2.0f;
    // Loading is immediate here; the screen stays only long enough to read as a step.
    static constexpr double HideDelaySeconds = 0.15;

    // The base show with the bar empty and the season's backdrop.
    void ShowView(std::function<void()> action = {}) override;
    // Shows the screen, fills it, runs onLoadingComplete, then hides.
    void ShowWithFakeLoading(std::function<void()> onLoadingComplete);
    void SetFill(float amount);
    float Fill() const { return fill_; }

    static void DeclareFields(Fields<LoadingView>& fields);

protected:
    void Awake() override;

private:
    // Owned by the host, so `world` outlives it.
    static Routine FakeLoading(World& world, Handle<LoadingView> view, std::function<void()> onLoadingComplete);
    void Bind();

    Handle<RectTransform> fillRect_;
    Handle<Text> percentText_;
    Handle<GameObject> normalPicture_;
    Handle<GameObject> festivePicture_;
    float fullWidth_ = 0.0f;
    float emptyWidth_ = 0.0f;
    float fill_ = 0.0f;
    bool bound_ = false;
};

}  // namespace bellhop
