#pragma once
// What happens to a guest once the receptionist has served it at a service
// counter. Written inline on the counter as {"kind": "<class>", ...fields}; the kinds
// are Kinds<IProcessComplete>.
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace bellhop {

class Component;
template <typename T>
class Fields;
class CustomerCharacterController;
class LoadContext;
class ProcessNode;

class IProcessComplete {
public:
    virtual ~IProcessComplete() = default;

    virtual void OnProcessComplete(CustomerCharacterController* guest, ProcessNode* processNode) = 0;
};

}  // namespace bellhop
