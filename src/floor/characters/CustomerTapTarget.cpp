#include "floor/characters/CustomerTapTarget.h"

#include <nlohmann/json.hpp>

#include "floor/characters/CustomerCharacterController.h"
#include "platform/GameObject.h"
#include "platform/Template.h"

namespace bellhop {

void CustomerTapTarget::Awake() {
    if (!customer) customer.Reset(Owner()->GetComponentInParent<CustomerCharacterController>());
}

void CustomerTapTarget::OnPointerClick(const PointerEventData& data) {
    (void)data;
    if (CustomerCharacterController* guest = customer.Get()) guest->OnCustomerClick();
}

void CustomerTapTarget::Load(const nlohmann::json& json, LoadContext& context) {
    Component::Load(json, context);
    if (auto it = json.find("customer"); it != json.end()) {
        customer.Reset(context.ComponentAt<CustomerCharacterController>(*it));
    }
}

}  // namespace bellhop
