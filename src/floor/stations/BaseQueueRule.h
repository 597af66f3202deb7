#pragma once
// An admission rule of a guest line: whether one more guest may head for it
// (entry) or, for a guest leaving its room, walk to it (exit). Written inline
// on the line as {"kind": "<rule class>", ...fields}.
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace bellhop {

class Component;
class CustomerCharacterController;
class CustomerQueueNode;
class LoadContext;

class BaseQueueRule {
public:
    virtual ~BaseQueueRule() = default;

    // The line the rule belongs to; set by Init.
    CustomerQueueNode* queueNode = nullptr;

    // Virtual operations, in slot order.
    virtual bool EntryRule(const CustomerCharacterController* guest) const = 0;
    virtual bool ExitRule(const CustomerCharacterController* guest) const = 0;
    virtual void Init(CustomerQueueNode* line) { queueNode = line; }

    virtual void Load(const nlohmann::json& fields, LoadContext& context, const Component& owner);

    using Factory = std::function<std::unique_ptr<BaseQueueRule>()>;
    static void RegisterKind(const std::string& kind, Factory factory);
    // Absent for a kind nobody registered.
    static std::unique_ptr<BaseQueueRule> Create(std::string_view kind);
};

}  // namespace bellhop
