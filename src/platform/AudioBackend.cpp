/*
 * Simulates voices with flags alone, so IsPlaying has an answer without a device: Start marks a
 * voice, Halt clears it, and Update ends those that do not loop.
 */
#include "platform/AudioBackend.h"

#include "platform/SoundCatalogue.h"

namespace bellhop {

AudioBackend::Voice SilentAudioBackend::CreateVoice(const SoundEventInfo& event) {
    const Voice voice = next_++;
    voices_[voice].loop = event.loop;
    return voice;
}

void SilentAudioBackend::Start(Voice voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    it->second.playing = true;
    it->second.startedThisFrame = true;
}

void SilentAudioBackend::Halt(Voice voice) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.playing = false;
}

bool SilentAudioBackend::IsPlaying(Voice voice) const {
    auto it = voices_.find(voice);
    return it != voices_.end() && it->second.playing;
}

void SilentAudioBackend::Update() {
    for (auto& [voice, state] : voices_) {
        if (state.loop) continue;
        // The first Update after Start only clears the mark and the second ends the voice, so a
        // one-shot is seen playing at least once.
        if (!state.startedThisFrame) state.playing = false;
        state.startedThisFrame = false;
    }
}

}  // namespace bellhop
