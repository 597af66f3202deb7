#pragma once
// One HTTP HEAD request on a worker thread of its own: the connectivity probe,
// the only thing of the game that reaches the network. It answers reachable
// only for a 200 without any network or HTTP error within the timeout.
#include <atomic>
#include <functional>
#include <string>
#include <thread>

namespace bellhop {

class HttpProbe {
public:
    struct Result {
        bool reachable = false;
        long status = 0;    // the HTTP status, 0 when none came back
        std::string error;  // empty on a completed exchange
    };

    // Starts at once; onDone runs on the worker thread when the request ends
    // (never after this object is gone).
    HttpProbe(std::string url, double timeoutSeconds, std::function<void(const Result&)> onDone);
    // Aborts a request still running and waits for its thread.
    ~HttpProbe();
    HttpProbe(const HttpProbe&) = delete;
    HttpProbe& operator=(const HttpProbe&) = delete;

    bool Done() const { return done_.load(); }

    // The request itself, on the calling thread (the worker's body; the tests' too).
    static Result Head(const std::string& url, double timeoutSeconds, const std::atomic<bool>* cancel = nullptr);

private:
    std::atomic<bool> cancel_{false};
    std::atomic<bool> done_{false};
    std::thread thread_;
};

}  // namespace bellhop
