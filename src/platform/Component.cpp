/*
 * Connects a component to its object's world for services, routines, enabling and loading.
 * Routines are started with the component's pointer as their owner, which lets the destructor and
 * StopAllRoutines find and end them. SetEnabled pairs OnEnable with OnDisable through
 * enabledCalled_.
 */
#include "platform/Component.h"

#include <nlohmann/json.hpp>

#include "platform/ComponentRegistry.h"
#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Template.h"
#include "platform/World.h"

namespace bellhop {
namespace {
// The parameters are taken by value so that the coroutine keeps its own copy of the action across
// the wait.
Routine CallAfter(double seconds, RoutineClock clock, std::function<void()> action) {
    co_await Seconds(seconds, clock);
    if (action) action();
}
}  // namespace

Component::~Component() {
    if (owner_) owner_->GetWorld().Routines().StopAllOwnedBy(this);
}

World& Component::GetWorld() const { return owner_->GetWorld(); }

ServiceRegistry& Component::Services() const { return owner_->GetWorld().Services(); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // The new flag is kept even when no hook may run now, such as during loading or before Awake.
    if (!owner_ || owner_->loading_ || destroyQueued_ || !owner_->ActiveInHierarchy() || !awoken_) return;
    if (enabled && !enabledCalled_) {
        // Set before the hook, so a SetEnabled(false) made inside OnEnable still gets its
        // OnDisable.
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

RoutineHandle Component::After(double seconds, RoutineClock clock, std::function<void()> action) {
    return StartRoutine(CallAfter(seconds, clock, std::move(action)));
}

void Component::DeclareFields(Fields<Component>& fields) {
    fields.Reserve("type").Value("enabled", &Component::enabled_).Describe("false: the component starts disabled");
}

void Component::Load(const nlohmann::json& fields, LoadContext& context) {
    const ComponentRegistry::Declared declared = ComponentRegistry::FieldsOf(*this);
    if (declared.schema != nullptr) {
        FieldReading reading(context, *this, typeName_.empty() ? ComponentRegistry::NameOf(*this) : typeName_);
        // The schema reads through the pointer that adjust returns, as a Component base can sit at
        // another address than the full object.
        declared.schema->Read(declared.adjust(this), fields, reading);
    } else {
        Log::Warning(context.Source(), ": the fields of ", fieldsdetail::TypeName(typeid(*this)),
                     " are not read: the type is not registered");
    }
    // Runs for unregistered types too, after the warning.
    OnFieldsLoaded(fields, context);
}

}  // namespace bellhop
