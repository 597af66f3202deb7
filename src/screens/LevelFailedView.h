#pragma once
// The level-failed screen: what was reached of the goal ("37 / 167"), Retry (a new life) and
// the way back to the map. A retry without lives opens the out-of-lives popup.
//
// Authored fields (component "LevelFailedView", besides the view's own; paths below the view):
//   objectiveCount, objectiveImage, noTrash, noRoom, noOrder, heartImage; constraintSpacing
//   contentPanel: the panel resized for lives at stake or not,
//   normalContentSize, infiniteLifeContentSize: its two sizes [w, h]
//   retryButton, mapButton
#include <functional>
#include <string>

#include "platform/Math.h"
#include "screens/BaseView.h"

namespace bellhop {

class Button;
class Image;
class RectTransform;
class Text;

class LevelFailedView : public BaseView {
public:
    Handle<Text> objectiveCount;
    Handle<Image> objectiveImage;
    Handle<GameObject> noTrash;
    Handle<GameObject> noRoom;
    Handle<GameObject> noOrder;
    Handle<GameObject> heartImage;
    Handle<Button> retryButton;
    Handle<Button> mapButton;
    Handle<RectTransform> contentPanel;
    Vec2 normalContentSize{560.0f, 440.0f};
    // Above 0: the shown constraint icons are lined up centred, this far apart.
    float constraintSpacing = 0.0f;
    Vec2 infiniteLifeContentSize{560.0f, 380.0f};
    // Runs once after the next hide.
    std::function<void()> onHideDone;

    void ShowView(std::function<void()> action = {}) override;
    // The lost level stays lost: a stray tap outside does nothing.
    void OnBackgroundClick() override {}
    // A tap beside the panel does nothing, but the back key leaves as the Map button does.
    void OnBackKey() override { OnMapButton(); }

    void OnRetryButton();
    void OnMapButton();

    static void DeclareFields(Fields<LevelFailedView>& fields);

protected:
    void Awake() override;
    void OnViewHideDone() override;

private:
    void Bind();
    bool bound_ = false;
};

}  // namespace bellhop
