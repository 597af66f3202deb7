#pragma once
// The registry of the screens every scene shares (loading screens, shop,
// settings). It lives on an object that survives scene changes, and it owns
// the back key: each press closes the most recently opened view that allows it.
#include "screens/UIManager.h"

namespace bellhop {

class GlobalUIManager final : public UIManager<GlobalUIManager> {
public:
    // Nothing while a tutorial runs; with no view open, the scene's back-key button.
    void OnBackButton();

protected:
    void Update() override;
};

}  // namespace bellhop
