#pragma once
// The map's bar of level gifts: filled to the hotel's level within the
// current band of gifts, with a gift box (ticked once paid) and a marker
// where each gift's level lies, and the band's last gift at its end.
//
// Authored fields (component "GiftProgressionBar"; paths below the bar):
//   progressionRect: the bar's length; rectFillBar: its fill (a horizontally filled picture)
//   giftBoxParent: where gifts and markers go; partition: marker template
//   progresstionGiftItem: gift template; lastGiftBox: the permanent gift at the end
#include <memory>
#include <vector>

#include "platform/Component.h"
#include "platform/Handle.h"

namespace bellhop {

class GameObject;
class Image;
class ProgresstionGiftItem;
class RectTransform;
class Template;
struct LevelProgressionRewardConfig;

class GiftProgressionBar : public Component {
public:
    static constexpr float MarkerY = 25.0f;

    Handle<RectTransform> progressionRect;
    Handle<Image> rectFillBar;
    Handle<GameObject> giftBoxParent;
    std::shared_ptr<const Template> partition;
    std::shared_ptr<const Template> progresstionGiftItem;
    Handle<ProgresstionGiftItem> lastGiftBox;

    // Takes the hotel's current band and paid gifts, then rebuilds.
    void SetProgression();
    // The fill alone.
    void SetFill();

    const std::vector<Handle<ProgresstionGiftItem>>& Gifts() const { return gifts_; }
    const LevelProgressionRewardConfig* Current() const { return current_; }

    static void DeclareFields(Fields<GiftProgressionBar>& fields);

private:
    void Rebuild();
    int LevelIndex() const;

    std::vector<Handle<ProgresstionGiftItem>> gifts_;
    std::vector<Handle<GameObject>> markers_;
    const LevelProgressionRewardConfig* current_ = nullptr;
    std::vector<int> claimId_;
};

}  // namespace bellhop
