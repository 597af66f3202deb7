// Kills the game on a real save folder and checks what a restart finds.
//
// The game replays a recorded winning level onto a fresh save folder and is
// killed (SIGKILL) right after its 1st, 2nd, ... commit in turn (the
// BELLHOP_TEST_KILL_AFTER_COMMIT hook of SqliteStore), until a run gets to
// the end; with --random N, N more runs are killed at random moments. After
// each kill the save must pass SQLite's quick check, the game must start on
// it without moving it aside, and the progress must be all or nothing: the
// state the level started from, the state after the whole run, or one
// state in between that every kill landing there agrees on (the win before
// the map's gift). A half-paid win shows as two different states with the
// same level index and claims.
//
//   bellhop-killharness --game build/bellhop --recording FILE --hotel Hotel-1
//                       --work DIR [--random N] [--seed S] [--then-tap OBJECT]
//
// --then-tap adds taps on that object after the recording's last entry (a
// recording of the autoplayer ends at the win; tapping the level-complete
// screen's button goes on to the map and its gift).
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/SafeJson.h"

namespace fs = std::filesystem;

namespace {

struct Options {
    fs::path game, recording, work;
    std::string hotel = "Hotel-1";
    std::string thenTap;
    int random = 0;
    unsigned seed = 1;
};

// The values a win, a gift or a purchase changes; everything else (dates, flags of stations) is left out.
const char* const Balances[] = {"Coins",        "Gems",       "Lives",     "SuperBoot",
                                "SuperMachine", "DoubleCoin", "MagicWand", "Lollipop"};
const char* const RecordFields[] = {"levelIndex", "extraLevelIndex", "claimRewardId", "isHotelCompleteRewardClaimed"};

struct Progress {
    bool readable = false;
    std::string check;                         // quick_check's answer
    std::map<std::string, std::string> value;  // field -> its value as text ("-" when absent)

    std::string Stage() const {
        return value.at("levelIndex") + "/" + value.at("extraLevelIndex") + "/" + value.at("claimRewardId");
    }
    std::string Text() const {
        std::string out;
        for (const auto& [name, v] : value) out += name + "=" + v + " ";
        return out;
    }
};

enum class Exit { Killed, Finished, Failed };

// Runs the game with its log on the harness's own log file; `killAfter` > 0 arms the commit hook,
// `killAtMs` > 0 kills it from outside after that long.
Exit RunGame(const Options& options, const std::vector<std::string>& args, long killAfter, int killAtMs) {
    pid_t pid = fork();
    if (pid < 0) return Exit::Failed;
    if (pid == 0) {
        if (killAfter > 0) {
            setenv("BELLHOP_TEST_KILL_AFTER_COMMIT", std::to_string(killAfter).c_str(), 1);
        } else {
            unsetenv("BELLHOP_TEST_KILL_AFTER_COMMIT");
        }
        const std::string log = (options.work / "game.log").string();
        if (!freopen(log.c_str(), "a", stdout) || !freopen(log.c_str(), "a", stderr)) _exit(126);
        std::vector<char*> argv;
        std::string program = options.game.string();
        argv.push_back(program.data());
        std::vector<std::string> copy = args;
        for (std::string& arg : copy) argv.push_back(arg.data());
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    if (killAtMs > 0) {
        for (int waited = 0; waited < killAtMs; ++waited) {
            int status = 0;
            if (waitpid(pid, &status, WNOHANG) == pid) {
                return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? Exit::Finished : Exit::Failed;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        kill(pid, SIGKILL);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) return Exit::Killed;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? Exit::Finished : Exit::Failed;
}

std::vector<std::string> ReplayArgs(const Options& options, const fs::path& save) {
    return {"--replay", options.recording.string(), "--save", save.string(), "--headless"};
}

// Opens the save as a restart would (a left-over log is folded in), checks it and reads the progress.
Progress Read(const fs::path& file, const std::string& hotel) {
    Progress progress;
    for (const char* name : Balances) progress.value[name] = "-";
    for (const char* name : RecordFields) progress.value[name] = "-";
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        progress.check = db != nullptr ? sqlite3_errmsg(db) : "cannot open";
        sqlite3_close(db);
        return progress;
    }
    auto rows = [&](const char* sql, const std::string& bind) {
        std::vector<std::string> out;
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) return out;
        if (!bind.empty()) sqlite3_bind_text(statement, 1, bind.c_str(), -1, SQLITE_TRANSIENT);
        while (sqlite3_step(statement) == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(statement, 0);
            out.emplace_back(text != nullptr ? reinterpret_cast<const char*>(text) : "");
        }
        sqlite3_finalize(statement);
        return out;
    };
    std::vector<std::string> check = rows("PRAGMA quick_check", "");
    progress.check = check.empty() ? "no answer" : check.front();
    if (progress.check == "ok") {
        progress.readable = true;
        for (const char* name : Balances) {
            std::vector<std::string> v = rows("SELECT ival FROM prefs WHERE key = ?1 AND type = 1", name);
            if (!v.empty()) progress.value[name] = v.front();
        }
        std::vector<std::string> record = rows("SELECT sval FROM prefs WHERE key = ?1 AND type = 3", hotel);
        if (!record.empty()) {
            nlohmann::json json = bellhop::ParseJson(record.front(), hotel);
            for (const char* name : RecordFields) {
                if (json.is_object() && json.contains(name)) progress.value[name] = json[name].dump();
            }
        }
    }
    sqlite3_close(db);
    return progress;
}

bool HasMovedAside(const fs::path& folder) {
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().filename().string().find(".corrupt-") != std::string::npos) return true;
    }
    return false;
}

