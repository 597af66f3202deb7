#pragma once
// Recording fakes of the floor effects and sound (see CallLog.h for the log format).
#include <string>
#include <utility>
#include <vector>

#include "interfaces/Presentation.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "support/CallLog.h"

namespace bellhop::test {

class FakeEffects final : public FakeService<IEffects> {
public:
    using FakeService::FakeService;

    // Where each green pulse went: the parent's name and the local position.
    std::vector<std::pair<std::string, Vec2>> pulses;

    // Just the names of the pulsed objects, in order.
    std::vector<std::string> PulsedNames() const {
        std::vector<std::string> names;
        for (const auto& pulse : pulses) names.push_back(pulse.first);
        return names;
    }

    void ShowGreenIndicator(GameObject* parent, Vec2 localPosition) override {
        Record("ShowGreenIndicator", parent);
        pulses.emplace_back(parent != nullptr ? parent->Name() : "none", localPosition);
    }
    void ShowCoinMessage(GameObject* target, int amount) override { Record("ShowCoinMessage", target, amount); }
    void ShowDoubleCoinMessage(GameObject* target, int amount, int doubledAmount) override {
        Record("ShowDoubleCoinMessage", target, amount, doubledAmount);
    }
    void ShowThankYouMessage(GameObject* target) override { Record("ShowThankYouMessage", target); }
    void GenerateLollipopConfetti() override { Record("GenerateLollipopConfetti"); }
    void ShowLikeMessage(GameObject* guest) override { Record("ShowLikeMessage", guest); }
    void ShowSmileMessage(GameObject* guest) override { Record("ShowSmileMessage", guest); }
    void ShowImaginePopUp(const std::string& key, GameObject* parent) override {
        Record("ShowImaginePopUp", key, parent);
    }
    void PlayLollipopAnimation(GameObject* guest) override { Record("PlayLollipopAnimation", guest); }
    void PlayMagicWandEffect() override { Record("PlayMagicWandEffect"); }
    void StopMagicWandEffect() override { Record("StopMagicWandEffect"); }
};

class FakeSoundManager final : public FakeService<ISoundManager> {
public:
    using FakeService::FakeService;

    // Stands in for the scene's own sound manager when there is one (the shipped scenes have it):
    // calls through the interface reach this fake from now on.
    void Register(World& world) {
        if (ISoundManager* real = world.Services().Optional<ISoundManager>(); real != nullptr && real != this) {
            world.Services().Withdraw<ISoundManager>(*real);
        }
        FakeService::Register(world);
    }

    bool musicOn = true;
    bool sfxOn = true;

    void SetMapMusic() override { Record("SetMapMusic"); }
    void SetInGameMusic() override { Record("SetInGameMusic"); }
    void PlayOneShot(const std::string& eventName) override { Record("PlayOneShot", eventName); }
    void PlayLoop(const std::string& eventName) override { Record("PlayLoop", eventName); }
    void StopLoop(const std::string& eventName) override { Record("StopLoop", eventName); }
    bool IsMusicOn() const override { return musicOn; }
    bool IsSFXOn() const override { return sfxOn; }
    // The switches take effect as a real manager's would.
    void ActiveMusic(bool on) override {
        Record("ActiveMusic", on);
        musicOn = on;
    }
    void ActiveSFX(bool on) override {
        Record("ActiveSFX", on);
        sfxOn = on;
    }
    void SetMusicOn(bool on) override { Record("SetMusicOn", on); }
    void SetSFXOn(bool on) override { Record("SetSFXOn", on); }
};

}  // namespace bellhop::test
