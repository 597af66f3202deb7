#pragma once
// The guest's tap target (with a collider on the same object): a tap on a
// guest acts as a tap on the station it stands at.
//
// Authored fields (component "CustomerTapTarget"):
//   customer: path to the guest (default: the nearest guest above)
#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/ui/PointerEvents.h"

namespace bellhop {

class CustomerCharacterController;

class CustomerTapTarget : public Component, public PointerHandler {
public:
    Handle<CustomerCharacterController> customer;

    void OnPointerClick(const PointerEventData& data) override;
    bool WantsHandCursor() const override;
    static void DeclareFields(Fields<CustomerTapTarget>& fields);

protected:
    void Awake() override;
};

}  // namespace bellhop
