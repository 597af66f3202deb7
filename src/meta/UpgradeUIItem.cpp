/*
 * Keeps one row of the upgrade screen in step with the state of its upgrade line. SetDetail reads
 * the line from the manager, picks the level on offer, then sets the look and builds the dots
 * anew; RefreshDetail repeats this for the same key. The three looks go through ShowLook, which
 * also updates the dots and the recommended marks, so these depend on isUnlock_ and selected_
 * being set beforehand. A tap changes nothing here by itself: it only reports the row through
 * onSelect.
 */
#include "meta/UpgradeUIItem.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "floor/upgrades/UpgradeManager.h"
#include "meta/UpgradeDotItem.h"
#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/LevelScreenParts.h"

namespace bellhop {

void UpgradeUIItem::DeclareFields(Fields<UpgradeUIItem>& fields) {
    fields.Base<Component>()
        .Path("normalText", &UpgradeUIItem::normalText)
        .Path("selectedText", &UpgradeUIItem::selectedText)
        .Path("lockText", &UpgradeUIItem::lockText)
        .Value("dotItem", &UpgradeUIItem::dotItem)
        .Describe("template of one level's dot")
        .Path("dotParent", &UpgradeUIItem::dotParent)
        .Value("dotSpacing", &UpgradeUIItem::dotSpacing)
        .Describe("canvas units from one dot's centre to the next")
        .Path("recommendedSelected", &UpgradeUIItem::recommendedSelected)
        .Path("recommendedNormal", &UpgradeUIItem::recommendedNormal)
        .Path("normalObjects", &UpgradeUIItem::normalObjects)
        .Path("selectedObjects", &UpgradeUIItem::selectedObjects)
        .Path("lockObjects", &UpgradeUIItem::lockObjects)
        .PathOrSelf("button", &UpgradeUIItem::button);
}

void UpgradeUIItem::Awake() { Bind(); }

// Reached from both Awake and SetDetail, whichever comes first; bound_ keeps the click from being
// attached twice.
void UpgradeUIItem::Bind() {
    if (bound_) return;
    bound_ = true;
    Handle<UpgradeUIItem> self(this);
    levelscreens::OnClick(button.Get(), [self] {
        if (UpgradeUIItem* live = self.Get()) live->OnItemSelect();
    });
}

void UpgradeUIItem::SetDetail(const std::string& upgradeKey) {
    Bind();
    currentUpgradeKey_ = upgradeKey;
    const UpgradeManager* upgrades = Require<UpgradeManager>();
    if (upgrades == nullptr) return;
    const std::vector<UpgradeConfig> levels = upgrades->GetUpgradeConfigs(upgradeKey);
    // A line without levels leaves the config, look and dots as they were.
    if (levels.empty()) return;
    currentUpgradeIndex_ = upgrades->GetUpgradeLevel(upgradeKey);
    const int last = static_cast<int>(levels.size()) - 1;
    // A full line keeps offering the level it showed, or shows the one it has.
    if (currentUpgradeIndex_ < last) {
        // With levels 0 to 3 and the line at 1, the row offers level 2. At 3 nothing is left to
        // offer.
        upgradeConfig_ = levels[static_cast<size_t>(currentUpgradeIndex_ + 1)];
        hasConfig_ = true;
    } else if (!hasConfig_) {
        // The clamp keeps the index inside the list even if the level reported lies outside it.
        upgradeConfig_ = levels[static_cast<size_t>(std::clamp(currentUpgradeIndex_, 0, last))];
        hasConfig_ = true;
    }
    for (const Handle<Text>& label : {normalText, selectedText, lockText}) {
        levelscreens::SetText(label.Get(), upgradeConfig_.label);
    }
    // Level 1 stands for the whole line here. The flag must be set before a look is chosen, as
    // SetSelectionObject refuses a locked row and the recommended marks read it.
    isUnlock_ = upgrades->IsUpgradeUnlock(upgradeKey, 1);
    if (!isUnlock_) {
        SetLockObject();
    } else if (selected_) {
        SetSelectionObject();
    } else {
        SetNormalObject();
    }
    // Comes after the look, because each new dot copies selected_.
    CreateDots(isUnlock_);
}

void UpgradeUIItem::RefreshDetail() {
    if (!currentUpgradeKey_.empty()) SetDetail(currentUpgradeKey_);
}

void UpgradeUIItem::OnItemSelect() {
    // A locked row ignores taps. Choosing the selected look is left to the receiver, which also
    // has to reset the other rows.
    if (!isUnlock_ || !onSelect) return;
    onSelect(*this);
}

void UpgradeUIItem::SetRecommendation(bool recommended) {
    // Remembered, so that the mark can move between the normal and the selected look when the look
    // changes.
    recommended_ = recommended;
    ShowRecommendation();
}

void UpgradeUIItem::ShowRecommendation() {
    levelscreens::SetActive(recommendedSelected, recommended_ && isUnlock_ && selected_);
    levelscreens::SetActive(recommendedNormal, recommended_ && isUnlock_ && !selected_);
}

void UpgradeUIItem::ShowLook(bool normal, bool selected, bool locked) {
    for (const Handle<GameObject>& part : normalObjects) levelscreens::SetActive(part, false);
    for (const Handle<GameObject>& part : selectedObjects) levelscreens::SetActive(part, false);
    for (const Handle<GameObject>& part : lockObjects) levelscreens::SetActive(part, false);
    // A part may serve several looks; what the look shows wins.
    auto show = [](const std::vector<Handle<GameObject>>& parts) {
        for (const Handle<GameObject>& part : parts) levelscreens::SetActive(part, true);
    };
    if (normal) show(normalObjects);
    if (selected) show(selectedObjects);
    if (locked) show(lockObjects);
    // Dots are separate objects outside the three part lists, so they are told of the selection
    // one by one.
    for (const Handle<UpgradeDotItem>& dot : dots_) {
        if (UpgradeDotItem* live = dot.Get()) live->SetSelected(selected);
    }
    ShowRecommendation();
}

void UpgradeUIItem::SetNormalObject() {
    selected_ = false;
    ShowLook(true, false, false);
}

void UpgradeUIItem::SetSelectionObject() {
    if (!isUnlock_) return;
    selected_ = true;
    ShowLook(false, true, false);
}

void UpgradeUIItem::SetLockObject() {
    selected_ = false;
    ShowLook(false, false, true);
}

// The dots' objects are destroyed along with the list; a handle whose dot is already gone is
// skipped.
void UpgradeUIItem::ClearDots() {
    for (const Handle<UpgradeDotItem>& dot : dots_) {
        if (UpgradeDotItem* live = dot.Get()) live->Owner()->Destroy();
    }
    dots_.clear();
}

void UpgradeUIItem::CreateDots(bool unlocked) {
    // The old dots go even if the checks below stop new ones from being made.
    ClearDots();
    const UpgradeManager* upgrades = Require<UpgradeManager>();
    GameObject* parent = dotParent.Get();
    if (upgrades == nullptr || parent == nullptr || !dotItem) return;
    // Index 0 is the level before any purchase and gets no dot. Four configs give dots 1, 2 and 3,
    // or only 2 and 3 on an automatic line.
    const int last = static_cast<int>(upgrades->GetUpgradeConfigs(currentUpgradeKey_).size()) - 1;
    // An automatic line gets its first level by itself: nothing to buy there.
    const int first = upgrades->IsAutoUpgrade(currentUpgradeKey_) ? 2 : 1;
    const bool ordered = upgrades->IsItemOrdered(currentUpgradeKey_);
    for (int i = first; i <= last; ++i) {
        GameObject* made = GetWorld().Instantiate(*dotItem, parent);
        UpgradeDotItem* dot = made != nullptr ? made->GetComponent<UpgradeDotItem>() : nullptr;
        if (dot == nullptr) {
            Log::Warning("UpgradeUIItem: the dot template has no UpgradeDotItem");
            if (made != nullptr) made->Destroy();
            return;
        }
        made->SetName("Dot" + std::to_string(i));
        if (RectTransform* rect = made->GetComponent<RectTransform>()) {
            // Counted from the first dot made, so the row starts at 0 on either kind of line: 0,
            // 34, 68 with a spacing of 34.
            rect->anchoredPosition.x = static_cast<float>(i - first) * dotSpacing;  // from the parent's left
        }
        // With the line at level 1 and a delivery under way, dot 1 is passed as reached, dot 2 as
        // ordered and dot 3 as neither.
        dot->SetDetail(unlocked, i <= currentUpgradeIndex_, ordered && i == currentUpgradeIndex_ + 1);
        dot->SetSelected(selected_);
        dots_.emplace_back(dot);
    }
}

}  // namespace bellhop
