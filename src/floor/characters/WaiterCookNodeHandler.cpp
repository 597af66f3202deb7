/*
 * Turns an arrival at a cooking station into either a puzzled look or a timed job. OnNode decides
 * which and empties the hand that holds the ingredient; Cook then starts the station's timer and
 * the waiter's work together, and OnCookFinish runs when that work ends. cookNode_ and isWorking
 * carry the job between those calls, and both the finish and Reset clear them.
 */
#include "floor/characters/WaiterCookNodeHandler.h"

#include <nlohmann/json.hpp>

#include "core/RenderConstant.h"
#include "floor/characters/WaiterCharacterController.h"
#include "floor/stations/BaseItem.h"
#include "floor/stations/CookNode.h"
#include "floor/stations/PathManager.h"
#include "interfaces/Presentation.h"
#include "platform/Fields.h"

namespace bellhop {
namespace {

void PlaySound(const WaiterCharacterController& waiter, const std::string& eventName) {
    if (eventName.empty()) return;
    if (ISoundManager* sound = waiter.Optional<ISoundManager>()) sound->PlayOneShot(eventName);
}

}  // namespace

void WaiterCookNodeHandler::Init(WaiterCharacterController* waiter) {
    BaseNodeHandler::Init(waiter);
    isWorking = false;
}

float WaiterCookNodeHandler::OnNode(BaseNode* baseNode) {
    WaiterCharacterController* waiter = characterController;
    auto* station = dynamic_cast<CookNode*>(baseNode);
    // A station of another type gets the base arrival, called directly because the worker's
    // OnPathEnd would look up a handler again.
    if (station == nullptr) return waiter->BaseOnPathEnd(baseNode);
    if (!station->CanClick()) {
        waiter->SetQuestionMarkAnimation(baseNode, RenderConstant::GEAR_RENDER);
        return 0.0f;
    }
    if (!station->RequiredAnyItem()) {
        if (!waiter->IsAnyHandEmpty()) {
            waiter->SetQuestionMarkAnimation(baseNode, RenderConstant::FULL_HAND_RENDER);
            return 0.0f;
        }
        return Cook(station);
    }
    // The ingredient is used up before the work starts, so a hand is free at the end.
    BaseItem* ingredient = nullptr;
    // The right hand is asked only when the left does not match. The hand is emptied before
    // RemoveItem, so the HUD and the rig have let go of the item by then.
    if (station->ContainsRequiredItem(waiter->LeftHand())) {
        ingredient = waiter->LeftHand();
        waiter->SetLeftHand(nullptr);
    } else if (station->ContainsRequiredItem(waiter->RightHand())) {
        ingredient = waiter->RightHand();
        waiter->SetRightHand(nullptr);
    }
    if (ingredient == nullptr) {
        if (PathManager* paths = waiter->Require<PathManager>()) paths->ShowGreenIndicator(station->RequiredItemId());
        waiter->SetQuestionMarkAnimation(baseNode, station->RequiredItemId());
        return 0.0f;
    }
    ingredient->RemoveItem();
    waiter->SetIdleAnimation();
    return Cook(station);
}

float WaiterCookNodeHandler::Cook(CookNode* station) {
    cookNode_.Reset(station);
    station->StartTimer();
    isWorking = true;
    PlaySound(*characterController, cookStart);
    const float cookTime = station->CookTime();
    // The work lasts the cook time alone, while the returned wait is a little longer: a cook time
    // of 3 seconds finishes the work at 3.0 and returns 3.1.
    characterController->StartWork(cookTime, [this] { OnCookFinish(); });
    return cookTime + AfterCookWait;
}

void WaiterCookNodeHandler::OnCookFinish() {
    CookNode* station = cookNode_.Get();
    // The station is looked up again through its handle, as it may have gone during the wait; then
    // no product is handed out.
    if (station != nullptr) characterController->FillHand(station->GetSupplyItem());
    isWorking = false;
    if (station != nullptr) station->StopTimer();
    PlaySound(*characterController, cookOver);
    cookNode_.Reset();
}

void WaiterCookNodeHandler::StopWorking() {
    // A level win calls this on each handler, so one that is not cooking must leave the waiter's
    // wait and pose alone.
    if (!isWorking) return;
    isWorking = false;
    characterController->SkipWait();
    characterController->SetIdleAnimation();
}

void WaiterCookNodeHandler::Reset() {
    isWorking = false;
    cookNode_.Reset();
}

void WaiterCookNodeHandler::DeclareFields(Fields<WaiterCookNodeHandler>& fields) {
    fields.Value("cookStart", &WaiterCookNodeHandler::cookStart).Value("cookOver", &WaiterCookNodeHandler::cookOver);
}

}  // namespace bellhop
