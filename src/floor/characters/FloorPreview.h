#pragma once
// A debug aid for looking at a floor without playing: sends the workers
// along a few stations and walks some guests from the arrival point to the
// desk. Authored inactive-by-default through DebugOnly (the --debug flag).
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Handle.h"

namespace bellhop {

class BaseNode;

class FloorPreview final : public Component {
public:
    std::vector<std::string> guestTemplates;
    Handle<BaseNode> arrivalNode;
    std::vector<Handle<BaseNode>> guestTargets;  // guest i walks to entry i modulo the count
    std::vector<Handle<BaseNode>> waiterTargets;
    Handle<BaseNode> receptionistTarget;
    float guestInterval = 1.5f;
    float guestSpeed = 150.0f;

    static void DeclareFields(Fields<FloorPreview>& fields);

protected:
    void Start() override;

private:
    Routine Run();
};

}  // namespace bellhop
