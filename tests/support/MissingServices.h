#pragma once
// Every test program fails the running test when a scene lacks a service it
// must have (MissingServices.cpp installs the hook). A test that provokes a
// missing service on purpose holds an ExpectMissingServices instead: it
// collects the reports and puts the failing hook back when it goes.
#include <string>
#include <string_view>
#include <vector>

#include "platform/Services.h"

namespace bellhop::test {

// The hook every test program installs: the report becomes a test failure.
void FailOnMissingService(std::string_view message);

class ExpectMissingServices {
public:
    ExpectMissingServices()
        : previous_(
              ServiceRegistry::SetMissingHook([this](std::string_view message) { reports.emplace_back(message); })) {}
    ~ExpectMissingServices() { ServiceRegistry::SetMissingHook(std::move(previous_)); }
    ExpectMissingServices(const ExpectMissingServices&) = delete;
    ExpectMissingServices& operator=(const ExpectMissingServices&) = delete;

    std::vector<std::string> reports;

private:
    ServiceRegistry::MissingHook previous_;
};

}  // namespace bellhop::test
