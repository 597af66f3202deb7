/*
 * Follows instances through an object pool: built asleep from a template, handed out by Spawn,
 * then put back by Recycle or destroyed. The fixture writes two templates to a temporary folder
 * and loads them into a new world, and pool() fetches that world's pool. A probe component on each
 * template counts its hooks, which shows when the pool wakes an object and puts it to sleep.
 * Destruction completes in the next world step, so tests step before checking that something is
 * gone. Member functions and the free functions that take a world work on the same pool.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "core/CoreComponents.h"
#include "core/ObjectPool.h"
#include "core/ObjectPoolExtensions.h"
#include "platform/ComponentRegistry.h"
#include "platform/Resources.h"
#include "platform/World.h"
#include "support/TempFolder.h"

namespace bellhop {
namespace {

// Counts its hooks; onDisable lets a test meddle with the pool mid-recycle.
class PoolProbe : public Component {
public:
    int awakes = 0;
    int enables = 0;
    int disables = 0;
    // Captured inside the hook because a later read could not tell whether the object was placed
    // before or after it woke.
    Vec2 positionOnEnable;
    std::function<void()> onDisable;

protected:
    void Awake() override { ++awakes; }
    void OnEnable() override {
        ++enables;
        positionOnEnable = Owner()->transform.localPosition;
    }
    void OnDisable() override {
        ++disables;
        // The hook is taken out before it is called, so it runs once even if what it does disables
        // this probe again.
        if (auto hook = std::exchange(onDisable, nullptr)) hook();
    }
};

class ObjectPoolTest : public ::testing::Test {
protected:
    ObjectPoolTest() {
        // The templates name their components by type string, so both registrations come before
        // the templates are loaded.
        RegisterCoreComponents();
        ComponentRegistry::Register<PoolProbe>("PoolProbe");
        data.Write("fx/Coin", R"({"name": "Coin", "position": [5, 6], "rotation": 30,
                                  "components": [{"type": "PoolProbe"}]})");
        data.Write("fx/Spark", R"({"name": "Spark", "components": [{"type": "PoolProbe"}]})");
        world = std::make_unique<World>(data.Root());
        coin = world->GetResources().LoadTemplate("fx/Coin");
        spark = world->GetResources().LoadTemplate("fx/Spark");
    }

    static PoolProbe* Probe(GameObject* object) { return object->GetComponent<PoolProbe>(); }
    // Looked up on each call, not kept, because loading a scene can bring in a different pool.
    ObjectPool& pool() { return ObjectPool::In(*world); }

    // Declared before the world, so the folder is still there while the world is torn down.
    test::TempFolder data;
    std::unique_ptr<World> world;
    TemplatePtr coin;
    TemplatePtr spark;
};

TEST_F(ObjectPoolTest, PrebuiltInstancesWaitAsleepUnderThePool) {
    pool().CreatePool(coin, 2);
    pool().CreatePool(coin, 5);  // the pool exists: no more are made
    ASSERT_EQ(pool().CountPooled(coin), 2);
    GameObject* poolObject = pool().Owner();
    EXPECT_EQ(poolObject->Name(), "ObjectPool");
    for (GameObject* waiting : pool().GetPooled(coin)) {
        EXPECT_EQ(waiting->Parent(), poolObject);
        EXPECT_FALSE(waiting->ActiveSelf());
        EXPECT_EQ(Probe(waiting)->awakes, 0) << "hooks wait for the first spawn";
    }

    GameObject* parent = world->CreateObject("Floor");
    PoolProbe* probe = pool().Spawn<PoolProbe>(coin, parent, Vec2{1, 2}, 45.0f);
    ASSERT_NE(probe, nullptr);
    GameObject* spawned = probe->Owner();
    EXPECT_TRUE(spawned->ActiveSelf());
    EXPECT_EQ(spawned->Parent(), parent);
    EXPECT_EQ(spawned->transform.localRotation, 45.0f);
    EXPECT_EQ(probe->awakes, 1);
    EXPECT_EQ(probe->positionOnEnable, (Vec2{1, 2})) << "placed before it wakes";
    EXPECT_EQ(pool().CountPooled(coin), 1);
    EXPECT_EQ(pool().CountSpawned(coin), 1);
}

TEST_F(ObjectPoolTest, RecycledInstanceIsReusedWithTheTemplatePlacementByDefault) {
    pool().CreatePool(coin);
    GameObject* parent = world->CreateObject("Floor");
    GameObject* first = Spawn(*world, coin, parent, Vec2{1, 2}, 45.0f);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(ObjectPool::IsSpawned(first));
    // Counted after the first spawn; finding the same number after the second one shows that no
    // new object was built.
    const size_t objects = world->ObjectCount();

    Recycle(first);
    EXPECT_FALSE(ObjectPool::IsSpawned(first));
    EXPECT_FALSE(first->ActiveSelf());
    EXPECT_EQ(first->Parent(), pool().Owner());
    EXPECT_EQ(first->transform.localPosition, (Vec2{1, 2})) << "local values kept while pooled";
    EXPECT_EQ(Probe(first)->disables, 1);
    EXPECT_EQ(CountPooled(*world, coin), 1);

    GameObject* again = Spawn(*world, coin);
    EXPECT_EQ(again, first);
    EXPECT_EQ(world->ObjectCount(), objects);
    EXPECT_EQ(again->Parent(), nullptr);
    // No placement was passed, so the template's position and its rotation of 30 replace the (1,
    // 2) and 45 the instance kept while it was pooled.
    EXPECT_EQ(again->transform.localPosition, (Vec2{5, 6}));
    EXPECT_EQ(again->transform.localRotation, 30.0f);
    EXPECT_EQ(Probe(again)->awakes, 1);
    // Enabled once per spawn, but the Awake count stays at 1 because it is still the same object.
    EXPECT_EQ(Probe(again)->enables, 2);
    EXPECT_EQ(CountPooled(*world, coin), 0);
}

TEST_F(ObjectPoolTest, RecyclingWhatThePoolNeverHandedOutDestroysIt) {
    GameObject* stray = world->CreateObject("Stray");
    // No pool for sparks: a plain instance the pool does not track.
    GameObject* untracked = pool().Spawn(spark, Vec2{3, 4});
    ASSERT_NE(untracked, nullptr);
    EXPECT_TRUE(untracked->ActiveSelf());
    EXPECT_EQ(untracked->transform.localPosition, (Vec2{3, 4}));
    EXPECT_FALSE(ObjectPool::IsSpawned(untracked));

    // Handles are taken before recycling because the raw pointers must not be used once the step
    // has destroyed the objects.
    Handle<GameObject> strayHandle(stray);
    Handle<GameObject> untrackedHandle(untracked);
    ObjectPool::Recycle(stray);
    ObjectPool::Recycle(untracked);
    world->Step(1.0 / 60);
    EXPECT_FALSE(strayHandle);
    EXPECT_FALSE(untrackedHandle);
    EXPECT_EQ(pool().CountAllPooled(), 0);
}

TEST_F(ObjectPoolTest, RecycleAllCopesWithHooksChangingTheRegistry) {
    pool().CreatePool(coin);
    pool().CreatePool(spark);
    GameObject* a = pool().Spawn(coin);
    GameObject* b = pool().Spawn(coin);
    GameObject* c = pool().Spawn(coin);
    GameObject* lateSpark = nullptr;
    // While a goes back it recycles b itself and spawns a spark.
    Probe(a)->onDisable = [&] {
        // By the time the sweep reaches b, this hook has already put it back. Recycling an object
        // that is not handed out destroys it, so the sweep has to notice that b is no longer
        // spawned.
        ObjectPool::Recycle(b);
        lateSpark = pool().Spawn(spark);
    };
    Handle<GameObject> handles[] = {a, b, c};

    pool().RecycleAll();
    world->Step(1.0 / 60);
    for (const auto& handle : handles) EXPECT_TRUE(handle) << "recycled twice must not mean destroyed";
    // Each coin is back exactly once; b, recycled by both the hook and the sweep, must not be
    // listed twice.
    EXPECT_EQ(pool().CountPooled(coin), 3);
    EXPECT_EQ(pool().CountSpawned(coin), 0);
    ASSERT_NE(lateSpark, nullptr);
    EXPECT_TRUE(ObjectPool::IsSpawned(lateSpark)) << "spawned during the sweep, so not part of it";

    // By template: only that template's instances go back.
    pool().Spawn(coin);
    RecycleAll(*world, coin);
    EXPECT_EQ(pool().CountSpawned(coin), 0);
    EXPECT_EQ(pool().CountSpawned(spark), 1);
}

TEST_F(ObjectPoolTest, DestroyedPooledInstancesAreDroppedOnSpawn) {
    pool().CreatePool(coin, 3);
    std::vector<GameObject*> waiting = GetPooled(*world, coin);
    ASSERT_EQ(waiting.size(), 3u);
    waiting[0]->Destroy();
    world->Step(1.0 / 60);
    EXPECT_EQ(pool().CountPooled(coin), 2);

    // Not stepped yet, so the memory is still valid and a check for vanished objects alone would
    // not catch it. Spawn has to pass over waiting[1] and give out waiting[2], which leaves 0 in
    // the pool.
    waiting[1]->Destroy();  // queued, still in memory this frame
    EXPECT_EQ(pool().Spawn(coin), waiting[2]);
    EXPECT_EQ(pool().CountPooled(coin), 0);
    // The pool has run out, so a new instance is built, and it is tracked like the others.
    GameObject* fresh = pool().Spawn(coin);
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, waiting[2]);
    EXPECT_TRUE(ObjectPool::IsSpawned(fresh));
}

TEST_F(ObjectPoolTest, QueriesAndCleanUp) {
    pool().CreatePool(coin, 1);
    pool().CreatePool(spark, 2);
    GameObject* one = pool().Spawn(coin);
    // The coin pool held one instance, so this second spawn has to build another.
    GameObject* two = pool().Spawn(coin);
    pool().Spawn(spark);
    // No coin is waiting and one of the two sparks is out, so 0 + 1 = 1.
    EXPECT_EQ(pool().CountAllPooled(), 1);

    std::vector<GameObject*> list;
    GetSpawned(*world, coin, list);
    EXPECT_EQ(list, (std::vector<GameObject*>{one, two}));
    // The last argument appends to the list: two coins plus one spark make 3. Without it the next
    // call replaces the contents and leaves 1.
    GetSpawned(*world, spark, list, true);
    EXPECT_EQ(list.size(), 3u);
    GetPooled(*world, spark, list);
    EXPECT_EQ(list.size(), 1u);

    // A spawned instance destroyed by someone else is no longer counted.
    two->Destroy();
    world->Step(1.0 / 60);
    EXPECT_EQ(pool().CountSpawned(coin), 1);

    Handle<GameObject> oneHandle(one);
    DestroyAll(*world, coin);
    // Only waiting sparks are destroyed, so the spawned one is still counted below, while
    // DestroyAll took the coins on both sides.
    DestroyPooled(*world, spark);
    world->Step(1.0 / 60);
    EXPECT_FALSE(oneHandle);
    EXPECT_EQ(pool().CountPooled(coin), 0);
    EXPECT_EQ(pool().CountSpawned(coin), 0);
    EXPECT_EQ(pool().CountAllPooled(), 0);
    EXPECT_EQ(pool().CountSpawned(spark), 1);
}

TEST_F(ObjectPoolTest, StartupPoolsFollowTheirMode) {
    struct Case {
        int mode;
        int afterLoad;
        int afterFirstFrame;
    };
    // Mode 0 builds the three coins during loading, mode 1 by the end of the first frame, and mode
    // 2 not until CreateStartupPools is called.
    const Case cases[] = {{0, 3, 3}, {1, 0, 3}, {2, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        data.Write("scenes/Pools", R"({"objects": [{"name": "Pool", "components": [{"type": "ObjectPool",
            "startupPoolMode": )" + std::to_string(c.mode) +
                                       R"(, "startupPools": [{"size": 3, "template": "fx/Coin"}]}]}]})");
        // The scene file has just been rewritten with another mode, so nothing cached in an
        // earlier round should be reused.
        world->GetResources().ClearCache();
        ASSERT_TRUE(world->LoadScene("Pools"));
        // Loaded again because the cache was cleared: the fixture's coin dates from before that
        // and need not be the template the scene's pool was built for.
        TemplatePtr sceneCoin = world->GetResources().LoadTemplate("fx/Coin");
        ASSERT_EQ(pool().Owner()->Name(), "Pool");
        EXPECT_EQ(pool().CountPooled(sceneCoin), c.afterLoad);
        world->Step(1.0 / 60);
        EXPECT_EQ(pool().CountPooled(sceneCoin), c.afterFirstFrame);
        // In mode 2 the first call builds the pool; in the other modes it finds the work done. The
        // second call must add nothing in any mode.
        pool().CreateStartupPools();
        pool().CreateStartupPools();
        EXPECT_EQ(pool().CountPooled(sceneCoin), 3) << "built once, whoever asks";
    }
}

}  // namespace
}  // namespace bellhop
