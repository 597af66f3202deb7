#pragma once
// Scene singletons. A manager registers itself as the instance of its class
// when created; a second one in the same scene removes its whole object and
// stays unregistered. Instance() reads absent once the registered object is
// destroyed, which is how every manager "resets" at a scene change.
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Handle.h"

namespace bellhop {

template <typename T>
class Manager : public Component {
public:
    static T* Instance() { return instance_.Get(); }
    static bool HasInstance() { return instance_.Get() != nullptr; }

    // False for a rejected duplicate: subclasses stop their own set-up then.
    bool IsRegistered() const { return instance_.Get() == static_cast<const T*>(this); }

protected:
    void Awake() override {
        if (instance_.Get() && instance_.Get() != static_cast<T*>(this)) {
            Owner()->Destroy();
            return;
        }
        instance_.Reset(static_cast<T*>(this));
    }
    void OnDestroy() override {
        if (IsRegistered()) instance_.Reset();
    }

private:
    static inline Handle<T> instance_;
};

// Same behaviour; the distinction is how authored fields are read (these
// managers hold dictionaries and nested records in their data).
template <typename T>
class SerializedManager : public Manager<T> {};

}  // namespace bellhop
