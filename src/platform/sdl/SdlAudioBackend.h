#pragma once
// The sound card through SDL_mixer. Effects play as decoded chunks, one mixer
// channel per voice. A music event's two stems are mixed by our own music hook
// from one shared position, so they can never drift apart, each with its own
// gain, which moves smoothly across an audio buffer instead of in steps.
//
// The catalogue's files are decoded on a worker thread (the music first) so the
// first frame does not wait for them; a voice started before its sound is ready
// starts as soon as it is. Everything that touches channels runs on the main thread.
#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/AudioBackend.h"

struct Mix_Chunk;

namespace bellhop {

class SdlAudioBackend final : public AudioBackend {
public:
    // The default sound device; nullptr, with one log line, when there is none (no sound
    // card, no driver, SDL_AUDIODRIVER naming one that does not exist).
    static std::unique_ptr<SdlAudioBackend> Open();
    // On an opened mixer of that output (Open makes it).
    SdlAudioBackend(int frequency, int channels);
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    std::string Name() const override;
    void Prepare(const std::map<std::string, SoundEventInfo, std::less<>>& events) override;
    Voice CreateVoice(const SoundEventInfo& event) override;
    void DestroyVoice(Voice voice) override;
    void Start(Voice voice) override;
    void Halt(Voice voice) override;
    void SetGains(Voice voice, float first, float second) override;
    bool IsPlaying(Voice voice) const override;
    void Update() override;

    // Mixer channels that are playing, the music hook's streams included (tests).
    int ChannelsPlaying() const;
    // Blocks until every prepared sound is decoded (tests; the game never waits).
    void WaitUntilDecoded();

private:
    struct Sound;
    struct MusicStream;
    struct VoiceState;
    struct Decoded;

    static void MixMusic(void* self, unsigned char* stream, int length);
    void Mix(short* samples, int frames);
    void DecodeAll(std::vector<std::pair<std::string, std::vector<std::string>>> work);
    void CollectDecoded();
    const Sound* FindSound(const std::string& event) const;
    void StartNow(VoiceState& voice, const Sound& sound);
    int TakeChannel();
    void StopDecoding();

    int frequency_;
    int outputChannels_;
    std::map<std::string, std::unique_ptr<Sound>, std::less<>> sounds_;  // decoded, by event name
    std::map<Voice, std::unique_ptr<VoiceState>> voices_;
    Voice nextVoice_ = 0;
    std::vector<int> freeChannels_;
    int allocatedChannels_ = 0;

    // Shared with the audio thread, under musicMutex_.
    mutable std::mutex musicMutex_;
    std::vector<MusicStream*> streams_;

    // Shared with the decoding thread, under decodeMutex_.
    std::mutex decodeMutex_;
    std::vector<Decoded> decoded_;
    std::atomic<bool> stopDecoding_{false};
    std::thread decoder_;
};

}  // namespace bellhop
