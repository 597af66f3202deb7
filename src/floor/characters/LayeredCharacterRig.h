#pragma once
// The character drawn from layer sprites (body, head with its face, two
// arms hanging from the shoulders) and moved by simple procedural motions:
// the walk bobs the body and swings the arms on a step cycle, the idle
// breathes, a hop and a head shake serve the one-off reactions, and facing
// mirrors the whole rig. It stands in for a skeleton player: animation
// drivers set named animations on it and read how long they run.
//
// Put it on the rig object (the one that mirrors); layers are its children.
// Authored fields (component "LayeredCharacterRig"):
//   body, head, face, armLeft, armRight: object paths (default: children
//     "Body", "Body/Head", "Body/Head/Face", "Body/ArmLeft", "Body/ArmRight")
//   stepSeconds, bobHeight, armSwing, breatheSeconds, breatheAmount, hopHeight, timeScale
//   slots: {"<slot name>": "<object path>"} item slots authored on the rig
//   handOffset: where the hand is on an arm, in the arm's space
//   itemSize: world units of a carried item's picture at scale 1
//   itemSortingOrder: drawing order of carried items within the character
//
// Item slots hold a picture carried in a hand ("Left_Hand_Item",
// "Right_Hand_Item", a guest's "Item"). A slot is the object given in
// `slots`, else an object named like the slot anywhere under the rig, else
// one made at the hand of an arm (the left arm for names with "Left", the
// right arm otherwise). A slot under an arm moves with the arm's swing but
// stays upright, as a carried cup would.
#include <map>
#include <string>

#include "floor/characters/AnimationReference.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Handle.h"

namespace bellhop {

class BaseItem;
class ItemRenderHelper;

class LayeredCharacterRig : public Component {
public:
    Handle<GameObject> body;
    Handle<GameObject> head;
    Handle<GameObject> face;
    Handle<GameObject> armLeft;
    Handle<GameObject> armRight;
    float stepSeconds = 0.5f;     // one stride: both feet
    float bobHeight = 3.0f;       // world units the body rises per step
    float armSwing = 22.0f;       // degrees either way
    float breatheSeconds = 2.6f;  // one breath
    float breatheAmount = 0.02f;  // vertical stretch of the body
    float hopHeight = 10.0f;
    float timeScale = 1.0f;  // playback speed
    std::map<std::string, Handle<GameObject>> slots;
    Vec2 handOffset{0.0f, -36.0f};
    float itemSize = 34.0f;
    int itemSortingOrder = 5;

    // Restarts the animation from its beginning.
    void SetAnimation(const AnimationReference& reference);
    const std::string& CurrentAnimation() const { return current_.name; }
    RigMotion CurrentMotion() const { return current_.motion; }
    // Seconds played of the current animation (after playback speed).
    float AnimationTime() const { return time_; }

    // +1 faces right, -1 mirrors the rig to face left.
    void SetFacing(int facing);
    int Facing() const { return facing_; }

    // The layer's pose is rest pose plus what the motion adds this frame.
    void ApplyPose();

    // Shows `picture` in the slot at `scale` times itemSize; an empty picture empties it.
    void SetSlotPicture(const std::string& slotName, const std::string& picture, float scale);
    void ClearSlot(const std::string& slotName) { SetSlotPicture(slotName, std::string(), 1.0f); }
    // The item's picture at the item's scale times scaleFactor; no item empties the slot.
    void SetSlotItem(const std::string& slotName, const BaseItem* item, float scaleFactor);
    // What the slot shows; empty while it shows nothing.
    const std::string& SlotPicture(const std::string& slotName) const;
    // The slot's object once it was looked up or made, else nullptr.
    GameObject* SlotObject(const std::string& slotName) const;
    // The picture a hand shows for the item: the hotel's picture for its level
    // (hotelPictures, may be absent) when there is one, else the item's own.
    static std::string ItemPicture(const BaseItem& item, const ItemRenderHelper* hotelPictures);

    static void DeclareFields(Fields<LayeredCharacterRig>& fields);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    struct Rest {
        Transform transform;
        bool recorded = false;
    };
    void FindDefaultLayers();
    void RecordRest();
    static void Place(GameObject* layer, const Rest& rest, Vec2 offset, float turn, Vec2 stretch);
    GameObject* FindOrMakeSlot(const std::string& slotName);
    void KeepSlotsUpright();

    AnimationReference current_;
    float time_ = 0.0f;
    int facing_ = 1;
    Rest bodyRest_, headRest_, armLeftRest_, armRightRest_;
    std::map<std::string, std::string> slotPictures_;
};

}  // namespace bellhop
