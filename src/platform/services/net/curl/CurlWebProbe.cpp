// HEAD requests through libcurl's easy interface, one worker thread per request.
#include "platform/services/net/curl/CurlWebProbe.h"

#include <curl/curl.h>

#include <atomic>
#include <mutex>
#include <thread>

namespace sg::platform {

namespace {

/// What the worker and the caller share; the worker fills `result` and then sets `done`.
struct Shared {
    std::atomic<bool> done{false};
    std::atomic<bool> cancelled{false};
    HeadResult result;
};

int OnProgress(void* data, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    // This is how a cancel reaches a running transfer: libcurl calls here now and then, and
    // curl_easy_perform then returns CURLE_ABORTED_BY_CALLBACK.
    return static_cast<Shared*>(data)->cancelled.load() ? 1 : 0;  // non-zero aborts
}

// Reports all bytes as consumed; a smaller number would make libcurl fail the transfer, and with
// no callback it would write to stdout.
size_t IgnoreBody(char*, size_t size, size_t count, void*) {
    return size * count;
}

HeadResult Perform(const std::string& url, std::chrono::milliseconds timeout, Shared& shared) {
    HeadResult result;
    CURL* curl = curl_easy_init();
    if (!curl) {
        // The outcome stays at its default, ConnectionError.
        result.error = "the HTTP client could not start";
        return result;
    }
    // Zeroed so that an empty first character shows libcurl wrote no detail. It must outlive the
    // handle that points to it.
    char errorText[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 10L);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    // Covers the whole transfer including redirects; libcurl takes 0 as no limit.
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(timeout.count()));
    // Keeps libcurl from using signals for timeouts, which do not suit a process with several
    // threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, IgnoreBody);
    // Progress reporting is off by default, and OnProgress would then never be called.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &shared);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "Sporeguard/" SG_VERSION);

    const CURLcode code = curl_easy_perform(curl);
    switch (code) {
        case CURLE_OK:
            result.outcome = HeadResult::Outcome::Response;
            curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &result.status);
            break;
        case CURLE_COULDNT_RESOLVE_PROXY:
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_CONNECT:
        case CURLE_OPERATION_TIMEDOUT:
        case CURLE_SEND_ERROR:
        case CURLE_RECV_ERROR:
        case CURLE_GOT_NOTHING:
        case CURLE_ABORTED_BY_CALLBACK:
        case CURLE_SSL_CONNECT_ERROR:
            result.outcome = HeadResult::Outcome::ConnectionError;
            break;
        // Takes in too many redirects, a refused protocol and malformed replies, among others.
        default:
            result.outcome = HeadResult::Outcome::ProtocolError;
            break;
    }
    // Read before the cleanup, while the buffer is still in use by the handle.
    if (code != CURLE_OK) result.error = errorText[0] ? errorText : curl_easy_strerror(code);
    curl_easy_cleanup(curl);
    return result;
}

class CurlHeadRequest final : public IHeadRequest {
public:
    CurlHeadRequest(const std::string& url, std::chrono::milliseconds timeout)
        : _shared(std::make_shared<Shared>()) {
        // The url is captured by value because the worker outlives the constructor's reference.
        _worker = std::thread([shared = _shared, url, timeout] {
            shared->result = Perform(url, timeout, *shared);
            // Set after the result is complete: a caller that sees done as true also sees the
            // finished result, without a lock.
            shared->done.store(true);
        });
    }
    ~CurlHeadRequest() override {
        // The flag goes up before the join, so the wait lasts until libcurl next calls OnProgress
        // rather than for the full timeout.
        _shared->cancelled.store(true);
        if (_worker.joinable()) _worker.join();
    }
    CurlHeadRequest(const CurlHeadRequest&) = delete;
    CurlHeadRequest& operator=(const CurlHeadRequest&) = delete;

    [[nodiscard]] bool IsDone() const override { return _shared->done.load(); }
    // Unsynchronised by itself: calling it before IsDone is true would race with the worker.
    [[nodiscard]] HeadResult Result() const override { return _shared->result; }

private:
    std::shared_ptr<Shared> _shared;
    std::thread _worker;
};

}  // namespace

CurlWebProbe::CurlWebProbe() {
    static std::once_flag once;
    // Global setup has to happen once and before any worker calls curl_easy_init, whose implicit
    // setup may not be thread-safe.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::unique_ptr<IHeadRequest> CurlWebProbe::Head(const std::string& url,
                                                 std::chrono::milliseconds timeout) {
    return std::make_unique<CurlHeadRequest>(url, timeout);
}

}  // namespace sg::platform
