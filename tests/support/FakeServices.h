#pragma once
// Recording fakes of the services at the game's edges that other sessions
// build: the remote-services start-up (its presence lets analytics through)
// and the connectivity manager.
#include <functional>
#include <utility>

#include "interfaces/Services.h"
#include "support/CallLog.h"

namespace bellhop::test {

class FakeRemoteServices final : public FakeService<IRemoteServices> {
public:
    using FakeService::FakeService;

    bool init = true;

    bool IsInit() const override { return init; }
};

class FakeConnectivity final : public FakeService<IConnectivity> {
public:
    using FakeService::FakeService;

    bool online = true;
    std::function<void()> pendingRestore;

    bool GetInternetStatus() const override { return online; }
    void CheckNetConnection(std::function<void()> onInternetRestore) override {
        Record("CheckNetConnection");
        pendingRestore = std::move(onInternetRestore);
    }
};

}  // namespace bellhop::test
