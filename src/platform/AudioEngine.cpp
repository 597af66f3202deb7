/*
 * Turns requests by event name into backend voices and gains. A SoundInstance locks its weak
 * reference and forwards to the engine, which moves the shared state between Idle, Playing and
 * Stopping. Update advances glides and fades with time, and ApplyGains combines them with the
 * event's and bus's loudness for the backend. A state lives in instances_ until released, then in
 * releasing_ until its sound ends. Nothing here takes a lock, so calls belong on one thread.
 */
#include "platform/AudioEngine.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <sstream>

#include "platform/Log.h"

namespace bellhop {
namespace audiodetail {

// Stopping is still audible while its fade runs. An Idle instance may keep its voice for the next
// Play.
enum class Phase { Idle, Playing, Stopping };

// Owned by instances_ or releasing_, while handles hold weak references. The info pointer comes
// from the engine's catalogue, so a state must be dropped before that catalogue is.
struct InstanceState {
    AudioEngine* engine = nullptr;
    const SoundEventInfo* info = nullptr;
    AudioBackend::Voice voice = AudioBackend::NoVoice;
    Phase phase = Phase::Idle;
    double fade = 1.0;  // the stop's fade-out, 1 while playing
    float parameterTarget = 0.0f;
    float parameterValue = 0.0f;
    float glideFrom = 0.0f;
    // Starting at the full glide time means that no glide is under way.
    double glideElapsed = AudioEngine::ParameterGlideSeconds;
    // -1 lies outside the backend's 0..1 range, so the first comparison for a new voice differs
    // and its gains are sent.
    float sentFirst = -1.0f, sentSecond = -1.0f;  // the gains the backend has
    bool released = false;                        // still sounding perhaps, but nobody's any more
};

}  // namespace audiodetail

using audiodetail::InstanceState;
using audiodetail::Phase;

namespace {

std::string ShowNumber(float value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

}  // namespace

// ---- SoundInstance ----------------------------------------------------------------

std::shared_ptr<InstanceState> SoundInstance::Live() const {
    // A released state can stay alive in releasing_ while it sounds, so locking alone is not
    // enough: the flag also cuts off other handles to the same instance.
    auto state = state_.lock();
    return state && !state->released ? state : nullptr;
}

std::string SoundInstance::EventName() const {
    auto state = Live();
    return state ? state->info->name : std::string();
}

void SoundInstance::Play() {
    if (auto state = Live()) state->engine->Play(*state);
}

void SoundInstance::Stop() {
    if (auto state = Live()) state->engine->Stop(*state);
}

void SoundInstance::Release() {
    if (auto state = Live()) state->engine->Release(*state);
    state_.reset();
}

void SoundInstance::SetParameter(std::string_view name, float value) {
    if (auto state = Live()) state->engine->SetParameter(*state, name, value);
}

float SoundInstance::ParameterTarget() const {
    auto state = Live();
    return state ? state->parameterTarget : 0.0f;
}

float SoundInstance::ParameterValue() const {
    auto state = Live();
    return state ? state->parameterValue : 0.0f;
}

bool SoundInstance::IsPlaying() const {
    auto state = Live();
    return state && state->phase == Phase::Playing;
}

// ---- AudioBus ---------------------------------------------------------------------

void AudioBus::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    engine_->Record("Volume " + path_ + " " + ShowNumber(volume_));
    // Released tails are updated too, so the change reaches everything sounding now instead of at
    // the next Update. Instances on the other bus come out with equal gains and send nothing.
    for (auto& [name, instance] : engine_->instances_) engine_->ApplyGains(*instance);
    for (auto& instance : engine_->releasing_) engine_->ApplyGains(*instance);
}

void AudioBus::SetMute(bool muted) {
    muted_ = muted;
    engine_->Record((muted ? "Mute " : "Unmute ") + path_);
    for (auto& [name, instance] : engine_->instances_) engine_->ApplyGains(*instance);
    for (auto& instance : engine_->releasing_) engine_->ApplyGains(*instance);
}

// ---- AudioEngine ------------------------------------------------------------------

AudioEngine::AudioEngine(std::filesystem::path dataFolder)
    : dataFolder_(std::move(dataFolder)), backend_(std::make_unique<SilentAudioBackend>()) {
    buses_.push_back(std::make_unique<AudioBus>(*this, SoundCatalogue::MusicBus));
    buses_.push_back(std::make_unique<AudioBus>(*this, SoundCatalogue::SfxBus));
}

AudioEngine::~AudioEngine() {
    listener_ = {};
    DropInstances();
}

void AudioEngine::DropInstances() {
    for (auto& [name, instance] : instances_) DropVoice(*instance);
    for (auto& instance : releasing_) DropVoice(*instance);
    instances_.clear();
    releasing_.clear();
}

void AudioEngine::SetBackend(std::unique_ptr<AudioBackend> backend) {
    // Voice numbers mean something only to the backend that made them, so they are destroyed
    // before the swap. Named instances stay, idle and voiceless: their handles remain valid and
    // the next Play creates a voice on the new device.
    for (auto& [name, instance] : instances_) DropVoice(*instance);
    for (auto& instance : releasing_) DropVoice(*instance);
    releasing_.clear();
    backend_ = backend ? std::move(backend) : std::make_unique<SilentAudioBackend>();
    // A catalogue not read yet needs nothing here, since Catalogue() prepares the current backend
    // when it loads one.
    if (catalogue_) backend_->Prepare(catalogue_->Events());
}

void AudioEngine::SetDataFolder(std::filesystem::path dataFolder) {
    // Instances go first because their info pointers lead into the catalogue reset below.
    DropInstances();
    catalogue_.reset();
    unknownReported_.clear();
    dataFolder_ = std::move(dataFolder);
}

const SoundCatalogue& AudioEngine::Catalogue() {
    if (!catalogue_) {
        catalogue_ = dataFolder_.empty() ? SoundCatalogue() : SoundCatalogue::Load(dataFolder_);
        backend_->Prepare(catalogue_->Events());
    }
    return *catalogue_;
}

SoundInstance AudioEngine::Instance(std::string_view eventName) {
    if (auto it = instances_.find(eventName); it != instances_.end()) return SoundInstance(it->second);
    const SoundCatalogue& catalogue = Catalogue();
    const SoundEventInfo* info = catalogue.Find(eventName);
    if (info == nullptr) {
        // Without a catalogue its one line has said it all.
        const bool reported =
            std::find(unknownReported_.begin(), unknownReported_.end(), eventName) != unknownReported_.end();
        if (!catalogue.Events().empty() && !reported) {
            unknownReported_.emplace_back(eventName);
            Log::Warning("Unknown sound event \"", eventName, "\" (not in ", SoundCatalogue::File, ")");
        }
        return {};
    }
    auto state = std::make_shared<InstanceState>();
    state->engine = this;
    state->info = info;
    instances_.emplace(std::string(eventName), state);
    return SoundInstance(state);
}

AudioBus* AudioEngine::Bus(std::string_view path) {
    for (auto& bus : buses_) {
        if (bus->Path() == path) return bus.get();
    }
    Log::Warning("Unknown audio bus \"", path, "\" (there are \"", SoundCatalogue::MusicBus, "\" and \"",
                 SoundCatalogue::SfxBus, "\")");
    return nullptr;
}

void AudioEngine::Record(std::string line) {
    // Copied, not moved, because the listener still needs the line. It gets this local string, so
    // it may even call ClearPlayed.
    played_.push_back(line);
    while (played_.size() > PlayedKept) played_.pop_front();
    if (listener_) listener_(line);
}

// Creates the voice on first use and keeps it for replays. Restoring the fade before ApplyGains
// brings a sound restarted during its fade-out back to full loudness, and the gains go out before
// Start so that it does not begin at an old level.
void AudioEngine::Play(InstanceState& instance) {
    if (instance.voice == AudioBackend::NoVoice) {
        instance.voice = backend_->CreateVoice(*instance.info);
        instance.sentFirst = instance.sentSecond = -1.0f;
    }
    instance.phase = Phase::Playing;
    instance.fade = 1.0;
    // Recorded before the voice check, so an event that cannot be heard still appears among the
    // played lines.
    Record("Play " + instance.info->name);
    if (instance.voice == AudioBackend::NoVoice) return;
    ApplyGains(instance);
    backend_->Start(instance.voice);
}

void AudioEngine::Stop(InstanceState& instance) {
    Record("Stop " + instance.info->name);
    // Stopping an idle or already fading instance is recorded but changes nothing, so a second
    // Stop does not lengthen the fade.
    if (instance.phase == Phase::Playing) instance.phase = Phase::Stopping;
}

void AudioEngine::Release(InstanceState& instance) {
    Record("Release " + instance.info->name);
    auto it = instances_.find(instance.info->name);
    if (it == instances_.end() || it->second.get() != &instance) return;
    // A further owner keeps the state alive once the map entry is gone, so it can move to
    // releasing_. From then on Instance() makes a fresh state for this name, which can sound
    // alongside the old tail.
    std::shared_ptr<InstanceState> owned = it->second;
    instances_.erase(it);
    owned->released = true;
    // Nothing is sounding in these cases, so there is no tail to wait for.
    if (owned->phase == Phase::Idle || owned->voice == AudioBackend::NoVoice) {
        DropVoice(*owned);
        return;
    }
    // Nobody can stop a released loop any more: it fades out now.
    if (owned->info->loop && owned->phase == Phase::Playing) owned->phase = Phase::Stopping;
    releasing_.push_back(std::move(owned));
}

void AudioEngine::SetParameter(InstanceState& instance, std::string_view name, float value) {
    if (name != instance.info->parameter) {
        Log::Warning("Sound event \"", instance.info->name, "\" has no parameter \"", name, "\"");
        return;
    }
    value = std::clamp(value, 0.0f, 1.0f);
    Record("Fade " + instance.info->name + " " + ShowNumber(value));
    instance.parameterTarget = value;
    if (instance.phase == Phase::Idle) {
        // Nothing is heard yet: start there.
        instance.parameterValue = value;
        // This also ends a glide left over from before the sound stopped, which would otherwise
        // overwrite the value at the next Update.
        instance.glideElapsed = ParameterGlideSeconds;
    } else {
        // Starting from the current value avoids a jump when the target changes midway. Gliding
        // from 0 to 1, the value is 0.5 after 0.75 s; a new target of 0 then starts at 0.5 and
        // takes the full 1.5 s again.
        instance.glideFrom = instance.parameterValue;
        instance.glideElapsed = 0.0;
    }
    ApplyGains(instance);
}

void AudioEngine::ApplyGains(InstanceState& instance) {
    if (instance.voice == AudioBackend::NoVoice) return;
    // The factors multiply: an event volume of 0.8, a fade of 0.5 and a bus volume of 0.5 give
    // 0.2. A mute contributes 0 and leaves the voice running.
    float gain = instance.info->volume * static_cast<float>(instance.fade);
    for (const auto& bus : buses_) {
        if (bus->Path() == instance.info->bus) gain *= bus->Muted() ? 0.0f : bus->Volume();
    }
    float first = gain, second = 0.0f;
    if (instance.info->IsMusic()) {
        // Equal power: the sum of the squares stays 1 across the crossfade.
        const float angle = instance.parameterValue * std::numbers::pi_v<float> / 2.0f;
        // A parameter of 0 leaves only the first stem and 1 practically only the second; 0.5 gives
        // each about 0.707 of the gain.
        first = gain * std::cos(angle);
        second = gain * std::sin(angle);
    }
    // Exact comparison is enough here: unchanged inputs give the same floats, so a steady sound
    // costs no backend call per frame.
    if (first == instance.sentFirst && second == instance.sentSecond) return;
    instance.sentFirst = first;
    instance.sentSecond = second;
    backend_->SetGains(instance.voice, first, second);
}

// Leaves the parameter as it was, so a named instance can be played again with its crossfade
// intact.
void AudioEngine::DropVoice(InstanceState& instance) {
    if (instance.voice != AudioBackend::NoVoice) backend_->DestroyVoice(instance.voice);
    instance.voice = AudioBackend::NoVoice;
    instance.phase = Phase::Idle;
}

void AudioEngine::Update(double seconds) {
    // A negative step would run fades and glides backwards, so it counts as no time.
    seconds = std::max(seconds, 0.0);
    auto advance = [this, seconds](InstanceState& instance) {
        // Loops are left out because they end only by Stop or Release. A voiceless instance is
        // left out because the backend has nothing to report on it.
        if (instance.phase == Phase::Playing && !instance.info->loop && instance.voice != AudioBackend::NoVoice &&
            !backend_->IsPlaying(instance.voice)) {
            instance.phase = Phase::Idle;
        }
        if (instance.glideElapsed < ParameterGlideSeconds) {
            instance.glideElapsed = std::min(instance.glideElapsed + seconds, ParameterGlideSeconds);
            const float done = static_cast<float>(instance.glideElapsed / ParameterGlideSeconds);
            instance.parameterValue = instance.glideFrom + (instance.parameterTarget - instance.glideFrom) * done;
        }
        if (instance.phase == Phase::Stopping) {
            // The fade falls linearly over StopFadeSeconds: with steps of 0.125 s it goes from 1
            // to 0.5 to 0, and the voice is halted on the second.
            instance.fade = std::max(0.0, instance.fade - seconds / StopFadeSeconds);
            if (instance.fade <= 0.0) {
                if (instance.voice != AudioBackend::NoVoice) backend_->Halt(instance.voice);
                instance.phase = Phase::Idle;
            }
        }
        ApplyGains(instance);
    };
    for (auto& [name, instance] : instances_) advance(*instance);
    for (auto& instance : releasing_) {
        advance(*instance);
        // The voice must be freed before erase_if discards the state, which does not free it by
        // itself.
        if (instance->phase == Phase::Idle) DropVoice(*instance);
    }
    std::erase_if(releasing_, [](const auto& instance) { return instance->phase == Phase::Idle; });
    // Runs last, so a one-shot that the backend ends here turns Idle in the next frame's check
    // above.
    backend_->Update();
}

}  // namespace bellhop
