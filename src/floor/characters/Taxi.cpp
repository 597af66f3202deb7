/*
 * Drives a taxi along its route in one coroutine, from the first point to its removal past the
 * last one. SetDetails stores the stand and a boarding callback and then activates the object, and
 * OnEnable places the taxi and starts Drive. At the stand's point the drive pauses and runs the
 * callbacks, which can ask GetSit for a place. pointIndex names the point being driven to and,
 * with isTaxiAtNode, decides whether the taxi still counts as approaching the stand. Taxis of one
 * stand read this state from each other to keep their distance.
 */
#include "floor/characters/Taxi.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "floor/stations/TaxiWaitNode.h"
#include "interfaces/Presentation.h"
#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Sequence.h"
#include "platform/Template.h"
#include "platform/World.h"
#include "platform/render/SortingGroup.h"

namespace bellhop {
namespace {
constexpr float kArrivalDistance = 0.1f;
}

// Counts booked seats, not occupied ones: with two seat points, one stored callback still leaves
// room and a second fills the taxi, long before anyone boards.
bool Taxi::IsTaxiHasSit() const { return onTaxiReachedAtNode.size() < sitePoints.size(); }

void Taxi::SetDetails(TaxiWaitNode* stand, OnTaxiReached onReached) {
    taxiWaitNode.Reset(stand);
    if (onReached) onTaxiReachedAtNode.push_back(std::move(onReached));
    // Activation comes last, so the drive started by OnEnable finds the stand and the callback in
    // place.
    if (!Owner()->ActiveSelf()) Owner()->SetActive(true);
}

// Gives the first seat without a child. When all seats are taken or gone, the taxi's own object is
// returned, so the caller still has something to attach to.
GameObject* Taxi::GetSit() {
    for (const Handle<GameObject>& handle : sitePoints) {
        GameObject* seat = handle.Get();
        if (seat != nullptr && seat->ChildCount() == 0) return seat;
    }
    return Owner();
}

// An authored index wins and is returned as it is. Otherwise the route point nearest the stand is
// chosen, the earlier one on a tie: for points at x = 0, 100 and 200 on one line with a stand at x
// = 120, the distances are 120, 20 and 80, giving index 1.
int Taxi::StandPoint() const {
    if (standPointIndex >= 0) return standPointIndex;
    const TaxiWaitNode* stand = taxiWaitNode.Get();
    if (stand == nullptr || point.empty()) return -1;
    const Vec2 at = stand->Owner()->WorldPosition();
    int nearest = 0;
    for (int i = 1; i < static_cast<int>(point.size()); ++i) {
        if (Vec2::Distance(point[static_cast<size_t>(i)], at) < Vec2::Distance(point[static_cast<size_t>(nearest)], at))
            nearest = i;
    }
    return nearest;
}

bool Taxi::IsDriving() const { return pathSequence && GetWorld().Routines().IsRunning(pathSequence); }

void Taxi::OnEnable() {
    if (!point.empty()) Owner()->SetWorldPosition(point.front());
    baseScaleX_ = std::fabs(Owner()->transform.localScale.x);
    // A zero width would make every later width zero too, since TurnToward multiplies by this
    // value.
    if (baseScaleX_ == 0.0f) baseScaleX_ = 1.0f;
    // The base order is read only once, because UpdateSortingOrder overwrites the group's order;
    // reading it again on a later enable would subtract the height twice.
    if (SortingGroup* group = Owner()->GetComponent<SortingGroup>(); group != nullptr && !hasBaseSortingOrder_) {
        baseSortingOrder_ = group->sortingOrder;
        hasBaseSortingOrder_ = true;
    }
    UpdateSortingOrder();
    if (!IsDriving()) pathSequence = StartRoutine(Drive());
}

// pointIndex still equals the stand's index during the pause there, so a standing taxi counts as
// before the stand until OnTaxiArrive sets isTaxiAtNode.
bool Taxi::IsBeforeStand() const {
    const int stand = StandPoint();
    return stand >= 0 && pointIndex <= stand && !isTaxiAtNode;
}

bool Taxi::IsHeldBehindAnotherTaxi(Vec2 target) const {
    const TaxiWaitNode* stand = taxiWaitNode.Get();
    if (stand == nullptr || keepDistance <= 0.0f || !IsBeforeStand()) return false;
    const Vec2 at = Owner()->WorldPosition();
    // The sign makes "ahead" mean the same in both driving directions. From x = 100 heading right,
    // a taxi at x = 300 is 200 ahead, which is under the default 270 and holds this one; heading
    // left it comes out as -200 and is ignored.
    const float direction = target.x >= at.x ? 1.0f : -1.0f;
    // The stand lists its taxis in the order it sent them: only those sent earlier are waited for.
    for (const Handle<GameObject>& handle : stand->taxis) {
        GameObject* object = handle.Get();
        if (object == Owner()) break;
        const auto* other = object != nullptr ? object->GetComponent<Taxi>() : nullptr;
        if (other == nullptr || !other->IsBeforeStand()) continue;
        const float ahead = (other->Owner()->WorldPosition().x - at.x) * direction;
        if (ahead > 0.0f && ahead < keepDistance) return true;
    }
    return false;
}

void Taxi::UpdateSortingOrder() {
    if (!hasBaseSortingOrder_) return;
    if (SortingGroup* group = Owner()->GetComponent<SortingGroup>()) {
        // A higher position lowers the order: a base of 500 at y = 120.4 gives 380.
        group->sortingOrder = baseSortingOrder_ - static_cast<int>(std::lround(Owner()->WorldPosition().y));
    }
}

Routine Taxi::Drive() {
    isTaxiAtNode = false;
    // OnEnable has put the taxi on the first point, so a new taxi heads for index 1.
    ++pointIndex;
    StartBounce();
    while (true) {
        // Placed this frame; the first step comes with the next frame's time.
        co_await NextFrame();
        if (pointIndex >= static_cast<int>(point.size())) {
            // The handle is cleared before the taxi is removed, so IsDriving is already false
            // while DestroyTaxi runs.
            pathSequence = {};
            DestroyTaxi();
            co_return;
        }
        const Vec2 target = point[static_cast<size_t>(pointIndex)];
        // A held taxi neither moves nor turns, and asks again on the next frame.
        if (IsHeldBehindAnotherTaxi(target)) continue;
        const float deltaTime = static_cast<float>(GetWorld().Time().deltaTime);
        Vec2 position = Owner()->WorldPosition();
        TurnToward(target.x - position.x, deltaTime);
        position = Vec2::MoveTowards(position, target, deltaTime * speed);
        Owner()->SetWorldPosition(position);
        UpdateSortingOrder();
        if (Vec2::Distance(position, target) <= kArrivalDistance) {
            if (pointIndex == StandPoint()) {
                PlayArriveSound();
                // Guests board at the end of the pause, not at its start. The pause is kept even
                // when no callback is stored.
                co_await Seconds(waitInTaxiWaitNode);
                OnTaxiArrive();
            }
            ++pointIndex;
        }
    }
}

void Taxi::PlayArriveSound() const {
    if (arriveSFX.empty()) return;
    if (ISoundManager* sound = Optional<ISoundManager>()) sound->PlayOneShot(arriveSFX);
}

void Taxi::OnTaxiArrive() {
    // Boarding may hand out seats and change the stand's line: call a copy.
    const std::vector<OnTaxiReached> boarding = onTaxiReachedAtNode;
    for (const OnTaxiReached& board : boarding) {
        if (board) board(*this, renderingOrder);
    }
    // Set after the callbacks, so IsTaxiAtNode is still false while they run. It then stays true
    // for the rest of the drive.
    isTaxiAtNode = true;
}

void Taxi::TurnToward(float dx, float deltaTime) {
    // Within 0.1 units of the target's x the taxi keeps the side it already faces, so a nearly
    // vertical stretch does not make it turn.
    float wanted = facing_ >= 0.0f ? 1.0f : -1.0f;
    if (dx > kArrivalDistance) wanted = 1.0f;
    if (dx < -kArrivalDistance) wanted = -1.0f;
    // Turning at once also keeps a zero turnSeconds out of the division below.
    if (turnSeconds <= 0.0f) {
        facing_ = wanted;
    } else {
        // Through zero width: the taxi swings round rather than flipping.
        const float step = 2.0f * deltaTime / turnSeconds;
        facing_ = facing_ < wanted ? std::min(wanted, facing_ + step) : std::max(wanted, facing_ - step);
    }
    Owner()->transform.localScale.x = baseScaleX_ * facing_;
}

void Taxi::StartBounce() {
    // Stopping the old routine first keeps two bounces from writing the same scale.
    StopRoutine(animationSequence);
    if (taxiTransform.Get() == nullptr || animationDuration <= 0.0f) return;
    animationSequence = StartRoutine(BounceRoutine());
}

Routine Taxi::BounceRoutine() {
    auto bounce = [this](float height) {
        // The body is looked up on each call, so the bounce does nothing once it is gone. The
        // width is set to 1 here; facing is applied to the taxi's own object.
        if (GameObject* body = taxiTransform.Get()) body->transform.localScale = {1.0f, height};
    };
    // Each bounce starts where the last one's leftover time leaves it.
    for (;;) co_await Tween(animationDuration, RoutineClock::Game, animationCurve, bounce);
}

void Taxi::DetachRiders() {
    for (const Handle<GameObject>& handle : sitePoints) {
        GameObject* seat = handle.Get();
        if (seat == nullptr || seat->ChildCount() == 0) continue;
        // One child per seat is expected, matching GetSit, which offers a seat only while it is
        // childless.
        seat->GetChild(0)->SetParent(nullptr, true);
    }
}

void Taxi::DestroyTaxi() {
    // Riders are guests the arrival manager still owns: they must outlive the taxi.
    DetachRiders();
    onTaxiReachedAtNode.clear();
    Owner()->Destroy();
}

void Taxi::OnDestroy() {
    // Riders of a taxi destroyed from outside (a level reset) go with it; the
    // taxi's own departure drops them first (DestroyTaxi).
    onTaxiReachedAtNode.clear();
}

void Taxi::DeclareFields(Fields<Taxi>& fields) {
    // taxiWaitNode is left out because SetDetails supplies it at run time.
    fields.Base<Component>()
        .Value("point", &Taxi::point)
        .Describe("the route, at least two points")
        .Value("standPointIndex", &Taxi::standPointIndex)
        .Value("speed", &Taxi::speed)
        .Value("renderingOrder", &Taxi::renderingOrder)
        .Value("waitInTaxiWaitNode", &Taxi::waitInTaxiWaitNode)
        .Value("animationCurve", &Taxi::animationCurve)
        .Value("animationDuration", &Taxi::animationDuration)
        .Value("turnSeconds", &Taxi::turnSeconds)
        .Value("keepDistance", &Taxi::keepDistance)
        .Value("arriveSFX", &Taxi::arriveSFX)

        .Ref("taxiTransform", &Taxi::taxiTransform)
        .Ref("sitePoints", &Taxi::sitePoints);
}

void Taxi::OnFieldsLoaded(const nlohmann::json&, LoadContext& context) {
    // Loading goes on after the warning. With a single point the new taxi's pointIndex becomes 1,
    // which is already past the end, so the drive's first step removes it.
    if (point.size() < 2) Log::Warning("Taxi in ", context.Source(), " has fewer than two route points");
}

}  // namespace bellhop
