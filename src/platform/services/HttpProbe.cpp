/*
 * Runs one blocking libcurl request and reports how it ended. The constructor moves Head onto a
 * worker thread and shares cancel_ with it; libcurl polls that flag through Progress, which is how
 * the destructor cuts a request short.
 */
#include "platform/services/HttpProbe.h"

#include <curl/curl.h>

#include <algorithm>
#include <mutex>

namespace bellhop {
namespace {

void InitCurlOnce() {
    // Probes may start on several threads at once, while libcurl's global setup should run a
    // single time.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Lets a probe whose owner goes end within a moment instead of at its timeout.
int Progress(void* cancel, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    const auto* flag = static_cast<const std::atomic<bool>*>(cancel);
    // A non-zero return makes libcurl abort the transfer, and Head then reports an error.
    return flag != nullptr && flag->load() ? 1 : 0;
}

}  // namespace

HttpProbe::Result HttpProbe::Head(const std::string& url, double timeoutSeconds, const std::atomic<bool>* cancel) {
    InitCurlOnce();
    Result result;
    CURL* curl = curl_easy_init();
    if (curl == nullptr) {
        result.error = "curl could not start";
        return result;
    }
    // libcurl takes 0 as no timeout at all, so 0.0004 seconds, cut to 0 ms, is raised to 1.
    const long timeoutMs = std::max(1L, static_cast<long>(timeoutSeconds * 1000.0));
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
    // Signals cannot reach the right thread; the resolver's timeout needs none with this.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    // A redirect is not a 200 from the probe's address.
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // Progress is called only while this option is 0.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &Progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, const_cast<std::atomic<bool>*>(cancel));
    const CURLcode code = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &result.status);
    if (code != CURLE_OK) result.error = curl_easy_strerror(code);
    curl_easy_cleanup(curl);
    // A 404 completes with an empty error, yet is not reachable.
    result.reachable = code == CURLE_OK && result.status == 200;
    return result;
}

HttpProbe::HttpProbe(std::string url, double timeoutSeconds, std::function<void(const Result&)> onDone) {
    thread_ = std::thread([this, url = std::move(url), timeoutSeconds, onDone = std::move(onDone)] {
        const Result result = Head(url, timeoutSeconds, &cancel_);
        if (onDone && !cancel_.load()) onDone(result);
        done_.store(true);
    });
}

HttpProbe::~HttpProbe() {
    cancel_.store(true);
    // The worker uses this object's members, so it must end first. For the same reason onDone must
    // not destroy the probe: the thread would wait for itself.
    if (thread_.joinable()) thread_.join();
}

}  // namespace bellhop
