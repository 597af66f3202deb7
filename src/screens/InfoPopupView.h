#pragma once
// The little speech bubble that explains an icon when it is tapped (lives,
// boosters, goal icons, gifts), reached by Clickable through
// the world's services as IInfoPopup. A tap on another icon swaps the bubble after a short
// fade; a second tap on the same icon closes it, and so does a tap anywhere else, any
// screen opening, or showSeconds passing.
//
// Authored fields (component "InfoPopupView"; its object should cover the canvas):
//   popOut, box, text, nose: paths of the bubble, its text box, the label and the pointer
//   noseDownImage: the pointer's picture for the BOTTOM_ kinds (else the up one is mirrored)
//   animationTime (0.25 s), animationCurve: the fade in (the fade out takes a third)
//   adjustmentScale (100): canvas units per unit of an InfoData positionAdjustment
//   margin (12): the box stays this far inside the canvas edges
//   showSeconds (4): real seconds the bubble stays up untouched
#include <cstdint>
#include <functional>
#include <string>
#include <typeindex>

#include "floor/stations/Clickable.h"
#include "interfaces/Screens.h"
#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/render/AnimationCurve.h"

namespace bellhop {

class CanvasGroup;
class GameObject;
class RectTransform;
class Text;

class InfoPopupView : public Component, public IInfoPopup {
public:
    static constexpr std::string_view NoneId = "0";

    std::string noseDownImage;
    float animationTime = 0.25f;
    AnimationCurve animationCurve;
    float adjustmentScale = 100.0f;
    float margin = 12.0f;
    float showSeconds = 4.0f;

    void ShowInfo(const InfoData& info, std::function<void()> onHide) override;
    void UpdateInfo(const std::string& text) override;
    // Fades the bubble out; its hide action runs.
    void Hide();

    bool IsVisible() const { return visible_; }
    const std::string& CurrentId() const { return currentId_; }
    const InfoData& Data() const { return data_; }

    static void DeclareFields(Fields<InfoPopupView>& fields);

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void OnAnyViewShown(std::type_index type);
    void Present();
    void Layout();
    void FadeOut(std::function<void()> then);
    Routine Fade(float from, float to, float seconds, bool deactivate, std::function<void()> then);
    void Bind();

    Handle<GameObject> popOut_;
    Handle<RectTransform> box_;
    Handle<Text> text_;
    Handle<RectTransform> nose_;
    std::string noseUpImage_;
    Handle<CanvasGroup> group_;
    InfoData data_;
    std::string currentId_{NoneId};
    std::function<void()> onHide_;
    RoutineHandle fade_;
    RoutineHandle autoHide_;
    // The frame of the last ShowInfo: the press that opened (or swapped) the bubble does not close it.
    uint64_t shownFrame_ = 0;
    bool visible_ = false;
    bool bound_ = false;
    ServiceRegistration registration_;
};

}  // namespace bellhop
