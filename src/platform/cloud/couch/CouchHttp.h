// Blocking HTTP requests to a CouchDB server, for the cloud backend's network thread only.
#pragma once

#include <atomic>
#include <optional>
#include <string>
#include <string_view>

namespace sg::platform {

// One libcurl handle with its connection kept alive between requests. TLS is libcurl's default:
// the peer certificate and the host name are checked against the system's trusted roots, and
// nothing here turns that off. Credentials travel as HTTP basic authentication and are never
// put into a URL, a report or an error text.
class CouchHttp {
public:
    struct Response {
        long status = 0;       // the HTTP status; 0 when no answer came (see error)
        std::string body;      // the answer's body
        std::string error;     // why no answer came: refused, timed out, TLS failure, ...
        bool aborted = false;  // stopped early because the caller asked for it
        [[nodiscard]] bool Answered() const { return status != 0; }
    };
    struct Credentials {
        std::string user;
        std::string password;
    };

    // baseUrl as CheckServerUrl made it: scheme, host, port and path prefix, no trailing '/'.
    explicit CouchHttp(std::string baseUrl);
    ~CouchHttp();
    CouchHttp(const CouchHttp&) = delete;
    CouchHttp& operator=(const CouchHttp&) = delete;

    void SetCredentials(std::optional<Credentials> credentials);
    [[nodiscard]] const std::string& BaseUrl() const { return _base; }

    // method "GET", "PUT", "POST", "DELETE"; target "/db/doc?query" (already escaped); body
    // JSON or null. stop, when given, ends a transfer early once it reads true (with Wakeup) (a
    // long poll of the changes feed that new writes should interrupt).
    Response Request(std::string_view method, const std::string& target, const std::string* body,
                     long timeoutMs, const std::atomic<bool>* stop = nullptr);

    // Ends the wait of a running Request early when its stop flag is set; any thread.
    void Wakeup();

    // Percent-encodes one path segment or query value.
    [[nodiscard]] static std::string Escape(std::string_view text);

    // Checks a server address given by the player: http or https, a host, no user name or
    // password in it (credentials live in the account file), no query or fragment. On success
    // *normalized is the address without a trailing '/'; otherwise *problem says what is wrong.
    static bool CheckServerUrl(std::string_view url, std::string* normalized, std::string* problem);

private:
    void* _curl;   // CURL*, kept out of this header so that nothing above the backend sees curl
    void* _multi;  // CURLM*
    std::string _base;
    std::optional<Credentials> _credentials;
};

}  // namespace sg::platform