struct Kill {
    std::string what;
    Progress progress;
};

// Kills once; the restart must find a sound save the game opens as it is.
std::optional<Kill> KillOnce(const Options& options, const std::string& what, long killAfter, int killAtMs,
                             bool& finished, int& failures) {
    const fs::path save = options.work / "save";
    fs::remove_all(save);
    const Exit exit = RunGame(options, ReplayArgs(options, save), killAfter, killAtMs);
    finished = exit == Exit::Finished;
    if (exit == Exit::Failed) {
        std::cerr << what << ": the game failed (see " << (options.work / "game.log").string() << ")\n";
        ++failures;
        return std::nullopt;
    }
    if (!fs::exists(save / "save.db")) return std::nullopt;  // killed before its first commit
    Kill kill{what, Read(save / "save.db", options.hotel)};
    if (!kill.progress.readable) {
        std::cerr << what << ": quick_check says " << kill.progress.check << "\n";
        ++failures;
        return kill;
    }
    if (RunGame(options, {"--headless", "--frames", "30", "--save", save.string()}, 0, 0) != Exit::Finished ||
        HasMovedAside(save) || Read(save / "save.db", options.hotel).check != "ok") {
        std::cerr << what << ": the game did not restart cleanly on the save\n";
        ++failures;
    }
    return kill;
}

// Copies the recording into the work folder with the taps added.
bool ExtendRecording(Options& options) {
    std::ifstream in(options.recording, std::ios::binary);
    if (!in) {
        std::cerr << "cannot read " << options.recording.string() << "\n";
        return false;
    }
    const fs::path copy = options.work / "recording.json";
    std::ofstream out(copy, std::ios::binary | std::ios::trunc);
    uint64_t last = 0;
    std::string line;
    while (std::getline(in, line)) {
        out << line << '\n';
        nlohmann::json entry = bellhop::ParseJson(line, "recording");
        if (entry.is_object() && entry.contains("frame") && entry["frame"].is_number_unsigned()) {
            last = std::max(last, entry["frame"].get<uint64_t>());
        }
    }
    // The button shows after the win screen's own delay; a tap that finds nothing is only logged.
    constexpr int Taps = 8, Every = 200;
    for (int i = 1; i <= Taps; ++i) {
        out << nlohmann::json{{"frame", last + static_cast<uint64_t>(i * Every)}, {"tapObject", options.thenTap}}.dump()
            << '\n';
    }
    options.recording = copy;
    return static_cast<bool>(out);
}

