// A routine must never resume after its owner is gone: the code after each
// wait writes into the owner, which would be a use after free. Worth running
// under -fsanitize=address.
#include <gtest/gtest.h>

#include "platform/Component.h"
#include "platform/World.h"

namespace bellhop {
namespace {

// These live outside the Writer so they can still be read once it is freed: its destructor sets
// the flag, and the routine tests the flag without touching its owner.
bool writerFreed = false;
int resumedAfterOwnerWent = 0;

class Writer : public Component {
public:
    ~Writer() override { writerFreed = true; }

    // Loops forever, so only the owner's end can stop it.
    Routine WriteEachWait(WaitKind kind) {
        for (;;) {
            switch (kind) {
                case WaitKind::ScaledSeconds:
                    co_await Seconds(0.05);
                    break;
                case WaitKind::RealSeconds:
                    co_await RealSeconds(0.05);
                    break;
                case WaitKind::EndOfFrame:
                    co_await EndOfFrame();
                    break;
                // The predicate reads the owner too.
                case WaitKind::Until: {
                    // A named local lives in the coroutine frame, so the predicate outlasts the
                    // suspension. It holds whenever it is asked, since written starts at 0 and
                    // only grows.
                    auto stillWriting = [this] { return written >= 0; };
                    co_await Until(stillWriting);
                    break;
                }
                // WaitKind::NextFrame has no label of its own and lands here.
                default:
                    co_await NextFrame();
                    break;
            }
            // Must come before the write to written: a late resume is then counted through the
            // globals before the freed owner is touched.
            if (writerFreed) ++resumedAfterOwnerWent;
            ++written;
        }
    }

    int written = 0;
};

enum class Ending { DestroyObject, DestroyComponent, DestroyImmediate };

TEST(RoutineOwnerTest, RoutineOfADestroyedOwnerIsNeverResumed) {
    const WaitKind kinds[] = {WaitKind::ScaledSeconds, WaitKind::RealSeconds, WaitKind::NextFrame, WaitKind::EndOfFrame,
                              WaitKind::Until};
    const Ending endings[] = {Ending::DestroyObject, Ending::DestroyComponent, Ending::DestroyImmediate};
    for (WaitKind kind : kinds) {
        for (Ending ending : endings) {
            SCOPED_TRACE(testing::Message()
                         << "wait " << static_cast<int>(kind) << ", ending " << static_cast<int>(ending));
            // A new world for each of the 15 combinations, so the final count of routines covers
            // this case alone.
            World world;
            writerFreed = false;
            resumedAfterOwnerWent = 0;
            GameObject* object = world.CreateObject("Writer");
            auto* writer = object->AddComponent<Writer>();
            RoutineHandle handle = writer->StartRoutine(writer->WriteEachWait(kind));
            ASSERT_TRUE(handle);
            // Five steps are about 0.17 s, longer than the 0.05 s waits, so the timed kinds also
            // get to write before the owner goes.
            for (int i = 0; i < 5; ++i) world.Step(1.0 / 30);
            ASSERT_GT(writer->written, 0) << "the routine does run while its owner lives";

            switch (ending) {
                case Ending::DestroyObject:
                    object->Destroy();
                    break;
                case Ending::DestroyComponent:
                    Destroy(writer);
                    break;
                case Ending::DestroyImmediate:
                    world.DestroyImmediate(object);
                    break;
            }
            // A full second, 20 times the timed wait, so a routine left behind would have come
            // due. The checks run while world is still in scope, so they show the effect of the
            // ending and not of the world's teardown.
            for (int i = 0; i < 30; ++i) world.Step(1.0 / 30);
            EXPECT_TRUE(writerFreed);
            EXPECT_EQ(resumedAfterOwnerWent, 0);
            EXPECT_FALSE(world.Routines().IsRunning(handle));
            EXPECT_EQ(world.Routines().Count(), 0u);
        }
    }
}

}  // namespace
}  // namespace bellhop
