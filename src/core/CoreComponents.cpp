/*
 * Ties the core component classes to the names under which the component registry knows them. Each
 * string repeats its class name exactly, so renaming a class means deciding whether the registered
 * name changes with it.
 */
#include "core/CoreComponents.h"

#include "core/DoNotDestroy.h"
#include "core/EventManager.h"
#include "core/EventSystemHelper.h"
#include "core/ObjectPool.h"
#include "core/TimeManager.h"
#include "core/TimedActionRunner.h"
#include "platform/ComponentRegistry.h"

namespace bellhop {

void RegisterCoreComponents() {
    ComponentRegistry::Register<EventManager>("EventManager");
    ComponentRegistry::Register<EventSystemHelper>("EventSystemHelper");
    ComponentRegistry::Register<TimedActionRunner>("TimedActionRunner");
    ComponentRegistry::Register<ObjectPool>("ObjectPool");
    ComponentRegistry::Register<TimeManager>("TimeManager");
    ComponentRegistry::Register<DoNotDestroy>("DoNotDestroy");
}

}  // namespace bellhop
