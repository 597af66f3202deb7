/*
 * Plays sound events through SDL_mixer. Prepare hands files to a decoding thread, whose results
 * queue in decoded_ until CollectDecoded, run from Update, moves them to sounds_ and starts the
 * voices waiting for them. An effect's voice owns a mixer channel, while a music voice owns a
 * stream that Mix blends on the audio thread. The two mutexes guard what is shared with those
 * threads; voices and sounds themselves have no lock. Update has to be called regularly, or a
 * voice started early stays pending.
 */
#include "platform/sdl/SdlAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "platform/Log.h"
#include "platform/SoundCatalogue.h"

namespace bellhop {
namespace {

constexpr int RequestedFrequency = 44100;
constexpr int RequestedChannels = 2;
constexpr int BufferFrames = 1024;  // some 23 ms: a click is heard with the tap
constexpr int FirstChannels = 32;

// Maps 0..1 to SDL_mixer's 0..128, so 0.5 gives 64. The clamp also keeps out negative values,
// which Mix_Volume takes as a query and does not set.
int MixerVolume(float gain) { return static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

}  // namespace

// Owns its chunks, hence no copying: a second owner would free them twice.
struct SdlAudioBackend::Sound {
    std::vector<Mix_Chunk*> chunks;  // empty when the files could not be decoded
    Sound() = default;
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;
    ~Sound() {
        for (Mix_Chunk* chunk : chunks) Mix_FreeChunk(chunk);
    }
};

// The two stems of a music event as the music hook plays them; under musicMutex_.
struct SdlAudioBackend::MusicStream {
    // Borrowed from the chunks of a Sound, which must outlive any mixing of this stream.
    const short* stems[2] = {nullptr, nullptr};
    size_t frames = 0;    // the shorter stem's length: both loop there together
    size_t position = 0;  // the next frame, shared by both stems
    bool playing = false;
    bool loop = false;
    float target[2] = {0.0f, 0.0f};
    float applied[2] = {0.0f, 0.0f};  // where the last buffer ended
};

struct SdlAudioBackend::VoiceState {
    std::string event;
    bool loop = false;
    int channel = -1;                     // an effect's mixer channel
    std::unique_ptr<MusicStream> stream;  // a music event's stems
    bool pending = false;                 // started before its sound was decoded
    // Kept here as well as in the mixer or stream, so gains set before the sound is decoded still
    // apply when StartNow runs.
    float gains[2] = {1.0f, 0.0f};
};

// One event's result on its way between threads. It has no destructor, so whoever takes it from
// decoded_ must keep or free the chunks.
struct SdlAudioBackend::Decoded {
    std::string event;
    std::vector<Mix_Chunk*> chunks;
    std::string error;
};

// Each failure undoes the steps that had succeeded before it, leaving SDL's audio as it was found.
std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning("No sound device (", SDL_GetError(), "): the game plays silently");
        return nullptr;
    }
    if (Mix_OpenAudio(RequestedFrequency, AUDIO_S16SYS, RequestedChannels, BufferFrames) != 0) {
        Log::Warning("No sound device (", Mix_GetError(), "): the game plays silently");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    // The opened output can differ from the request, so the real values are read back. Mix handles
    // samples as 16-bit shorts and could not work with another format.
    if (Mix_QuerySpec(&frequency, &format, &channels) == 0 || format != AUDIO_S16SYS || channels <= 0) {
        Log::Warning("No sound device (it offers no 16-bit output): the game plays silently");
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // Decoders are loaded here, on the main thread, before the decoding thread needs them.
    Mix_Init(MIX_INIT_OGG);
    auto backend = std::make_unique<SdlAudioBackend>(frequency, channels);
    Log::Info("Sound: ", backend->Name());
    return backend;
}

SdlAudioBackend::SdlAudioBackend(int frequency, int channels) : frequency_(frequency), outputChannels_(channels) {
    allocatedChannels_ = Mix_AllocateChannels(FirstChannels);
    // Pushed from the highest down, so that TakeChannel, which pops from the back, hands out
    // channel 0 first.
    for (int channel = allocatedChannels_ - 1; channel >= 0; --channel) freeChannels_.push_back(channel);
    // Comes last because the audio thread may call Mix on this object from here on.
    Mix_HookMusic(&SdlAudioBackend::MixMusic, this);
}

SdlAudioBackend::~SdlAudioBackend() {
    // Joining the thread first is what lets the loop below read decoded_ without its lock.
    StopDecoding();
    // Mix_HookMusic waits for a running callback, so nothing mixes the stems after it.
    Mix_HookMusic(nullptr, nullptr);
    Mix_HaltChannel(-1);
    for (Decoded& decoded : decoded_) {
        for (Mix_Chunk* chunk : decoded.chunks) Mix_FreeChunk(chunk);
    }
    // Streams point into the sounds' chunks, so voices go first, and both go while the mixer is
    // still open.
    voices_.clear();
    sounds_.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::string SdlAudioBackend::Name() const {
    const char* driver = SDL_GetCurrentAudioDriver();
    return std::string("SDL_mixer on ") + (driver != nullptr ? driver : "an unknown driver") + ", " +
           std::to_string(frequency_) + " Hz, " + std::to_string(outputChannels_) + " channels";
}

// The flag is checked between events, so the join waits for the event being decoded. It is cleared
// afterwards so that the next thread does not stop at once. Finished results stay in decoded_.
void SdlAudioBackend::StopDecoding() {
    stopDecoding_ = true;
    if (decoder_.joinable()) decoder_.join();
    stopDecoding_ = false;
}

void SdlAudioBackend::Prepare(const std::map<std::string, SoundEventInfo, std::less<>>& events) {
    StopDecoding();
    // Collecting first puts finished events into sounds_, so the loop below does not queue them
    // again. Failed events are in there too, with no chunks, and are not retried.
    CollectDecoded();
    std::vector<std::pair<std::string, std::vector<std::string>>> work;
    // The music first: it is what the first seconds need.
    for (bool music : {true, false}) {
        for (const auto& [name, event] : events) {
            if (event.IsMusic() != music || sounds_.contains(name)) continue;
            std::vector<std::string> files;
            for (const auto& file : event.files) files.push_back(file.string());
            work.emplace_back(name, std::move(files));
        }
    }
    if (work.empty()) return;
    // The thread owns its copy of the work and does not depend on the caller's events. The earlier
    // thread must have been joined, since assigning over a joinable std::thread ends the program.
    decoder_ = std::thread([this, work = std::move(work)]() mutable { DecodeAll(std::move(work)); });
}

// On the decoding thread: touches no channel and writes no log.
void SdlAudioBackend::DecodeAll(std::vector<std::pair<std::string, std::vector<std::string>>> work) {
    for (auto& [event, files] : work) {
        if (stopDecoding_) break;
        Decoded decoded;
        decoded.event = event;
        for (const std::string& file : files) {
            Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
            if (chunk == nullptr) {
                // The message is fetched on this thread because SDL keeps errors per thread.
                // Chunks loaded before the failure travel along, and CollectDecoded frees them.
                decoded.error = file + ": " + Mix_GetError();
                break;
            }
            decoded.chunks.push_back(chunk);
        }
        // Locked for the hand-over alone, so that slow decoding does not hold up CollectDecoded.
        std::lock_guard lock(decodeMutex_);
        decoded_.push_back(std::move(decoded));
    }
}

void SdlAudioBackend::WaitUntilDecoded() {
    if (decoder_.joinable()) decoder_.join();
    CollectDecoded();
}

void SdlAudioBackend::CollectDecoded() {
    std::vector<Decoded> arrived;
    {
        // Swapping keeps the lock short: logging and starting voices happen after it is released.
        std::lock_guard lock(decodeMutex_);
        arrived.swap(decoded_);
    }
    for (Decoded& decoded : arrived) {
        auto sound = std::make_unique<Sound>();
        sound->chunks = std::move(decoded.chunks);
        if (!decoded.error.empty()) {
            Log::Warning("Sound event \"", decoded.event, "\" cannot be played: ", decoded.error);
            for (Mix_Chunk* chunk : sound->chunks) Mix_FreeChunk(chunk);
            sound->chunks.clear();
        } else if (sound->chunks.size() == 2 && sound->chunks[0]->alen != sound->chunks[1]->alen) {
            // alen is in bytes. A stereo frame takes 4, so 176400 bytes are 44100 frames.
            const int frameBytes = static_cast<int>(sizeof(short)) * outputChannels_;
            Log::Warning("Sound event \"", decoded.event, "\": its stems last ", sound->chunks[0]->alen / frameBytes,
                         " and ", sound->chunks[1]->alen / frameBytes, " frames; both loop at the shorter");
        }
        // Stored even when decoding failed: the empty Sound tells StartNow to give up, where a
        // missing one would leave voices pending.
        const Sound& kept = *sounds_.insert_or_assign(decoded.event, std::move(sound)).first->second;
        for (auto& [id, voice] : voices_) {
            if (voice->pending && voice->event == decoded.event) StartNow(*voice, kept);
        }
    }
}

const SdlAudioBackend::Sound* SdlAudioBackend::FindSound(const std::string& event) const {
    auto it = sounds_.find(event);
    return it != sounds_.end() ? it->second.get() : nullptr;
}

// Doubles the channels when none is free: going from 32 to 64 adds 63 down to 32, and 32 is handed
// out next. Returns -1 if the mixer grants no more.
int SdlAudioBackend::TakeChannel() {
    if (freeChannels_.empty()) {
        const int more = Mix_AllocateChannels(allocatedChannels_ * 2);
        for (int channel = more - 1; channel >= allocatedChannels_; --channel) freeChannels_.push_back(channel);
        allocatedChannels_ = more;
    }
    if (freeChannels_.empty()) return -1;
    const int channel = freeChannels_.back();
    freeChannels_.pop_back();
    return channel;
}

AudioBackend::Voice SdlAudioBackend::CreateVoice(const SoundEventInfo& event) {
    auto voice = std::make_unique<VoiceState>();
    voice->event = event.name;
    voice->loop = event.loop;
    if (event.IsMusic()) {
        voice->stream = std::make_unique<MusicStream>();
    } else {
        voice->channel = TakeChannel();
        if (voice->channel < 0) {
            Log::Warning("Sound event \"", event.name, "\" cannot be played: no mixer channel left");
            return NoVoice;
        }
    }
    const Voice id = nextVoice_++;
    voices_.emplace(id, std::move(voice));
    return id;
}

// An unknown id is ignored. The stream must leave streams_ under the lock before the voice is
// erased, or the audio thread would read freed memory.
void SdlAudioBackend::DestroyVoice(Voice id) {
    auto it = voices_.find(id);
    if (it == voices_.end()) return;
    Halt(id);
    VoiceState& voice = *it->second;
    if (voice.stream) {
        std::lock_guard lock(musicMutex_);
        std::erase(streams_, voice.stream.get());
    } else {
        // Halt has stopped the channel, so the next voice can take it.
        freeChannels_.push_back(voice.channel);
    }
    voices_.erase(it);
}

// Starts from the beginning, whether the voice was idle, pending or already playing. Music needs
// exactly two stems and otherwise stays silent.
void SdlAudioBackend::StartNow(VoiceState& voice, const Sound& sound) {
    voice.pending = false;
    if (sound.chunks.empty()) return;  // could not be decoded (logged)
    if (voice.stream) {
        if (sound.chunks.size() != 2) return;
        const int frameBytes = static_cast<int>(sizeof(short)) * outputChannels_;
        std::lock_guard lock(musicMutex_);
        MusicStream& stream = *voice.stream;
        stream.stems[0] = reinterpret_cast<const short*>(sound.chunks[0]->abuf);
        stream.stems[1] = reinterpret_cast<const short*>(sound.chunks[1]->abuf);
        // Whole frames of the shorter stem: with 400000 and 399996 bytes in stereo that is 99999.
        stream.frames = std::min(sound.chunks[0]->alen, sound.chunks[1]->alen) / frameBytes;
        stream.position = 0;
        stream.loop = voice.loop;
        stream.playing = stream.frames > 0;
        // Setting applied along with target starts the music at its gain instead of sliding there
        // from an old one.
        for (int i = 0; i < 2; ++i) stream.target[i] = stream.applied[i] = voice.gains[i];
        // A restarted stream is already listed. Listed twice, it would be mixed twice and advance
        // at double speed.
        if (std::find(streams_.begin(), streams_.end(), &stream) == streams_.end()) streams_.push_back(&stream);
        return;
    }
    // Set before playing, so the first samples already have the right volume. Effects use just the
    // first gain and the first chunk; -1 below loops endlessly and 0 plays once.
    Mix_Volume(voice.channel, MixerVolume(voice.gains[0]));
    // On its own channel: a voice that is playing starts over there.
    Mix_PlayChannel(voice.channel, sound.chunks[0], voice.loop ? -1 : 0);
}

void SdlAudioBackend::Start(Voice id) {
    auto it = voices_.find(id);
    if (it == voices_.end()) return;
    if (const Sound* sound = FindSound(it->second->event)) {
        StartNow(*it->second, *sound);
    } else {
        // CollectDecoded starts the voice once its event arrives, unless Halt clears this first.
        it->second->pending = true;
    }
}

void SdlAudioBackend::Halt(Voice id) {
    auto it = voices_.find(id);
    if (it == voices_.end()) return;
    VoiceState& voice = *it->second;
    // Without this, a voice halted while waiting would still start when its sound arrives.
    voice.pending = false;
    if (voice.stream) {
        std::lock_guard lock(musicMutex_);
        voice.stream->playing = false;
    } else {
        Mix_HaltChannel(voice.channel);
    }
}

// An effect changes volume at once and ignores the second gain. Music gets new targets, which Mix
// reaches by the end of the next buffer it mixes for the stream.
void SdlAudioBackend::SetGains(Voice id, float first, float second) {
    auto it = voices_.find(id);
    if (it == voices_.end()) return;
    VoiceState& voice = *it->second;
    voice.gains[0] = first;
    voice.gains[1] = second;
    if (voice.stream) {
        std::lock_guard lock(musicMutex_);
        voice.stream->target[0] = first;
        voice.stream->target[1] = second;
    } else {
        Mix_Volume(voice.channel, MixerVolume(first));
    }
}

bool SdlAudioBackend::IsPlaying(Voice id) const {
    auto it = voices_.find(id);
    if (it == voices_.end()) return false;
    const VoiceState& voice = *it->second;
    // Waiting counts as playing, so a caller does not take a voice for finished before it was
    // heard.
    if (voice.pending) return true;
    if (voice.stream) {
        std::lock_guard lock(musicMutex_);
        return voice.stream->playing;
    }
    return Mix_Playing(voice.channel) != 0;
}

// Mix_Playing(-1) counts busy channels; streams use none and are added separately.
int SdlAudioBackend::ChannelsPlaying() const {
    int playing = Mix_Playing(-1);
    std::lock_guard lock(musicMutex_);
    for (const MusicStream* stream : streams_) playing += stream->playing ? 1 : 0;
    return playing;
}

void SdlAudioBackend::Update() { CollectDecoded(); }

void SdlAudioBackend::MixMusic(void* self, unsigned char* stream, int length) {
    auto& backend = *static_cast<SdlAudioBackend*>(self);
    // From bytes to frames: 4096 bytes in stereo are 2048 samples, or 1024 frames.
    const int frames = length / static_cast<int>(sizeof(short)) / backend.outputChannels_;
    backend.Mix(reinterpret_cast<short*>(stream), frames);
}

// On the audio thread. The buffer holds silence; the stems are added to it, each gain moving
// evenly from where the last buffer left it to its target.
void SdlAudioBackend::Mix(short* samples, int frames) {
    // Held for the whole buffer, so streams and their stems cannot change midway; calls such as
    // SetGains wait for it.
    std::lock_guard lock(musicMutex_);
    const int channels = outputChannels_;
    for (MusicStream* stream : streams_) {
        if (!stream->playing || stream->frames == 0) continue;
        const float from[2] = {stream->applied[0], stream->applied[1]};
        const float step[2] = {(stream->target[0] - from[0]) / static_cast<float>(frames),
                               (stream->target[1] - from[1]) / static_cast<float>(frames)};
        for (int frame = 0; frame < frames; ++frame) {
            // Counting from frame + 1 makes the last frame land on the target: from 0 to 1 over
            // 1024 frames, the gains run from 1/1024 to 1.
            const float first = from[0] + step[0] * static_cast<float>(frame + 1);
            const float second = from[1] + step[1] * static_cast<float>(frame + 1);
            // Samples are interleaved, so frame 10 in stereo starts at index 20.
            const size_t at = stream->position * static_cast<size_t>(channels);
            for (int channel = 0; channel < channels; ++channel) {
                short& out = samples[frame * channels + channel];
                const float mixed = static_cast<float>(out) +
                                    first * static_cast<float>(stream->stems[0][at + channel]) +
                                    second * static_cast<float>(stream->stems[1][at + channel]);
                // Clamped because loud stems can exceed a short: 30000 plus 10000 becomes 32767
                // instead of overflowing.
                out = static_cast<short>(std::clamp(mixed, -32768.0f, 32767.0f));
            }
            // Both stems wrap together, even in the middle of a buffer. Without looping the stream
            // ends here and the rest of the buffer stays as it was.
            if (++stream->position >= stream->frames) {
                stream->position = 0;
                if (!stream->loop) {
                    stream->playing = false;
                    break;
                }
            }
        }
        // Takes the target itself, not the last computed gain, so rounding errors do not build up
        // from buffer to buffer.
        stream->applied[0] = stream->target[0];
        stream->applied[1] = stream->target[1];
    }
}

}  // namespace bellhop
