#pragma once
// Timed sequences written as C++20 coroutines. A routine is owned by a
// component (or by the scheduler for ownerless engine work); the scheduler
// holds the coroutine frames and destroys them with their owner, so a
// routine never resumes after its owner is gone.
#include <concepts>
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace bellhop {

class Trackable;
class RoutineScheduler;
struct RoutineState;

enum class WaitKind { None, ScaledSeconds, RealSeconds, NextFrame, EndOfFrame, Until };

// Which clock a timed step runs on: game time stands still while the game is
// paused (time scale 0); real time runs on, for screens shown over a pause.
enum class RoutineClock { Game, Real };

class Routine {
public:
    struct promise_type {
        RoutineState* state = nullptr;
        std::coroutine_handle<> continuation;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Destroy(); }

    bool Valid() const { return static_cast<bool>(handle_); }

    // Awaiting a routine inside another runs it as a step of the outer one.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}

private:
    friend class RoutineScheduler;
    void Destroy() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// Identifies one started routine; hand it back to stop the routine.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(uint64_t id) : id_(id) {}
    uint64_t Id() const { return id_; }
    explicit operator bool() const { return id_ != 0; }
    bool operator==(const RoutineHandle&) const = default;

private:
    uint64_t id_ = 0;
};

namespace detail {
struct WaitAwaiter {
    WaitKind kind;
    double seconds = 0.0;
    std::function<bool()> predicate;

    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept;
    void await_resume() const noexcept {}
};
}  // namespace detail

// Waits; every wait lasts at least until the next frame, even a wait of zero.
inline detail::WaitAwaiter Seconds(double seconds) { return {WaitKind::ScaledSeconds, seconds, {}}; }
inline detail::WaitAwaiter RealSeconds(double seconds) { return {WaitKind::RealSeconds, seconds, {}}; }
inline detail::WaitAwaiter Seconds(double seconds, RoutineClock clock) {
    return {clock == RoutineClock::Game ? WaitKind::ScaledSeconds : WaitKind::RealSeconds, seconds, {}};
}
inline detail::WaitAwaiter NextFrame() { return {WaitKind::NextFrame, 0.0, {}}; }
inline detail::WaitAwaiter EndOfFrame() { return {WaitKind::EndOfFrame, 0.0, {}}; }

// Waits until the predicate answers true, asked once a frame from the next one.
// Only a named predicate is taken: GCC 12 destroys a capturing lambda written
// inside a co_await expression twice, so `co_await Until([h] { ... })` does not
// compile. Name it first, or poll:
//     auto arrived = [this] { return !isOnPath; };
//     co_await Until(arrived);
template <typename Predicate>
requires std::predicate<Predicate&> detail::WaitAwaiter Until(Predicate& predicate) {
    return {WaitKind::Until, 0.0, std::function<bool()>(predicate)};
}
template <typename Predicate>
detail::WaitAwaiter Until(Predicate&& predicate) = delete;  // a temporary: name the predicate first

struct RoutineState {
    uint64_t id = 0;
    const Trackable* owner = nullptr;  // for stopping by owner; never dereferenced
    std::weak_ptr<void> ownerToken;
    bool hasOwner = false;
    Routine root;
    std::coroutine_handle<> resumePoint;  // the innermost suspended coroutine
    WaitKind wait = WaitKind::None;
    double duration = 0.0;
    double elapsed = 0.0;
    std::function<bool()> predicate;
    uint64_t waitFrame = 0;  // frame in which the current wait began
    // Time left over when a timed step ends mid-frame goes to the next step on the same clock begun
    // in the same resume; the other clock has nothing left over.
    double carryScaled = 0.0;
    double carryReal = 0.0;
    uint64_t carryFrame = UINT64_MAX;
    bool finished = false;
    bool cancelled = false;
    bool running = false;
    RoutineScheduler* scheduler = nullptr;
};

class RoutineScheduler {
public:
    RoutineScheduler();
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine up to its first wait inside this call.
    RoutineHandle Start(Routine routine, const Trackable* owner);
    void Stop(RoutineHandle handle);
    void StopAllOwnedBy(const Trackable* owner);
    void StopAll();
    bool IsRunning(RoutineHandle handle) const;
    size_t Count() const;

    // Frame phases, called by the world in this order.
    void BeginFrame(uint64_t frame) { frame_ = frame; }
    void AdvanceTimed(double scaledDelta, double realDelta);
    void AdvanceEndOfFrame();

    uint64_t Frame() const { return frame_; }
    // The time the frame being advanced adds on each clock.
    double Delta(RoutineClock clock) const { return clock == RoutineClock::Game ? scaledDelta_ : realDelta_; }

private:
    friend struct detail::WaitAwaiter;
    friend struct Routine::promise_type::FinalAwaiter;
    void Resume(RoutineState& state);
    void Cancel(RoutineState& state);
    void Compact();

    std::vector<std::unique_ptr<RoutineState>> routines_;
    uint64_t nextId_ = 1;
    uint64_t frame_ = 0;
    double scaledDelta_ = 0.0;
    double realDelta_ = 0.0;
    int depth_ = 0;  // > 0 while routines are being resumed; compaction waits for 0
};

}  // namespace bellhop
