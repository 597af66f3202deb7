#pragma once
// The sound events of the game by name, as data/Sound/Events.json authors them:
//   { "events": { "Coin": { "file": "Sound/SFX/Coin.ogg", "volume": 0.8, "bus": "bus:/SFX" },
//                 "Music": { "bus": "bus:/Music", "loop": true, "parameter": "FadeParameter",
//                            "stems": ["Sound/Music/MapTheme.ogg", "Sound/Music/LevelTheme.ogg"] } } }
// An entry that cannot be played (no file, a file that is not there, a bus that does not
// exist, a volume out of range) is left out with one line naming the event.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bellhop {

struct SoundEventInfo {
    std::string name;
    // One file, or a music event's two stems (the same length, played together); authored below
    // the data folder, kept as the full path.
    std::vector<std::filesystem::path> files;
    float volume = 1.0f;
    bool loop = false;
    std::string bus;
    // The music's crossfade between its stems: at 0 only the first is heard, at 1 only the second.
    std::string parameter;

    bool IsMusic() const { return files.size() == 2; }
};

class SoundCatalogue {
public:
    static constexpr const char* File = "Sound/Events.json";
    static constexpr const char* MusicBus = "bus:/Music";
    static constexpr const char* SfxBus = "bus:/SFX";

    // Reads `File` below the data folder; a missing or unreadable file is an empty catalogue (logged).
    static SoundCatalogue Load(const std::filesystem::path& dataFolder);
    // The same from text, `source` naming it in messages; files are checked below `dataFolder`.
    static SoundCatalogue Parse(std::string_view text, std::string_view source,
                                const std::filesystem::path& dataFolder);

    const SoundEventInfo* Find(std::string_view name) const;
    const std::map<std::string, SoundEventInfo, std::less<>>& Events() const { return events_; }

private:
    std::map<std::string, SoundEventInfo, std::less<>> events_;
};

}  // namespace bellhop
