/*
 * Turns replay text into a frame-sorted list of actions, and writes a live run's input in the same
 * line format. ParseReplay takes set-up lines first, then entries, and stops at the first
 * malformed line; LoadReplay feeds it a file's contents. InputRecorder works the other way: Open
 * writes the set-up line, Record adds lines frame by frame, and Close ends the file. SnapshotStore
 * and RestoreStore carry saved values in and out of the typed JSON that the set-up holds.
 */
#include "platform/InputReplay.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string_view>

#include "platform/App.h"
#include "platform/DateTime.h"
#include "platform/GameObject.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/SafeJson.h"
#include "platform/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Colliders.h"
#include "platform/ui/RectTransform.h"

namespace bellhop {
namespace {

// Both directions use this table: ParseReplay looks names up in it and Record walks it. A key
// absent here can be neither scripted nor recorded, and the order here is the order of key lines
// within a recorded frame.
constexpr std::array<std::pair<Key, std::string_view>, 5> KeyNames{{{Key::Back, "Back"},
                                                                    {Key::FullScreen, "FullScreen"},
                                                                    {Key::Confirm, "Confirm"},
                                                                    {Key::Debug, "Debug"},
                                                                    {Key::Erase, "Erase"}}};

// The match is exact, so "back" finds nothing and ParseReplay then fails the line.
std::optional<Key> KeyFromName(std::string_view name) {
    for (auto [key, text] : KeyNames) {
        if (text == name) return key;
    }
    return std::nullopt;
}

// A key outside the table comes out as "Back"; Record passes only keys taken from the table.
std::string_view NameOfKey(Key key) {
    for (auto [k, text] : KeyNames) {
        if (k == key) return text;
    }
    return "Back";
}

// Longer names are no shot anyone scripts by hand, and some file systems refuse them.
constexpr size_t MaxScreenshotName = 128;

// The length is tested before any element is read, because indexing a const JSON array past its
// end is undefined. Whole and fractional numbers both pass, and no screen bounds are applied.
std::optional<Vec2> ReadPoint(const nlohmann::json& value) {
    if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number()) return std::nullopt;
    return Vec2{value[0].get<float>(), value[1].get<float>()};
}

// The text order is x, y, amount while ZoomEvent takes the amount first: [640, 360, -1.5] becomes
// amount -1.5 at (640, 360).
std::optional<ZoomEvent> ReadZoom(const nlohmann::json& value) {
    if (!value.is_array() || value.size() != 3) return std::nullopt;
    if (!value[0].is_number() || !value[1].is_number() || !value[2].is_number()) return std::nullopt;
    // Narrowed before the test, because 1e39 is finite as a double but not as a float.
    const float amount = value[2].get<float>();
    if (!std::isfinite(amount)) return std::nullopt;  // past a float: no wheel turns that far
    return ZoomEvent{amount, {value[0].get<float>(), value[1].get<float>()}};
}

// A whole number of pixels from 1 to the largest side the app opens (the
// reader keeps every non-negative whole number as unsigned).
bool IsScreenSide(const nlohmann::json& value) {
    if (!value.is_number_unsigned()) return false;
    // Compared at 64 bits, so a huge value cannot wrap into the allowed range before the test.
    const uint64_t side = value.get<uint64_t>();
    return side >= 1 && side <= static_cast<uint64_t>(App::MaxScreenSide);
}

}  // namespace

// Answers with the first rule broken, worded to follow "refused, " in ParseReplay's log line. The
// empty test must stay ahead of front(), which needs at least one character.
std::string ScreenshotNameFault(std::string_view name) {
    if (name.empty()) return "it is empty";
    if (name.size() > MaxScreenshotName)
        return "it is longer than " + std::to_string(MaxScreenshotName) + " characters";
    if (name.find_first_of("/\\") != std::string_view::npos) return "it names a folder";
    if (name == "." || name == "..") return "it is no file name";
    if (name.front() == '.') return "it starts with a dot";
    // Spelled-out ranges do not depend on the locale as isalnum does. Spaces, colons and bytes
    // outside ASCII are refused, while "shot-1.png" passes.
    for (char c : name) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                           c == '-' || c == '_';
        if (!plain) return "only letters, digits, '.', '-' and '_' may be used";
    }
    return {};
}

