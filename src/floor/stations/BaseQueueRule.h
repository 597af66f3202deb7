#pragma once
// An admission rule of a guest line: whether one more guest may head for it
// (entry) or, for a guest leaving its room, walk to it (exit). Written inline
// on the line as {"kind": "<rule class>", ...fields}; the kinds are Kinds<BaseQueueRule>.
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
};

}  // namespace bellhop
