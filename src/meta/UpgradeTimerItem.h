#pragma once
// One upgrade line's delivery countdown on the hotel map: its picture and
// the time left until the ordered level arrives. Hidden while the line has
// no delivery waiting.
//
// Authored fields (component "UpgradeTimerItem"): timerText (path of a Text),
// icon (path of an Image; the upgrade's picture).
#include <string>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Routine.h"

namespace bellhop {

class Image;
class Text;
struct UpgradeConfig;

class UpgradeTimerItem : public Component {
public:
    Handle<Text> timerText;
    Handle<Image> icon;

    void Init(const UpgradeConfig& config);
    const std::string& UpgradeKey() const { return upgradeKey_; }
    // Refreshes the countdown from the saved delivery time; false once nothing is due.
    bool Refresh();

    static void DeclareFields(Fields<UpgradeTimerItem>& fields);

protected:
    void OnEnable() override;

private:
    void Tick();

    std::string upgradeKey_;
    RoutineHandle ticking_;
};

}  // namespace bellhop
