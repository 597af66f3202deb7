// A world's services and its scene-local and world-local state.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "support/MissingServices.h"

namespace bellhop {
namespace {

// It does not derive from OptionalService, so a quiet Optional lookup of it must not compile. The
// static_asserts below hold the registry to that.
class IRequiredThing {
public:
    virtual ~IRequiredThing() = default;
    virtual int Answer() const = 0;
};

class IOptionalThing : public OptionalService {
public:
    virtual ~IOptionalThing() = default;
    virtual int Answer() const = 0;
};

// One object behind both interfaces, with a single Answer overriding both. Tests can therefore
// register the same object under two types and see that each registration lives on its own.
class Thing final : public IRequiredThing, public IOptionalThing {
public:
    explicit Thing(int value) : value_(value) {}
    int Answer() const override { return value_; }

private:
    int value_;
};

// The quiet lookup exists only for what an interface declares optional.
template <typename T>
concept QuietlyFindable = requires(const ServiceRegistry& services) {
    // The call is never run; what counts is whether it is well formed for T. Optional must refuse
    // a type in its declaration, because an error raised inside its body would not make this
    // concept false.
    services.Optional<T>();
};
static_assert(QuietlyFindable<IOptionalThing>);
static_assert(!QuietlyFindable<IRequiredThing>);

TEST(Services, FindsWhatIsRegisteredUnderEachTypeUntilItWithdraws) {
    World world;
    Thing thing(7);
    ASSERT_TRUE(world.Services().Provide<IRequiredThing>(thing));
    ASSERT_TRUE(world.Services().Provide<IOptionalThing>(thing));
    EXPECT_EQ(world.Services().Require<IRequiredThing>("test")->Answer(), 7);
    EXPECT_EQ(world.Services().Optional<IOptionalThing>(), &thing);

    Thing other(8);
    EXPECT_FALSE(world.Services().Provide<IRequiredThing>(other)) << "the first provider keeps the type";
    // Withdraw takes the object as well as the type. `other` was refused above, so this call must
    // leave `thing` in place.
    world.Services().Withdraw<IRequiredThing>(other);
    EXPECT_EQ(world.Services().Require<IRequiredThing>("test"), &thing) << "only the registered one withdraws";

    world.Services().Withdraw<IOptionalThing>(thing);
    EXPECT_EQ(world.Services().Optional<IOptionalThing>(), nullptr);
    EXPECT_EQ(world.Services().Require<IRequiredThing>("test"), &thing) << "each type on its own";
}

TEST(Services, ScopedRegistrationEndsWithItsTokenAndMayOutliveTheWorld) {
    Thing thing(1);
    // Declared before the world's block, so this token is destroyed after the world and has to
    // cope with a registry that is gone.
    ServiceRegistration outliving;
    {
        World world;
        {
            ServiceRegistration scoped = world.Services().Scoped<IOptionalThing>(thing);
            EXPECT_TRUE(scoped.Active());
            EXPECT_EQ(world.Services().Optional<IOptionalThing>(), &thing);
        }
        EXPECT_EQ(world.Services().Optional<IOptionalThing>(), nullptr);

        LogCapture log;
        outliving = world.Services().Scoped<IOptionalThing>(thing);
        Thing second(2);
        // The refused token is destroyed at the end of this block. Being inactive, it has nothing
        // of its own to withdraw.
        ServiceRegistration refused = world.Services().Scoped<IOptionalThing>(second);
        EXPECT_FALSE(refused.Active());
        EXPECT_TRUE(log.Contains("A second IOptionalThing was not registered")) << log.Text();
    }
    EXPECT_FALSE(outliving.Active());
    outliving.Reset();  // nothing left to withdraw from
}

// Empty on purpose: it lends a type name and an owning object to the "asked by Asker on 'Front
// Desk'" part of the report.
class Asker : public Component {};

TEST(Services, AMissingRequiredServiceIsReportedOncePerWorldNamingSceneServiceAndAsker) {
    test::ExpectMissingServices expect;
    LogCapture log;
    World world;
    Asker* asker = world.CreateObject("Front Desk")->AddComponent<Asker>();

    EXPECT_EQ(asker->Require<IRequiredThing>(), nullptr);
    EXPECT_EQ(asker->Require<IRequiredThing>(), nullptr);
    // A different asker for the same service adds no report. Three failed lookups leave one line,
    // and it names the first asker.
    EXPECT_EQ(world.Services().Require<IRequiredThing>("someone else"), nullptr);
    ASSERT_EQ(expect.reports.size(), 1u) << "not once a frame";
    EXPECT_EQ(expect.reports[0], "Scene '(none)' has no IRequiredThing (asked by Asker on 'Front Desk')");
    EXPECT_TRUE(log.Contains(expect.reports[0]));

    // Another world reports its own.
    World second;
    // Asked directly of the registry, the given text stands as the whole asker, with no object
    // name after it.
    EXPECT_EQ(second.Services().Require<IRequiredThing>("the autoplayer"), nullptr);
    ASSERT_EQ(expect.reports.size(), 2u);
    EXPECT_EQ(expect.reports[1], "Scene '(none)' has no IRequiredThing (asked by the autoplayer)");
}

TEST(Services, AnAbsentOptionalServiceIsQuiet) {
    test::ExpectMissingServices expect;
    LogCapture log;
    World world;
    Asker* asker = world.CreateObject("Front Desk")->AddComponent<Asker>();
    EXPECT_EQ(asker->Optional<IOptionalThing>(), nullptr);
    EXPECT_TRUE(expect.reports.empty());
    EXPECT_EQ(log.Text(), "");
}

TEST(Services, ASecondWorldDoesNotSeeTheFirstOnesServices) {
    World first;
    Thing thing(3);
    // Declared after `first` and `thing`, so it is destroyed before them and withdraws while both
    // still exist.
    ServiceRegistration registration = first.Services().Scoped<IOptionalThing>(thing);
    World second;
    EXPECT_EQ(second.Services().Optional<IOptionalThing>(), nullptr);
    EXPECT_EQ(first.Services().Optional<IOptionalThing>(), &thing);
}

// Scene-local and world-local state.
struct SceneCounter {
    // Starting at zero matters: the first increment on fresh state gives 1, which is how the
    // journal shows that a scene began anew.
    int value = 0;
};
struct LastingCounter {
    int value = 0;
};

// Counts in both stores: on wake, and again as it goes.
class Counter : public Component {
public:
    // Static because the components are created from a scene file, where a test cannot hand them a
    // pointer. It must be set before a scene with a Counter loads, since both hooks write through
    // it unchecked.
    static inline std::vector<std::string>* journal = nullptr;

protected:
    void Awake() override {
        int& scene = ++GetWorld().SceneLocal<SceneCounter>().value;
        int& lasting = ++GetWorld().WorldLocal<LastingCounter>().value;
        journal->push_back("awake " + std::to_string(scene) + "/" + std::to_string(lasting));
    }
    // Counts in the scene store and leaves the lasting one alone, so LastingCounter stays a count
    // of awakenings.
    void OnDestroy() override {
        int scene = ++GetWorld().SceneLocal<SceneCounter>().value;
        journal->push_back("gone " + std::to_string(scene));
    }
};

class TempScenes {
public:
    TempScenes() {
        // The process id keeps test processes running at the same time out of each other's folder.
        root_ = std::filesystem::temp_directory_path() / ("bellhop-services-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root_ / "scenes");
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before a world can load it.
        std::ofstream(root_ / "scenes/Counting.json")
            << R"({"objects": [{"name": "A", "components": [{"type": "ServicesTest.Counter"}]},
                               {"name": "B", "components": [{"type": "ServicesTest.Counter"}]}]})";
    }
    ~TempScenes() { std::filesystem::remove_all(root_); }
    const std::filesystem::path& Root() const { return root_; }

private:
    std::filesystem::path root_;
};

