/*
 * Loads character templates by name into a fresh World over the test data directory and follows
 * the links a playable character needs. The parameterised test runs once per template name, going
 * from the root's controller to its animation driver, then to the rig and the picture on each
 * layer. The controller's runtime type then picks the guest branch or the staff branch. A separate
 * test loads the six guests side by side and compares their body pictures. Both register the
 * components, the floor services and the floor managers before instantiating anything.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/GameComponents.h"
#include "floor/characters/BaseCharacterAnimationController.h"
#include "floor/characters/CharacterController.h"
#include "floor/characters/CharacterTrail.h"
#include "floor/characters/CustomerAnimationController.h"
#include "floor/characters/CustomerCharacterController.h"
#include "floor/characters/CustomerTapTarget.h"
#include "floor/characters/LayeredCharacterRig.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "platform/render/Colliders.h"
#include "platform/render/SortingGroup.h"
#include "platform/render/SpriteRenderer.h"
#include "support/FloorServices.h"

namespace bellhop {
namespace {

class CharacterTemplatesTest : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override { RegisterAllComponents(); }
};

TEST_P(CharacterTemplatesTest, BuildsACompleteLayeredCharacter) {
    test::FloorServices services;
    World world{BELLHOP_TEST_DATA_DIR};
    services.Register(world);
    test::AddFloorManagers(world);
    // The capture starts after the services and managers are in place, so the empty-log check
    // covers only Instantiate and the first step.
    LogCapture capture;
    GameObject* character = world.Instantiate("Characters/" + GetParam());
    ASSERT_NE(character, nullptr);
    world.Step(1.0 / 60);
    EXPECT_EQ(capture.Text(), "") << "the template loads without complaints";

    auto* controller = character->GetComponent<CharacterController>();
    ASSERT_NE(controller, nullptr);
    EXPECT_GT(controller->speed, 50.0f);
    EXPECT_NE(controller->sortingGroup.Get(), nullptr);
    EXPECT_EQ(controller->sortingGroup->sortingLayer, "Characters");
    auto* driver = controller->AnimationController();
    ASSERT_NE(driver, nullptr);
    EXPECT_TRUE(driver->idleAnimation.IsSet());
    EXPECT_TRUE(driver->walkAnimation.IsSet());
    LayeredCharacterRig* rig = driver->Rig();
    ASSERT_NE(rig, nullptr);
    // ASSERT stops at the first layer without an object or sprite, because the lines after it
    // dereference both. The image path is relative to the data directory, so it is joined to that
    // root before the file is looked up.
    for (GameObject* layer :
         {rig->body.Get(), rig->head.Get(), rig->face.Get(), rig->armLeft.Get(), rig->armRight.Get()}) {
        ASSERT_NE(layer, nullptr);
        auto* sprite = layer->GetComponent<SpriteRenderer>();
        ASSERT_NE(sprite, nullptr) << layer->Name();
        EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::path(BELLHOP_TEST_DATA_DIR) / sprite->image))
            << sprite->image;
    }
    EXPECT_EQ(rig->CurrentMotion(), RigMotion::Idle) << "idle from the first frame";

    if (auto* guest = dynamic_cast<CustomerCharacterController*>(controller)) {
        EXPECT_EQ(guest->characterType, CharacterType::Customer);
        EXPECT_NE(dynamic_cast<CustomerAnimationController*>(driver), nullptr);
        ASSERT_NE(guest->buttonObject.Get(), nullptr);
        EXPECT_NE(guest->buttonObject->GetComponent<BoxCollider2D>(), nullptr);
        EXPECT_FALSE(guest->buttonObject->ActiveSelf()) << "hidden until the guest stands at a station";
        // The button starts inactive. It is switched on before its tap target is read, so the link
        // to the guest is judged in the state a player would tap.
        guest->buttonObject->SetActive(true);
        auto* tap = guest->buttonObject->GetComponent<CustomerTapTarget>();
        ASSERT_NE(tap, nullptr);
        EXPECT_EQ(tap->customer.Get(), guest);
        EXPECT_NE(guest->beforeCheckInBehaviour, nullptr);
        EXPECT_NE(guest->afterCheckOutBehaviour, nullptr);

        // Line places are closer than a bubble is wide: neighbours' bubbles alternate in height,
        // the front one clear of the worker at the desk, and leaving the line restores it.
        ASSERT_NE(guest->timer.Get(), nullptr);
        // Sets the slot and reads the height at once, with no step between, so the bubble has to
        // move inside SetQueueSlot itself. Slot -1 stands for being out of the line.
        auto bubbleY = [&](int slot) {
            guest->SetQueueSlot(slot);
            return guest->timer->Owner()->WorldPosition().y;
        };
        // With a resting height of 100, slot 0 must lie above 140, and slot 1 more than 40 below
        // both slot 0 and slot 2. Each call sets its own slot first, so the order in which a
        // subtraction evaluates its operands does not matter.
        const float alone = bubbleY(-1);
        EXPECT_GT(bubbleY(0), alone + 40.0f) << "the front place's bubble rises over the worker's head";
        EXPECT_GT(bubbleY(0) - bubbleY(1), 40.0f);
        EXPECT_GT(bubbleY(2) - bubbleY(1), 40.0f);
        EXPECT_FLOAT_EQ(bubbleY(-1), alone);
        // Inside a room it comes down over the door, off the room's number, and back up after.
        guest->SetFigureShown(false);
        EXPECT_LT(guest->timer->Owner()->WorldPosition().y, alone - 40.0f);
        guest->SetFigureShown(true);
        EXPECT_FLOAT_EQ(guest->timer->Owner()->WorldPosition().y, alone);
    } else {
        EXPECT_NE(character->GetComponentInChildren<CharacterTrail>(true), nullptr) << "the speed trail";
    }
}

INSTANTIATE_TEST_SUITE_P(Shipped, CharacterTemplatesTest,
                         ::testing::Values("Waiter", "Receptionist", "Guest-1", "Guest-2", "Guest-3", "Guest-4",
                                           "Guest-5", "Guest-6"),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so "Guest-1" becomes "Guest1". Names must stay unique once
                             // the hyphen is gone.
                             std::string name = info.param;
                             std::erase(name, '-');
                             return name;
                         });

TEST(CharacterTemplates, GuestsDifferInTheirPictures) {
    RegisterAllComponents();
    test::FloorServices services;
    World world{BELLHOP_TEST_DATA_DIR};
    services.Register(world);
    test::AddFloorManagers(world);
    std::vector<std::string> bodies;
    for (int n = 1; n <= 6; ++n) {
        GameObject* guest = world.Instantiate("Characters/Guest-" + std::to_string(n));
        ASSERT_NE(guest, nullptr);
        EXPECT_EQ(guest->Name(), "Guest-" + std::to_string(n));
        bodies.push_back(guest->Find("Rig/Body")->GetComponent<SpriteRenderer>()->image);
    }
    // std::unique drops only neighbouring repeats, so the list is sorted first. Pictures a, b, a
    // would sort to a, a, b, and the returned end would fall one short of bodies.end().
    std::sort(bodies.begin(), bodies.end());
    EXPECT_EQ(std::unique(bodies.begin(), bodies.end()), bodies.end());
}

}  // namespace
}  // namespace bellhop
