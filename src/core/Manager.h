#pragma once
// Scene managers. A manager registers with its world when it wakes, under its
// own class and under each interface it provides (Manager<LevelManager,
// ILevelManager> derives from ILevelManager too), and withdraws when it goes. A second one of the same class
// in the same world removes its whole object and stays unregistered (a shared
// screen registry brought along by every scene relies on this); the first
// keeps its registration until it goes itself.
#include <typeinfo>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Services.h"

namespace bellhop {

template <typename T, typename... Provides>
class Manager : public Component, public Provides... {
public:
    // False for a rejected duplicate: subclasses stop their own set-up then.
    bool IsRegistered() const { return registered_; }

protected:
    void Awake() override {
        if (registered_) return;
        ServiceRegistry& services = Services();
        T& self = static_cast<T&>(*this);
        if (!services.Provide<T>(self)) {
            Owner()->Destroy();
            return;
        }
        registered_ = true;
        (ProvideAs<Provides>(services, self), ...);
    }
    void OnDestroy() override {
        if (!registered_) return;
        registered_ = false;
        ServiceRegistry& services = Services();
        T& self = static_cast<T&>(*this);
        (services.Withdraw<Provides>(self), ...);
        services.Withdraw<T>(self);
    }

private:
    template <typename I>
    static void ProvideAs(ServiceRegistry& services, T& self) {
        // Two providers of one interface is a wiring mistake; the first keeps it.
        if (!services.Provide<I>(self)) {
            Log::Error(ReadableTypeName(typeid(T)), " on '", self.Owner()->Name(), "' could not register as ",
                       ReadableTypeName(typeid(I)), ": another object already is");
        }
    }

    bool registered_ = false;
};

}  // namespace bellhop
