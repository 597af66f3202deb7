#pragma once
// One level of an upgrade line on its row: red on an available line (blue
// while the row is selected), grey on a locked one; marked once the line has
// the level, and lit while that level is on its way.
//
// Authored fields (component "UpgradeDotItem"; paths below the dot):
//   selecationObject (the owned mark), rebBackground, blueBackground,
//   lockBackground, blackBackground (a locked line's owned level), highlightObject
#include "platform/Component.h"
#include "platform/Handle.h"

namespace bellhop {

class GameObject;

class UpgradeDotItem : public Component {
public:
    Handle<GameObject> selectionObject;
    Handle<GameObject> redBackground;
    Handle<GameObject> blueBackground;
    Handle<GameObject> lockBackground;
    Handle<GameObject> blackBackground;
    Handle<GameObject> highlightObject;

    void SetDetail(bool unlocked, bool owned, bool delivering);
    // The selected row's dots are blue, the others red; a locked row's stay grey.
    void SetSelected(bool selected);

    bool IsUnlocked() const { return unlocked_; }
    bool IsOwned() const { return owned_; }
    bool IsDelivering() const { return delivering_; }
    bool IsBlue() const { return unlocked_ && selected_; }

    static void DeclareFields(Fields<UpgradeDotItem>& fields);

private:
    void Apply();

    bool unlocked_ = false;
    bool owned_ = false;
    bool delivering_ = false;
    bool selected_ = false;
};

}  // namespace bellhop
