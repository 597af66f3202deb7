/*
 * Passes a tap on to a guest and shows the hand cursor only while that guest would accept one; an
 * authored guest takes precedence over the one Awake looks up among the parents.
 */
#include "floor/characters/CustomerTapTarget.h"

#include <nlohmann/json.hpp>

#include "floor/characters/CustomerCharacterController.h"
#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/Template.h"

namespace bellhop {

void CustomerTapTarget::Awake() {
    if (!customer) customer.Reset(Owner()->GetComponentInParent<CustomerCharacterController>());
}

void CustomerTapTarget::OnPointerClick(const PointerEventData& data) {
    (void)data;
    // With no guest behind the handle, the tap does nothing.
    if (CustomerCharacterController* guest = customer.Get()) guest->OnCustomerClick();
}

bool CustomerTapTarget::WantsHandCursor() const {
    const CustomerCharacterController* guest = customer.Get();
    return guest != nullptr && guest->WouldAcceptTap();
}

void CustomerTapTarget::DeclareFields(Fields<CustomerTapTarget>& fields) {
    fields.Base<Component>().Ref("customer", &CustomerTapTarget::customer);
}

}  // namespace bellhop
