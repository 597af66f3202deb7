#pragma once
// Sound by event name. The catalogue (Sound/Events.json below the data folder)
// names every event; each event has one instance at a time, handed to whoever
// asks, so playing an event again restarts it instead of layering a copy. Two
// buses, "bus:/Music" and "bus:/SFX", carry a volume and a mute: a muted bus is
// silent while its events go on running. A music event plays two stems in step
// and crossfades them by its parameter (equal power), gliding to a new value.
//
// Everything played is recorded as one line ("Play Coin", "Stop RoomCleaning",
// "Fade Music 1", "Mute bus:/Music"), for tests and the sound log. The device
// is a backend: silent until one is set (headless runs, tests, no sound card).
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/AudioBackend.h"
#include "platform/SoundCatalogue.h"

namespace bellhop {

class AudioEngine;

namespace audiodetail {
struct InstanceState;
}

// A handle on an event's instance; invalid once released (or for an unknown event),
// and then every call does nothing.
class SoundInstance {
public:
    SoundInstance() = default;

    bool IsValid() const { return Live() != nullptr; }
    std::string EventName() const;
    // From the beginning, at full loudness; an instance that is playing starts over.
    void Play();
    // Fades out shortly.
    void Stop();
    // Forgets the instance: an effect plays to its end, a loop or music fades out.
    void Release();
    // The event's parameter (the music's crossfade), 0..1; while playing it glides there.
    void SetParameter(std::string_view name, float value);
    // Where the parameter is heading (what was set last), and where it is now.
    float ParameterTarget() const;
    float ParameterValue() const;
    // Started and neither over nor stopped (a fade-out counts as stopped).
    bool IsPlaying() const;

private:
    friend class AudioEngine;
    explicit SoundInstance(std::weak_ptr<audiodetail::InstanceState> state) : state_(std::move(state)) {}
    std::shared_ptr<audiodetail::InstanceState> Live() const;
    std::weak_ptr<audiodetail::InstanceState> state_;
};

class AudioBus {
public:
    // Made by the engine, one per path.
    AudioBus(AudioEngine& engine, std::string path) : engine_(&engine), path_(std::move(path)) {}

    const std::string& Path() const { return path_; }
    float Volume() const { return volume_; }
    bool Muted() const { return muted_; }
    void SetVolume(float volume);
    void SetMute(bool muted);

private:
    AudioEngine* engine_;
    std::string path_;
    float volume_ = 1.0f;
    bool muted_ = false;
};

class AudioEngine {
public:
    static constexpr double StopFadeSeconds = 0.25;
    static constexpr double ParameterGlideSeconds = 1.5;
    // Lines kept for Played(); older ones are dropped (the listener sees every one).
    static constexpr size_t PlayedKept = 4096;

    // An empty data folder (a bare world in a unit test) has no catalogue and says nothing of it.
    explicit AudioEngine(std::filesystem::path dataFolder);
    ~AudioEngine();
    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;

    // The device; a silent one until set. Set before anything plays: what plays on the old one stops.
    void SetBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& Backend() { return *backend_; }
    // Looks at another data folder (the next catalogue read); drops every instance.
    void SetDataFolder(std::filesystem::path dataFolder);
    // The catalogue, read on first use (a missing one is an empty catalogue, logged once).
    const SoundCatalogue& Catalogue();
    bool HasEvent(std::string_view name) { return Catalogue().Find(name) != nullptr; }

    // The event's one instance, made on first ask; invalid for an event the catalogue lacks
    // (logged once per name).
    SoundInstance Instance(std::string_view eventName);
    // "bus:/Music" or "bus:/SFX"; nullptr (logged) for any other path.
    AudioBus* Bus(std::string_view path);

    // Glides, fades and the backend's own work; once a frame with the real time since the last.
    void Update(double seconds);

    const std::deque<std::string>& Played() const { return played_; }
    void ClearPlayed() { played_.clear(); }
    // Told of every recorded line (the sound log); one listener, replaced by the next.
    void OnPlayed(std::function<void(const std::string&)> listener) { listener_ = std::move(listener); }

private:
    friend class SoundInstance;
    friend class AudioBus;
    void Record(std::string line);
    void Play(audiodetail::InstanceState& instance);
    void Stop(audiodetail::InstanceState& instance);
    void Release(audiodetail::InstanceState& instance);
    void SetParameter(audiodetail::InstanceState& instance, std::string_view name, float value);
    void ApplyGains(audiodetail::InstanceState& instance);
    void DropVoice(audiodetail::InstanceState& instance);
    void DropInstances();

    std::filesystem::path dataFolder_;
    std::optional<SoundCatalogue> catalogue_;
    std::unique_ptr<AudioBackend> backend_;
    std::map<std::string, std::shared_ptr<audiodetail::InstanceState>, std::less<>> instances_;
    // Released instances still sounding: an effect's tail, a loop's fade-out.
    std::vector<std::shared_ptr<audiodetail::InstanceState>> releasing_;
    std::vector<std::unique_ptr<AudioBus>> buses_;
    std::vector<std::string> unknownReported_;
    std::deque<std::string> played_;
    std::function<void(const std::string&)> listener_;
};

}  // namespace bellhop
