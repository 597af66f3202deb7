#pragma once
// One value of the selected upgrade level as a bar: how far the line has come
// from its first level's value towards its last, now (the current fill) and
// after the next level (the next fill, drawn behind). A value that falls over
// the levels (a shorter production time) is drawn mirrored, from the right.
//
// Authored fields (component "UpgradeProgress"; paths below the bar):
//   currentFillImage, nextFillImage: the two fills; each spans the share of the bar it shows
//   upgradeIcon (Image), title (Text), upgradeValueText (Text)
//   flipper: the part turned over for a falling value (holds both fills)
//   fillBarColor: {"<ValueType>": "<picture of the current fill>"}
#include <map>
#include <string>
#include <vector>

#include "content/UpgradeConfig.h"
#include "platform/Component.h"
#include "platform/Handle.h"

namespace bellhop {

class GameObject;
class Image;
class Text;

class UpgradeProgress : public Component {
public:
    Handle<Image> currentFillImage;
    Handle<Image> nextFillImage;
    Handle<Image> upgradeIcon;
    Handle<Text> title;
    Handle<Text> upgradeValueText;
    Handle<GameObject> flipper;
    std::map<ValueType, std::string> fillBarColor;

    // The kind's bar for the line's current level, from the scene's upgrade manager.
    void SetDetail(const std::string& upgradeKey, ValueType kind);
    // The same for given levels (level 0 first) with the line at `level`.
    void SetDetail(const std::vector<UpgradeConfig>& levels, int level, ValueType kind, const std::string& icon);

    float CurrentFill() const { return currentFill_; }
    float NextFill() const { return nextFill_; }
    bool IsMirrored() const { return mirrored_; }
    ValueType Kind() const { return valueType_; }
    const std::string& UpgradeKey() const { return upgradeKey_; }

    static void DeclareFields(Fields<UpgradeProgress>& fields);

private:
    void Draw();

    std::string upgradeKey_;
    int currentUpgradeIndex_ = 0;
    ValueType valueType_ = ValueType::BonusPatience;
    float currentFill_ = 0.0f;
    float nextFill_ = 0.0f;
    bool mirrored_ = false;
};

}  // namespace bellhop