// A refused screenshot never becomes an entry, so a script with only refused names answers false.
bool ReplayScript::HasScreenshots() const {
    return std::any_of(entries.begin(), entries.end(),
                       [](const ReplayEntry& e) { return std::holds_alternative<ReplayScreenshot>(e.action); });
}

// One malformed line discards the whole script, and `error` is written only then. Text with no
// entries at all is still a valid, empty script.
std::optional<ReplayScript> ParseReplay(const std::string& text, std::string& error) {
    ReplayScript script;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    bool sawEntry = false;
    // Holds `number` by reference, so the message names the line being read when it is called. It
    // returns an empty optional so that each check can simply return its result.
    auto fail = [&](const std::string& what) -> std::optional<ReplayScript> {
        error = "line " + std::to_string(number) + ": " + what;
        return std::nullopt;
    };
    while (std::getline(in, line)) {
        ++number;
        // getline splits at the newline only, so a file with CRLF endings leaves a '\r' on each
        // line; counting it as blank lets empty lines be skipped.
        size_t first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line.compare(first, 2, "//") == 0) continue;
        nlohmann::json item = ParseJson(line, "replay");
        if (item.is_discarded() || !item.is_object()) return fail("not a JSON object");

        // The absence of "frame" is what marks a set-up line. Several may come before the entries;
        // a field given twice keeps the later value, and unknown members are ignored.
        if (!item.contains("frame")) {
            if (sawEntry) return fail("the set-up must come before the first entry");
            if (auto it = item.find("scene"); it != item.end()) {
                if (!it->is_string()) return fail("\"scene\" must be a name");
                script.setup.scene = it->get<std::string>();
            }
            if (auto it = item.find("seed"); it != item.end()) {
                if (!it->is_number_unsigned()) return fail("\"seed\" must be a whole number");
                script.setup.seed = it->get<uint64_t>();
            }
            if (auto it = item.find("clock"); it != item.end()) {
                // The date is parsed only to check it; the set-up keeps the text itself.
                if (!it->is_string() || !DateTime::ParseRoundTrip(it->get<std::string>())) {
                    return fail("\"clock\" must be a date-time such as 2026-01-01T12:00:00");
                }
                script.setup.clock = it->get<std::string>();
            }
            if (auto it = item.find("store"); it != item.end()) {
                if (!it->is_object()) return fail("\"store\" must be an object of values");
                for (const auto& [key, value] : it->items()) {
                    // Exactly one type name is allowed, so {"int": 1, "float": 2} is refused as
                    // ambiguous. A whole number under "float" passes, since is_number takes both
                    // kinds.
                    const bool typed = value.is_object() && value.size() == 1 &&
                                       ((value.contains("int") && value["int"].is_number_integer()) ||
                                        (value.contains("float") && value["float"].is_number()) ||
                                        (value.contains("string") && value["string"].is_string()));
                    if (!typed)
                        return fail("store value \"" + key + "\" must be {\"int\"|\"float\"|\"string\": value}");
                }
                // Replaces the store of an earlier set-up line as a whole; the two are not merged.
                script.setup.store = *it;
            }
            if (auto it = item.find("size"); it != item.end()) {
                if (!it->is_array() || it->size() != 2 || !IsScreenSide((*it)[0]) || !IsScreenSide((*it)[1])) {
                    return fail("\"size\" must be [width, height], whole pixels from 1 to " +
                                std::to_string(App::MaxScreenSide));
                }
                script.setup.size = std::make_pair((*it)[0].get<int>(), (*it)[1].get<int>());
            }
            continue;
        }
        sawEntry = true;
        const nlohmann::json& frameValue = item["frame"];
        // Zero, negative numbers and fractional forms such as 2.0 all fail here, as the JSON
        // reader keeps only plain non-negative whole numbers as unsigned.
        if (!frameValue.is_number_unsigned() || frameValue.get<uint64_t>() == 0) {
            return fail("\"frame\" must be a whole number from 1");
        }
        const uint64_t frame = frameValue.get<uint64_t>();
        // The limit works out at 6 * 60 * 60 * 60 = 1296000 frames. Checking it here also keeps
        // the frame + 1 of a tap from wrapping round.
        if (frame > MaxReplayFrame) {
            return fail("\"frame\" " + std::to_string(frame) + " is past the longest replay (" +
                        std::to_string(MaxReplayFrame) + " frames, six hours)");
        }
        int pointerId = 0;
        if (auto it = item.find("id"); it != item.end()) {
            if (!it->is_number_unsigned() || it->get<uint64_t>() > static_cast<uint64_t>(MaxReplayPointerId)) {
                return fail("\"id\" must be a whole number from 0 to " + std::to_string(MaxReplayPointerId));
            }
            // Only pointer events carry an id, so on a wheel or key line it would be lost without
            // a word.
            if (!item.contains("down") && !item.contains("up") && !item.contains("move") && !item.contains("tap")) {
                return fail("\"id\" goes with down, up, move or tap");
            }
            pointerId = it->get<int>();
        }
        // One line may hold several actions. They are gathered in the order of the checks below,
        // not in the order written, so "up" and "down" on one line always play as down, then up.
        std::vector<ReplayEntry> made;
        for (auto [name, phase] : {std::pair{"down", PointerPhase::Down}, std::pair{"up", PointerPhase::Up},
                                   std::pair{"move", PointerPhase::Move}}) {
            if (auto it = item.find(name); it != item.end()) {
                auto point = ReadPoint(*it);
                if (!point) return fail(std::string("\"") + name + "\" must be [x, y]");
                made.push_back({frame, PointerEvent{phase, *point, pointerId}});
            }
        }
        if (auto it = item.find("tap"); it != item.end()) {
            auto point = ReadPoint(*it);
            if (!point) return fail("\"tap\" must be [x, y]");
            made.push_back({frame, PointerEvent{PointerPhase::Down, *point, pointerId}});
            made.push_back({frame + 1, PointerEvent{PointerPhase::Up, *point, pointerId}});
        }
        if (auto it = item.find("wheel"); it != item.end()) {
            auto zoom = ReadZoom(*it);
            if (!zoom) return fail("\"wheel\" must be [x, y, amount]");
            made.push_back({frame, *zoom});
        }
        if (auto it = item.find("tapObject"); it != item.end()) {
            // Only the path is kept, since where the object is, or whether it exists, can change
            // until the frame plays.
            if (!it->is_string() || it->get<std::string>().empty()) return fail("\"tapObject\" must be a path");
            made.push_back({frame, ReplayObjectTap{it->get<std::string>()}});
        }
        if (auto it = item.find("key"); it != item.end()) {
            auto key = it->is_string() ? KeyFromName(it->get<std::string>()) : std::nullopt;
            if (!key) return fail("\"key\" must be Back, FullScreen, Confirm or Debug");
            made.push_back({frame, *key});
        }
        // Marks a line whose shot was dropped, so that a line holding nothing else does not fail
        // below as having no action. A screenshot value that is empty or not text still fails the
        // script.
        bool refusedShot = false;
        if (auto it = item.find("screenshot"); it != item.end()) {
            std::string file = it->is_string() ? it->get<std::string>() : std::string();
            if (file.empty()) return fail("\"screenshot\" must be a file name");
            if (std::string fault = ScreenshotNameFault(file); !fault.empty()) {
                // One bad name must not cost the whole run: that shot alone is left out.
                Log::Error("Replay line ", number, ": screenshot \"", file, "\" refused, ", fault,
                           "; a shot is a bare file name in the shots folder");
                refusedShot = true;
            } else {
                made.push_back({frame, ReplayScreenshot{file}});
            }
        }
        bool end = false;
        if (auto it = item.find("end"); it != item.end()) {
            if (!it->is_boolean() || !it->get<bool>()) return fail("\"end\" must be true");
            // End lines add no entry and the latest wins: ends at 300 and then 200 leave 300.
            script.endFrame = std::max(script.endFrame, frame);
            end = true;
        }
        if (made.empty() && !end && !refusedShot) {
            return fail("an entry needs one of down, up, move, tap, wheel, tapObject, key, screenshot, end");
        }
        for (ReplayEntry& entry : made) {
            // Inserting after the last entry of an equal or lower frame keeps the list sorted and
            // equal frames in reading order. With frames 10, 10, 12 already in, a tap on 10 puts
            // its down at index 2 and its up, on 11, just before the 12.
            auto at = std::upper_bound(script.entries.begin(), script.entries.end(), entry.frame,
                                       [](uint64_t f, const ReplayEntry& e) { return f < e.frame; });
            script.entries.insert(at, std::move(entry));
        }
    }
    return script;
}

