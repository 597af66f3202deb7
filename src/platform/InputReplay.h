#pragma once
// A run's taps on file, so a session can be played again to the last coin.
// One JSON object per line. The first line may give the run's set-up:
//   {"scene": "Hotel-1", "seed": 7, "size": [1280, 720], "clock": "2026-01-01T12:00:00",
//    "store": {"Coins": {"int": 500}, "Hotel-1": {"string": "{\"hotelName\":\"Hotel-1\",...}"}}}
// (the save's own keys and value types, as a recording writes them). A replay runs on a
// copy of "store" in memory (never on the player's save unless --save is given) and on a
// clock that starts at "clock" and moves with the frames.
// then entries by frame number (the frame about to run, counted from 1):
//   {"frame": N, "down": [x, y]}  / "up" / "move"   pointer, screen pixels from the top left
//   {"frame": N, "down": [x, y], "id": 1}           the same for another finger (0, the mouse or
//                                                   first finger, when left out; up to MaxReplayPointerId)
//   {"frame": N, "tap": [x, y]}                     down on frame N, up on N + 1 (takes "id" too)
//   {"frame": N, "wheel": [x, y, amount]}           zoom at that point, in wheel notches (positive
//                                                   zooms in; fractions for smooth wheels and pinches)
//   {"frame": N, "tapObject": "Root/Child/Object"}  a tap at the centre of that object's
//                                                   interface rectangle or collider, found on frame N
//   {"frame": N, "key": "Back"}                     Back, FullScreen, Confirm or Debug
//   {"frame": N, "screenshot": "name.png"}          draw that frame into a PNG (replays only); a bare
//                                                   file name in the shots folder, others are refused
//   {"frame": N, "end": true}                       the run lasts to frame N even without taps there
// Frames go up to MaxReplayFrame and a "size" side up to App::MaxScreenSide.
// Blank lines and lines starting with "//" are skipped, so scripts can be commented.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "platform/Input.h"
#include "platform/Math.h"

namespace bellhop {

class KeyValueStore;
class World;

// Six hours of fixed 1/60 s frames: a replay asking for more is broken or hostile.
inline constexpr uint64_t MaxReplayFrame = 6ull * 60 * 60 * 60;
// Ten fingers at most.
inline constexpr int MaxReplayPointerId = 9;

// Why `name` cannot be a replay screenshot's file; empty when it can. Only a
// bare, short file name is allowed, so a shot never lands outside the shots folder.
std::string ScreenshotNameFault(std::string_view name);

struct ReplaySetup {
    std::string scene;
    std::optional<uint64_t> seed;
    std::optional<std::pair<int, int>> size;
    std::string clock;                                // round-trip date-time text; empty: a fixed date
    nlohmann::json store = nlohmann::json::object();  // key -> {"int"|"float"|"string": value}
};

// Every value of a store with its type, and back; the snapshot leaves out the keys kept out of
// recordings.
nlohmann::json SnapshotStore(KeyValueStore& store);
// For the whole process: what identifies this install (the cloud login's id) must not travel
// with a recording someone shares.
void KeepOutOfRecordings(std::string_view key);
void RestoreStore(const nlohmann::json& snapshot, KeyValueStore& store);

struct ReplayObjectTap {
    std::string path;
};

struct ReplayScreenshot {
    std::string file;
};

struct ReplayEntry {
    uint64_t frame = 0;
    std::variant<PointerEvent, ZoomEvent, Key, ReplayObjectTap, ReplayScreenshot> action;
};

struct ReplayScript {
    ReplaySetup setup;
    std::vector<ReplayEntry> entries;  // sorted by frame, stable for equal frames
    uint64_t endFrame = 0;             // the latest "end" line; 0 without one

    uint64_t LastFrame() const { return entries.empty() ? 0 : entries.back().frame; }
    // One frame past the last entry, so a final tap's effects show, or to the end line if later.
    uint64_t FramesToRun() const { return std::max(LastFrame() + 1, endFrame); }
    bool HasScreenshots() const;
};

// Absent, with `error` naming the line, when the file cannot be read or a line is malformed.
std::optional<ReplayScript> LoadReplay(const std::filesystem::path& file, std::string& error);
std::optional<ReplayScript> ParseReplay(const std::string& text, std::string& error);

// Where a tap on the object at `path` lands on screen: the centre of its
// interface rectangle, else of its collider, else its position. Absent when
// no such object exists.
std::optional<Vec2> ScreenPointOfObject(const World& world, const std::string& path);

// Writes every pointer press, release, move while pressed, zoom and key of each frame.
class InputRecorder {
public:
    // False (with a log line) when the file cannot be written.
    bool Open(const std::filesystem::path& file, const ReplaySetup& setup);
    bool IsOpen() const { return out_.is_open(); }
    // The input of the frame about to run as `frame`.
    void Record(uint64_t frame, const Input& input);
    // Ends the recording after `lastFrame`, so its replay runs as long as the run did.
    void Close(uint64_t lastFrame);
    void Close();

private:
    std::ofstream out_;
    std::vector<int> pressed_;  // pointer ids between their down and up
};

}  // namespace bellhop
