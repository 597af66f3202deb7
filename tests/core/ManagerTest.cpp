#include <gtest/gtest.h>

#include "core/CoreComponents.h"
#include "core/EventManager.h"
#include "core/Manager.h"
#include "platform/World.h"
#include "support/TempFolder.h"

namespace bellhop {
namespace {

TEST(ManagerTest, SecondInstanceRemovesItselfAndKeepsTheFirst) {
    World world;
    auto* first = world.CreateObject("Events")->AddComponent<EventManager>();
    GameObject* secondObject = world.CreateObject("Events (copy)");
    auto* second = secondObject->AddComponent<EventManager>();
    Handle<GameObject> secondHandle(secondObject);

    EXPECT_EQ(EventManager::Instance(), first);
    EXPECT_TRUE(first->IsRegistered());
    EXPECT_FALSE(second->IsRegistered());

    world.Step(1.0 / 60);
    EXPECT_FALSE(secondHandle) << "the rejected manager removes its whole object";
    EXPECT_EQ(EventManager::Instance(), first) << "destroying the rejected one keeps the registration";
}

TEST(ManagerTest, InstanceReadsAbsentOnceTheRegisteredObjectGoes) {
    World world;
    GameObject* object = world.CreateObject("Events");
    object->AddComponent<EventManager>();
    ASSERT_TRUE(EventManager::HasInstance());

    object->Destroy();
    world.Step(1.0 / 60);
    EXPECT_EQ(EventManager::Instance(), nullptr);

    // The next one registers normally.
    auto* next = world.CreateObject("Events")->AddComponent<EventManager>();
    EXPECT_EQ(EventManager::Instance(), next);
}

TEST(ManagerTest, SceneChangeResetsAndTheNewSceneRegistersItsOwn) {
    test::TempFolder data;
    data.Write("scenes/Plain", R"({"objects": []})");
    data.Write("scenes/WithEvents", R"({"objects": [{"name": "Events", "components": [{"type": "EventManager"}]}]})");
    RegisterCoreComponents();
    World world(data.Root());

    ASSERT_TRUE(world.LoadScene("WithEvents"));
    EventManager* fromScene = EventManager::Instance();
    ASSERT_NE(fromScene, nullptr);
    EXPECT_EQ(fromScene->Owner()->Name(), "Events");

    ASSERT_TRUE(world.LoadScene("Plain"));
    EXPECT_EQ(EventManager::Instance(), nullptr);

    ASSERT_TRUE(world.LoadScene("WithEvents"));
    EXPECT_NE(EventManager::Instance(), nullptr);
}

}  // namespace
}  // namespace bellhop
