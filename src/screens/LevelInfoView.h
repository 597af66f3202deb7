#pragma once
// The level-start screen: the level's number, goal and constraints, the
// three pre-level boosters to choose, and Play. A Hard level wears its own
// colours and a reward tag. Choosing a booster with none in stock opens
// the booster purchase popup instead; a locked one says at which level it
// comes.
//
// Authored fields (component "LevelInfoView", besides the view's own; all paths below the view):
//   levelText, objectiveCount, goalText, timeText (the time limit): labels; objectiveImage: the goal's picture
//   noTrash, noRoom, noOrder: the constraint icons; constraintSpacing (0: as authored)
//   boosters: [{"type": "SuperBoot", "button", "checkMark", "countBadge", "plusMark",
//               "countText", "selected", "lock"}] one per pre-level booster
//   hardRewardTag, hardRewardAnimation (the part that pulses; "" = the tag), HardText
//   playButton, closeButton, background
//   variants: [{"image": path, "normal": picture, "hard": picture}] pictures that change on Hard
//   textStyles: [{"text": path, "normalColor", "hardColor", "normalOutline", "hardOutline"}]
#include <string>
#include <vector>

#include "content/BoosterType.h"
#include "platform/Handle.h"
#include "platform/Math.h"
#include "screens/BaseView.h"

namespace bellhop {

class Button;

class GameObject;
class Image;
class Text;

class LevelInfoView : public BaseView {
public:
    static constexpr const char* LevelPrefix = "LEVEL-";
    static constexpr float UnlockInfoWidth = 280.0f;
    static constexpr float UnlockInfoHeight = 60.0f;

    // The parts are paths below the view.
    struct BoosterSlot {
        BoosterType type = BoosterType::SuperBoot;
        Handle<GameObject> button, checkMark, countBadge, plusMark;
        Handle<Text> countText;
        Handle<GameObject> selected, lock;

        static void DeclareFields(Fields<BoosterSlot>& fields);
    };
    struct PictureVariant {
        Handle<Image> image;
        std::string normal, hard;

        static void DeclareFields(Fields<PictureVariant>& fields);
    };
    struct TextStyle {
        Handle<Text> text;
        Color normalColor, hardColor, normalOutline, hardOutline;

        static void DeclareFields(Fields<TextStyle>& fields);
    };

    Handle<Text> levelText;
    Handle<Text> objectiveCount;
    Handle<Text> goalText;
    Handle<Text> timeText;
    Handle<Image> objectiveImage;
    Handle<GameObject> noTrash;
    Handle<GameObject> noRoom;
    Handle<GameObject> noOrder;
    Handle<GameObject> hardRewardTag;
    Handle<GameObject> hardRewardAnimation;
    Handle<GameObject> hardText;
    Handle<Button> playButton;
    Handle<Button> closeButton;
    Handle<Button> background;
    // Above 0: the shown constraint icons are lined up centred, this far apart.
    float constraintSpacing = 0.0f;
    std::vector<BoosterSlot> boosters;
    std::vector<PictureVariant> variants;
    std::vector<TextStyle> textStyles;

    void ShowView(std::function<void()> action = {}) override;
    void HideView() override;
    void OnBackgroundClick() override { OnCloseButton(); }

    void SetDetail();
    void ResetBoosters();
    void SetBoosterCount(int size = 0);
    void SetBoosterButtonMark();
    // A booster's button: toggles its choice, opens the purchase popup when none is in
    // stock, or, while it is locked, says at which level it unlocks.
    void OnBoosterButton(BoosterType type);
    // "Unlocks at level 5": the level as this screen numbers them.
    std::string UnlockText(BoosterType type) const;
    void OnPlayButton();
    void OnCloseButton();

    bool IsHardStyle() const { return hardStyle_; }

    static void DeclareFields(Fields<LevelInfoView>& fields);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Bind();
    void Listen(bool on);
    void ApplyDifficulty(bool hard);
    void ShowChoice(const BoosterSlot& slot);
    const BoosterSlot* Slot(BoosterType type) const;
    void ShowUnlockInfo(const BoosterSlot& slot);

    bool bound_ = false;
    bool listening_ = false;
    bool hardStyle_ = false;
    RoutineHandle hardPulse_;
};

}  // namespace bellhop
