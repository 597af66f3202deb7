/*
 * Checks how manager components enter a world's service registry: under their own class and the
 * interfaces they list, with whoever came first keeping the place. The tests add managers to
 * objects, look them up by type, then step the world or change scene to see registrations end. A
 * destroyed object goes away in the next step, so that step comes before checks that it is gone.
 * Small greeter interfaces made for the tests give one manager several registrations at once.
 */
#include <gtest/gtest.h>

#include "core/CoreComponents.h"
#include "core/EventManager.h"
#include "core/Manager.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "support/MissingServices.h"
#include "support/TempFolder.h"

namespace bellhop {
namespace {

class IGreeter {
public:
    virtual ~IGreeter() = default;
    virtual int Greet() = 0;
};

// Deriving from OptionalService lets this be looked up with Optional, where absence is a normal
// answer and not reported.
class IOptionalGreeter : public OptionalService {
public:
    virtual ~IOptionalGreeter() = default;
    virtual int Wave() = 0;
};

// The class passes itself as the first argument, followed by the interfaces to register under; it
// also inherits those interfaces through Manager, which is why it can override Greet and Wave.
class GreeterManager final : public Manager<GreeterManager, IGreeter, IOptionalGreeter> {
public:
    int Greet() override { return 1; }
    int Wave() override { return 2; }
};

// Require reports a missing service as well as returning null, so a test that expects none holds
// an ExpectMissingServices during the call.
EventManager* Registered(World& world) { return world.Services().Require<EventManager>("ManagerTest"); }

TEST(ManagerTest, SecondInstanceRemovesItselfAndKeepsTheFirst) {
    World world;
    auto* first = world.CreateObject("Events")->AddComponent<EventManager>();
    GameObject* secondObject = world.CreateObject("Events (copy)");
    auto* second = secondObject->AddComponent<EventManager>();
    // A handle turns false once its object is destroyed, while the raw pointer would be left
    // dangling after the step.
    Handle<GameObject> secondHandle(secondObject);

    EXPECT_EQ(Registered(world), first);
    EXPECT_TRUE(first->IsRegistered());
    EXPECT_FALSE(second->IsRegistered());

    world.Step(1.0 / 60);
    EXPECT_FALSE(secondHandle) << "the rejected manager removes its whole object";
    EXPECT_EQ(Registered(world), first) << "destroying the rejected one keeps the registration";
}

TEST(ManagerTest, RegistersUnderItsClassAndEveryInterfaceItProvidesUntilItGoes) {
    World world;
    GameObject* object = world.CreateObject("Greeter");
    auto* manager = object->AddComponent<GreeterManager>();
    EXPECT_EQ(world.Services().Require<GreeterManager>("test"), manager);
    // With several base classes an interface can sit at a different address than the manager, so
    // the expected pointer is converted to the interface first.
    EXPECT_EQ(world.Services().Require<IGreeter>("test"), static_cast<IGreeter*>(manager));
    EXPECT_EQ(world.Services().Optional<IOptionalGreeter>(), static_cast<IOptionalGreeter*>(manager));

    object->Destroy();
    world.Step(1.0 / 60);
    test::ExpectMissingServices expect;
    EXPECT_EQ(world.Services().Require<IGreeter>("test"), nullptr);
    EXPECT_EQ(world.Services().Optional<IOptionalGreeter>(), nullptr);
    // Two lookups failed but only the Require is reported; the Optional one is silent.
    EXPECT_EQ(expect.reports.size(), 1u);

    // The next one registers normally.
    auto* next = world.CreateObject("Greeter")->AddComponent<GreeterManager>();
    EXPECT_EQ(world.Services().Require<IGreeter>("test"), static_cast<IGreeter*>(next));
}

TEST(ManagerTest, AnInterfaceAlreadyProvidedByAnotherObjectStaysWithItAndIsLogged) {
    class Other final : public IGreeter {
        int Greet() override { return 3; }
    } other;
    World world;
    // Kept in a variable because the registration lasts only as long as this object. Declared
    // after both `other` and the world, it is released before either of them.
    ServiceRegistration registration = world.Services().Scoped<IGreeter>(other);
    LogCapture log;
    auto* manager = world.CreateObject("Greeter")->AddComponent<GreeterManager>();
    // Losing one interface does not make the manager a duplicate: it is still registered under its
    // class and the interface that was free.
    EXPECT_TRUE(manager->IsRegistered());
    EXPECT_EQ(world.Services().Require<IGreeter>("test"), static_cast<IGreeter*>(&other));
    EXPECT_EQ(world.Services().Optional<IOptionalGreeter>(), static_cast<IOptionalGreeter*>(manager));
    EXPECT_TRUE(log.Contains("GreeterManager on 'Greeter' could not register as IGreeter")) << log.Text();
}

TEST(ManagerTest, SceneChangeResetsAndTheNewSceneRegistersItsOwn) {
    test::TempFolder data;
    data.Write("scenes/Plain", R"({"objects": []})");
    data.Write("scenes/WithEvents", R"({"objects": [{"name": "Events", "components": [{"type": "EventManager"}]}]})");
    RegisterCoreComponents();
    World world(data.Root());

    ASSERT_TRUE(world.LoadScene("WithEvents"));
    EventManager* fromScene = Registered(world);
    ASSERT_NE(fromScene, nullptr);
    EXPECT_EQ(fromScene->Owner()->Name(), "Events");

    ASSERT_TRUE(world.LoadScene("Plain"));
    {
        // The inner scope limits the expected report to this lookup, before the next scene is
        // loaded.
        test::ExpectMissingServices expect;
        EXPECT_EQ(Registered(world), nullptr);
        EXPECT_EQ(expect.reports.size(), 1u);
    }

    ASSERT_TRUE(world.LoadScene("WithEvents"));
    // Only checked for not being null: a comparison with fromScene would prove nothing, since a
    // new object may get the address of the destroyed one.
    EXPECT_NE(Registered(world), nullptr);
}

TEST(ManagerTest, EachWorldHasItsOwnManagers) {
    World first;
    auto* firstManager = first.CreateObject("Events")->AddComponent<EventManager>();
    World second;
    auto* secondManager = second.CreateObject("Events")->AddComponent<EventManager>();
    EXPECT_TRUE(secondManager->IsRegistered()) << "not a duplicate of the other world's";
    EXPECT_EQ(Registered(first), firstManager);
    EXPECT_EQ(Registered(second), secondManager);
}

}  // namespace
}  // namespace bellhop
