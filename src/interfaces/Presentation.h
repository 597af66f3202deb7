#pragma once
// What the presentation layer offers the floor, the level run and the
// screens: the floor effects, a worker's thought bubble, and sound (not
// built yet, so optional).
#include <string>
#include <string_view>

#include "content/ContentTypes.h"
#include "platform/Math.h"
#include "platform/Services.h"

namespace bellhop {

class GameObject;

// The effects manager's pulses on the floor.
class IEffects {
public:
    virtual ~IEffects() = default;
    // The green pulse that marks where to go, as a child of `parent`.
    virtual void ShowGreenIndicator(GameObject* parent, Vec2 localPosition) = 0;
    // Floating coins over a paying guest; with the double-coin booster both the
    // plain and the doubled amount are shown.
    virtual void ShowCoinMessage(GameObject* target, int amount) = 0;
    virtual void ShowDoubleCoinMessage(GameObject* target, int amount, int doubledAmount) = 0;
    // The thank-you bubble over a guest that just checked in.
    virtual void ShowThankYouMessage(GameObject* target) = 0;
    // The full-screen confetti of the lollipop booster.
    virtual void GenerateLollipopConfetti() = 0;
    // A like or a smile counted towards a goal that is not the level's own,
    // shown over the guest's patience bubble.
    virtual void ShowLikeMessage(GameObject* guest) = 0;
    virtual void ShowSmileMessage(GameObject* guest) = 0;
    // A worker's puzzled reaction: a thought bubble under `parent` with the picture for `key`.
    virtual void ShowImaginePopUp(const std::string& key, GameObject* parent) = 0;
    // The lollipop booster's burst over a guest.
    virtual void PlayLollipopAnimation(GameObject* guest) = 0;
    // The magic wand's sweep over the floor for a moment of game time; stopped early when a level
    // ends or a constraint breaks.
    virtual void PlayMagicWandAnimation() = 0;
    virtual void StopMagicWandAnimation() = 0;
    // The pictures that fly into the HUD: a collected unit of a goal, and a constraint's icon.
    virtual std::string GetTargetAnimationObject(LevelType levelType) const = 0;
    virtual std::string GetConstraintAnimationObject(ConstraintIcon constraintType) const = 0;
};

// A worker's puzzled thought: a bubble with the picture for a key
// (a RenderConstant key or an item id) that pops up and fades by itself.
class IThoughtBubble {
public:
    virtual ~IThoughtBubble() = default;
    virtual void Show(std::string_view key) = 0;
};

class ISoundManager : public OptionalService {
public:
    virtual ~ISoundManager() = default;
    // The one music event carries both themes: the map's (fade 0) and the level's (fade 1).
    virtual void SetMapMusic() = 0;
    virtual void SetInGameMusic() = 0;
    // A short effect by event name (a guest's order chime...).
    virtual void PlayOneShot(const std::string& eventName) = 0;
    // A looping effect (the waiter's scrubbing): one instance per event name, so
    // playing it again restarts it; stopping lets it fade out.
    virtual void PlayLoop(const std::string& eventName) = 0;
    virtual void StopLoop(const std::string& eventName) = 0;
    // The player's two switches (stored); on unless turned off.
    virtual bool IsMusicOn() const = 0;
    virtual bool IsSFXOn() const = 0;
    virtual void ActiveMusic(bool on) = 0;
    virtual void ActiveSFX(bool on) = 0;
    // Mute or unmute for now without touching the stored switch.
    virtual void SetMusicOn(bool on) = 0;
    virtual void SetSFXOn(bool on) = 0;
};

}  // namespace bellhop
