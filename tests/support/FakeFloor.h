/*
 * Lets a test stand in for the floor's services: commands from the code under test are written to
 * the call log, and questions are answered from public fields the test fills in beforehand. No
 * guest is spawned and no effect is played. Two pieces of state also change through the calls
 * themselves: the list of removed guests grows, and the queue of due upgrades loses its front
 * entry when that one is delivered.
 */
#pragma once
// Recording fakes of what the hotel floor offers upward: the guests, the
// stations' upgrade effect and upgrade deliveries (see CallLog.h for the log format).
#include <string>
#include <vector>

#include "content/UpgradeConfig.h"
#include "floor/characters/CustomerCharacterController.h"
#include "floor/stations/BaseNode.h"
#include "interfaces/Floor.h"
#include "support/CallLog.h"

namespace bellhop::test {

class FakeCustomerManager final : public FakeService<ICustomerManager> {
public:
    using FakeService::FakeService;

    // The guests' fixed stations.
    BaseNode* initial = nullptr;
    BaseNode* exit = nullptr;
    BaseNode* receptionEnter = nullptr;
    BaseNode* receptionExit = nullptr;
    // Guests done with the level, in order.
    std::vector<CustomerCharacterController*> removed;

    void StartSendingCustomer() override { Record("StartSendingCustomer"); }
    void StartSendingExtraCustomer() override { Record("StartSendingExtraCustomer"); }
    void ResetAllCustomerTimer() override { Record("ResetAllCustomerTimer"); }
    void SpawnCustomer() override { Record("SpawnCustomer"); }
    void RemoveAllCustomer() override { Record("RemoveAllCustomer"); }
    void GiveLollipopToCustomer() override { Record("GiveLollipopToCustomer"); }
    BaseNode* InitialNode() const override { return initial; }
    BaseNode* ExitNode() const override { return exit; }
    BaseNode* ReceptionEnterNode() const override { return receptionEnter; }
    BaseNode* ReceptionExitNode() const override { return receptionExit; }
    // Kept as a pointer instead of a log entry, so a test can check which guest it was. A guest
    // removed twice is listed twice, and the log does not show where the removal fell among the
    // other calls.
    void RemoveFromInGameCustomer(CustomerCharacterController* customer) override { removed.push_back(customer); }
    void RaiseCustomerSpendCoin(int amount) override { Record("RaiseCustomerSpendCoin", amount); }
    void RaiseCustomerOrderNotServed() override { Record("RaiseCustomerOrderNotServed"); }
    void RaiseCustomerLeaveRoom() override { Record("RaiseCustomerLeaveRoom"); }
};

class FakeStationEffects final : public FakeService<IStationEffects> {
public:
    using FakeService::FakeService;

    bool effectPlaying = false;

    // Leaves no log entry, so asking repeatedly does not disturb the sequence a test compares.
    bool IsUpgradeEffectPlaying() const override { return effectPlaying; }
};

class FakeUpgradeManager final : public FakeService<IUpgradeManager> {
public:
    using FakeService::FakeService;

    bool deliveryAvailable = false;
    std::string recommendedKey;
    // Finished levels waiting for delivery, the next first; delivering it takes it off.
    std::vector<UpgradeConfig> due;

    void ResumeUpgradeTimer() override { Record("ResumeUpgradeTimer"); }
    void GivePendingUpgrade() override { Record("GivePendingUpgrade"); }
    bool IsUpgradeDeliveryAvailable() override {
        Record("IsUpgradeDeliveryAvailable");
        return deliveryAvailable;
    }
    void ClearNewUpgrade() override { Record("ClearNewUpgrade"); }
    void CheckForUpgrade() override { Record("CheckForUpgrade"); }
    void MarkNewUpgrade(const std::string& upgradeKey) override { Record("MarkNewUpgrade", upgradeKey); }
    std::string GetRecommendedUpgradeKey() override { return recommendedKey; }
    // Points into `due`, so the result is good only until that vector changes; null means nothing
    // is waiting.
    const UpgradeConfig* GetRemainUpgradeConfig() override { return due.empty() ? nullptr : &due.front(); }
    void UpgradeItem(const UpgradeConfig& config) override {
        Record("UpgradeItem", config.upgradeKey);
        // Only the front entry can be delivered: with A then B due, delivering A leaves B, while
        // delivering B first leaves both. `config` may be the very entry GetRemainUpgradeConfig
        // pointed to, so it has to be logged and compared before the erase.
        if (!due.empty() && due.front().upgradeKey == config.upgradeKey) due.erase(due.begin());
    }
};

}  // namespace bellhop::test
