/*
 * Draws one level's dot from four flags. SetDetail and SetSelected store their own flags and both
 * end in Apply, which sets all six objects again, so the two may be called in either order.
 */
#include "meta/UpgradeDotItem.h"

#include <nlohmann/json.hpp>

#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "screens/LevelScreenParts.h"

namespace bellhop {

void UpgradeDotItem::DeclareFields(Fields<UpgradeDotItem>& fields) {
    fields.Base<Component>()
        .Path("selecationObject", &UpgradeDotItem::selectionObject)
        .Describe("the mark of a level the line has")
        .Path("rebBackground", &UpgradeDotItem::redBackground)
        .Path("blueBackground", &UpgradeDotItem::blueBackground)
        .Describe("an available line's dot while its row is selected")
        .Path("lockBackground", &UpgradeDotItem::lockBackground)
        .Path("blackBackground", &UpgradeDotItem::blackBackground)
        .Describe("a locked line's level it already has")
        .Path("highlightObject", &UpgradeDotItem::highlightObject)
        .Describe("lit while the level is on its way");
}

void UpgradeDotItem::SetDetail(bool unlocked, bool owned, bool delivering) {
    unlocked_ = unlocked;
    owned_ = owned;
    delivering_ = delivering;
    Apply();
}

void UpgradeDotItem::SetSelected(bool selected) {
    selected_ = selected;
    Apply();
}

void UpgradeDotItem::Apply() {
    using levelscreens::SetActive;
    // The four backgrounds exclude one another, so exactly one is meant to be on for any flags. A
    // locked, owned level shows black whether selected or not; once unlocked it turns red or blue
    // and gains the owned mark.
    SetActive(redBackground, unlocked_ && !selected_);
    SetActive(blueBackground, unlocked_ && selected_);
    SetActive(lockBackground, !unlocked_ && !owned_);
    SetActive(blackBackground, !unlocked_ && owned_);
    SetActive(selectionObject, unlocked_ && owned_);
    SetActive(highlightObject, delivering_);
}

}  // namespace bellhop
