#pragma once
// What happens to a guest once the receptionist has served it at a service
// counter. Written inline on the counter as {"kind": "<class>", ...fields}.
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace bellhop {

class Component;
class CustomerCharacterController;
class LoadContext;
class ProcessNode;

class IProcessComplete {
public:
    virtual ~IProcessComplete() = default;

    virtual void OnProcessComplete(CustomerCharacterController* guest, ProcessNode* processNode) = 0;

    virtual void Load(const nlohmann::json& fields, LoadContext& context, const Component& owner) {
        (void)fields;
        (void)context;
        (void)owner;
    }

    using Factory = std::function<std::unique_ptr<IProcessComplete>()>;
    static void RegisterKind(const std::string& kind, Factory factory);
    // Absent for a kind nobody registered.
    static std::unique_ptr<IProcessComplete> Create(std::string_view kind);
};

}  // namespace bellhop
