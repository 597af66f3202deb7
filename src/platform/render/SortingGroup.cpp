#include "platform/render/SortingGroup.h"

#include "platform/render/AuthoredFields.h"

namespace bellhop {

SortingGroup::SortingGroup() : serial_(NextDrawSerial()) {}

SortKeyPart SortingGroup::KeyPart() const { return {SortingLayers::IndexOf(sortingLayer), sortingOrder, serial_}; }

void SortingGroup::Load(const nlohmann::json& json, LoadContext& context) {
    Component::Load(json, context);
    fields::Read(json, "sortingLayer", sortingLayer, *this);
    fields::Read(json, "sortingOrder", sortingOrder, *this);
    fields::Read(json, "independent", independent, *this);
}

}  // namespace bellhop
