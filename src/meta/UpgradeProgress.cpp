/*
 * Turns one value kind of an upgrade line into two bar fills, a title and a value text. The key
 * overload fetches levels, current level and icon, then hands them to the list overload, which
 * computes the shares and calls Draw. Fills are always measured from the left; a falling value is
 * mirrored by the flipper alone.
 */
#include "meta/UpgradeProgress.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "core/Icons.h"
#include "floor/stations/ItemRenderHelper.h"
#include "floor/upgrades/UpgradeManager.h"
#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/LevelScreenParts.h"

namespace bellhop {
namespace {

// A fill spans the first `amount` of its bar (the flipper turns it over for a falling value).
void Span(Image* fill, float amount) {
    if (fill == nullptr) return;
    // An empty fill is switched off. Otherwise the anchors set its width: 0.4 covers the first 40
    // percent of the parent.
    fill->Owner()->SetActive(amount > 0.0f);
    if (RectTransform* rect = fill->Owner()->GetComponent<RectTransform>()) {
        rect->anchorMin.x = 0.0f;
        rect->anchorMax.x = amount;
    }
}

}  // namespace

void UpgradeProgress::DeclareFields(Fields<UpgradeProgress>& fields) {
    fields.Base<Component>()
        .Path("currentFillImage", &UpgradeProgress::currentFillImage)
        .Path("nextFillImage", &UpgradeProgress::nextFillImage)
        .Describe("drawn behind the current fill: what the next level adds")
        .Path("upgradeIcon", &UpgradeProgress::upgradeIcon)
        .Path("title", &UpgradeProgress::title)
        .Path("upgradeValueText", &UpgradeProgress::upgradeValueText)
        .Path("flipper", &UpgradeProgress::flipper)
        .Describe("turned over for a value that falls over the levels")
        .Value("fillBarColor", &UpgradeProgress::fillBarColor)
        .Describe("picture of the current fill per value kind");
}

void UpgradeProgress::SetDetail(const std::string& upgradeKey, ValueType kind) {
    const UpgradeManager* upgrades = Require<UpgradeManager>();
    const ItemRenderHelper* renders = Require<ItemRenderHelper>();
    std::string icon;
    // Without a render the icon is empty, and the overload below then keeps the present picture.
    if (renders != nullptr) icon = renders->GetUpgradeValueRender(kind).value_or("");
    if (upgrades == nullptr) return;
    SetDetail(upgrades->GetUpgradeConfigs(upgradeKey), upgrades->GetUpgradeLevel(upgradeKey), kind, icon);
    // Set again because an empty level list returns early below without storing a key.
    upgradeKey_ = upgradeKey;
}

void UpgradeProgress::SetDetail(const std::vector<UpgradeConfig>& levels, int level, ValueType kind,
                                const std::string& icon) {
    // With no levels the bar keeps what it showed before.
    if (levels.empty()) return;
    upgradeKey_ = levels.front().upgradeKey;
    valueType_ = kind;
    const int last = static_cast<int>(levels.size()) - 1;
    // A level outside the list is pulled to its nearest end: 7 with five levels becomes 4.
    currentUpgradeIndex_ = std::clamp(level, 0, last);
    auto at = [&](int index) { return levels[static_cast<size_t>(std::clamp(index, 0, last))].GetUpgradeValue(kind); };

    if (Image* fill = currentFillImage.Get()) {
        // A kind without an authored picture leaves the fill's image as it is.
        if (auto it = fillBarColor.find(kind); it != fillBarColor.end()) fill->image = it->second;
    }
    if (Image* picture = upgradeIcon.Get(); picture != nullptr && !icon.empty()) picture->image = icon;
    levelscreens::SetText(title.Get(), at(currentUpgradeIndex_).label);

    // A line that starts empty (a corner without its machine) has no value at
    // level 0: the way starts at the first level that has one.
    int base = 0;
    while (base < last && !levels[static_cast<size_t>(base)].upgradeValues.contains(kind)) ++base;
    const float first = at(base).value;
    const float diff = at(last).value - first;
    // The share of the way from the first level's value to the last; both
    // directions grow with the levels. Equal ends have no way to go: full.
    auto share = [&](int index) {
        if (diff == 0.0f) return 1.0f;
        // For values 10, 8 and 5, diff is -5 and the middle level gets -2 / -5 = 0.4; the two
        // signs cancel for a falling line. Levels before the base count as 0.
        return index < base ? 0.0f : std::clamp((at(index).value - first) / diff, 0.0f, 1.0f);
    };
    const UpgradeValueConfig now = at(currentUpgradeIndex_);
    // At the last level, or when the value never moves overall, there is no next step: the bar is
    // full and the text shows the current value alone.
    if (currentUpgradeIndex_ >= last || diff == 0.0f) {
        mirrored_ = false;
        currentFill_ = 1.0f;
        nextFill_ = 0.0f;
        levelscreens::SetText(upgradeValueText.Get(), now.GetDisplayValue());
    } else {
        const UpgradeValueConfig next = at(currentUpgradeIndex_ + 1);
        mirrored_ = now.value > next.value;
        currentFill_ = share(currentUpgradeIndex_);
        // Measured from the start of the bar, not from the current fill. In the 10, 8, 5 line at
        // the middle level the fills are 0.4 and 1, and the part beyond 0.4 shows the gain.
        nextFill_ = share(currentUpgradeIndex_ + 1);
        const std::string_view arrow = diff > 0.0f ? Icons::RiseArrow : Icons::FallArrow;
        levelscreens::SetText(upgradeValueText.Get(), now.GetDisplayValue() + " " + std::string(arrow) +
                                                          " <color=green>" + next.GetDisplayValue());
    }
    Draw();
}

void UpgradeProgress::Draw() {
    // Written on every draw, so a bar reused for a rising value turns back.
    if (GameObject* turn = flipper.Get()) turn->transform.localScale.x = mirrored_ ? -1.0f : 1.0f;
    Span(currentFillImage.Get(), currentFill_);
    Span(nextFillImage.Get(), nextFill_);
}

}  // namespace bellhop
