// The CouchDB-compatible test server (tools/pouchdb-server) for the cloud benchmarks: started in
// memory on a free loopback port, stopped by its process id. It also plays the server's part of
// a sign-up: the player's user and database, written into the data directory's account file.
#pragma once

#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "platform/cloud/couch/CouchAccount.h"
#include "platform/cloud/couch/CouchHttp.h"

namespace sg::bench {

// Construction does the whole start in order: directory, port, child process, wait for an answer,
// admin account. The destructor ends the child and removes the directory. Check Running() before
// MakePlayer, since a start that returns early leaves the URL empty.
class BenchCouchServer {
public:
    BenchCouchServer() {
        // Without the server script nothing starts: _pid stays -1 and _dir empty, so the
        // destructor has nothing to undo.
        if (!std::filesystem::exists(SG_POUCHDB_SERVER)) return;
        std::string pattern = (std::filesystem::temp_directory_path() / "sg-couch-XXXXXX").string();
        if (!mkdtemp(pattern.data())) return;
        _dir = pattern;
        const int fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 from the zeroed address lets the kernel choose a free port, which getsockname
        // reads back. Closing the socket frees that number for the server.
        bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
        socklen_t length = sizeof address;
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
        close(fd);
        _url = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port));
        std::vector<std::string> args = {SG_POUCHDB_SERVER,
                                         "--host",
                                         "127.0.0.1",
                                         "--port",
                                         std::to_string(ntohs(address.sin_port)),
                                         "--config",
                                         (_dir / "config.json").string(),
                                         "--in-memory"};
        // These pointers lead into the strings of args, so args must not change before execv.
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        _pid = fork();
        if (_pid == 0) {
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);  // never outlives a crashed test
            ::chdir(_dir.c_str());
            const int null = ::open("/dev/null", O_WRONLY);
            ::dup2(null, 1);
            ::dup2(null, 2);
            ::execv(argv[0], argv.data());
            // Reached only when execv fails; _exit keeps the child from running the parent's exit
            // handlers.
            _exit(127);
        }
        platform::CouchHttp http(_url);
        // Polls until the server answers, at most 600 times; the pauses alone can add up to 30 s
        // (600 x 50 ms).
        for (int i = 0; i < 600 && !http.Request("GET", "/", nullptr, 1000).Answered(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        // The inner quotes make the body a JSON string; MakePlayer logs in with the same password
        // without them.
        const std::string secret = "\"bench-admin-secret\"";
        http.Request("PUT", "/_config/admins/bench-admin", &secret, 5000);
    }
    ~BenchCouchServer() {
        // Needed because kill with the initial -1 would signal every process this user may signal.
        if (_pid > 0) {
            ::kill(_pid, SIGKILL);
            // Waits until the child is gone, so it cannot write into the directory during its
            // removal.
            waitpid(_pid, nullptr, 0);
        }
        std::error_code ec;
        if (!_dir.empty()) std::filesystem::remove_all(_dir, ec);
    }

    // Tells that a child was forked, not that the server answered.
    [[nodiscard]] bool Running() const { return _pid > 0; }
    [[nodiscard]] const std::string& Url() const { return _url; }

    // A signed-up player with a database, whose account file goes into dataDirectory.
    void MakePlayer(const std::filesystem::path& dataDirectory) {
        platform::CouchAccount account = platform::CouchAccount::Make();
        account.signedUp = true;
        platform::CouchHttp admin(_url);
        admin.SetCredentials(platform::CouchHttp::Credentials{"bench-admin", "bench-admin-secret"});
        const std::string user = nlohmann::json{
            {"name", account.user},
            {"password", account.password},
            {"roles", nlohmann::json::array()},
            {"type", "user"}}.dump();
        admin.Request("PUT",
                      "/_users/" + platform::CouchHttp::Escape("org.couchdb.user:" + account.user),
                      &user, 5000);
        const std::string database = "/" + account.DatabaseName();
        admin.Request("PUT", database, nullptr, 5000);
        // Gives {"members":{"names":[user]}}, which limits the database to this player and admins.
        // The database must exist first, hence the order of the requests.
        const std::string security =
            nlohmann::json{{"members", {{"names", {account.user}}}}}.dump();
        admin.Request("PUT", database + "/_security", &security, 5000);
        std::filesystem::create_directories(dataDirectory);
        std::string problem;
        account.Save(dataDirectory / platform::CouchAccount::FILE_NAME, &problem);
    }

private:
    std::filesystem::path _dir;
    std::string _url;
    pid_t _pid = -1;
};

}  // namespace sg::bench
