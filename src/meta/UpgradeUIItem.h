#pragma once
// One upgrade line on the upgrade screen: the name of the level it offers
// next, a dot per level, and its look: normal, selected, or locked while the
// line is not available yet. A tap selects it, if it is available.
//
// Authored fields (component "UpgradeUIItem"; paths below the row):
//   normalText, selectedText, lockText: the three labels
//   dotItem: template of one dot; dotParent: the row they line up in; dotSpacing: centre to centre
//   recommendedSelected, recommendedNormal: the recommended marks of the two looks
//   normalObjects, selectedObjects, lockObjects: what each look shows
//   button: the row's control ("" = the row)
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/UpgradeConfig.h"
#include "platform/Component.h"
#include "platform/Handle.h"

namespace bellhop {

class Button;
class GameObject;
class Template;
class Text;
class UpgradeDotItem;

class UpgradeUIItem : public Component {
public:
    Handle<Text> normalText;
    Handle<Text> selectedText;
    Handle<Text> lockText;
    std::shared_ptr<const Template> dotItem;
    Handle<GameObject> dotParent;
    float dotSpacing = 34.0f;
    Handle<GameObject> recommendedSelected;
    Handle<GameObject> recommendedNormal;
    std::vector<Handle<GameObject>> normalObjects;
    std::vector<Handle<GameObject>> selectedObjects;
    std::vector<Handle<GameObject>> lockObjects;
    Handle<Button> button;

    // Called with the row when an available row is tapped.
    std::function<void(UpgradeUIItem&)> onSelect;

    void SetDetail(const std::string& upgradeKey);
    // Reads the line again (after a purchase, a delivery or a speed-up).
    void RefreshDetail();
    void OnItemSelect();
    void SetRecommendation(bool recommended);
    void SetNormalObject();
    void SetSelectionObject();
    void SetLockObject();
    void CreateDots(bool unlocked);
    void ClearDots();

    // The level the row offers (the last one once the line is full); nullptr before SetDetail.
    const UpgradeConfig* GetUpgradeConfig() const { return hasConfig_ ? &upgradeConfig_ : nullptr; }
    bool IsUnlock() const { return isUnlock_; }
    bool IsSelected() const { return selected_; }
    bool IsRecommended() const { return recommended_; }
    int CurrentUpgradeIndex() const { return currentUpgradeIndex_; }
    const std::string& CurrentUpgradeKey() const { return currentUpgradeKey_; }
    const std::vector<Handle<UpgradeDotItem>>& Dots() const { return dots_; }

    static void DeclareFields(Fields<UpgradeUIItem>& fields);

protected:
    void Awake() override;

private:
    void Bind();
    void ShowLook(bool normal, bool selected, bool locked);
    void ShowRecommendation();

    UpgradeConfig upgradeConfig_;
    bool hasConfig_ = false;
    std::vector<Handle<UpgradeDotItem>> dots_;
    int currentUpgradeIndex_ = 0;
    std::string currentUpgradeKey_;
    bool isUnlock_ = false;
    bool selected_ = false;
    bool recommended_ = false;
    bool bound_ = false;
};

}  // namespace bellhop
