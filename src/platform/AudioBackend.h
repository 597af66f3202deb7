#pragma once
// What the audio engine needs of a sound device: voices that play one event's
// sound (a file, or a music event's two stems in step), with a gain per file.
// The engine decides what plays and how loud; a backend only makes it heard.
// Every call comes from the main thread.
#include <map>
#include <string>
#include <string_view>

namespace bellhop {

struct SoundEventInfo;

class AudioBackend {
public:
    using Voice = int;
    static constexpr Voice NoVoice = -1;

    virtual ~AudioBackend() = default;

    // For the log: "silent", "SDL_mixer (pulseaudio)".
    virtual std::string Name() const = 0;
    // The events of the catalogue (they outlive the backend's use of them): a backend may
    // decode them ahead, but must not keep the frame waiting for it.
    virtual void Prepare(const std::map<std::string, SoundEventInfo, std::less<>>& events) = 0;
    // A voice for one instance of `event`; NoVoice when its sound cannot be played (logged).
    virtual Voice CreateVoice(const SoundEventInfo& event) = 0;
    // Stops the voice and frees it.
    virtual void DestroyVoice(Voice voice) = 0;
    // Plays from the beginning; a voice that is playing starts over (never a second copy).
    virtual void Start(Voice voice) = 0;
    virtual void Halt(Voice voice) = 0;
    // The loudness of the voice's first and second file, 0..1 (bus, mute and fades included).
    virtual void SetGains(Voice voice, float first, float second) = 0;
    // Started and not over yet (a voice waiting for its sound to be decoded counts as playing).
    virtual bool IsPlaying(Voice voice) const = 0;
    // Once a frame.
    virtual void Update() {}
};

// Plays nothing: headless runs, tests, and a machine without a sound device. A loop plays
// until halted; anything else is over by the next frame.
class SilentAudioBackend final : public AudioBackend {
public:
    std::string Name() const override { return "silent"; }
    void Prepare(const std::map<std::string, SoundEventInfo, std::less<>>&) override {}
    Voice CreateVoice(const SoundEventInfo& event) override;
    void DestroyVoice(Voice voice) override { voices_.erase(voice); }
    void Start(Voice voice) override;
    void Halt(Voice voice) override;
    void SetGains(Voice, float, float) override {}
    bool IsPlaying(Voice voice) const override;
    void Update() override;

private:
    struct SilentVoice {
        bool loop = false;
        bool playing = false;
        bool startedThisFrame = false;
    };
    std::map<Voice, SilentVoice> voices_;
    Voice next_ = 0;
};

}  // namespace bellhop
