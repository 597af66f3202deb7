/*
 * Marks the owning object as it wakes, ahead of later scene changes.
 */
#include "core/DoNotDestroy.h"

#include "platform/GameObject.h"

namespace bellhop {

void DoNotDestroy::Awake() { Owner()->MarkDontDestroyOnLoad(); }

}  // namespace bellhop
