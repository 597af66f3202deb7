/*
 * Turns the JSON text of the sound events into a map of entries that passed the checks. Load reads
 * the file and gives its text to Parse, which runs ReadEvent on each member of the events object.
 * The two helpers answer with a reason, and an empty reason means success, so Parse can log the
 * fault and drop that entry while the others stay. The sound files themselves are looked up on
 * disk here, not opened or decoded.
 */
#include "platform/SoundCatalogue.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/SafeJson.h"

namespace bellhop {
namespace {

using nlohmann::json;

// Why `path` cannot be played, or empty.
std::string FileFault(const json& path, const std::filesystem::path& dataFolder) {
    if (!path.is_string()) return "a file is not a string";
    const std::string& text = path.get_ref<const std::string&>();
    // Checked before the text is joined to the data folder, because joining an absolute path would
    // replace the folder altogether.
    if (!Resources::IsSafePath(text)) return "file \"" + text + "\" is not a path below the data folder";
    std::error_code error;
    if (!std::filesystem::is_regular_file(dataFolder / text, error)) return "file \"" + text + "\" not found";
    return {};
}

// Reads one entry into `out`; the reason it cannot be played otherwise.
std::string ReadEvent(const std::string& name, const json& entry, const std::filesystem::path& dataFolder,
                      SoundEventInfo& out) {
    if (!entry.is_object()) return "not an object";
    out.name = name;
    // A json object is iterated in key order, so parameter is read before stems; rules that join
    // two members wait until the loop is done.
    for (const auto& [key, value] : entry.items()) {
        if (key == "file") {
            if (std::string fault = FileFault(value, dataFolder); !fault.empty()) return fault;
            out.files = {dataFolder / value.get<std::string>()};
        } else if (key == "stems") {
            if (!value.is_array() || value.size() != 2) return "\"stems\" must list exactly two files";
            for (const json& stem : value) {
                if (std::string fault = FileFault(stem, dataFolder); !fault.empty()) return fault;
            }
            out.files = {dataFolder / value[0].get<std::string>(), dataFolder / value[1].get<std::string>()};
        } else if (key == "volume") {
            // Compared as double: 1.00000001 is refused here, though as a float it would round to
            // 1.
            if (!value.is_number() || value.get<double>() < 0.0 || value.get<double>() > 1.0) {
                return "\"volume\" must be a number from 0 to 1";
            }
            out.volume = value.get<float>();
        } else if (key == "loop") {
            if (!value.is_boolean()) return "\"loop\" must be true or false";
            out.loop = value.get<bool>();
        } else if (key == "bus") {
            if (!value.is_string() || (value != SoundCatalogue::MusicBus && value != SoundCatalogue::SfxBus)) {
                return std::string("\"bus\" must be \"") + SoundCatalogue::MusicBus + "\" or \"" +
                       SoundCatalogue::SfxBus + "\"";
            }
            out.bus = value.get<std::string>();
        } else if (key == "parameter") {
            if (!value.is_string() || value.get_ref<const std::string&>().empty()) {
                return "\"parameter\" must be a name";
            }
            out.parameter = value.get<std::string>();
        } else {
            // Refuses the whole entry, so a misspelt volume is reported instead of quietly leaving
            // the default of 1.
            return "unknown member \"" + key + "\"";
        }
    }
    if (out.files.empty()) return "neither \"file\" nor \"stems\"";
    // With both members, stems is read last and has already replaced the single file, so files
    // alone cannot show the clash.
    if (entry.contains("file") && entry.contains("stems")) return "both \"file\" and \"stems\"";
    if (out.IsMusic() && out.parameter.empty()) return "two stems but no \"parameter\" to fade between them";
    if (!out.IsMusic() && !out.parameter.empty()) return "a \"parameter\" needs two \"stems\"";
    // Waits for files, because two stems choose the music bus and one file the effects bus; an
    // authored bus is kept.
    if (out.bus.empty()) out.bus = out.IsMusic() ? SoundCatalogue::MusicBus : SoundCatalogue::SfxBus;
    return {};
}

}  // namespace

SoundCatalogue SoundCatalogue::Load(const std::filesystem::path& dataFolder) {
    const std::filesystem::path file = dataFolder / File;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Warning("No sound catalogue (", file.string(), "): the game plays no sound");
        return {};
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), file.string(), dataFolder);
}

SoundCatalogue SoundCatalogue::Parse(std::string_view text, std::string_view source,
                                     const std::filesystem::path& dataFolder) {
    SoundCatalogue catalogue;
    const json root = ParseJson(text, source);
    const json* events = nullptr;
    if (root.is_object()) {
        auto it = root.find("events");
        if (it != root.end() && it->is_object()) events = &*it;
    }
    if (events == nullptr) {
        Log::Warning(source, ": no \"events\" object: the game plays no sound");
        return catalogue;
    }
    for (const auto& [name, entry] : events->items()) {
        // Fresh for each entry, so what a rejected one had filled in is not carried over.
        SoundEventInfo info;
        if (std::string fault = ReadEvent(name, entry, dataFolder, info); !fault.empty()) {
            Log::Warning(source, ": sound event \"", name, "\" skipped: ", fault);
            continue;
        }
        catalogue.events_.emplace(name, std::move(info));
    }
    return catalogue;
}

const SoundEventInfo* SoundCatalogue::Find(std::string_view name) const {
    // std::less<> compares the view directly, without building a string. The result points into
    // the map and must not be used after the catalogue is gone.
    auto it = events_.find(name);
    return it != events_.end() ? &it->second : nullptr;
}

}  // namespace bellhop
