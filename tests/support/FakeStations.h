#pragma once
// Stand-ins for the parts of the hotel floor a test does not build for real:
// a station that notes its taps, a station animation, a guest line and a taxi.
// Each writes down what it was asked.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "floor/characters/CustomerCharacterController.h"
#include "floor/stations/BaseNode.h"
#include "floor/stations/BaseNodeAnimations.h"
#include "floor/stations/ICustomerQueue.h"
#include "floor/stations/ITaxi.h"
#include "platform/Component.h"
#include "platform/GameObject.h"

namespace bellhop::test {

// Counts its taps; with a log it also writes its object's name there, so taps on several show in order.
class TapCountingNode : public BaseNode {
public:
    int taps = 0;
    std::vector<std::string>* log = nullptr;

    void OnItemClick() override {
        ++taps;
        if (log != nullptr) log->push_back(Owner()->Name());
    }
};

// Says whether it plays; with a log it writes `startNote` and `stopNote` there.
class RecordingNodeAnimation : public BaseNodeAnimations {
public:
    std::vector<std::string>* log = nullptr;
    std::string startNote = "start";
    std::string stopNote = "stop";

    bool Playing() const { return playing_; }
    void StartAnimation() override {
        playing_ = true;
        if (log != nullptr) log->push_back(startNote);
    }
    void StopAnimation() override {
        playing_ = false;
        if (log != nullptr) log->push_back(stopNote);
    }

private:
    bool playing_ = false;
};

// A line of guests as the rooms see it: `waiting` is who stands in it; calls: "dequeue:<id>[:stepUp]",
// "served:<id>" and "passTurn". It admits leaving guests while `admits` holds and counts the asking.
class FakeGuestLine : public BaseNode, public ICustomerQueue {
public:
    std::vector<CustomerCharacterController*> waiting;
    std::vector<std::string> calls;
    bool admits = true;
    int asked = 0;

    CustomerCharacterController* PeekCustomer() override { return waiting.empty() ? nullptr : waiting.front(); }
    void DequeueCustomer(CustomerCharacterController* guest, bool forward) override {
        calls.push_back("dequeue:" + std::to_string(guest->ID()) + (forward ? ":stepUp" : ""));
    }
    void RemoveCustomerFromUnServed(CustomerCharacterController* guest) override {
        calls.push_back("served:" + std::to_string(guest->ID()));
        std::erase(waiting, guest);
    }
    void PassTurnToNextCustomer() override { calls.push_back("passTurn"); }
    bool IsExitValid(CustomerCharacterController*) override {
        ++asked;
        return admits;
    }
};

// A taxi that stands still until the test says it has reached the stand. Its seats are
// its children named "Seat…"; every guest the stand books is a rider, boarding on Arrive.
class FakeTaxi : public Component, public ITaxi {
public:
    std::vector<OnTaxiReached> boarding;
    TaxiWaitNode* stand = nullptr;
    bool atNode = false;

    int Riders() const { return static_cast<int>(boarding.size()); }
    bool IsTaxiAtNode() const override { return atNode; }
    bool IsTaxiHasSit() const override { return boarding.size() < Seats().size(); }
    void SetDetails(TaxiWaitNode* taxiStand, OnTaxiReached onReached) override {
        stand = taxiStand;
        boarding.push_back(std::move(onReached));
    }
    GameObject* GetSit() override {
        for (GameObject* seat : Seats()) {
            if (seat->ChildCount() == 0) return seat;
        }
        return Owner();
    }
    GameObject* TaxiObject() override { return Owner(); }

    void Arrive(int renderingOrder) {
        atNode = true;
        const auto callbacks = boarding;
        for (const auto& board : callbacks) board(*this, renderingOrder);
    }

private:
    std::vector<GameObject*> Seats() const {
        std::vector<GameObject*> seats;
        for (GameObject* child : Owner()->Children()) {
            if (child->Name().rfind("Seat", 0) == 0) seats.push_back(child);
        }
        return seats;
    }
};

}  // namespace bellhop::test
