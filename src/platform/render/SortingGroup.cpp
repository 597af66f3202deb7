/*
 * Gives a group the same kind of key part a renderer has: layer, order and a creation serial.
 * SortingGroupPrefix places that part ahead of the members' own.
 */
#include "platform/render/SortingGroup.h"

#include "platform/Fields.h"

namespace bellhop {

SortingGroup::SortingGroup() : serial_(NextDrawSerial()) {}

// The serial keeps two groups with equal layer and order apart, so their members do not
// interleave.
SortKeyPart SortingGroup::KeyPart() const { return {SortingLayers::IndexOf(sortingLayer), sortingOrder, serial_}; }

void SortingGroup::DeclareFields(Fields<SortingGroup>& fields) {
    fields.Base<Component>()
        .Value("sortingLayer", &SortingGroup::sortingLayer)
        .Value("sortingOrder", &SortingGroup::sortingOrder)
        .Describe("sorts on its own layer whatever groups hold it")
        .Value("independent", &SortingGroup::independent);
}

}  // namespace bellhop
