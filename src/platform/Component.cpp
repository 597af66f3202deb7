#include "platform/Component.h"

#include <nlohmann/json.hpp>

#include "platform/GameObject.h"
#include "platform/World.h"

namespace bellhop {

Component::~Component() {
    if (owner_) owner_->GetWorld().Routines().StopAllOwnedBy(this);
}

World& Component::GetWorld() const { return owner_->GetWorld(); }

ServiceRegistry& Component::Services() const { return owner_->GetWorld().Services(); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (!owner_ || owner_->loading_ || destroyQueued_ || !owner_->ActiveInHierarchy() || !awoken_) return;
    if (enabled && !enabledCalled_) {
        enabledCalled_ = true;
        OnEnable();
        if (!started_) owner_->GetWorld().QueueStart(this);
    } else if (!enabled && enabledCalled_) {
        enabledCalled_ = false;
        OnDisable();
    }
}

bool Component::IsActiveAndEnabled() const {
    return enabled_ && !destroyQueued_ && owner_ && owner_->ActiveInHierarchy();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!owner_ || destroyQueued_ || !owner_->ActiveInHierarchy()) return {};
    return owner_->GetWorld().Routines().Start(std::move(routine), this);
}

void Component::StopRoutine(RoutineHandle& handle) {
    if (owner_) owner_->GetWorld().Routines().Stop(handle);
    handle = {};
}

void Component::StopAllRoutines() {
    if (owner_) owner_->GetWorld().Routines().StopAllOwnedBy(this);
}

void Component::Load(const nlohmann::json& fields, LoadContext&) {
    auto it = fields.find("enabled");
    if (it != fields.end() && it->is_boolean()) enabled_ = it->get<bool>();
}

}  // namespace bellhop
