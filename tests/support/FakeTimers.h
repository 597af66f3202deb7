#pragma once
// Stand-ins for the two timers the floor drives: a worker's or a station's work
// timer and a guest's patience bubble. Each writes down what it was asked, in
// order, and keeps what a test reads back.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/IPatienceTimer.h"
#include "core/IWorkTimer.h"
#include "platform/Component.h"

namespace bellhop::test {

// Calls: "show:<tenths of a second>[:auto][:booster]" and "hide"; the last show's values stay readable.
class RecordingWorkTimer : public Component, public IWorkTimer {
public:
    std::vector<std::string> calls;
    bool shown = false;
    float seconds = 0.0f;
    bool autoHide = true;
    bool booster = false;
    int shows = 0;

    void Show(float forSeconds, bool hideAtEnd, bool boosterLook) override {
        calls.push_back("show:" + std::to_string(static_cast<int>(forSeconds * 10)) + (hideAtEnd ? ":auto" : "") +
                        (boosterLook ? ":booster" : ""));
        shown = true;
        seconds = forSeconds;
        autoHide = hideAtEnd;
        booster = boosterLook;
        ++shows;
    }
    void Hide() override {
        calls.push_back("hide");
        shown = false;
    }
};

// Calls: "start:<seconds in all>:<picture>[:round]:shown|hidden[:smile][:frozen]", "reset", "showItem",
// "hide" and "rect"; it hands back the callbacks a start gave it.
class RecordingPatienceTimer : public Component, public IPatienceTimer {
public:
    std::vector<std::string> calls;
    std::function<void()> onAllOver;
    std::function<void(TimerState)> onStateChange;
    bool active = false;

    void StartTimer(const IntVector3& time, std::function<void()> allOver, std::function<void(TimerState)> change,
                    const std::string& sprite, bool round, bool showItem, bool smile, bool freeze) override {
        calls.push_back("start:" + std::to_string(static_cast<int>(time.Total())) + ":" + sprite +
                        (round ? ":round" : "") + (showItem ? ":shown" : ":hidden") + (smile ? ":smile" : "") +
                        (freeze ? ":frozen" : ""));
        onAllOver = std::move(allOver);
        onStateChange = std::move(change);
        active = true;
    }
    void ResetTimer() override { calls.push_back("reset"); }
    void ShowItem() override { calls.push_back("showItem"); }
    void Hide() override {
        calls.push_back("hide");
        active = false;
    }
    bool IsActive() const override { return active; }
    void SetImageSizeAndPosition(const Rect&) override { calls.push_back("rect"); }

    // The starts only, in order.
    std::vector<std::string> Starts() const {
        std::vector<std::string> starts;
        for (const std::string& call : calls) {
            if (call.rfind("start:", 0) == 0) starts.push_back(call);
        }
        return starts;
    }
    // Patience runs out now.
    void RunOut() {
        auto over = onAllOver;
        if (over) over();
    }
};

}  // namespace bellhop::test