TEST(Services, SceneLocalStateIsDroppedAtASceneChangeAndWorldLocalStateIsKept) {
    // The registration outlasts this test, so the check keeps a repeated run in the same process
    // from registering the name twice.
    if (!ComponentRegistry::Has("ServicesTest.Counter")) {
        ComponentRegistry::Register<Counter>("ServicesTest.Counter");
    }
    TempScenes scenes;
    std::vector<std::string> journal;
    Counter::journal = &journal;
    {
        // The block ends the world before the journal pointer is cleared, because an OnDestroy
        // during the world's end would still write through it.
        World world(scenes.Root());
        ASSERT_TRUE(world.LoadScene("Counting"));
        // Loading the same scene again is still a change. The old pair raises the scene count from
        // 2 to 4 as it goes, then the new pair counts 1 and 2 while the lasting count moves on to
        // 3 and 4.
        ASSERT_TRUE(world.LoadScene("Counting"));
        // The old scene's objects still see its state as they go; the new
        // scene's first object starts from nothing.
        EXPECT_EQ(journal,
                  (std::vector<std::string>{"awake 1/1", "awake 2/2", "gone 3", "gone 4", "awake 1/3", "awake 2/4"}));
        EXPECT_EQ(world.WorldLocal<LastingCounter>().value, 4);
        EXPECT_EQ(world.SceneLocal<SceneCounter>().value, 2);

        World other;
        EXPECT_EQ(other.WorldLocal<LastingCounter>().value, 0) << "each world has its own";
        EXPECT_EQ(other.SceneLocal<SceneCounter>().value, 0);
    }
    Counter::journal = nullptr;
}

}  // namespace
}  // namespace bellhop
