#pragma once
// Makes every drawable in its subtree sort as one unit, at the group's own
// layer and order; inside the group they sort among themselves as usual.
#include <string>

#include "platform/Component.h"
#include "platform/render/SortingLayers.h"

namespace bellhop {

class SortingGroup : public Component {
public:
    SortingGroup();

    std::string sortingLayer = "Default";
    int sortingOrder = 0;
    // Sorts on its own layer whatever groups hold it (a bubble over its character
    // must not sink behind what the character stands behind).
    bool independent = false;

    SortKeyPart KeyPart() const;
    static void DeclareFields(Fields<SortingGroup>& fields);

private:
    uint64_t serial_;
};

}  // namespace bellhop
