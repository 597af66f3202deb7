/*
 * Appends one line of text per call to a file, opening and closing it each time so that a line has
 * left the process's buffers before the caller goes on. Start stands apart from this: it only
 * queues a yes or no, and lines are written whether or not it was called or succeeded.
 */
#include "platform/services/CrashReporter.h"

#include <fstream>

#include "platform/Clock.h"
#include "platform/DateTime.h"
#include "platform/MainThreadQueue.h"

namespace bellhop {

CrashReporter::CrashReporter(MainThreadQueue& queue, std::filesystem::path file, ServiceBehaviour answer)
    : queue_(queue), file_(std::move(file)), answer_(answer) {}

void CrashReporter::Start(std::function<void(bool)> done) {
    // The queued task can outlive this object; life_ dies with it, so an expired pointer tells the
    // task to stay silent.
    std::weak_ptr<char> alive = life_;
    const bool ok = answer_.outcome == ServiceOutcome::Success;
    queue_.Post(
        [alive, done = std::move(done), ok] {
            if (!alive.expired() && done) done(ok);
        },
        answer_.delaySeconds);
}

void CrashReporter::SetUserId(std::string_view id) {
    userId_ = std::string(id);
    Write("user", id);
}

void CrashReporter::Log(std::string_view text) { Write("log", text); }

void CrashReporter::LogException(std::string_view text) { Write("exception", text); }

void CrashReporter::Write(std::string_view kind, std::string_view text) {
    // Counted first, so the total includes lines that reach no file.
    ++lines_;
    if (file_.empty()) return;
    std::ofstream out(file_, std::ios::binary | std::ios::app);
    if (!out) return;  // a report that cannot be kept must not stop the game
    out << Clock::Now().ToRoundTripString() << ' ' << kind << ' ' << text << '\n';
}

}  // namespace bellhop
