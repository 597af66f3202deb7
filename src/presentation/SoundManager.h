#pragma once
// The music and the player's two sound switches. On start it sets the buses'
// volumes, mutes each bus whose switch is off ("Music" and "SFX" in the store,
// on unless turned off) and starts the music, which keeps running while muted.
// It survives scene changes (DoNotDestroy beside it), so the music goes on from
// the title to the map and the level and only crossfades: map theme at fade 0,
// level theme at 1. A later scene's own sound manager gives way to it, handing
// it that scene's fade when it authors one.
//
// Authored fields (component "SoundManager"):
//   musicEvent: the music event (default "Music")
//   MusicVolume, SFXVolume: the buses' volumes, 0..1
//   sceneMusicFade: the fade the music takes when this scene opens (none: the scene's flow sets it)
#include <map>
#include <optional>
#include <string>

#include "core/Manager.h"
#include "interfaces/Presentation.h"
#include "presentation/SoundEvents.h"

namespace bellhop {

class AudioBus;

class SoundManager final : public Manager<SoundManager, ISoundManager> {
public:
    static constexpr const char* MusicKey = "Music";
    static constexpr const char* SfxKey = "SFX";
    static constexpr float MapFade = 0.0f;
    static constexpr float InGameFade = 1.0f;

    MusicEvent musicEvent{"Music"};
    float musicVolume = 0.7f;
    float sfxVolume = 1.0f;
    std::optional<float> sceneMusicFade;

    void SetMapMusic() override;
    void SetInGameMusic() override;
    void PlayOneShot(const std::string& eventName) override;
    void PlayLoop(const std::string& eventName) override;
    void StopLoop(const std::string& eventName) override;
    bool IsMusicOn() const override;
    bool IsSFXOn() const override;
    void ActiveMusic(bool on) override;
    void ActiveSFX(bool on) override;
    void SetMusicOn(bool on) override;
    void SetSFXOn(bool on) override;

    static void DeclareFields(Fields<SoundManager>& fields);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    AudioBus* musicBus_ = nullptr;
    AudioBus* sfxBus_ = nullptr;
    std::map<std::string, OneShotEvent, std::less<>> oneShots_;
    std::map<std::string, LoopEvent, std::less<>> loops_;
};

}  // namespace bellhop
