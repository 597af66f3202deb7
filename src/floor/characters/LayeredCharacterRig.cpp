/*
 * Poses a character made of separate layer objects by writing their local transforms from sine
 * waves. Each layer's starting transform is recorded once as its rest, and a frame's pose is that
 * rest plus offsets worked out from the play time, so nothing accumulates from frame to frame.
 * Update advances the time and reapplies the pose; SetAnimation restarts it. Item slots are looked
 * up or made on demand, remembered by name, and turned back against the arm holding them after the
 * arms have been posed.
 */
#include "floor/characters/LayeredCharacterRig.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>

#include "floor/stations/BaseItem.h"
#include "floor/stations/ItemRenderHelper.h"
#include "platform/Fields.h"
#include "platform/Template.h"
#include "platform/World.h"
#include "platform/render/SpriteRenderer.h"

namespace bellhop {
namespace {
// One full turn in radians: sin(kTwoPi * t / period) repeats once per period.
constexpr float kTwoPi = 6.28318530718f;

// Searches depth first, checking a child before its own descendants and finishing one branch
// before starting the next. The root's own name is not tested, and with duplicate names the first
// one met wins.
GameObject* FindNamed(GameObject* root, const std::string& name) {
    for (GameObject* child : root->Children()) {
        if (child->Name() == name) return child;
        if (GameObject* found = FindNamed(child, name)) return found;
    }
    return nullptr;
}

// Gives SlotPicture something to return by reference that outlives the call.
const std::string& NoPicture() {
    static const std::string none;
    return none;
}
}  // namespace

// Layers must be found before their rest can be recorded, and both come before any motion moves
// them.
void LayeredCharacterRig::Awake() {
    FindDefaultLayers();
    RecordRest();
    SetFacing(facing_);
}

void LayeredCharacterRig::Start() {
    // Rigs put together in code get their layers after Awake.
    FindDefaultLayers();
    RecordRest();
    ApplyPose();
}

// Fills only the handles that are still empty, so authored layers are kept and repeated calls do
// no harm to them. Paths are looked up from the rig's own object.
void LayeredCharacterRig::FindDefaultLayers() {
    GameObject* self = Owner();
    if (!body) body.Reset(self->Find("Body"));
    if (!head) head.Reset(self->Find("Body/Head"));
    if (!face) face.Reset(self->Find("Body/Head/Face"));
    if (!armLeft) armLeft.Reset(self->Find("Body/ArmLeft"));
    if (!armRight) armRight.Reset(self->Find("Body/ArmRight"));
}

void LayeredCharacterRig::RecordRest() {
    auto record = [](GameObject* layer, Rest& rest) {
        // A rest is taken only once. Recording again after a pose was applied would make the swung
        // or stretched transform the new rest, and the layer would drift.
        if (!layer || rest.recorded) return;
        rest.transform = layer->transform;
        rest.recorded = true;
    };
    record(body.Get(), bodyRest_);
    record(head.Get(), headRest_);
    record(armLeft.Get(), armLeftRest_);
    record(armRight.Get(), armRightRest_);
}

void LayeredCharacterRig::SetAnimation(const AnimationReference& reference) {
    current_ = reference;
    time_ = 0.0f;
    // An animation without a face leaves the previous face picture in place.
    if (!reference.face.empty()) {
        if (GameObject* faceObject = face.Get()) {
            if (auto* sprite = faceObject->GetComponent<SpriteRenderer>()) sprite->image = reference.face;
        }
    }
    // Posing here shows the new motion at time 0 at once instead of leaving the old pose until the
    // next Update.
    ApplyPose();
}

void LayeredCharacterRig::SetFacing(int facing) {
    // Zero counts as facing right. Taking the absolute scale first keeps the rig's size and makes
    // repeated calls harmless: a scale of -1.5 becomes 1.5 for facing 1, and stays -1.5 for facing
    // -1.
    facing_ = facing < 0 ? -1 : 1;
    Vec2& scale = Owner()->transform.localScale;
    scale.x = std::fabs(scale.x) * static_cast<float>(facing_);
}

void LayeredCharacterRig::Update() {
    // The speed is applied as time accumulates, so changing timeScale alters the pace from now on
    // without making the pose jump.
    time_ += static_cast<float>(Time::DeltaTime()) * timeScale;
    ApplyPose();
}

// Writes the whole local position, rotation and scale from the rest, so changes made to them
// elsewhere are overwritten on the next pose. Offset and turn are added, while stretch multiplies
// each axis. A layer that is absent or has no rest yet is left alone.
void LayeredCharacterRig::Place(GameObject* layer, const Rest& rest, Vec2 offset, float turn, Vec2 stretch) {
    if (!layer || !rest.recorded) return;
    layer->transform.localPosition = rest.transform.localPosition + offset;
    layer->transform.localRotation = rest.transform.localRotation + turn;
    layer->transform.localScale = Vec2::Scale(rest.transform.localScale, stretch);
}

void LayeredCharacterRig::ApplyPose() {
    RecordRest();  // layers added after Awake
    // These neutral values stand for the rest pose. A motion sets only what it moves, and the
    // other layers return to rest when the motion changes.
    Vec2 bodyOffset;
    Vec2 bodyStretch{1.0f, 1.0f};
    float headTurn = 0.0f;
    float leftTurn = 0.0f;
    float rightTurn = 0.0f;

    switch (current_.motion) {
        case RigMotion::Idle: {
            // The lower limit keeps the division away from zero. With the defaults the body
            // reaches 1.02 of its height at 0.65 s and 0.98 at 1.95 s, then starts over at 2.6 s.
            const float breath = std::sin(kTwoPi * time_ / std::max(0.1f, breatheSeconds));
            bodyStretch.y = 1.0f + breatheAmount * breath;
            leftTurn = -2.0f * breath;
            rightTurn = 2.0f * breath;
            break;
        }
        case RigMotion::Walk: {
            // With stepSeconds at 0.5 the sine peaks at 0.125 s and dips lowest at 0.375 s; its
            // absolute value lifts the body both times, while the signed value swings the arms
            // opposite ways.
            const float phase = kTwoPi * time_ / std::max(0.05f, stepSeconds);
            // Two bobs per stride: the body rises on each foot.
            bodyOffset.y = bobHeight * std::fabs(std::sin(phase));
            leftTurn = armSwing * std::sin(phase);
            rightTurn = -armSwing * std::sin(phase);
            headTurn = 2.0f * std::sin(phase);
            break;
        }
        case RigMotion::Hop: {
            // Two hops over the animation with the arms thrown up.
            const float span = std::max(0.1f, current_.length);
            // For a length of 1 s the body is highest at 0.25 s and 0.75 s and on the ground at 0,
            // 0.5 and 1 s. The arms turn from 70 degrees on the ground to 120 at the top.
            const float hop = std::fabs(std::sin(kTwoPi * time_ / span));
            bodyOffset.y = hopHeight * hop;
            leftTurn = -(70.0f + 50.0f * hop);
            rightTurn = 70.0f + 50.0f * hop;
            break;
        }
        case RigMotion::Shake: {
            // Four full head shakes a second, 9 degrees either way, whatever the animation's
            // length.
            const float shake = std::sin(kTwoPi * time_ * 4.0f);
            headTurn = 9.0f * shake;
            leftTurn = -18.0f;
            rightTurn = 18.0f;
            break;
        }
        case RigMotion::Work: {
            const float pump = std::sin(kTwoPi * time_ / 0.4f);
            // Hands in front of the body, moving in turn.
            leftTurn = 35.0f + 15.0f * pump;
            // The pump has the same sign in both arms, so one reaches further as the other draws
            // back: at pump 1 the left is at 50 and the right at -20, at pump -1 they are at 20
            // and -50.
            rightTurn = -(35.0f - 15.0f * pump);
            bodyOffset.y = 1.0f * std::fabs(pump);
            break;
        }
    }

    Place(body.Get(), bodyRest_, bodyOffset, 0.0f, bodyStretch);
    Place(head.Get(), headRest_, {}, headTurn, {1.0f, 1.0f});
    Place(armLeft.Get(), armLeftRest_, {}, leftTurn, {1.0f, 1.0f});
    Place(armRight.Get(), armRightRest_, {}, rightTurn, {1.0f, 1.0f});
    // Must follow the arms' placement, since it reads the rotations just written.
    KeepSlotsUpright();
}

void LayeredCharacterRig::KeepSlotsUpright() {
    for (auto& [name, handle] : slots) {
        GameObject* slot = handle.Get();
        if (slot == nullptr) continue;
        GameObject* parent = slot->Parent();
        // Only a slot directly under an arm is turned back. One nested deeper, or under another
        // layer, keeps its own rotation.
        if (parent != nullptr && (parent == armLeft.Get() || parent == armRight.Get())) {
            // The opposite local rotation cancels the arm's: an arm at 22 degrees gives the slot
            // -22.
            slot->transform.localRotation = -parent->transform.localRotation;
        }
    }
}

// Does not return null. The remembered object is tried first, then a search by name, then a new
// object is made; the result is stored in slots so later calls skip the search.
GameObject* LayeredCharacterRig::FindOrMakeSlot(const std::string& slotName) {
    GameObject* slot = SlotObject(slotName);
    if (slot == nullptr) {
        FindDefaultLayers();
        slot = FindNamed(Owner(), slotName);
    }
    if (slot == nullptr) {
        // The match is case sensitive. "Left_Hand_Item" goes to the left arm, "Item" to the right;
        // when that arm is missing the slot hangs from the rig itself, 40 units up.
        GameObject* arm = slotName.find("Left") != std::string::npos ? armLeft.Get() : armRight.Get();
        slot = GetWorld().CreateObject(slotName, arm != nullptr ? arm : Owner());
        slot->transform.localPosition = arm != nullptr ? handOffset : Vec2{0.0f, 40.0f};
        // Hidden until SetSlotPicture has given it an image and a size.
        slot->SetActive(false);
    }
    // A slot that already has a sprite keeps its own sorting order; itemSortingOrder applies only
    // to sprites added here.
    if (slot->GetComponent<SpriteRenderer>() == nullptr) {
        auto* sprite = slot->AddComponent<SpriteRenderer>();
        sprite->sortingOrder = itemSortingOrder;
    }
    slots[slotName].Reset(slot);
    return slot;
}

GameObject* LayeredCharacterRig::SlotObject(const std::string& slotName) const {
    auto it = slots.find(slotName);
    return it == slots.end() ? nullptr : it->second.Get();
}

void LayeredCharacterRig::SetSlotPicture(const std::string& slotName, const std::string& picture, float scale) {
    if (picture.empty()) {
        slotPictures_.erase(slotName);
        // Emptying uses only a slot already known, so clearing an unused name creates no object.
        if (GameObject* slot = SlotObject(slotName)) slot->SetActive(false);
        return;
    }
    GameObject* slot = FindOrMakeSlot(slotName);
    auto* sprite = slot->GetComponent<SpriteRenderer>();
    sprite->image = picture;
    // The picture is drawn square. At itemSize 34 a scale of 0.5 gives 17 by 17, and a negative
    // scale gives zero size rather than a flipped picture.
    const float side = itemSize * std::max(0.0f, scale);
    sprite->size = {side, side};
    slotPictures_[slotName] = picture;
    slot->SetActive(true);
    // The slot may be new or its arm already swung, so it is set upright now rather than at the
    // next pose.
    KeepSlotsUpright();
}

void LayeredCharacterRig::SetSlotItem(const std::string& slotName, const BaseItem* item, float scaleFactor) {
    if (item == nullptr) {
        ClearSlot(slotName);
        return;
    }
    SetSlotPicture(slotName, ItemPicture(*item, Require<ItemRenderHelper>()), item->ItemScale() * scaleFactor);
}

const std::string& LayeredCharacterRig::SlotPicture(const std::string& slotName) const {
    auto it = slotPictures_.find(slotName);
    return it == slotPictures_.end() ? NoPicture() : it->second;
}

// An absent helper, no render for the item and an empty render all fall through to the item's own
// sprite.
std::string LayeredCharacterRig::ItemPicture(const BaseItem& item, const ItemRenderHelper* hotelPictures) {
    // The hotel's picture for the item line's level wins over the item's own.
    if (std::optional<std::string> render =
            hotelPictures != nullptr ? hotelPictures->GetItemRender(item.ItemId()) : std::nullopt;
        render && !render->empty()) {
        return *render;
    }
    return item.ItemSprite();
}

void LayeredCharacterRig::DeclareFields(Fields<LayeredCharacterRig>& fields) {
    fields.Base<Component>()
        .Ref("body", &LayeredCharacterRig::body)
        .Ref("head", &LayeredCharacterRig::head)
        .Ref("face", &LayeredCharacterRig::face)
        .Ref("armLeft", &LayeredCharacterRig::armLeft)
        .Ref("armRight", &LayeredCharacterRig::armRight)
        .Value("stepSeconds", &LayeredCharacterRig::stepSeconds)
        .Describe("one stride: both feet")
        .Value("bobHeight", &LayeredCharacterRig::bobHeight)
        .Describe("world units the body rises per step")
        .Value("armSwing", &LayeredCharacterRig::armSwing)
        .Describe("degrees either way")
        .Value("breatheSeconds", &LayeredCharacterRig::breatheSeconds)
        .Describe("one breath")
        .Value("breatheAmount", &LayeredCharacterRig::breatheAmount)
        .Describe("vertical stretch of the body")
        .Value("hopHeight", &LayeredCharacterRig::hopHeight)
        .Value("timeScale", &LayeredCharacterRig::timeScale)
        .Describe("playback speed")
        .Ref("slots", &LayeredCharacterRig::slots)
        .Describe("named places that show pictures (held items)")
        .Value("handOffset", &LayeredCharacterRig::handOffset)
        .Value("itemSize", &LayeredCharacterRig::itemSize)
        .Value("itemSortingOrder", &LayeredCharacterRig::itemSortingOrder);
}

}  // namespace bellhop
