#pragma once
// What the hotel floor offers the layers above it: the guests, the
// stations' upgrade effect and upgrade deliveries (optional: tools and tests run without them).
#include <string>

#include "platform/Services.h"

namespace bellhop {

class BaseNode;
class CustomerCharacterController;
struct UpgradeConfig;

class ICustomerManager {
public:
    virtual ~ICustomerManager() = default;
    virtual void StartSendingCustomer() = 0;
    virtual void StartSendingExtraCustomer() = 0;
    virtual void ResetAllCustomerTimer() = 0;
    // Level load: create the level's guests and deal their orders.
    virtual void SpawnCustomer() = 0;
    // Level reset and leaving a level: stop sending, destroy every guest.
    virtual void RemoveAllCustomer() = 0;
    // The lollipop booster reaches every waiting guest.
    virtual void GiveLollipopToCustomer() = 0;

    // The guests' fixed stations: arrival, exit, check-in desk, check-out desk.
    virtual BaseNode* InitialNode() const = 0;
    virtual BaseNode* ExitNode() const = 0;
    virtual BaseNode* ReceptionEnterNode() const = 0;
    virtual BaseNode* ReceptionExitNode() const = 0;
    // A guest is done with the level.
    virtual void RemoveFromInGameCustomer(CustomerCharacterController* customer) = 0;
    // Raise the manager's guest events (coin spent, order not served, room left).
    virtual void RaiseCustomerSpendCoin(int amount) = 0;
    virtual void RaiseCustomerOrderNotServed() = 0;
    virtual void RaiseCustomerLeaveRoom() = 0;
};

class IStationEffects {
public:
    virtual ~IStationEffects() = default;
    // A station's one-time upgrade effect is still playing.
    virtual bool IsUpgradeEffectPlaying() const = 0;
};

class IUpgradeManager : public OptionalService {
public:
    virtual ~IUpgradeManager() = default;
    virtual void ResumeUpgradeTimer() = 0;
    virtual void GivePendingUpgrade() = 0;
    virtual bool IsUpgradeDeliveryAvailable() = 0;
    virtual void ClearNewUpgrade() = 0;
    // Level load, before the stations bind: lines that rise to level 1 by themselves.
    virtual void CheckForUpgrade() = 0;
    virtual void MarkNewUpgrade(const std::string& upgradeKey) = 0;
    // Empty when nothing is recommended.
    virtual std::string GetRecommendedUpgradeKey() = 0;
    // The next finished level waiting for delivery (nullptr: none), and its delivery.
    virtual const UpgradeConfig* GetRemainUpgradeConfig() = 0;
    virtual void UpgradeItem(const UpgradeConfig& config) = 0;
};

}  // namespace bellhop
