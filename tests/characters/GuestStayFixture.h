#pragma once
// A guest staying at one station (its room, an order table) on a floor made in
// code: its driver takes the stay's reactions their time (hello, accept,
// angry), its patience bubble records, the managers it reports to are fakes,
// and waits are counted in frames of 1/8 s.
#include <cmath>
#include <functional>
#include <memory>
#include <utility>

#include "CharacterFixture.h"
#include "content/UpgradeConfig.h"
#include "floor/characters/CustomerAnimationController.h"
#include "floor/characters/CustomerBaseNodeHandler.h"
#include "floor/characters/CustomerCharacterController.h"
#include "floor/stations/BaseItem.h"
#include "support/CharacterRigs.h"
#include "support/FakeTimers.h"
#include "support/FloorServices.h"

namespace bellhop::test {

inline CustomerOrder Order(const char* itemId, float interval) {
    CustomerOrder order;
    order.itemId = itemId;
    order.orderInterval = interval;
    return order;
}

class GuestStayFixture : public FloorFixture {
protected:
    void SetUp() override {
        FloorFixture::SetUp();
        services.Register(world);
    }

    // A guest at station 10 with `handler` for stations of kind `stay`; started.
    CustomerCharacterController* AddStayingGuest(const CustomerConfig& config, NodeType stay,
                                                 std::unique_ptr<CustomerBaseNodeHandler> handler, int id) {
        GameObject* object = world.CreateObject("Guest");
        object->AddComponent<SortingGroup>();
        animations = AddDriver<CustomerAnimationController>(world, object).driver;
        animations->helloAnimation = Clip("Hello", 0.25f);
        animations->acceptAnimation = Clip("Accept", 0.5f);
        animations->angryAnimation = Clip("Angry", 0.5f);
        bubble = world.CreateObject("Timer", object)->AddComponent<RecordingPatienceTimer>();
        auto* guest = object->AddComponent<CustomerCharacterController>();
        guest->timer.Reset(bubble);
        guest->nodeHandlers[stay] = std::move(handler);
        guest->Init(pathManager->FindNode(10), config, id, kSpeed);
        Step(1);
        return guest;
    }

    // Frames of 1/8 s, rounded up: a wait ends on the first frame that reaches it.
    static int Frames(double seconds) { return static_cast<int>(std::ceil(seconds * 8.0 - 1e-9)); }
    // Frames stepped until `done`; -1 when it never happens within the budget.
    int FramesUntil(const std::function<bool()>& done, int budget = 200) {
        for (int frames = 0; frames <= budget; ++frames) {
            if (done()) return frames;
            Step(1);
        }
        return -1;
    }

    // A loose item that pays `cost` when served.
    BaseItem* Item(const char* itemId, float cost) {
        BaseItem* item = world.CreateObject(itemId)->AddComponent<BaseItem>();
        item->itemId = itemId;
        UpgradeConfig config;
        config.upgradeKey = itemId;
        config.upgradeValues[ValueType::Cost].value = cost;
        item->upgradeConfig = config;
        return item;
    }

    // The managers a staying guest reports to.
    FloorServices services;
    // The last guest added.
    CustomerAnimationController* animations = nullptr;
    RecordingPatienceTimer* bubble = nullptr;
};

}  // namespace bellhop::test
