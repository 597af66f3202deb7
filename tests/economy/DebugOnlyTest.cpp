// Debug aids stay hidden unless the scene's DataManager turns them on.
#include <gtest/gtest.h>

#include "economy/DataManager.h"
#include "economy/DebugOnly.h"
#include "platform/World.h"
#include "support/MissingServices.h"

namespace bellhop {
namespace {

struct DebugOnlyCase {
    bool hasDataManager;
    bool debugEnabled;
    bool expectShown;
};

// Readable case names in test output instead of raw bytes.
void PrintTo(const DebugOnlyCase& c, std::ostream* os) {
    *os << (c.hasDataManager ? "data manager" : "no data manager") << (c.debugEnabled ? ", debug on" : ", debug off");
}

class DebugOnlyTest : public ::testing::TestWithParam<DebugOnlyCase> {};

TEST_P(DebugOnlyTest, FollowsTheDebugSetting) {
    // A scene without a DataManager is a wiring mistake: reported, and the aid stays hidden.
    test::ExpectMissingServices expect;
    World world;
    if (GetParam().hasDataManager) {
        auto* data = world.CreateObject("Data")->AddComponent<DataManager>();
        data->IsDebugEnable = GetParam().debugEnabled;
    }
    GameObject* aid = world.CreateObject("LevelSkipButton");
    aid->AddComponent<DebugOnly>();
    world.Step(1.0 / 60);
    EXPECT_EQ(aid->ActiveSelf(), GetParam().expectShown);
    EXPECT_EQ(expect.reports.size(), GetParam().hasDataManager ? 0u : 1u);
}

INSTANTIATE_TEST_SUITE_P(Settings, DebugOnlyTest,
                         ::testing::Values(DebugOnlyCase{false, false, false}, DebugOnlyCase{true, false, false},
                                           DebugOnlyCase{true, true, true}));

}  // namespace
}  // namespace bellhop
