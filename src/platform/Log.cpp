/*
 * Holds the process-wide filter and sink that log lines pass through, and lets LogCapture swap
 * both for its lifetime.
 */
#include "platform/Log.h"

#include <cstdio>

namespace bellhop {
namespace {

// Built on first use, so logging works even from another file's static initialisers.
LogLevel& FilterRef() {
    static LogLevel filter = LogLevel::Info;
    return filter;
}

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
        case LogLevel::None:
            break;
    }
    return "";
}

void StderrSink(LogLevel level, std::string_view line) {
    // The length is passed along because a string_view need not end in a null character.
    std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(line.size()), line.data());
}

Log::Sink& SinkRef() {
    static Log::Sink sink = StderrSink;
    return sink;
}

}  // namespace

void Log::SetFilter(LogLevel minimum) { FilterRef() = minimum; }
LogLevel Log::Filter() { return FilterRef(); }

// An empty sink brings stderr back, so Write can call the sink without testing it.
Log::Sink Log::SetSink(Sink sink) {
    Sink previous = std::move(SinkRef());
    SinkRef() = sink ? std::move(sink) : Sink(StderrSink);
    return previous;
}

void Log::Write(LogLevel level, std::string_view line) {
    if (level < Filter() || level == LogLevel::None) return;
    SinkRef()(level, line);
}

LogCapture::LogCapture() : previousFilter_(Log::Filter()) {
    previous_ = Log::SetSink([this](LogLevel, std::string_view line) {
        text_.append(line);
        text_.push_back('\n');
    });
    Log::SetFilter(LogLevel::Debug);
}

// The installed sink points at this object, so it must be replaced before the text goes. Nested
// captures must end in reverse order.
LogCapture::~LogCapture() {
    Log::SetSink(std::move(previous_));
    Log::SetFilter(previousFilter_);
}

}  // namespace bellhop
