#pragma once
// The notice that drops in over the hotel map when an achievement reaches a
// tier: its icon and title, for a few seconds of real time, then it leaves
// and says so. It never takes a tap: the map stays usable under it.
//
// Authored fields (component "AchievementNotification"; paths below its object):
//   panel: the part that shows and moves; titleText, iconImage
//   slideDistance: how far above its place it starts (canvas units); inSeconds, outSeconds
#include <functional>
#include <string>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Routine.h"
#include "platform/Services.h"

namespace bellhop {

class GameObject;
class Image;
class Text;

class AchievementNotification final : public Component, public OptionalService {
public:
    Handle<GameObject> panel;
    Handle<Text> titleText;
    Handle<Image> iconImage;
    float slideDistance = 180.0f;
    double inSeconds = 0.35;
    double outSeconds = 0.3;

    void ShowNotification(const std::string& title, const std::string& icon, std::function<void()> onHide,
                          double duration);
    bool IsShowing() const { return static_cast<bool>(showing_); }

    static void DeclareFields(Fields<AchievementNotification>& fields);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Place(float offset, float alpha);

    ServiceRegistration registration_;
    RoutineHandle showing_;
    float restY_ = 0.0f;
    bool placed_ = false;
};

}  // namespace bellhop
