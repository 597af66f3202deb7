/*
 * Drives the music, named effects and loops, and the volume and mute of their two buses. Start
 * applies volumes, saved switches and the scene's fade before it plays the music, and only on the
 * registered manager; another scene's copy just passes its fade on in Awake. Effects and loops get
 * one event per name, kept in maps until OnDestroy releases them.
 */
#include "presentation/SoundManager.h"

#include "economy/PlayerPrefsHelper.h"
#include "platform/AudioEngine.h"
#include "platform/World.h"

namespace bellhop {

void SoundManager::DeclareFields(Fields<SoundManager>& fields) {
    fields.Base<Component>()
        .Value("musicEvent", &SoundManager::musicEvent)
        .Describe("the music: two themes crossfaded, the map's at 0 and the level's at 1")
        .Value("MusicVolume", &SoundManager::musicVolume)
        .Describe("volume of the music bus, 0..1")
        .Value("SFXVolume", &SoundManager::sfxVolume)
        .Describe("volume of the effects bus, 0..1")
        .Value("sceneMusicFade", &SoundManager::sceneMusicFade)
        .Describe("the music's fade when this scene opens; none: the scene's game flow sets it");
}

void SoundManager::Awake() {
    // The one that came with an earlier scene goes on playing; this scene only says where its music fades to.
    if (SoundManager* running = Optional<SoundManager>(); running != nullptr && running != this && sceneMusicFade) {
        running->musicEvent.SetFade(GetWorld().Audio(), *sceneMusicFade);
    }
    Manager::Awake();
}

void SoundManager::Start() {
    // A manager that gave way to a running one stops here, so the music isn't started twice.
    if (!IsRegistered()) return;
    AudioEngine& audio = GetWorld().Audio();
    musicBus_ = audio.Bus(SoundCatalogue::MusicBus);
    sfxBus_ = audio.Bus(SoundCatalogue::SfxBus);
    if (musicBus_ != nullptr) musicBus_->SetVolume(musicVolume);
    if (sfxBus_ != nullptr) sfxBus_->SetVolume(sfxVolume);
    // Both calls read the stored switch and write only the mute, so starting up saves nothing.
    SetMusicOn(IsMusicOn());
    SetSFXOn(IsSFXOn());
    // The fade comes before Play, so the music begins on the scene's theme rather than switching
    // after it has begun.
    if (sceneMusicFade) musicEvent.SetFade(audio, *sceneMusicFade);
    musicEvent.Play(audio);
}

void SoundManager::OnDestroy() {
    if (IsRegistered()) {
        musicEvent.Release();
        for (auto& [name, event] : oneShots_) event.Release();
        for (auto& [name, event] : loops_) event.Release();
    }
    Manager::OnDestroy();
}

void SoundManager::SetMapMusic() { musicEvent.SetFade(GetWorld().Audio(), MapFade); }

void SoundManager::SetInGameMusic() { musicEvent.SetFade(GetWorld().Audio(), InGameFade); }

void SoundManager::PlayOneShot(const std::string& eventName) {
    if (eventName.empty()) return;
    // try_emplace adds an event only for a new name; playing "Click" twice finds the first entry
    // and restarts its instance.
    oneShots_.try_emplace(eventName, eventName).first->second.Play(GetWorld().Audio());
}

void SoundManager::PlayLoop(const std::string& eventName) {
    if (eventName.empty()) return;
    loops_.try_emplace(eventName, eventName).first->second.Play(GetWorld().Audio());
}

void SoundManager::StopLoop(const std::string& eventName) {
    if (eventName.empty()) return;
    loops_.try_emplace(eventName, eventName).first->second.Stop(GetWorld().Audio());
}

bool SoundManager::IsMusicOn() const { return PlayerPrefsHelper::GetBool(MusicKey, true); }

bool SoundManager::IsSFXOn() const { return PlayerPrefsHelper::GetBool(SfxKey, true); }

// Mutes or unmutes at once and stores the choice; SetMusicOn alone changes the bus without
// touching the stored switch.
void SoundManager::ActiveMusic(bool on) {
    SetMusicOn(on);
    PlayerPrefsHelper::SetBool(MusicKey, on);
}

void SoundManager::ActiveSFX(bool on) {
    SetSFXOn(on);
    PlayerPrefsHelper::SetBool(SfxKey, on);
}

void SoundManager::SetMusicOn(bool on) {
    // Until Start has cached the bus it is looked up on each call, so the switch also works before
    // then.
    AudioBus* bus = musicBus_ != nullptr ? musicBus_ : GetWorld().Audio().Bus(SoundCatalogue::MusicBus);
    if (bus != nullptr) bus->SetMute(!on);
}

void SoundManager::SetSFXOn(bool on) {
    AudioBus* bus = sfxBus_ != nullptr ? sfxBus_ : GetWorld().Audio().Bus(SoundCatalogue::SfxBus);
    if (bus != nullptr) bus->SetMute(!on);
}

}  // namespace bellhop
