#pragma once
// The remote services' check-and-fix of their dependencies, standing in for
// the platform's: it answers a status through the main-thread queue, or
// cannot start at all.
#include <array>
#include <functional>
#include <memory>
#include <string_view>

#include "platform/EnumNames.h"
#include "platform/services/ServiceSettings.h"

namespace bellhop {

class MainThreadQueue;

enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailableOther
};

template <>
struct EnumNames<DependencyStatus> {
    static constexpr std::array<std::string_view, 5> names{"Available", "UnavailableDisabled", "UnavailableInvalid",
                                                           "UnavailableMissing", "UnavailableOther"};
};

class DependencyCheck {
public:
    DependencyCheck(MainThreadQueue& queue, ServiceBehaviour answer);

    // False, and nothing is answered, when the check cannot be started (its
    // reason in `problem`); otherwise done(status) comes later.
    bool CheckAndFixDependencies(std::function<void(DependencyStatus)> done, std::string* problem);

private:
    MainThreadQueue& queue_;
    ServiceBehaviour answer_;
    std::shared_ptr<char> life_ = std::make_shared<char>(0);
};

}  // namespace bellhop
