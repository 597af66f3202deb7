#pragma once
// Plain log lines with a level filter. Everything the engine and the game
// report goes through here so tests can capture it.
#include <functional>
#include <sstream>
#include <string>
#include <string_view>

namespace bellhop {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3, None = 4 };

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    // Lines below this level are dropped.
    static void SetFilter(LogLevel minimum);
    static LogLevel Filter();

    // Replaces the output (stderr by default); returns the previous sink.
    static Sink SetSink(Sink sink);

    static void Write(LogLevel level, std::string_view line);

    template <typename... Args>
    static void Debug(const Args&... args) {
        Emit(LogLevel::Debug, args...);
    }
    template <typename... Args>
    static void Info(const Args&... args) {
        Emit(LogLevel::Info, args...);
    }
    template <typename... Args>
    static void Warning(const Args&... args) {
        Emit(LogLevel::Warning, args...);
    }
    template <typename... Args>
    static void Error(const Args&... args) {
        Emit(LogLevel::Error, args...);
    }

private:
    template <typename... Args>
    static void Emit(LogLevel level, const Args&... args) {
        if (level < Filter()) return;
        std::ostringstream out;
        (out << ... << args);
        Write(level, out.str());
    }
};

// Captures log lines for the lifetime of the object (tests).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::string& Text() const { return text_; }
    bool Contains(std::string_view fragment) const { return text_.find(fragment) != std::string::npos; }
    void Clear() { text_.clear(); }

private:
    std::string text_;
    Log::Sink previous_;
    LogLevel previousFilter_;
};

}  // namespace bellhop
