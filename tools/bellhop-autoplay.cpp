// Plays shipped levels headless through taps and prints one JSON line per level.
#include <charconv>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app/Autoplayer.h"
#include "app/CommandLine.h"
#include "app/GameComponents.h"
#include "platform/Log.h"

namespace {

// Turns the command line into one AutoplayOptions, hands it to an Autoplayer and reports through
// standard output and the exit status. Flags are first read one by one, then checked against each
// other, and the data folder is settled before the player is built. The player then goes through
// the chosen hotels in turn, and a callback prints each reported result and folds it into a single
// won-or-lost flag. Errors found here go to standard error, so standard output carries just
// results or the help text.
const char* const Usage =
    "Usage: bellhop-autoplay (--all | --hotel H [--level N]) [options]\n"
    "  --all           every level of every hotel of the world data\n"
    "  --hotel H       every level of hotel H (for example Hotel-1)\n"
    "  --level N       only level N (1-based) of that hotel; the levels before it are played first\n"
    "  --seed S        seed of the run (default 1)\n"
    "  --record FILE   write the taps of the one reported level (replay it with bellhop --replay FILE);\n"
    "                  a last line then gives the outcome, the line that replay prints\n"
    "  --sound-log FILE  write the sound each level's play made, with frame numbers, one world after another\n"
    "  --services DIR  folder where the outside services' stand-ins write, as beside a save (analytics.jsonl...)\n"
    "  --data DIR      content folder (default: the data folder next to the build)\n"
    "  --tap-interval S  seconds between two taps at most (default 0.25; slow play loses levels)\n"
    "Exit status: 0 when every reported level was won, 1 when one was lost, 2 on bad arguments.\n";

// Reads the whole text as one number or gives nothing. The end check refuses trailing characters:
// "12x" parses as 12 but stops before the x. Empty text, a value too large for T and, for an
// unsigned T, a minus sign also give nothing.
template <typename T>
std::optional<T> Whole(const std::string& text) {
    T value{};
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Returns the exit status for bad arguments, so a caller can report and leave with one return
// statement.
int Fail(const std::string& what) {
    std::cerr << "bellhop-autoplay: " << what << " (try --help)\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace bellhop;
    // With an argc of 0 there is no program name to skip, and the range stays empty instead of
    // starting past its end.
    std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    bool all = false;
    std::string hotel;
    int level = 0;
    AutoplayOptions options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        // Takes the next argument and moves i onto it, so the loop does not read it again as a
        // flag. A following word that starts with "--" counts as a missing value and leaves i
        // alone: "--hotel --all" fails at --hotel.
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= args.size() || args[i + 1].starts_with("--")) return std::nullopt;
            return args[++i];
        };
        // Flags are handled in order, so help wins over whatever follows it, but not over a
        // mistake before it.
        if (flag == "--help" || flag == "-h") {
            std::cout << Usage;
            return 0;
        } else if (flag == "--all") {
            all = true;
        } else if (flag == "--hotel") {
            auto text = value();
            if (!text) return Fail("--hotel needs a hotel id");
            hotel = *text;
        } else if (flag == "--level") {
            auto text = value();
            // A missing value and a malformed one both end as an empty number, so one check covers
            // them.
            auto number = text ? Whole<int>(*text) : std::nullopt;
            if (!number || *number < 1) return Fail("--level expects a level number from 1");
            level = *number;
        } else if (flag == "--seed") {
            auto text = value();
            auto number = text ? Whole<uint64_t>(*text) : std::nullopt;
            if (!number) return Fail("--seed expects a whole number");
            options.seed = *number;
        } else if (flag == "--record") {
            auto text = value();
            if (!text) return Fail("--record needs a file name");
            options.record = std::filesystem::path(*text);
        } else if (flag == "--sound-log") {
            auto text = value();
            if (!text) return Fail("--sound-log needs a file name");
            options.soundLog = std::filesystem::path(*text);
        } else if (flag == "--services") {
            auto text = value();
            if (!text) return Fail("--services needs a folder");
            options.serviceFolder = std::filesystem::path(*text);
        } else if (flag == "--tap-interval") {
            auto text = value();
            double seconds = 0.0;
            auto [end, error] = text ? std::from_chars(text->data(), text->data() + text->size(), seconds)
                                     : std::from_chars_result{nullptr, std::errc::invalid_argument};
            // Written as !(seconds > 0.0) so that NaN, which from_chars accepts, is refused too;
            // infinity falls to the upper limit.
            if (!text || error != std::errc() || end != text->data() + text->size() || !(seconds > 0.0) ||
                seconds > 3600.0) {
                return Fail("--tap-interval expects seconds, more than 0 and at most 3600");
            }
            options.tapInterval = seconds;
        } else if (flag == "--data") {
            auto text = value();
            if (!text) return Fail("--data needs a folder");
            options.dataFolder = *text;
        } else {
            return Fail("unknown option " + flag);
        }
    }
    // True when both are given or neither is. An empty hotel id counts as not given.
    if (all == !hotel.empty()) return Fail("give either --all or --hotel H");
    if (level != 0 && hotel.empty()) return Fail("--level needs --hotel");
    // Together with the check before it, this ties a recording to one level of one hotel.
    if (options.record && level == 0) return Fail("--record needs --hotel H --level N (one level per recording)");
    if (options.dataFolder.empty()) {
        std::error_code error;
        // The error_code overload does not throw: if the link cannot be read, an empty path is
        // passed on.
        options.dataFolder =
            DefaultDataFolder(std::filesystem::read_symlink("/proc/self/exe", error), BELLHOP_SOURCE_DATA_DIR);
    }
    if (std::error_code error; !std::filesystem::is_directory(options.dataFolder, error)) {
        std::cerr << "bellhop-autoplay: data folder not found: " << options.dataFolder.string() << '\n';
        return 2;
    }

    RegisterAllComponents();
    Autoplayer player(options);
    if (!player.Ready()) return 2;
    std::vector<std::string> hotels = all ? player.Hotels() : std::vector<std::string>{hotel};
    if (hotels.empty()) return Fail("no hotels in " + options.dataFolder.string());
    bool allWon = true;
    for (const std::string& id : hotels) {
        if (player.LevelCount(id) == 0) return Fail("no hotel " + id + " in " + options.dataFolder.string());
        // Cannot fire with --all, where level is still 0.
        if (level > player.LevelCount(id)) return Fail(id + " has no level " + std::to_string(level));
        // Without --level the two numbers passed are 1 and 0; with --level 3 they are 3 and 3.
        player.PlayHotel(id, level == 0 ? 1 : level, level, [&](const AutoplayLevelResult& result) {
            // std::endl flushes, so a reader on a pipe gets each result as it is reported.
            std::cout << result.ToJsonLine() << std::endl;
            // One loss keeps this false for the rest of the run, while later levels and hotels are
            // still played.
            allWon = allWon && result.won;
        });
        // Printed after the level's own line; this outcome does not change the exit status.
        if (options.record && player.RecordedOutcome())
            std::cout << player.RecordedOutcome()->ToJsonLine() << std::endl;
    }
    return allWon ? 0 : 1;
}
