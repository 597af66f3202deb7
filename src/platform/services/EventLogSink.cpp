/*
 * Turns each reported event into a line of JSON and passes it to Send, which decides by the
 * current service settings whether to hold, drop or queue it. Named and design events each have
 * their own gate, checked before any JSON is built. The file is touched only by the queued task,
 * which carries its own path and lines and so does not need the sink to be alive.
 */
#include "platform/services/EventLogSink.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/Log.h"
#include "platform/World.h"
#include "platform/services/ServiceSettings.h"

namespace bellhop {
namespace {

void AppendLines(const std::filesystem::path& file, const std::vector<std::string>& lines) {
    std::ofstream out(file, std::ios::binary | std::ios::app);
    for (const std::string& line : lines) out << line << '\n';
    // Flushing brings out write errors still hidden in the buffer; a failed open shows in the same
    // test below.
    out.flush();
    // Once a run: a folder that cannot be written stays so for every event after.
    static bool reported = false;
    if (!out && !reported) {
        reported = true;
        Log::Warning("Analytics events could not be written to ", file.string());
    }
}

}  // namespace

EventLogSink::EventLogSink(World& world) : world_(world) {}

void EventLogSink::SetUserProperty(const std::string& name, const std::string& value) {
    for (auto& [known, held] : userProperties_) {
        if (known == name) {
            held = value;
            return;
        }
    }
    userProperties_.emplace_back(name, value);
}

std::optional<std::string> EventLogSink::UserProperty(std::string_view name) const {
    for (const auto& [known, held] : userProperties_) {
        if (known == name) return held;
    }
    return std::nullopt;
}

void EventLogSink::LogNamedEvent(std::string_view name, const Parameters& parameters) {
    if (!collectionEnabled_) return;
    nlohmann::ordered_json line{{"kind", "event"}, {"name", name}};
    nlohmann::ordered_json values = nlohmann::ordered_json::object();
    // Parameters keep their order, but a repeated key overwrites its first place: a=1, b=2, a=3
    // becomes a=3, b=2.
    for (const auto& [key, value] : parameters) values[key] = value;
    line["parameters"] = std::move(values);
    Send(line.dump());
}

void EventLogSink::LogDesignEvent(std::string_view eventId, std::optional<double> value) {
    if (!designReady_) return;
    nlohmann::ordered_json line{{"kind", "design"}, {"event", eventId}};
    // Left out when absent, so a reported 0 stays distinct from no value.
    if (value) line["value"] = *value;
    Send(line.dump());
}

std::filesystem::path EventLogSink::File() const {
    const ServiceSettings& settings = ServiceSettingsOf(world_);
    return settings.folder.empty() ? std::filesystem::path() : settings.folder / FileName;
}

void EventLogSink::Send(std::string line) {
    const ServiceBehaviour behaviour = ServiceSettingsOf(world_).analytics;
    if (behaviour.outcome == ServiceOutcome::Offline) {
        heldOffline_.push_back(std::move(line));
        return;
    }
    if (behaviour.outcome != ServiceOutcome::Success) {
        if (!dropReported_) {
            dropReported_ = true;
            Log::Warning("Analytics events are dropped: the service answers ", EnumName(behaviour.outcome));
        }
        return;
    }
    // Held lines go ahead of the new one in a single batch: A and B held offline, then C sent
    // online, are written as A, B, C.
    std::vector<std::string> lines = std::move(heldOffline_);
    heldOffline_.clear();
    lines.push_back(std::move(line));
    const std::filesystem::path file = File();
    if (file.empty()) return;
    world_.MainThread().Post([file, lines = std::move(lines)] { AppendLines(file, lines); }, behaviour.delaySeconds);
}

}  // namespace bellhop
