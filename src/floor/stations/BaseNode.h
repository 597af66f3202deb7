#pragma once
// A station of the hotel floor: a point of the walking graph that knows its
// kind, its id, its outgoing edges, which characters may use it, where they
// stand, what a tap on it does, and which upgrade level it shows. Kinds of
// station derive from it and override the virtual operations (their order
// below is the order subclasses extend).
//
// Upgrade templates: a station with upgradeName "Coffee" at level 2 of the
// running hotel "Hotel-1" builds its look from the template resource
// "Hotel-1/Stations/Coffee/Coffee-2" (see TemplatePath). The template's root
// (or a child) carries the BaseUpgrade component.
//
// Authored fields (scene JSON, component "BaseNode" or a subclass):
//   nodeType (name or number), nodeId, standFacing ("Auto"|"Right"|"Left"),
//   walkerType (list of "Waiter"|"Receptionist"|"Customer" or 0..2),
//   neighbourNodeBaseNodes (list of paths to other stations in the file),
//   upgradeName, weightFactor, renderingOrder,
//   tickMark, receptionistTickMark (paths to objects with a TickMark),
//   upgrade (path to an object with a BaseUpgrade authored on the station), upgradeId.
#include <string>
#include <vector>

#include "core/CharacterType.h"
#include "floor/stations/NodeStandFacing.h"
#include "floor/stations/NodeType.h"
#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Math.h"
#include "platform/ui/PointerEvents.h"

namespace bellhop {

class BaseItem;
class BaseUpgrade;
class GameObject;
class TickMark;
struct UpgradeConfig;

// The scene's one-time station effects (World::SceneLocal).
struct StationEffectState {
    // True while any station plays its one-time upgrade effect.
    bool isParticlePlaying = false;
};

class BaseNode : public Component, public PointerHandler {
public:
    // Squared distance below which the base arrival test says "arrived".
    static constexpr float DISTANCE_FACTOR = 0.0004f;
    // Path cost of a station the search has not reached (2 to the 31st).
    static constexpr float UnreachedWeight = 2147483648.0f;
    static constexpr const char* TemplatesFolder = "Stations";

    // Fields, in declaration order.
    NodeType nodeType = NodeType::BaseNode;
    int nodeId = 0;
    NodeStandFacing standFacing = NodeStandFacing::Auto;
    std::vector<CharacterType> walkerType{CharacterType::Customer, CharacterType::Receptionist, CharacterType::Waiter};
    std::vector<Handle<BaseNode>> neighbourNodeBaseNodes;  // outgoing edges only
    std::string upgradeName;
    float weightFactor = 1.0f;
    int renderingOrder = 2;
    Handle<TickMark> tickMark;              // the waiter's task numbers
    Handle<TickMark> receptionistTickMark;  // the receptionist's
    Handle<BaseUpgrade> upgrade;            // owned: its object goes when it is replaced
    std::vector<int> pointNumbers;          // shared by both badges
    int upgradeId = 0;                      // the level `upgrade` was built for
    Handle<BaseNode> parentNode;            // path search scratch
    float weight = UnreachedWeight;         // path search scratch

    // Derived.
    // "<hotel>/Stations/<key>/<key>-<level>".
    static std::string TemplatePath(const std::string& hotelName, const std::string& upgradeKey, int level);
    // The game flow's hotel; empty without one.
    std::string RunningHotelName() const;
    // The saved level of an upgrade line of the running hotel (0 without one).
    int CurrentLevelOf(const std::string& upgradeKey) const;
    // Work runs at half length while the super-machine booster is on.
    bool IsSuperMachineActive() const;
    std::string UpgradePath() const;  // at upgradeName's current level
    // "ParticlePlayed <hotel>-<upgradeName>-<upgradeId>"
    std::string ParticlePlayKey() const;
    // "ItemParticle <hotel>-<itemUpgradeName>-<item level>"; empty without an item line.
    std::string ItemParticleKey() const;
    const UpgradeConfig* GetUpgradeConfig() const;
    BaseItem* Item() const;
    bool CanClick() const;
    const std::vector<CharacterType>& WalkerType() const { return walkerType; }
    bool Admits(CharacterType characterType) const;
    float WeightFactor() const { return weightFactor; }
    NodeType GetNodeType() const { return nodeType; }
    int RenderingOrder() const { return renderingOrder; }
    NodeStandFacing StandFacing() const { return standFacing; }
    int NodeId() const { return nodeId; }
    void SetNodeId(int id) { nodeId = id; }

    // Virtual operations, in slot order.
    virtual void InitNode();
    // Whether a walking character has arrived here.
    virtual bool MeasureDistance(CharacterType characterType, const GameObject& characterTransform, int slot) const;
    virtual void OnItemClick();
    virtual void Reset();
    // Where a character of that kind stands (slot: queue place, -1 for none).
    virtual Vec2 NodePosition(CharacterType characterType, int slot) const;
    virtual void ShowGreenIndicator();
    virtual void UpgradeItem();
    virtual void OnGameWin();

    // Tap entry: the event system reports a click on the station's collider.
    void OnPointerClick(const PointerEventData& data) override;
    bool WantsHandCursor() const override { return CanAcceptTap(); }
    // The four tap guards (tutorial or not over the interface, level going on,
    // registry allows touch, station clickable).
    bool CanAcceptTap() const;

    // Path search scratch.
    void ResetWeightAndParent();
    BaseNode* GetParentNode() const { return parentNode.Get(); }
    void SetParentNode(BaseNode* node) { parentNode.Reset(node); }
    float GetWeight() const { return weight; }
    void SetWeight(float value) { weight = value; }
    const std::vector<Handle<BaseNode>>& GetNeighbourNode() const { return neighbourNodeBaseNodes; }

    // Task numbers on the waiter's badge.
    void SetPointNumber(int number);
    void RemoveFirstPoint();
    void ReduceNodeCount();
    void PlayMaxTickAnimation();
    // The same on the receptionist's badge.
    void ReceptionistSetPointNumber(int number);
    void ReceptionistRemoveFirstPoint();
    void ReceptionistReduceNodeCount();
    void ReceptionistPlayMaxTickAnimation();

    // Upgrade binding.
    void PlayUpgradeAnimation();
    void PlayItemUpgradeParticle();
    bool IsParticlePlayed() const;
    bool IsItemParticlePlayed() const;
    void MakeAsItemParticlePlayed();

    static void DeclareFields(Fields<BaseNode>& fields);

private:
    void SetPointNumberOn(TickMark* badge, int number);
    void RemoveFirstPointOn(TickMark* badge);
    void ReduceNodeCountOn(TickMark* badge);
};

}  // namespace bellhop
