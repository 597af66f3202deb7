#pragma once
// A cooking station (the stove): the waiter works here for CookTime seconds
// and leaves with a fresh product, using up an ingredient it carries when the
// station needs one (requiredItemId). The product, the time, the timer and
// the working animations come from the station's upgrade (CookUpgrade).
//
// Authored fields (component "CookNode"), besides the BaseNode ones
// (nodeType defaults to CookNode):
//   requiredItemId: ingredient item id, empty for none
//   cookTimeInSeconds (usually left to the upgrade)
//   singleTimer: path to the object of the station's timer (an IWorkTimer component)
#include <memory>
#include <string>
#include <vector>

#include "floor/stations/BaseNode.h"
#include "platform/Handle.h"

namespace bellhop {

class BaseItem;
class BaseNodeAnimations;
class IWorkTimer;

class CookNode : public BaseNode {
public:
    using AnimationList = std::vector<BaseNodeAnimations*>;

    CookNode();
    ~CookNode() override;

    // Fields, in declaration order.
    std::string requiredItemId;
    float cookTimeInSeconds = 0.0f;
    Handle<BaseItem> itemTemplate;  // the product
    AnimationList workingAnimations;
    Handle<Component> singleTimer;  // an IWorkTimer

    // Properties.
    bool RequiredAnyItem() const { return !requiredItemId.empty(); }
    const std::string& RequiredItemId() const { return requiredItemId; }
    float CookTime() const;  // cookTimeInSeconds through the booster rule
    float CookTimeInSeconds() const { return cookTimeInSeconds; }
    BaseItem* ItemTemplate() const { return itemTemplate.Get(); }
    IWorkTimer* Timer() const;

    // Written by the station's upgrade.
    void SetCookTimer(float seconds) { cookTimeInSeconds = seconds; }
    void SetItem(BaseItem* product);
    void SetTimer(Component* timer) { singleTimer.Reset(timer); }
    void SetRequiredItemId(std::string itemId) { requiredItemId = std::move(itemId); }
    // The animations stay owned by `owner` (the upgrade); once it is gone the station plays none.
    void SetFX(AnimationList animations, const Trackable& owner);

    // Working animations on; the timer shows CookTime without auto-hide (booster look while the booster is on).
    void StartTimer();
    void StopTimer();
    // A new copy of the product, hidden at the world root; the taker owns it. nullptr without a product.
    BaseItem* GetSupplyItem();
    // True when the item exists and is the required ingredient.
    bool ContainsRequiredItem(const BaseItem* item) const;

    // Overrides of the station.
    void OnItemClick() override;
    void Reset() override;
    void OnGameWin() override;

    static void DeclareFields(Fields<CookNode>& fields);

private:
    bool AnimationsAlive() const;

    std::weak_ptr<void> animationOwner_;
    bool animationOwnerSet_ = false;
};

}  // namespace bellhop
