#pragma once
// The scene's effects on the floor: floating coin, like, smile and thank-you
// messages over guests, the green ring that marks where to go, the workers'
// thought bubbles, the lollipop effects and the magic wand's sweep; and the
// pictures that fly into the HUD for the goal and the constraints. Messages
// and rings come from the object pool and go back there by themselves.
//
// Authored fields (component "FXManager"):
//   greenCircleIndicator, thankyouPopup, coinPopup, likePopup, smilePopup,
//   lollipopParticles, imaginePopUp: template paths
//   LollipopConfetti: path to the confetti object (every ParticleSystem under it plays)
//   magicWand: path to the wand's effect object, kept switched off until the wand is used
//   coinAnimationObject, likeAnimationObject, smileAnimationObject, keyAnimationObject,
//   roomTypeAnimationObject: pictures of a collected goal unit flying into the HUD
//   noTrashAnimationObject, noOrderAnimationObject, noRoomAnimationObject: the constraints' flying pictures
//   thankYouOffset, coinOffset, doubleCoinOffset, likeOffset, lollipopOffset,
//   imagineOffset: placements from the guest (or parent), world units
//   magicWandOffset: where the wand's effect stands from the centre of the camera's view
//   coinColor, doubleCoinColor: text colour of the plain and the doubled coin message
//   poolSize: instances of each message made up front
#include <memory>
#include <string>

#include "core/Manager.h"
#include "interfaces/Presentation.h"
#include "platform/Handle.h"
#include "platform/Math.h"

namespace bellhop {

class GameObject;
class Template;
class Timer;

class FXManager : public Manager<FXManager, IEffects> {
public:
    static constexpr double LollipopSeconds = 2.0;
    static constexpr double MagicWandSeconds = 1.8;  // game time

    std::string greenCircleIndicator;
    std::string imaginePopUp;
    std::string thankyouPopup;
    std::string coinPopup;
    std::string likePopup;
    std::string smilePopup;
    std::string lollipopParticles;
    Handle<GameObject> LollipopConfetti;
    Handle<GameObject> magicWand;
    std::string coinAnimationObject;
    std::string likeAnimationObject;
    std::string smileAnimationObject;
    std::string keyAnimationObject;
    std::string roomTypeAnimationObject;
    std::string noTrashAnimationObject;
    std::string noOrderAnimationObject;
    std::string noRoomAnimationObject;
    Vec2 thankYouOffset{-30.0f, 158.0f};
    Vec2 coinOffset{50.0f, 50.0f};
    Vec2 doubleCoinOffset{50.0f, 125.0f};
    Vec2 likeOffset{0.0f, 170.0f};
    Vec2 lollipopOffset{0.0f, 125.0f};
    Vec2 imagineOffset{34.0f, 150.0f};
    Vec2 magicWandOffset;
    Color coinColor = Color::White();
    Color doubleCoinColor = Color::FromRgba8(0xFF, 0xEA, 0x00);
    int poolSize = 2;

    void ShowGreenIndicator(GameObject* parent, Vec2 localPosition) override;
    void ShowCoinMessage(GameObject* target, int amount) override;
    void ShowDoubleCoinMessage(GameObject* target, int amount, int doubledAmount) override;
    void ShowThankYouMessage(GameObject* target) override;
    void ShowLikeMessage(GameObject* guest) override;
    void ShowSmileMessage(GameObject* guest) override;
    void ShowImaginePopUp(const std::string& key, GameObject* parent) override;
    void PlayLollipopAnimation(GameObject* guest) override;
    void GenerateLollipopConfetti() override;
    // Shows the wand over the floor for MagicWandSeconds; used again while showing, it starts over.
    void PlayMagicWandAnimation() override;
    void StopMagicWandAnimation() override;
    bool IsMagicWandShowing() const;
    std::string GetTargetAnimationObject(LevelType levelType) const override;
    std::string GetConstraintAnimationObject(ConstraintIcon constraintType) const override;

    // The coin text for an amount: "+12".
    static std::string CoinText(int amount);

    static void DeclareFields(Fields<FXManager>& fields);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    using TemplatePtr = std::shared_ptr<const Template>;
    TemplatePtr Pooled(const std::string& path);
    GameObject* SpawnMessage(const TemplatePtr& source, Vec2 worldPosition);
    static Timer* BubbleOf(GameObject* guest);

    TemplatePtr greenTemplate_;
    TemplatePtr thankYouTemplate_;
    TemplatePtr coinTemplate_;
    TemplatePtr likeTemplate_;
    TemplatePtr smileTemplate_;
    TemplatePtr lollipopTemplate_;
    RoutineHandle wandSequence_;
};

}  // namespace bellhop
