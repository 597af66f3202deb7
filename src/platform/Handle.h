#pragma once
// Observing references that read as absent once their target is destroyed.
#include <memory>

namespace bellhop {

// Base of everything a Handle can observe. The life token dies with the object.
class Trackable {
public:
    Trackable() : lifeToken_(std::make_shared<char>(0)) {}
    Trackable(const Trackable&) = delete;
    Trackable& operator=(const Trackable&) = delete;
    virtual ~Trackable() = default;

    std::weak_ptr<void> LifeToken() const { return lifeToken_; }

private:
    std::shared_ptr<char> lifeToken_;
};

template <typename T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target) { Reset(target); }
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Handle(const Handle<U>& other) : token_(other.token_), target_(other.target_) {}

    void Reset(T* target = nullptr) {
        target_ = target;
        token_ = target ? static_cast<const Trackable*>(target)->LifeToken() : std::weak_ptr<void>();
    }

    // The target, or nullptr once it was destroyed.
    T* Get() const { return token_.expired() ? nullptr : target_; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Handle& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }

private:
    template <typename U>
    friend class Handle;
    std::weak_ptr<void> token_;
    T* target_ = nullptr;
};

}  // namespace bellhop
