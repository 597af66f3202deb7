#pragma once
// An authored sound event: its name in the sound catalogue and its instance,
// made on first use and kept, so playing it again restarts that one instance.
// Authored as the event's name ("Click") or {"musicEvent": "Click"}.
//   OneShotEvent: an effect played to its end.
//   LoopEvent:    a loop, played until stopped (it fades out).
//   MusicEvent:   the music, its two themes crossfaded by SetFade (0 the first, 1 the second).
#include <string>

#include "platform/AudioEngine.h"
#include "platform/Fields.h"

namespace bellhop {

class SoundEvent {
public:
    std::string eventName;

    SoundEvent() = default;
    explicit SoundEvent(std::string name) : eventName(std::move(name)) {}

    bool IsSet() const { return !eventName.empty(); }
    // Lets the instance go (an effect plays out, a loop fades) and forgets it.
    void Release();

protected:
    // The instance, made when there is no valid one; invalid for an event the catalogue lacks.
    SoundInstance& Instance(AudioEngine& engine);

private:
    SoundInstance instance_;
};

class OneShotEvent : public SoundEvent {
public:
    using SoundEvent::SoundEvent;
    void Play(AudioEngine& engine);

    static OneShotEvent FromText(const std::string& text) { return OneShotEvent(text); }
    static void DeclareFields(Fields<OneShotEvent>& fields);
};

class LoopEvent : public SoundEvent {
public:
    using SoundEvent::SoundEvent;
    void Play(AudioEngine& engine);
    void Stop(AudioEngine& engine);

    static LoopEvent FromText(const std::string& text) { return LoopEvent(text); }
    static void DeclareFields(Fields<LoopEvent>& fields);
};

class MusicEvent : public SoundEvent {
public:
    static constexpr const char* FadeParameter = "FadeParameter";

    using SoundEvent::SoundEvent;
    void Play(AudioEngine& engine);
    void Stop(AudioEngine& engine);
    void SetFade(AudioEngine& engine, float fade);

    static MusicEvent FromText(const std::string& text) { return MusicEvent(text); }
    static void DeclareFields(Fields<MusicEvent>& fields);
};

}  // namespace bellhop
