#pragma once
// The crash reporter's stand-in: its log lines, caught exceptions and the
// user id go to a text file (one line each, with the time), so a player's
// report can be read back from the save folder.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/services/ServiceSettings.h"

namespace bellhop {

class MainThreadQueue;

class CrashReporter {
public:
    static constexpr const char* FileName = "crash_log.txt";

    // `file` empty: the lines are counted but written nowhere.
    CrashReporter(MainThreadQueue& queue, std::filesystem::path file, ServiceBehaviour answer);

    // done(true) once the reporter is up; false when it is not available.
    void Start(std::function<void(bool ok)> done);
    void SetUserId(std::string_view id);
    void Log(std::string_view text);
    void LogException(std::string_view text);

    const std::string& UserId() const { return userId_; }
    int LinesWritten() const { return lines_; }

private:
    void Write(std::string_view kind, std::string_view text);

    MainThreadQueue& queue_;
    std::filesystem::path file_;
    ServiceBehaviour answer_;
    std::string userId_;
    int lines_ = 0;
    std::shared_ptr<char> life_ = std::make_shared<char>(0);
};

}  // namespace bellhop
