#pragma once
// The game's event type. Managers talk through these without knowing each
// other; a handler is identified by (target object, method) so a listener can
// deregister by building a fresh handler from the same object and method.
#include <array>
#include <cstddef>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

namespace bellhop {

template <typename... Args>
class Action {
public:
    // Empty: has no identity and is skipped by ActionSystem::Invoke.
    Action() = default;

    // Lambdas have no usable identity of their own, so the caller names one:
    // equal when both target and key are equal.
    template <typename F>
    requires std::is_invocable_v < std::decay_t<F>
    &,
        Args... > Action(const void* target, std::string_view key, F&& fn)
        : kind_(Kind::Keyed),
    target_(target),
    bound_(std::make_shared<const Bound>(Bound{std::string(key), std::decay_t<F>(std::forward<F>(fn))})),
    thunk_(&CallBound) {}

    template <typename T, typename C>
    requires std::is_base_of_v<C, T>
    static Action Of(T* target, void (C::*method)(Args...)) {
        return MakeMethod<C>(static_cast<const C*>(target), method, &CallMethod<C>);
    }

    template <typename T, typename C>
    requires std::is_base_of_v<C, T>
    static Action Of(const T* target, void (C::*method)(Args...) const) {
        return MakeMethod<C>(static_cast<const C*>(target), method, &CallConstMethod<C>);
    }

    static Action Of(void (*fn)(Args...)) {
        Action action;
        if (fn == nullptr) return action;
        action.kind_ = Kind::Function;
        action.type_ = &typeid(fn);
        std::memcpy(action.bytes_.data(), &fn, sizeof fn);
        action.thunk_ = &CallFunction;
        return action;
    }

    bool IsEmpty() const { return thunk_ == nullptr; }
    explicit operator bool() const { return !IsEmpty(); }

    void operator()(Args... args) const {
        if (thunk_ != nullptr) thunk_(*this, std::forward<Args>(args)...);
    }

    bool operator==(const Action& other) const {
        if (kind_ != other.kind_ || target_ != other.target_) return false;
        switch (kind_) {
            case Kind::Empty:
                return true;
            case Kind::Keyed:
                return bound_->key == other.bound_->key;
            case Kind::Method:
            case Kind::Function:
                return *type_ == *other.type_ && bytes_ == other.bytes_;
        }
        return false;
    }

private:
    enum class Kind : unsigned char { Empty, Method, Function, Keyed };
    using Thunk = void (*)(const Action&, Args...);

    struct Bound {
        std::string key;
        std::function<void(Args...)> fn;
    };

    // Room for any member pointer we are likely to meet (16 bytes on Itanium ABIs).
    static constexpr std::size_t kStorage = 3 * sizeof(void*);

    template <typename C, typename M>
    static Action MakeMethod(const C* target, M method, Thunk thunk) {
        static_assert(sizeof(M) <= kStorage, "member pointer too large for Action storage");
        Action action;
        if (target == nullptr || method == nullptr) return action;
        action.kind_ = Kind::Method;
        action.target_ = static_cast<const void*>(target);
        action.type_ = &typeid(M);
        std::memcpy(action.bytes_.data(), &method, sizeof method);
        action.thunk_ = thunk;
        return action;
    }

    template <typename C>
    static void CallMethod(const Action& self, Args... args) {
        void (C::*method)(Args...) = nullptr;
        std::memcpy(&method, self.bytes_.data(), sizeof method);
        // The target came in non-const; constness was only added for storage.
        C* object = const_cast<C*>(static_cast<const C*>(self.target_));
        (object->*method)(std::forward<Args>(args)...);
    }

    template <typename C>
    static void CallConstMethod(const Action& self, Args... args) {
        void (C::*method)(Args...) const = nullptr;
        std::memcpy(&method, self.bytes_.data(), sizeof method);
        (static_cast<const C*>(self.target_)->*method)(std::forward<Args>(args)...);
    }

    static void CallFunction(const Action& self, Args... args) {
        void (*fn)(Args...) = nullptr;
        std::memcpy(&fn, self.bytes_.data(), sizeof fn);
        fn(std::forward<Args>(args)...);
    }

    static void CallBound(const Action& self, Args... args) { self.bound_->fn(std::forward<Args>(args)...); }

    Kind kind_ = Kind::Empty;
    const void* target_ = nullptr;
    const std::type_info* type_ = nullptr;
    std::array<unsigned char, kStorage> bytes_{};
    // Shared so copying a handler during Invoke stays cheap.
    std::shared_ptr<const Bound> bound_;
    Thunk thunk_ = nullptr;
};

template <typename... Args>
class ActionSystem {
public:
    using Handler = Action<Args...>;

    void RegisterEvent(const Handler& action) {
        if (!Contains(action)) actions.push_back(action);
    }

    void DeRegisterEvent(const Handler& action) {
        for (auto it = actions.begin(); it != actions.end(); ++it) {
            if (*it == action) {
                actions.erase(it);
                return;
            }
        }
    }

    // Walks by index and re-reads the size every step: handlers may register
    // or deregister others while running. A handler that removes itself lets
    // its follower slide into the current slot, so that one waits for the
    // next invoke; callers rely on this.
    void Invoke(Args... args) {
        for (std::size_t i = 0; i < actions.size(); ++i) {
            if (actions[i].IsEmpty()) continue;
            Handler handler = actions[i];
            handler(args...);
        }
    }

    void ClearEvents() { actions.clear(); }

    std::size_t Count() const { return actions.size(); }

    bool Contains(const Handler& action) const {
        for (const Handler& existing : actions) {
            if (existing == action) return true;
        }
        return false;
    }

    const std::vector<Handler>& Actions() const { return actions; }

private:
    std::vector<Handler> actions;
};

}  // namespace bellhop
