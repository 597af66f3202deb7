#pragma once
// Stations and upgrades that write down what the floor asks of them.
#include <string>
#include <utility>
#include <vector>

#include "core/OptionalManagers.h"
#include "floor/stations/BaseNode.h"
#include "floor/upgrades/BaseUpgrade.h"
#include "platform/GameObject.h"

namespace bellhop::test {

class RecordingNode : public BaseNode {
public:
    std::vector<std::string>* journal = nullptr;
    int clicks = 0;

    void InitNode() override {
        BaseNode::InitNode();
        Note("init");
    }
    void Reset() override {
        BaseNode::Reset();
        Note("reset");
    }
    void OnGameWin() override { Note("win"); }
    void OnItemClick() override { ++clicks; }

private:
    void Note(const char* what) {
        if (journal != nullptr) journal->push_back(Owner()->Name() + ":" + what);
    }
};

// Counts how often its station applies it.
class CountingUpgrade : public BaseUpgrade {
public:
    int applied = 0;
    void Upgrade(BaseNode* station, const std::string& upgradeName) override {
        BaseUpgrade::Upgrade(station, upgradeName);
        ++applied;
    }
};

class FakeEffects : public IEffects {
public:
    FakeEffects() { Presence<IEffects>::Set(this); }
    ~FakeEffects() override { Presence<IEffects>::Clear(this); }
    void ShowGreenIndicator(GameObject* parent, Vec2 localPosition) override {
        pulses.emplace_back(parent->Name(), localPosition);
    }
    std::vector<std::pair<std::string, Vec2>> pulses;
};

class FakeTutorial : public ITutorialManager {
public:
    FakeTutorial() { Presence<ITutorialManager>::Set(this); }
    ~FakeTutorial() override { Presence<ITutorialManager>::Clear(this); }
    bool StartFirstTimeTutorial() override { return false; }
    bool IsTutorialRunning() const override { return running; }
    bool running = false;
};

}  // namespace bellhop::test
