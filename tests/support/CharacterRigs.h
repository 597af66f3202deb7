#pragma once
// Characters built in code the way their templates lay them out: a "Rig"
// child of the character carrying the animation driver (on a layered rig, or
// alone where a test only needs the driver), the rig's body with its head,
// face and arms, and the thought bubble the workers carry.
#include <string>

#include "floor/characters/AnimationReference.h"
#include "floor/characters/LayeredCharacterRig.h"
#include "floor/characters/WorkerAnimationController.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/render/SpriteRenderer.h"
#include "presentation/ThoughtBubble.h"

namespace bellhop::test {

// An animation reference as a template authors it.
inline AnimationReference Clip(const char* name, float length = 1.0f, RigMotion motion = RigMotion::Idle,
                               const char* face = "") {
    return AnimationReference{name, length, motion, face};
}

struct RigLayers {
    GameObject* body = nullptr;
    GameObject* head = nullptr;
    GameObject* face = nullptr;  // with a picture renderer, no picture yet
    GameObject* armLeft = nullptr;
    GameObject* armRight = nullptr;
};

// The body under `rigObject`, the head and both arms on it and the face on the head, placed as the
// character templates place them.
inline RigLayers AddRigLayers(World& world, GameObject* rigObject) {
    RigLayers layers;
    layers.body = world.CreateObject("Body", rigObject);
    layers.body->transform.localPosition = {0, -2};
    layers.head = world.CreateObject("Head", layers.body);
    layers.head->transform.localPosition = {0, 68};
    layers.face = world.CreateObject("Face", layers.head);
    layers.face->AddComponent<SpriteRenderer>();
    layers.armLeft = world.CreateObject("ArmLeft", layers.body);
    layers.armLeft->transform.localPosition = {-22, 66};
    layers.armRight = world.CreateObject("ArmRight", layers.body);
    layers.armRight->transform.localPosition = {22, 66};
    return layers;
}

template <typename Driver>
struct RigParts {
    GameObject* object = nullptr;        // "Rig"
    LayeredCharacterRig* rig = nullptr;  // none under AddDriver
    Driver* driver = nullptr;
    RigLayers layers;  // only under AddLayeredRig
};

// The "Rig" child of `character` (a root object when there is none) with a layered rig and a Driver;
// the rig has no layers to move.
template <typename Driver>
RigParts<Driver> AddRig(World& world, GameObject* character) {
    GameObject* object = world.CreateObject("Rig", character);
    auto* rig = object->AddComponent<LayeredCharacterRig>();
    return {object, rig, object->AddComponent<Driver>(), {}};
}

// The same with the layers in place before the rig wakes, as a template builds it.
template <typename Driver>
RigParts<Driver> AddLayeredRig(World& world, GameObject* character) {
    GameObject* object = world.CreateObject("Rig", character);
    RigLayers layers = AddRigLayers(world, object);
    auto* rig = object->AddComponent<LayeredCharacterRig>();
    return {object, rig, object->AddComponent<Driver>(), layers};
}

// The "Rig" child of `character` with a Driver and no rig: its animations only take their time.
template <typename Driver>
RigParts<Driver> AddDriver(World& world, GameObject* character) {
    GameObject* object = world.CreateObject("Rig", character);
    return {object, nullptr, object->AddComponent<Driver>(), {}};
}

// The clips both test workers share: an idle, a walk, a working loop and a one-second win hop.
inline void SetWorkerClips(WorkerAnimationController& driver) {
    driver.idleAnimation = Clip("Idle", 2.6f, RigMotion::Idle);
    driver.walkAnimation = Clip("Walk", 0.45f, RigMotion::Walk);
    driver.cleanAnimation = Clip("Work", 0.6f, RigMotion::Work);
    driver.winAnimation = Clip("Win", 1.0f, RigMotion::Hop);
}

// A worker's thought bubble under `character`, hidden until it has something to show.
inline ThoughtBubble* AddThoughtBubble(World& world, GameObject* character) {
    GameObject* object = world.CreateObject("ThoughtBubble", character);
    object->SetActive(false);
    object->AddComponent<SpriteRenderer>();
    world.CreateObject("Picture", object)->AddComponent<SpriteRenderer>();
    return object->AddComponent<ThoughtBubble>();
}

}  // namespace bellhop::test
