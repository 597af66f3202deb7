#pragma once
// The services at the game's edges that other parts of the game lean on
// without owning: the remote-services start-up and the connectivity check.
// Both optional: a scene without them sends no analytics and counts as offline.
#include <functional>
#include <string>
#include <vector>

#include "platform/Services.h"

namespace bellhop {

struct OfferConfig;

// The manager that brings the remote services up at launch. Analytics are
// sent only while one exists.
class IRemoteServices : public OptionalService {
public:
    virtual ~IRemoteServices() = default;
    // The services' dependencies are resolved (or given up on) and start-up may go on.
    virtual bool IsInit() const = 0;
};

// The connectivity manager, as the services that wait for the network see it.
class IConnectivity : public OptionalService {
public:
    virtual ~IConnectivity() = default;
    // The result of the latest completed check.
    virtual bool GetInternetStatus() const = 0;
    // onInternetRestore once the network is reachable: at once when the platform says so,
    // else after a successful check; never when that check fails.
    virtual void CheckNetConnection(std::function<void()> onInternetRestore) = 0;
};

// The analytics wrapper, as the start-up sequence starts it (its third step)
// and waits for it.
class IAnalyticsStart : public OptionalService {
public:
    virtual ~IAnalyticsStart() = default;
    virtual void Init() = 0;
    virtual bool IsInit() const = 0;
};

// Remote configuration's values, final once IsInit: the offers, the feature
// flags and the extra guest kinds.
class IRemoteConfig : public OptionalService {
public:
    virtual ~IRemoteConfig() = default;
    virtual bool IsInit() const = 0;
    // False for a flag it does not know.
    virtual bool IsFeatureOn(const std::string& name) const = 0;
    virtual const std::vector<OfferConfig>& Offers() const = 0;
    virtual const std::vector<std::string>& ExtraCustomerList() const = 0;
};

}  // namespace bellhop
