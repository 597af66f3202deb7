#pragma once
// A small floor made in code for the character tests: stations placed on a
// grid and joined both ways, a PathManager over them, the character
// manager, and walkers whose animation driver records what it was told.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "floor/characters/BaseCharacterAnimationController.h"
#include "floor/characters/CharacterController.h"
#include "floor/characters/CharacterManager.h"
#include "floor/stations/BaseNode.h"
#include "floor/stations/PathManager.h"
#include "platform/World.h"
#include "platform/render/SortingGroup.h"
#include "support/CharacterRigs.h"
#include "support/FloorServices.h"
#include "support/HandBuiltFloor.h"

namespace bellhop::test {

// Exact in binary, so positions and waits land on known frames.
constexpr double kFrame = 0.125;
constexpr float kSpeed = 80.0f;  // 10 units a frame

// Remembers every state change and facing it was given.
class RecordingDriver : public BaseCharacterAnimationController {
public:
    std::vector<std::string> states;  // "idle" / "walk", repeats collapsed
    std::vector<int> facings;

    void SetIdleState() override { Note("idle"); }
    void SetWalkingState() override { Note("walk"); }
    void SetCharacterFacing(int value) override {
        facings.push_back(value);
        BaseCharacterAnimationController::SetCharacterFacing(value);
    }
    int LastFacing() const { return facings.empty() ? 0 : facings.back(); }
    std::string LastState() const { return states.empty() ? std::string() : states.back(); }

private:
    void Note(const char* state) {
        if (states.empty() || states.back() != state) states.emplace_back(state);
    }
};

// A character whose hooks are logged and whose arrival wait is set per test.
class TestWalker : public CharacterController {
public:
    float arrivalWait = 0.0f;
    std::vector<std::string> log;

    void OnPathStart(BaseNode* first) override {
        log.push_back("start:" + Id(first));
        CharacterController::OnPathStart(first);
    }
    float OnPathEnd(BaseNode* end) override {
        log.push_back("end:" + Id(end));
        CharacterController::OnPathEnd(end);
        return arrivalWait;
    }
    void OnNodeChange(BaseNode* next) override {
        log.push_back("change:" + Id(next));
        CharacterController::OnNodeChange(next);
    }
    void OnNodeReach(BaseNode* node) override {
        log.push_back("reach:" + Id(node));
        CharacterController::OnNodeReach(node);
    }

private:
    static std::string Id(const BaseNode* node) { return node ? std::to_string(node->NodeId()) : "none"; }
};

class FloorFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Time::SetTimeScale(1.0);
        managerObject_ = world.CreateObject("CharacterManager");
        characterManager = managerObject_->AddComponent<CharacterManager>();
        AddFloorManagers(world);
    }

    template <typename T = BaseNode>
    T* AddStation(int id, Vec2 position, int renderingOrder = 2) {
        GameObject* object = world.CreateObject("Station-" + std::to_string(id));
        object->transform.localPosition = position;
        T* node = object->AddComponent<T>();
        node->nodeId = id;
        node->renderingOrder = renderingOrder;
        stations.push_back(node);
        return node;
    }

    // The registry groups its stations when it wakes, so it is built after them.
    void BuildPathManager() { pathManager = AddPathManager(world, stations); }

    // A character at `start`, started (its first frame has run).
    template <typename T = TestWalker>
    T* AddWalker(BaseNode* start, CharacterType type = CharacterType::Waiter) {
        GameObject* object = world.CreateObject("Walker");
        object->AddComponent<SortingGroup>();
        RecordingDriver* recording = AddDriver<RecordingDriver>(world, object).driver;
        T* walker = object->AddComponent<T>();
        walker->characterType = type;
        walker->speed = kSpeed;
        walker->SetInitialNode(start);
        drivers.push_back(recording);
        Step(1);
        return walker;
    }

    void Step(int frames) { RunFrames(world, kFrame, frames); }

    // Steps until the character stands still with nothing pending (or the budget runs out).
    int StepUntilIdle(const CharacterController& character, int budget = 400) {
        int frames = 0;
        while ((character.isOnPath || character.HasPendingPath()) && frames < budget) {
            Step(1);
            ++frames;
        }
        return frames;
    }

    bool StepUntil(const std::function<bool()>& done, int budget = 400) {
        return RunFramesUntil(world, kFrame, done, budget);
    }

    void ListenForArrivals() {
        world.SceneLocal<CharacterEvents>().onCharacterReachAtNode.RegisterEvent(
            Action<CharacterController*, int>(this, "arrivals", [this](CharacterController* character, int nodeId) {
                arrivals.emplace_back(character->characterType, nodeId);
                arrivedCharacters.push_back(character);
            }));
    }

    static Vec2 Position(const Component* component) { return component->Owner()->WorldPosition(); }

    World world;
    CharacterManager* characterManager = nullptr;
    PathManager* pathManager = nullptr;
    std::vector<BaseNode*> stations;
    std::vector<RecordingDriver*> drivers;
    std::vector<std::pair<CharacterType, int>> arrivals;
    std::vector<CharacterController*> arrivedCharacters;  // who arrived, in the same order

private:
    GameObject* managerObject_ = nullptr;
};

}  // namespace bellhop::test