std::optional<ReplayScript> LoadReplay(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot read " + file.string();
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    auto script = ParseReplay(text.str(), error);
    if (!script) error = file.string() + ", " + error;
    return script;
}

std::optional<Vec2> ScreenPointOfObject(const World& world, const std::string& path) {
    // Only the first name is looked up in the world; the rest is found beneath that object, so
    // "Root/Child/Object" searches Root for "Child/Object". Without a slash the position is npos
    // and substr takes the whole path.
    size_t slash = path.find('/');
    GameObject* object = world.FindObject(std::string_view(path).substr(0, slash));
    if (object && slash != std::string::npos) object = object->Find(std::string_view(path).substr(slash + 1));
    if (!object) return std::nullopt;
    // A RectTransform already answers in screen pixels, so it returns before the camera is needed;
    // the other two are world positions and must be converted.
    if (const auto* rect = object->GetComponent<RectTransform>()) return rect->ScreenRect().Center();
    const CameraView view = Camera::MainView(world);
    if (const auto* collider = object->GetComponent<Collider2D>()) return view.WorldToScreen(collider->WorldCenter());
    return view.WorldToScreen(object->WorldPosition());
}

namespace {
// One list for the process, built on first use, so a key can be registered even during static
// initialisation.
std::vector<std::string>& KeysKeptOut() {
    static std::vector<std::string> keys;
    return keys;
}
}  // namespace

