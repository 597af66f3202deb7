#pragma once
// Sound for tests without a sound card: a small catalogue of tiny WAV files in a
// temporary data folder, and a backend that writes down what the engine asks of it.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "platform/AudioBackend.h"
#include "platform/SoundCatalogue.h"
#include "support/TempFolder.h"

namespace bellhop::test {

// A mono 16-bit WAV of `seconds` of a steady tone.
inline std::string ToneWav(double seconds, int rate = 8000, int16_t level = 6000) {
    const auto frames = static_cast<uint32_t>(seconds * rate);
    std::string wav;
    auto u32 = [&wav](uint32_t v) {
        for (int i = 0; i < 4; ++i) wav.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    auto u16 = [&wav](uint16_t v) {
        wav.push_back(static_cast<char>(v & 0xFF));
        wav.push_back(static_cast<char>(v >> 8));
    };
    wav += "RIFF";
    u32(36 + frames * 2);
    wav += "WAVEfmt ";
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(static_cast<uint32_t>(rate));
    u32(static_cast<uint32_t>(rate) * 2);
    u16(2);
    u16(16);
    wav += "data";
    u32(frames * 2);
    for (uint32_t i = 0; i < frames; ++i) u16(static_cast<uint16_t>((i / 20) % 2 == 0 ? level : -level));
    return wav;
}

// A data folder holding Sound/Events.json with an effect of each kind and the two-stem music.
// The click lasts long enough that a second click always finds the first still sounding.
class TestSounds {
public:
    static constexpr double ClickSeconds = 4.0;

    TestSounds() {
        folder.WriteFile("Sound/Click.wav", ToneWav(ClickSeconds));
        folder.WriteFile("Sound/Coin.wav", ToneWav(0.2));
        folder.WriteFile("Sound/Scrub.wav", ToneWav(0.5));
        folder.WriteFile("Sound/Map.wav", ToneWav(2.0));
        folder.WriteFile("Sound/Level.wav", ToneWav(2.0));
        folder.WriteFile(SoundCatalogue::File, R"({ "events": {
            "Click": { "file": "Sound/Click.wav", "bus": "bus:/SFX" },
            "Coin": { "file": "Sound/Coin.wav", "volume": 0.5, "bus": "bus:/SFX" },
            "RoomCleaning": { "file": "Sound/Scrub.wav", "volume": 0.8, "bus": "bus:/SFX", "loop": true },
            "Music": { "bus": "bus:/Music", "loop": true, "volume": 0.9, "parameter": "FadeParameter",
                       "stems": ["Sound/Map.wav", "Sound/Level.wav"] } } })");
    }

    const std::filesystem::path& Root() const { return folder.Root(); }

    TempFolder folder;
};

// Writes down every voice the engine makes and what it does with it.
class RecordingAudioBackend final : public AudioBackend {
public:
    struct VoiceRecord {
        std::string event;
        bool loop = false;
        bool playing = false;
        bool destroyed = false;
        int starts = 0;
        int halts = 0;
        float first = -1.0f, second = -1.0f;
    };

    std::map<Voice, VoiceRecord> voices;

    // The live voices of an event (a layered copy would make two).
    int LiveVoicesOf(std::string_view event) const {
        int count = 0;
        for (const auto& [id, voice] : voices) count += voice.event == event && !voice.destroyed ? 1 : 0;
        return count;
    }
    // The newest voice of the event, or nullptr.
    const VoiceRecord* VoiceOf(std::string_view event) const {
        const VoiceRecord* found = nullptr;
        for (const auto& [id, voice] : voices) {
            if (voice.event == event) found = &voice;
        }
        return found;
    }

    std::string Name() const override { return "recording"; }
    void Prepare(const std::map<std::string, SoundEventInfo, std::less<>>&) override {}
    Voice CreateVoice(const SoundEventInfo& event) override {
        const Voice id = static_cast<Voice>(voices.size());
        voices[id].event = event.name;
        voices[id].loop = event.loop;
        return id;
    }
    void DestroyVoice(Voice voice) override {
        voices[voice].destroyed = true;
        voices[voice].playing = false;
    }
    void Start(Voice voice) override {
        voices[voice].playing = true;
        ++voices[voice].starts;
    }
    void Halt(Voice voice) override {
        voices[voice].playing = false;
        ++voices[voice].halts;
    }
    void SetGains(Voice voice, float first, float second) override {
        voices[voice].first = first;
        voices[voice].second = second;
    }
    bool IsPlaying(Voice voice) const override {
        auto it = voices.find(voice);
        return it != voices.end() && it->second.playing;
    }
};

}  // namespace bellhop::test
