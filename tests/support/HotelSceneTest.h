#pragma once
// The shipped Hotel-1 scene on a saved game, stepped in fixed frames on a fake
// clock, with its screens found by path and pressed as a finger would. Paths
// are below Root(): the gameplay interface unless a suite narrows it to one screen.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "app/GameComponents.h"
#include "economy/PlayerPrefsHelper.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/ui/Text.h"
#include "support/Pointer.h"
#include "support/SavedGameEnvironment.h"

namespace bellhop::test {

class HotelSceneTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterAllComponents(); }
    void TearDown() override { world.reset(); }

    // Saves `record` as Hotel-1's progress, makes a new world, lets `before` register what the
    // scene should find as it starts, loads the scene and runs `settle` seconds (one frame unless given).
    void OpenHotel(const std::string& record, const std::function<void()>& before = {}, double settle = -1.0) {
        world.reset();
        PlayerPrefsHelper::SetString("Hotel-1", record);
        world = std::make_unique<World>(BELLHOP_TEST_DATA_DIR);
        if (before) before();
        ASSERT_TRUE(world->LoadScene("Hotel-1"));
        Run(settle < 0 ? frame : settle);
    }

    void Run(double seconds) {
        for (double done = 0; done < seconds - 1e-9; done += frame) {
            clock->Advance(TimeSpan::FromSeconds(frame));
            world->Step(frame);
        }
    }

    template <typename T>
    T* Service() const {
        return world->Services().Require<T>("HotelSceneTest");
    }

    virtual GameObject* Root() const { return world->FindObject("GameplayUI"); }
    GameObject* Find(const std::string& path) const {
        GameObject* root = Root();
        return root != nullptr ? root->Find(path) : nullptr;
    }
    bool Shown(const std::string& path) const {
        GameObject* object = Find(path);
        return object != nullptr && object->ActiveInHierarchy();
    }
    std::string TextAt(const std::string& path) const {
        GameObject* object = Find(path);
        const Text* text = object != nullptr ? object->GetComponent<Text>() : nullptr;
        return text != nullptr ? text->text : "<no text at " + path + ">";
    }
    // Down, a frame, up on the centre of the element; then `settleAfterPress` seconds for the
    // screens that open or close.
    void Press(const std::string& path) {
        GameObject* object = Find(path);
        ASSERT_NE(object, nullptr) << path;
        ASSERT_TRUE(object->ActiveInHierarchy()) << path << " is hidden";
        test::Press(*world, test::ScreenCentre(*object), [this] { Run(frame); });
        Run(settleAfterPress);
    }

    double frame = 0.25;  // fixed frame length in seconds
    double settleAfterPress = 0.0;
    SavedGameEnvironment env;
    std::shared_ptr<FakeClock>& clock = env.clock;
    std::unique_ptr<World> world;
};

}  // namespace bellhop::test
