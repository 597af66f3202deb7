#pragma once
// The call log every recording fake writes to: one line per call, the
// method's name and then each argument after a colon ("CheckConstraints:NoTrash",
// "OnConstraintValueChange:Smile:1", "ShowGreenIndicator:Room-11"). Several
// fakes may share one log, so a test sees the order across interfaces.
//
// Arguments read as a test would write them: text as is, numbers in decimal,
// booleans as true/false, enumerations by member name, objects by name
// (nullptr as "none"), items by item id.
#include <algorithm>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "floor/stations/BaseItem.h"
#include "platform/Component.h"
#include "platform/EnumNames.h"
#include "platform/GameObject.h"
#include "platform/Services.h"
#include "platform/World.h"

namespace bellhop::test {

class CallLog {
public:
    std::vector<std::string> calls;

    // Out of line: GCC 12 takes an inlined move of a short string for an overflow.
    void Add(std::string call);
    void Clear() { calls.clear(); }
    bool Has(std::string_view call) const { return std::find(calls.begin(), calls.end(), call) != calls.end(); }
    int Count(std::string_view call) const { return static_cast<int>(std::count(calls.begin(), calls.end(), call)); }
    // The calls that start with `prefix`, in order.
    std::vector<std::string> Matching(std::string_view prefix) const {
        std::vector<std::string> picked;
        for (const std::string& call : calls) {
            if (call.rfind(prefix, 0) == 0) picked.push_back(call);
        }
        return picked;
    }
    // The calls that start with one of `prefixes`, in order.
    std::vector<std::string> Only(const std::vector<std::string>& prefixes) const {
        std::vector<std::string> picked;
        for (const std::string& call : calls) {
            for (const std::string& prefix : prefixes) {
                if (call.rfind(prefix, 0) == 0) {
                    picked.push_back(call);
                    break;
                }
            }
        }
        return picked;
    }
};

namespace detail {

template <typename E>
concept NamedEnum = std::is_enum_v<E> && requires {
    EnumNames<E>::names;
};

inline std::string CallArgument(const std::string& text) { return text; }
inline std::string CallArgument(std::string_view text) { return std::string(text); }
inline std::string CallArgument(const char* text) { return text; }
inline std::string CallArgument(bool value) { return value ? "true" : "false"; }
inline std::string CallArgument(int value) { return std::to_string(value); }
inline std::string CallArgument(const GameObject* object) { return object != nullptr ? object->Name() : "none"; }
inline std::string CallArgument(const BaseItem* item) { return item != nullptr ? item->ItemId() : "none"; }
template <typename C>
requires std::is_base_of_v<Component, C> &&(!std::is_base_of_v<BaseItem, C>)std::string
    CallArgument(const C* component) {
    return component != nullptr && component->Owner() != nullptr ? component->Owner()->Name() : "none";
}
template <NamedEnum E>
std::string CallArgument(E value) {
    return std::string(EnumName(value));
}

}  // namespace detail

// "Method:arg:arg".
template <typename... Args>
std::string Call(std::string_view method, const Args&... args) {
    std::string line(method);
    ((line += ":", line += detail::CallArgument(args)), ...);
    return line;
}

// Base of the recording fakes: its own log unless given one to share.
class Recorder {
public:
    explicit Recorder(CallLog* shared = nullptr) : log(shared != nullptr ? *shared : own_) {}
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

private:
    CallLog own_;

public:
    CallLog& log;

protected:
    template <typename... Args>
    void Record(std::string_view method, const Args&... args) const {
        log.Add(Call(method, args...));
    }
};

// A recording fake of one interface, registered with a world's services while
// Register's registration lasts (until Unregister, the fake going or the world going).
template <typename Interface>
class FakeService : public Interface, public Recorder {
public:
    explicit FakeService(CallLog* shared = nullptr) : Recorder(shared) {}

    void Register(World& world) { registration_ = world.Services().Scoped<Interface>(*this); }
    void Unregister() { registration_.Reset(); }

private:
    ServiceRegistration registration_;
};

// Registers `fake` with the world's services unless its interface is one of `except`.
template <typename Interface>
void RegisterUnless(FakeService<Interface>& fake, World& world, std::initializer_list<std::type_index> except) {
    if (std::find(except.begin(), except.end(), std::type_index(typeid(Interface))) == except.end()) {
        fake.Register(world);
    }
}

}  // namespace bellhop::test
