/*
 * Passes play, stop and parameter calls through to one engine instance per event, created the
 * first time one of them needs it. An event with no name doesn't ask the engine for one, and its
 * calls go to the instance it already holds.
 */
#include "presentation/SoundEvents.h"

namespace bellhop {

SoundInstance& SoundEvent::Instance(AudioEngine& engine) {
    // Checked on each call, so an event can be played again after Release.
    if (!instance_.IsValid() && IsSet()) instance_ = engine.Instance(eventName);
    return instance_;
}

void SoundEvent::Release() { instance_.Release(); }

void OneShotEvent::Play(AudioEngine& engine) { Instance(engine).Play(); }

void LoopEvent::Play(AudioEngine& engine) { Instance(engine).Play(); }

void LoopEvent::Stop(AudioEngine& engine) { Instance(engine).Stop(); }

void MusicEvent::Play(AudioEngine& engine) { Instance(engine).Play(); }

void MusicEvent::Stop(AudioEngine& engine) { Instance(engine).Stop(); }

// Creates the instance if needed, so a fade can be set before Play.
void MusicEvent::SetFade(AudioEngine& engine, float fade) { Instance(engine).SetParameter(FadeParameter, fade); }

void OneShotEvent::DeclareFields(Fields<OneShotEvent>& fields) {
    fields.Value("musicEvent", &OneShotEvent::eventName).Describe("the sound event's name in Sound/Events.json");
}

void LoopEvent::DeclareFields(Fields<LoopEvent>& fields) {
    fields.Value("musicEvent", &LoopEvent::eventName).Describe("the sound event's name in Sound/Events.json");
}

void MusicEvent::DeclareFields(Fields<MusicEvent>& fields) {
    fields.Value("musicEvent", &MusicEvent::eventName).Describe("the music event's name in Sound/Events.json");
}

}  // namespace bellhop