// Registering a key twice has no further effect. Only snapshots taken afterwards leave it out.
void KeepOutOfRecordings(std::string_view key) {
    std::vector<std::string>& keys = KeysKeptOut();
    if (std::find(keys.begin(), keys.end(), key) == keys.end()) keys.emplace_back(key);
}

nlohmann::json SnapshotStore(KeyValueStore& store) {
    nlohmann::json snapshot = nlohmann::json::object();
    const std::vector<std::string>& keptOut = KeysKeptOut();
    // Reading a key as another type gives the default, so two defaults tell the type.
    for (const std::string& key : store.Keys()) {
        if (std::find(keptOut.begin(), keptOut.end(), key) != keptOut.end()) continue;
        // A stored string comes back the same from both reads, while any other type gives "a" and
        // then "b". For an int 5 the strings differ, but the int reads both give 5; a value
        // failing both tests is taken as a float.
        if (store.GetString(key, "a") == store.GetString(key, "b")) {
            snapshot[key] = {{"string", store.GetString(key, "")}};
        } else if (store.GetInt(key, 0) == store.GetInt(key, 1)) {
            snapshot[key] = {{"int", store.GetInt(key, 0)}};
        } else {
            snapshot[key] = {{"float", store.GetFloat(key, 0.0f)}};
        }
    }
    return snapshot;
}

// Adds to the store or overwrites: keys not in the snapshot stay as they are, and values of the
// wrong shape are skipped. A snapshot that is no object, null included, changes nothing.
void RestoreStore(const nlohmann::json& snapshot, KeyValueStore& store) {
    if (!snapshot.is_object()) return;
    for (const auto& [key, value] : snapshot.items()) {
        if (!value.is_object()) continue;
        if (auto it = value.find("int"); it != value.end() && it->is_number_integer()) {
            store.SetInt(key, it->get<int>());
        } else if (auto f = value.find("float"); f != value.end() && f->is_number()) {
            store.SetFloat(key, f->get<float>());
        } else if (auto t = value.find("string"); t != value.end() && t->is_string()) {
            store.SetString(key, t->get<std::string>());
        }
    }
}

