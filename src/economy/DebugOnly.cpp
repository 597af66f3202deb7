#include "economy/DebugOnly.h"

#include "economy/DataManager.h"
#include "platform/GameObject.h"

namespace bellhop {

// Start, not Awake: the DataManager of the same scene may be created after this object.
void DebugOnly::Start() {
    const DataManager* data = Require<DataManager>();
    if (data == nullptr || !data->IsDebugEnable) Owner()->SetActive(false);
}

}  // namespace bellhop
