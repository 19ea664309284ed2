// libcurl under the CouchDB client.
#include "platform/cloud/couch/CouchHttp.h"

#include <curl/curl.h>

#include <mutex>

namespace sg::platform {

namespace {

// Sends one blocking HTTP request at a time through a reused libcurl handle and turns the outcome
// into a Response. Request sets its options afresh, drives the transfer in a loop and returns
// either a status with a body or an error text with status 0. Another thread may set the stop flag
// and then call Wakeup to cut the wait short. Escape and CheckServerUrl need no object: they
// prepare the pieces from which a request URL is joined.
constexpr long CONNECT_TIMEOUT_MS = 3000;

// curl_global_init sets up state for the whole process, so call_once makes later and concurrent
// clients share a single run of it.
void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

size_t Collect(char* data, size_t size, size_t count, void* out) {
    static_cast<std::string*>(out)->append(data, size * count);
    return size * count;
}

}  // namespace

CouchHttp::CouchHttp(std::string baseUrl) : _base(std::move(baseUrl)) {
    InitCurlOnce();
    _curl = curl_easy_init();
    _multi = curl_multi_init();
}

CouchHttp::~CouchHttp() {
    if (_curl) curl_easy_cleanup(static_cast<CURL*>(_curl));
    if (_multi) curl_multi_cleanup(static_cast<CURLM*>(_multi));
}

// Set the stop flag before calling this. A wakeup that comes first can be used up while the flag
// still reads false, and the loop may then wait up to another second.
void CouchHttp::Wakeup() {
    if (_multi) curl_multi_wakeup(static_cast<CURLM*>(_multi));
}

void CouchHttp::SetCredentials(std::optional<Credentials> credentials) {
    _credentials = std::move(credentials);
}

CouchHttp::Response CouchHttp::Request(std::string_view method, const std::string& target,
                                       const std::string* body, long timeoutMs,
                                       const std::atomic<bool>* stop) {
    Response response;
    auto* curl = static_cast<CURL*>(_curl);
    auto* multi = static_cast<CURLM*>(_multi);
    if (!curl || !multi) {
        response.error = "libcurl could not be started";
        return response;
    }
    curl_easy_reset(curl);  // keeps the open connection, forgets the last request's options
    const std::string url = _base + target;
    const std::string verb(method);
    char errorText[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, verb.c_str());
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, CONNECT_TIMEOUT_MS);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &response.body);
    // Only the server's own protocols: a redirect to file:// or elsewhere is never followed.
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    if (_credentials) {
        curl_easy_setopt(curl, CURLOPT_HTTPAUTH, CURLAUTH_BASIC);
        curl_easy_setopt(curl, CURLOPT_USERNAME, _credentials->user.c_str());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, _credentials->password.c_str());
    }
    curl_slist* headers = curl_slist_append(nullptr, "Accept: application/json");
    if (body) {
        headers = curl_slist_append(headers, "Content-Type: application/json");
        // libcurl keeps this pointer without copying, so the body must stay unchanged until the
        // transfer ends. The verb set above replaces the POST that this option implies.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body->data());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body->size()));
    } else if (verb == "GET") {
        curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
        curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, nullptr);
    }
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    // Through the multi interface, so that Wakeup() from another thread ends the wait at once.
    CURLcode code = CURLE_OK;
    curl_multi_add_handle(multi, curl);
    while (true) {
        int running = 0;
        if (curl_multi_perform(multi, &running) != CURLM_OK) {
            code = CURLE_FAILED_INIT;
            break;
        }
        // A finished transfer is handled before the stop flag is looked at, so an answer that is
        // already complete is returned even if a stop was asked for.
        if (running == 0) {
            int left = 0;
            while (CURLMsg* message = curl_multi_info_read(multi, &left))
                if (message->msg == CURLMSG_DONE) code = message->data.result;
            break;
        }
        if (stop && stop->load()) {
            code = CURLE_ABORTED_BY_CALLBACK;
            break;
        }
        // Sleeps until there is traffic, a Wakeup or 1000 ms have passed, so a flag set without
        // Wakeup is noticed after about a second.
        curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    // The transfer must be detached before the header list is freed, since one stopped early may
    // still be using it.
    curl_multi_remove_handle(multi, curl);
    curl_slist_free_all(headers);
    // The credentials must not linger in the handle between requests.
    curl_easy_setopt(curl, CURLOPT_USERNAME, nullptr);
    curl_easy_setopt(curl, CURLOPT_PASSWORD, nullptr);
    if (code == CURLE_OK) {
        // CURLE_OK means that an answer came, not that it was a success: a 404 or 409 also ends
        // here with its status and body.
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.status);
        return response;
    }
    // A partly received body is dropped, and status stays 0, so Answered() is false.
    response.body.clear();
    response.aborted = code == CURLE_ABORTED_BY_CALLBACK;
    response.error = errorText[0] ? errorText : curl_easy_strerror(code);
    return response;
}

std::string CouchHttp::Escape(std::string_view text) {
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string out;
    for (char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if ((u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') ||
            u == '-' || u == '_' || u == '~') {
            out += c;
        } else {
            // '/' is 0x2F and becomes %2F: 0x2F >> 4 is 2, and 0x2F & 15 is 15, the digit F. Bytes
            // of a UTF-8 character are encoded one by one, and the dot is encoded as well.
            out += '%';
            out += HEX[u >> 4];
            out += HEX[u & 15];
        }
    }
    return out;
}

bool CouchHttp::CheckServerUrl(std::string_view url, std::string* normalized,
                               std::string* problem) {
    InitCurlOnce();
    CURLU* parts = curl_url();
    const std::string text(url);
    bool ok = false;
    char* scheme = nullptr;
    char* host = nullptr;
    char* user = nullptr;
    char* password = nullptr;
    char* query = nullptr;
    char* fragment = nullptr;
    if (text.empty()) {
        *problem = "it is empty";
    } else if (curl_url_set(parts, CURLUPART_URL, text.c_str(), 0) != CURLUE_OK) {
        *problem = "it is not a web address (expected http://host:port or https://host)";
    } else {
        // A part that the address lacks leaves its pointer null, which the checks below rely on
        // and curl_free accepts.
        curl_url_get(parts, CURLUPART_SCHEME, &scheme, 0);
        curl_url_get(parts, CURLUPART_HOST, &host, 0);
        curl_url_get(parts, CURLUPART_USER, &user, 0);
        curl_url_get(parts, CURLUPART_PASSWORD, &password, 0);
        curl_url_get(parts, CURLUPART_QUERY, &query, 0);
        curl_url_get(parts, CURLUPART_FRAGMENT, &fragment, 0);
        const std::string s = scheme ? scheme : "";
        if (s != "http" && s != "https")
            *problem = "only http:// and https:// servers are supported";
        else if (!host || !*host)
            *problem = "it names no host";
        else if (user || password)
            *problem = "it carries a user name or password; the game keeps its own account";
        else if (query || fragment)
            *problem = "it carries a query or fragment";
        else
            ok = true;
    }
    if (ok) {
        char* full = nullptr;
        curl_url_get(parts, CURLUPART_URL, &full, 0);
        // Trailing slashes go because targets begin with one: host:5984/ joined with /db/doc would
        // give a double slash.
        std::string value = full ? full : text;
        curl_free(full);
        while (!value.empty() && value.back() == '/') value.pop_back();
        *normalized = value;
    }
    for (char* part : {scheme, host, user, password, query, fragment}) curl_free(part);
    curl_url_cleanup(parts);
    return ok;
}

}  // namespace sg::platform