int Usage() {
    std::cerr << "usage: bellhop-killharness --game BIN --recording FILE --work DIR [--hotel H] [--random N] "
                 "[--seed S] [--then-tap OBJECT]\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        if (i + 1 >= argc) return Usage();
        const std::string value = argv[++i];
        if (flag == "--game") {
            options.game = value;
        } else if (flag == "--recording") {
            options.recording = value;
        } else if (flag == "--work") {
            options.work = value;
        } else if (flag == "--hotel") {
            options.hotel = value;
        } else if (flag == "--random") {
            options.random = std::atoi(value.c_str());
        } else if (flag == "--then-tap") {
            options.thenTap = value;
        } else if (flag == "--seed") {
            options.seed = static_cast<unsigned>(std::strtoul(value.c_str(), nullptr, 10));
        } else {
            return Usage();
        }
    }
    if (options.game.empty() || options.recording.empty() || options.work.empty()) return Usage();
    fs::create_directories(options.work);
    int failures = 0;
    if (!options.thenTap.empty() && !ExtendRecording(options)) return 1;

    // The run left alone: where it starts and where it ends, and how long it takes.
    const fs::path save = options.work / "save";
    fs::remove_all(save);
    RunGame(options, ReplayArgs(options, save), 1, 0);
    const Progress start = Read(save / "save.db", options.hotel);
    fs::remove_all(save);
    const auto began = std::chrono::steady_clock::now();
    if (RunGame(options, ReplayArgs(options, save), 0, 0) != Exit::Finished) {
        std::cerr << "the replay does not finish on its own\n";
        return 1;
    }
    const int runMs = static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - began).count());
    const Progress end = Read(save / "save.db", options.hotel);
    if (!start.readable || !end.readable || start.Stage() == end.Stage()) {
        std::cerr << "the recording does not win a level on a fresh save\n  start: " << start.Text()
                  << "\n  end:   " << end.Text() << "\n";
        return 1;
    }

    std::vector<Kill> kills;
    long commits = 0;
    for (long n = 1;; ++n) {
        bool finished = false;
        auto kill = KillOnce(options, "kill after commit " + std::to_string(n), n, 0, finished, failures);
        if (finished) break;
        commits = n;
        if (kill) kills.push_back(*kill);
    }
    std::mt19937 random(options.seed);
    for (int i = 0; i < options.random; ++i) {
        const int at = std::uniform_int_distribution<int>(1, std::max(2, runMs))(random);
        bool finished = false;
        auto kill = KillOnce(options, "kill at " + std::to_string(at) + " ms", 0, at, finished, failures);
        if (kill && !finished) kills.push_back(*kill);
    }

    // All or nothing: one state per stage; the first stage is the start (less the life a level
    // costs), the last the end.
    std::map<std::string, const Kill*> stages;
    for (const Kill& kill : kills) {
        if (!kill.progress.readable) continue;
        Progress expected;
        const std::string stage = kill.progress.Stage();
        if (stage == start.Stage()) {
            expected = start;
            // Starting the level costs a life, which the win gives back.
            const std::string& endLives = end.value.at("Lives");
            const std::string spent = endLives == "-" ? "-" : std::to_string(std::atoi(endLives.c_str()) - 1);
            if (kill.progress.value.at("Lives") == spent) expected.value["Lives"] = spent;
        } else if (stage == end.Stage()) {
            expected = end;
        } else if (auto seen = stages.find(stage); seen != stages.end()) {
            expected = seen->second->progress;
        } else {
            stages[stage] = &kill;
            continue;
        }
        if (kill.progress.value != expected.value) {
            std::cerr << kill.what << ": half a change was saved\n  found:    " << kill.progress.Text()
                      << "\n  expected: " << expected.Text() << "\n";
            ++failures;
        }
    }
    std::cout << "kill harness: " << commits << " commits, " << kills.size() << " kills, " << stages.size() + 2
              << " states allowed, " << failures << " failures\n";
    return failures == 0 ? 0 : 1;
}