// Overwrites an existing file. An earlier recording must be closed first, since opening an
// ofstream that is already open fails.
bool InputRecorder::Open(const std::filesystem::path& file, const ReplaySetup& setup) {
    out_.open(file, std::ios::binary | std::ios::trunc);
    if (!out_) {
        Log::Error("Cannot write the recording ", file.string());
        return false;
    }
    nlohmann::json head = nlohmann::json::object();
    if (!setup.scene.empty()) head["scene"] = setup.scene;
    if (setup.seed) head["seed"] = *setup.seed;
    if (setup.size) head["size"] = {setup.size->first, setup.size->second};
    if (!setup.clock.empty()) head["clock"] = setup.clock;
    if (!setup.store.empty()) head["store"] = setup.store;
    // Written even when nothing is set: "{}" has no "frame", so ParseReplay reads it as an empty
    // set-up.
    out_ << head.dump() << '\n';
    out_.flush();
    // Fingers still held when an earlier recording ended must not count as pressed in this one.
    pressed_.clear();
    return true;
}

void InputRecorder::Record(uint64_t frame, const Input& input) {
    if (!out_.is_open()) return;
    bool wrote = false;
    for (const PointerEvent& event : input.PointerEvents()) {
        // Ids past the replay's reach are fingers a replay could not play back.
        if (event.pointerId < 0 || event.pointerId > MaxReplayPointerId) continue;
        // Read before the switch changes the list. If recording starts in the middle of a drag,
        // that finger's moves and its release are dropped until its next down, so a replay never
        // gets a release without a press.
        const bool pressed = std::find(pressed_.begin(), pressed_.end(), event.pointerId) != pressed_.end();
        const char* name = nullptr;
        switch (event.phase) {
            case PointerPhase::Down:
                name = "down";
                if (!pressed) pressed_.push_back(event.pointerId);
                break;
            case PointerPhase::Up:
                name = pressed ? "up" : nullptr;
                std::erase(pressed_, event.pointerId);
                break;
            case PointerPhase::Move:
                name = pressed ? "move" : nullptr;
                break;
        }
        if (!name) continue;
        // The JSON library makes an object of a list whose items are all pairs starting with a
        // string, and an array of anything else; hence the outer braces give members and the inner
        // ones [x, y].
        nlohmann::json line = {{"frame", frame}, {name, {event.screenPosition.x, event.screenPosition.y}}};
        // Left out for 0, which ParseReplay assumes when no id is given.
        if (event.pointerId != 0) line["id"] = event.pointerId;
        out_ << line.dump() << '\n';
        wrote = true;
    }
    for (const ZoomEvent& zoom : input.ZoomEvents()) {
        nlohmann::json line = {{"frame", frame},
                               {"wheel", {zoom.screenPosition.x, zoom.screenPosition.y, zoom.amount}}};
        out_ << line.dump() << '\n';
        wrote = true;
    }
    for (auto [key, text] : KeyNames) {
        if (!input.KeyPressed(key)) continue;
        nlohmann::json line = {{"frame", frame}, {"key", std::string(NameOfKey(key))}};
        out_ << line.dump() << '\n';
        wrote = true;
    }
    // Each frame's taps reach the disk at once, so a crash keeps them.
    if (wrote) out_.flush();
}

// Frame 0 gets no end line, because ParseReplay refuses it. With the last tap on frame 100 and
// lastFrame 500, the replay runs max(101, 500) = 500 frames.
void InputRecorder::Close(uint64_t lastFrame) {
    if (!out_.is_open()) return;
    if (lastFrame > 0) out_ << nlohmann::json{{"frame", lastFrame}, {"end", true}}.dump() << '\n';
    out_.close();
}

// Writes no end line, so a replay of this recording stops one frame past its last entry.
void InputRecorder::Close() {
    if (out_.is_open()) out_.close();
}

}  // namespace bellhop
