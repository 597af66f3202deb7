/*
 * Turns the program's argument list into a CommandLine, supplies the usage text and picks the
 * content folder when none is named. ParseCommandLine walks the list once from left to right, and
 * the value helper inside it moves the same index on when a flag takes the next argument. Numbers
 * go through ParseWhole, which accepts a text only as a whole. The first mistake stores a message
 * in the result's error and ends the parse, so a caller has to look at error before using the
 * options, which may be half filled.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <climits>
#include <optional>

namespace bellhop {
namespace {

std::string Fail(const std::string& what) { return "bellhop: " + what + " (try --help)"; }

// Empty text, a leading space or plus sign, and a number too large for T all give nullopt, because
// from_chars reports an error for them. For an unsigned T a minus sign fails too, so a seed of -1
// is refused rather than wrapped round.
template <typename T>
std::optional<T> ParseWhole(const std::string& text) {
    T value{};
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops quietly at the first character it can't use: "30fps" yields 30 with end on
    // the "f". Comparing end with the end of the text is what rejects it.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Both sides must lie in 1..App::MaxScreenSide. The text is split at the first x, so "1280x720x2"
// leaves "720x2" as the height, which ParseWhole refuses.
std::optional<std::pair<int, int>> ParseSize(const std::string& text) {
    size_t x = text.find_first_of("xX");
    if (x == std::string::npos) return std::nullopt;
    auto width = ParseWhole<int>(text.substr(0, x));
    auto height = ParseWhole<int>(text.substr(x + 1));
    // The two emptiness tests come first so that neither optional is dereferenced without a value.
    if (!width || !height || *width <= 0 || *height <= 0 || *width > App::MaxScreenSide ||
        *height > App::MaxScreenSide) {
        return std::nullopt;
    }
    return std::make_pair(*width, *height);
}

}  // namespace

// The flags are spelled out here and again in ParseCommandLine's chain, and nothing ties the two
// together, so a new flag has to be added in both.
std::string UsageText() {
    return "Usage: bellhop [options]\n"
           "  --headless        run without a window (fixed 1/60 s frames)\n"
           "  --frames N        stop after N frames\n"
           "  --screenshot FILE run headless, then draw the last frame offscreen into a PNG\n"
           "                    (30 frames unless --frames is given)\n"
           "  --scene NAME      start in data/scenes/NAME.json instead of the first scene\n"
           "  --data DIR        content folder (default: the data folder next to the build)\n"
           "  --save DIR        folder of the save file (default: $XDG_DATA_HOME/bellhop)\n"
           "  --seed N          seed for the random source\n"
           "  --size WxH        window or screenshot size in pixels (default 1280x720)\n"
           "  --fullscreen      start in full screen (F11 toggles)\n"
           "  --debug           show the scenes' debug aids\n"
           "  --record FILE     write every tap with its frame number (fixed 1/60 s frames)\n"
           "  --replay FILE     play a recorded or scripted run on a copy of its save (with --save DIR: on\n"
           "                    that save); its screenshots are drawn offscreen; prints the outcome line\n"
           "  --shots DIR       folder for a replay's screenshots (default: the current folder)\n"
           "  --sound-log FILE  write every sound played, stopped or faded with its frame number\n"
           "  --help            show this text\n";
}

// A repeated flag overwrites its earlier value, so the last one counts.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
    CommandLine result;
    AppOptions& options = result.options;
    for (size_t i = 0; i < arguments.size(); ++i) {
        std::string flag = arguments[i];
        std::optional<std::string> inlineValue;
        if (flag.starts_with("--")) {
            // Only the first equals sign splits, so "--save=a=b" gives the flag "--save" and the
            // value "a=b". The value is copied out before resize cuts it off the flag.
            if (size_t equals = flag.find('='); equals != std::string::npos) {
                inlineValue = flag.substr(equals + 1);
                flag.resize(equals);
            }
        } else if (flag.starts_with("-") && flag != "-h" && flag != "-") {
            result.error = Fail("unknown option " + flag);
            return result;
        } else if (flag != "-h") {
            // A lone "-" ends up here too, since the branch above lets it pass.
            result.error = Fail("unexpected argument \"" + flag + "\"");
            return result;
        }

        auto noValue = [&]() {
            if (inlineValue) result.error = Fail(flag + " takes no value");
            return !inlineValue.has_value();
        };
        // The flag's value, inline or the next argument; absent (with the error set) if missing.
        auto value = [&](const char* what) -> std::optional<std::string> {
            if (inlineValue) {
                if (inlineValue->empty()) {
                    result.error = Fail(flag + " needs " + what);
                    return std::nullopt;
                }
                return inlineValue;
            }
            // A next argument starting with two dashes counts as the next flag, so "--record
            // --debug" reports a missing file name. A single dash is let through: "--frames -5"
            // reaches the number check and gets its message. A value that does begin with two
            // dashes can be given inline, as in "--save=--odd".
            if (i + 1 >= arguments.size() || arguments[i + 1].starts_with("--") || arguments[i + 1].empty()) {
                result.error = Fail(flag + " needs " + what);
                return std::nullopt;
            }
            // Advancing i keeps the loop from reading the value as an argument of its own. A
            // branch must therefore call value only once per flag.
            return arguments[++i];
        };

        if (flag == "--help" || flag == "-h") {
            if (!noValue()) return result;
            // Parsing goes on after this, so "--help --bogus" comes back with both help and error
            // set.
            result.help = true;
        } else if (flag == "--headless") {
            if (!noValue()) return result;
            options.headless = true;
        } else if (flag == "--fullscreen") {
            if (!noValue()) return result;
            options.fullscreen = true;
        } else if (flag == "--debug") {
            if (!noValue()) return result;
            result.debug = true;
        } else if (flag == "--frames") {
            auto text = value("a number of frames");
            if (!text) return result;
            auto frames = ParseWhole<int>(*text);
            // Zero is accepted; a negative count, or one beyond int such as 3000000000, is not.
            if (!frames || *frames < 0) {
                result.error = Fail("--frames expects a whole number of frames, not \"" + *text + "\"");
                return result;
            }
            options.frames = *frames;
        } else if (flag == "--seed") {
            auto text = value("a number");
            if (!text) return result;
            auto seed = ParseWhole<uint64_t>(*text);
            if (!seed) {
                result.error = Fail("--seed expects a whole number, not \"" + *text + "\"");
                return result;
            }
            options.seed = *seed;
        } else if (flag == "--size") {
            auto text = value("a size such as 1280x720");
            if (!text) return result;
            auto size = ParseSize(*text);
            if (!size) {
                result.error = Fail("--size expects WIDTHxHEIGHT such as 1280x720, not \"" + *text + "\"");
                return result;
            }
            options.width = size->first;
            options.height = size->second;
            // Width and height alone can't show whether the user chose them, since asking for the
            // default size leaves the same numbers.
            result.sizeGiven = true;
        } else if (flag == "--screenshot") {
            auto text = value("a file name");
            if (!text) return result;
            options.screenshot = std::filesystem::path(*text);
        } else if (flag == "--scene") {
            auto text = value("a scene name");
            if (!text) return result;
            options.scene = *text;
        } else if (flag == "--data") {
            auto text = value("a folder");
            if (!text) return result;
            options.dataFolder = *text;
        } else if (flag == "--record") {
            auto text = value("a file name");
            if (!text) return result;
            options.record = std::filesystem::path(*text);
        } else if (flag == "--replay") {
            auto text = value("a file name");
            if (!text) return result;
            result.replay = std::filesystem::path(*text);
        } else if (flag == "--sound-log") {
            auto text = value("a file name");
            if (!text) return result;
            options.soundLog = std::filesystem::path(*text);
        } else if (flag == "--shots") {
            auto text = value("a folder");
            if (!text) return result;
            options.shotsFolder = *text;
        } else if (flag == "--save") {
            auto text = value("a folder");
            if (!text) return result;
            options.saveFolder = *text;
        } else {
            result.error = Fail("unknown option " + flag);
            return result;
        }
    }
    return result;
}

// Tries the folder beside the executable's own folder, then the source folder, and falls back to a
// relative "data" that isn't checked for existence. The error_code overload makes is_directory
// return false on a failure instead of throwing, so an unreadable path just moves on to the next
// choice.
std::filesystem::path DefaultDataFolder(const std::filesystem::path& executable,
                                        const std::filesystem::path& sourceDataFolder) {
    std::error_code error;
    if (!executable.empty()) {
        // The first parent_path drops the file name and the second the build folder:
        // "/games/build/bellhop" leads to "/games/data".
        std::filesystem::path beside = executable.parent_path().parent_path() / "data";
        if (std::filesystem::is_directory(beside, error)) return beside;
    }
    if (!sourceDataFolder.empty() && std::filesystem::is_directory(sourceDataFolder, error)) return sourceDataFolder;
    return "data";
}

}  // namespace bellhop
