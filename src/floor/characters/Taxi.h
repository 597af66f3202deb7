#pragma once
// The taxi that fetches departing guests from a taxi stand. The stand makes
// one from its template per trip and hands it a boarding callback for every
// guest waiting for it. The taxi drives its route point by point with its body
// bouncing, stands at the stand's point for a moment, calls its guests to
// board (each takes a seat, riding as a child of it), drives on and is
// removed past its last point, leaving its riders behind off the road.
//
// Authored fields (component "Taxi"):
//   point: [[x, y], ...] world route; the taxi starts at the first
//   standPointIndex: which route point is the stand (default: the one nearest the stand)
//   speed: world units per second
//   renderingOrder: drawing order given to boarding guests (inside the taxi's sorting group)
//   waitInTaxiWaitNode: seconds standing at the stand before the guests board
//   animationCurve: [[t, heightScale], ...] over one bounce; animationDuration: seconds per bounce
//   taxiTransform: path to the body object that bounces
//   sitePoints: paths to the seat objects (a seat is free while nothing is attached to it)
//   turnSeconds: time to turn round when the route doubles back (0: at once)
//   keepDistance: on the way to the stand, how far it stays behind a taxi of the same stand ahead of it
//   arriveSFX: sound event of the taxi pulling up at the stand
// The taxi's sorting group order is authored for the road's bottom edge (y = 0); the
// taxi is drawn further back as it drives higher up the road, so the nearer lane passes in front.
#include <string>
#include <vector>

#include "floor/stations/ITaxi.h"
#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Math.h"
#include "platform/Routine.h"
#include "platform/render/AnimationCurve.h"

namespace bellhop {

class GameObject;
class TaxiWaitNode;

class Taxi : public Component, public ITaxi {
public:
    // Fields, in declaration order.
    std::vector<Vec2> point;
    float speed = 240.0f;
    int renderingOrder = 5;
    float waitInTaxiWaitNode = 1.0f;
    AnimationCurve animationCurve = AnimationCurve({{0.0f, 1.0f}, {0.5f, 1.03f}, {1.0f, 1.0f}});
    float animationDuration = 0.4f;
    Handle<GameObject> taxiTransform;
    std::vector<Handle<GameObject>> sitePoints;
    Handle<TaxiWaitNode> taxiWaitNode;
    int pointIndex = 0;
    RoutineHandle pathSequence;
    RoutineHandle animationSequence;
    std::vector<OnTaxiReached> onTaxiReachedAtNode;
    bool isTaxiAtNode = false;
    int standPointIndex = -1;
    float turnSeconds = 0.3f;
    float keepDistance = 270.0f;
    std::string arriveSFX;

    // ITaxi
    bool IsTaxiAtNode() const override { return isTaxiAtNode; }
    bool IsTaxiHasSit() const override;
    void SetDetails(TaxiWaitNode* stand, OnTaxiReached onTaxiReachedAtNode) override;
    GameObject* GetSit() override;
    GameObject* TaxiObject() override { return Owner(); }

    // The route point where the taxi waits for its guests, or -1.
    int StandPoint() const;
    bool IsDriving() const;
    // Drops every rider off where it is, then removes the taxi.
    void DestroyTaxi();

    static void DeclareFields(Fields<Taxi>& fields);

protected:
    void OnFieldsLoaded(const nlohmann::json& fields, LoadContext& context) override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    Routine Drive();
    Routine BounceRoutine();
    void StartBounce();
    void OnTaxiArrive();
    void PlayArriveSound() const;
    void TurnToward(float dx, float deltaTime);
    void DetachRiders();
    // Still on the way to the stand and another taxi of the stand, sent earlier, is just ahead.
    bool IsHeldBehindAnotherTaxi(Vec2 target) const;
    bool IsBeforeStand() const;
    void UpdateSortingOrder();

    float facing_ = 1.0f;      // -1 faces left; in between while turning
    float baseScaleX_ = 1.0f;  // the authored width scale, before facing
    int baseSortingOrder_ = 0;
    bool hasBaseSortingOrder_ = false;
};

}  // namespace bellhop
