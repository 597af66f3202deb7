#pragma once
// Stations and upgrades that write down what the floor asks of them.
#include <string>
#include <utility>
#include <vector>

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

}  // namespace bellhop::test
