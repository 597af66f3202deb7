/*
 * Holds what a cooking station needs for one round of work: the product to copy, the time, the
 * timer and the working animations. A click only sends the waiter here; StartTimer and StopTimer
 * then frame the work, and GetSupplyItem makes the product. Nothing here waits for the cooking
 * time to pass, so the caller decides when the work is over.
 */
#include "floor/stations/CookNode.h"

#include <nlohmann/json.hpp>

#include "core/Extension.h"
#include "core/IWorkTimer.h"
#include "floor/characters/CharacterManager.h"
#include "floor/stations/BaseItem.h"
#include "floor/stations/BaseNodeAnimations.h"
#include "floor/stations/SuppliesNode.h"
#include "interfaces/LevelRun.h"
#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Template.h"

namespace bellhop {

CookNode::CookNode() { nodeType = NodeType::CookNode; }
CookNode::~CookNode() = default;

float CookNode::CookTime() const { return Extension::GetActualTime(cookTimeInSeconds, IsSuperMachineActive()); }

void CookNode::SetItem(BaseItem* product) { itemTemplate.Reset(product); }

// The handle holds a plain Component, so the result is null both when it is unset and when the
// component is no IWorkTimer.
IWorkTimer* CookNode::Timer() const { return dynamic_cast<IWorkTimer*>(singleTimer.Get()); }

// Lists filled without SetFX have no recorded owner and count as alive.
bool CookNode::AnimationsAlive() const { return !animationOwnerSet_ || !animationOwner_.expired(); }

void CookNode::SetFX(AnimationList animations, const Trackable& owner) {
    workingAnimations = std::move(animations);
    // The list holds bare pointers, so this token is the only sign that they may still be
    // followed.
    animationOwner_ = owner.LifeToken();
    animationOwnerSet_ = true;
}

void CookNode::StartTimer() {
    if (AnimationsAlive()) {
        for (BaseNodeAnimations* animation : workingAnimations) animation->StartAnimation();
    }
    if (IWorkTimer* timer = Timer()) timer->Show(CookTime(), false, IsSuperMachineActive());
}

void CookNode::StopTimer() {
    if (AnimationsAlive()) {
        for (BaseNodeAnimations* animation : workingAnimations) animation->StopAnimation();
    }
    if (IWorkTimer* timer = Timer()) timer->Hide();
}

BaseItem* CookNode::GetSupplyItem() {
    BaseItem* created = CreateItemCopy(itemTemplate.Get(), nullptr);
    if (created != nullptr) created->Owner()->SetActive(false);
    return created;
}

bool CookNode::ContainsRequiredItem(const BaseItem* item) const {
    return item != nullptr && item->ItemId() == requiredItemId;
}

void CookNode::OnItemClick() {
    if (CharacterManager* characters = Require<CharacterManager>()) characters->SetWaiterNode(this);
}

void CookNode::Reset() {
    BaseNode::Reset();
    // Ends work under way, so neither the timer nor the animations run on into the next round.
    StopTimer();
}

void CookNode::OnGameWin() {
    BaseNode::OnGameWin();
    StopTimer();
}

void CookNode::DeclareFields(Fields<CookNode>& fields) {
    fields.Base<BaseNode>()
        .Value("requiredItemId", &CookNode::requiredItemId)
        .Value("cookTimeInSeconds", &CookNode::cookTimeInSeconds)
        .Implementing<IWorkTimer>("singleTimer", &CookNode::singleTimer, "work timer");
}

}  // namespace bellhop
