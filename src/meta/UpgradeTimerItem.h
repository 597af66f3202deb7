#pragma once
// One upgrade line's delivery on the hotel map: a truck carrying the level's
// picture and the time left until it arrives ("Arrived" once it is due), kept
// up by the line's delivery timer. A tap opens the upgrade screen on that
// line. Hidden while the line has no delivery waiting.
//
// Authored fields (component "UpgradeTimerItem"): timerText (path of a Text),
// icon (path of an Image; the upgrade's picture, kept as authored when the level has none).
// A Button on the item's own object takes the taps.
#include <string>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/TimeSpan.h"

namespace bellhop {

class Image;
class Text;
class UpgradeManager;
struct UpgradeConfig;

class UpgradeTimerItem : public Component {
public:
    static constexpr const char* ArrivedText = "Arrived";

    Handle<Text> timerText;
    Handle<Image> icon;

    // Shows the line's time left at once: the timer's first tick may have come before the item.
    void Init(const UpgradeConfig& config);
    const std::string& UpgradeKey() const { return upgradeKey_; }
    // The time left in the hours format (whole seconds, rounded up), or "Arrived" when none is left.
    void ShowRemaining(TimeSpan remaining);
    void OnTap();

    static void DeclareFields(Fields<UpgradeTimerItem>& fields);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnUpgradeTimerTick(const UpgradeConfig& config, TimeSpan remaining);
    void Listen(bool listen);

    std::string upgradeKey_;
    Handle<UpgradeManager> listened_;
    bool bound_ = false;
};

}  // namespace bellhop
