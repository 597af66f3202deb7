#pragma once
// What the waiter's and the receptionist's floors built in code share: the
// recording fakes of the layers above the floor, the character manager and
// the floor's other managers, stations added by name, and fixed frames of
// 1/8 s (exact in binary, so waits end on known frames).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "floor/characters/CharacterManager.h"
#include "floor/stations/BaseNode.h"
#include "floor/stations/PathManager.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "support/FloorServices.h"
#include "support/HandBuiltFloor.h"

namespace bellhop::test {

class WorkerFloorFixture : public ::testing::Test {
protected:
    static constexpr double kFrame = 0.125;
    static constexpr float kSpeed = 80.0f;  // 10 units a frame

    // The floor's world, with the fakes registered and the floor's managers in it.
    void OpenFloor(std::unique_ptr<World> opened) {
        world = std::move(opened);
        services.Register(*world);
        characterManager = world->CreateObject("CharacterManager")->AddComponent<CharacterManager>();
        AddFloorManagers(*world);
    }

    void TearDown() override {
        world.reset();
        services.Unregister();
    }

    template <typename T = BaseNode>
    T* AddStation(const std::string& name, int id, Vec2 position) {
        GameObject* object = world->CreateObject(name);
        object->transform.localPosition = position;
        T* node = object->AddComponent<T>();
        node->nodeId = id;
        stations.push_back(node);
        return node;
    }

    void Step(int frames) { RunFrames(*world, kFrame, frames); }
    void Run(double seconds) { Step(static_cast<int>(seconds / kFrame + 0.5)); }
    bool StepUntil(const std::function<bool()>& done, int budget = 400) {
        return RunFramesUntil(*world, kFrame, done, budget);
    }

    FloorServices services;
    std::unique_ptr<World> world;
    CharacterManager* characterManager = nullptr;
    PathManager* pathManager = nullptr;
    std::vector<BaseNode*> stations;
};

}  // namespace bellhop::test
