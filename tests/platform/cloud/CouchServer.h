// The CouchDB-compatible test server (pouchdb-server from tools/, installed by scripts/setup),
// started on a free loopback port and stopped by its process id. The fixture also plays the
// server-side part a real CouchDB does with couch_peruser: it makes each new user's database
// with that user as its only member.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/cloud/couch/CouchAccount.h"
#include "platform/cloud/couch/CouchHttp.h"
#include "platform/storage/TempDir.h"

#ifndef SG_POUCHDB_SERVER
#define SG_POUCHDB_SERVER ""
#endif

namespace sg::platform::test {

class CouchServer {
public:
    static constexpr const char* ADMIN = "fixture-admin";
    static constexpr const char* ADMIN_PASSWORD = "fixture-admin-secret";
    static constexpr const char* NO_DATABASE = "nodb-";

    // Whether the server is installed; CI must have it, a developer without `make setup` skips.
    static bool Installed() { return std::filesystem::exists(SG_POUCHDB_SERVER); }
    static bool Required() {
        const char* ci = std::getenv("CI");
        return ci && std::string(ci) == "true";
    }

    // persistent: the documents live in a folder and survive a kill and restart.
    explicit CouchServer(bool persistent = false) : _persistent(persistent), _port(FreePort()) {
        Start();
    }
    ~CouchServer() {
        StopMakingDatabases();
        Kill();
    }
    CouchServer(const CouchServer&) = delete;
    CouchServer& operator=(const CouchServer&) = delete;

    // One in-memory server for the whole test program.
    static CouchServer& Shared() {
        static CouchServer server;
        return server;
    }

    [[nodiscard]] std::string Url() const { return "http://127.0.0.1:" + std::to_string(_port); }
    [[nodiscard]] pid_t Pid() const { return _pid; }

    void Start() {
        ASSERT_TRUE(Installed()) << "run scripts/setup: " << SG_POUCHDB_SERVER << " is missing";
        const std::string program = SG_POUCHDB_SERVER;
        const std::string port = std::to_string(_port);
        const std::string config = (_dir.Path() / "config.json").string();
        const std::string data = (_dir.Path() / "db").string();
        const std::string log = (_dir.Path() / "server.log").string();
        std::filesystem::create_directories(data);
        std::vector<std::string> args = {program, "--host",   "127.0.0.1", "--port",
                                         port,    "--config", config,      "--no-color"};
        if (_persistent) {
            args.insert(args.end(), {"--dir", data + "/"});
        } else {
            args.push_back("--in-memory");
        }
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
        _pid = fork();
        ASSERT_GE(_pid, 0);
        if (_pid == 0) {
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);  // never outlives a crashed test
            ::chdir(_dir.Path().c_str());        // where the server keeps its own files
            ::dup2(out, 1);
            ::dup2(out, 2);
            ::execv(argv[0], argv.data());
            _exit(127);
        }
        ::close(out);
        CouchHttp http(Url());
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!http.Request("GET", "/", nullptr, 1000).Answered()) {
            int status = 0;
            ASSERT_EQ(waitpid(_pid, &status, WNOHANG), 0) << "the test server exited; see " << log;
            ASSERT_LT(std::chrono::steady_clock::now(), deadline)
                << "the test server never answered";
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        // Out of the "admin party": from now on only the fixture is a server admin.
        const std::string secret = std::string("\"") + ADMIN_PASSWORD + "\"";
        auto made = http.Request("PUT", std::string("/_config/admins/") + ADMIN, &secret, 5000);
        ASSERT_TRUE(made.status == 200 || made.status == 401) << made.status << made.body;
        StartMakingDatabases();
    }

    // SIGKILL by process id, as a crash of the server machine would end it.
    void Kill() {
        StopMakingDatabases();
        if (_pid <= 0) return;
        ::kill(_pid, SIGKILL);
        int status = 0;
        waitpid(_pid, &status, 0);
        _pid = -1;
    }

    CouchHttp::Response Admin(std::string_view method, const std::string& target,
                              const std::string* body = nullptr) {
        CouchHttp http(Url());
        http.SetCredentials(CouchHttp::Credentials{ADMIN, ADMIN_PASSWORD});
        return http.Request(method, target, body, 10000);
    }

    // The documents of a player's database as the server holds them: id -> value.
    nlohmann::json Documents(const std::string& database) {
        auto all = Admin("GET", "/" + database + "/_all_docs?include_docs=true");
        nlohmann::json out = nlohmann::json::object();
        const auto json = nlohmann::json::parse(all.body, nullptr, false);
        if (!json.is_object() || !json.contains("rows")) return out;
        for (const auto& row : json["rows"])
            if (row.contains("doc") && row["doc"].contains("value"))
                out[row["id"].get<std::string>()] = row["doc"]["value"];
        return out;
    }

    // Makes a user with a database the way the server would for a sign-up, for tests that
    // need a second account or a database by hand.
    void MakeDatabaseFor(const std::string& user) {
        CouchAccount account{user, "", true, {}};
        const std::string database = "/" + account.DatabaseName();
        Admin("PUT", database);
        const std::string security =
            nlohmann::json{
                {"admins",
                 {{"names", nlohmann::json::array()}, {"roles", nlohmann::json::array()}}},
                {"members", {{"names", {user}}, {"roles", nlohmann::json::array()}}}}
                .dump();
        Admin("PUT", database + "/_security", &security);
    }

    // A user made by hand, as another player's sign-up would make it.
    void MakeUser(const std::string& user, const std::string& password) {
        const std::string body = nlohmann::json{
            {"name", user},
            {"password", password},
            {"roles", nlohmann::json::array()},
            {"type", "user"}}.dump();
        Admin("PUT", "/_users/" + CouchHttp::Escape("org.couchdb.user:" + user), &body);
    }

    // The server log, for messages of failed assertions.
    [[nodiscard]] std::filesystem::path Log() const { return _dir.Path() / "server.log"; }

private:
    static int FreePort() {
        const int fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
        socklen_t length = sizeof address;
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
        const int port = ntohs(address.sin_port);
        close(fd);
        return port;
    }

    // couch_peruser's part: watches _users and makes each new user's database.
    void StartMakingDatabases() {
        _stop = false;
        _peruserHttp = std::make_unique<CouchHttp>(Url());
        _peruser = std::thread([this] {
            CouchHttp& http = *_peruserHttp;
            http.SetCredentials(CouchHttp::Credentials{ADMIN, ADMIN_PASSWORD});
            std::string since = "0";
            while (!_stop) {
                auto feed = http.Request(
                    "GET", "/_users/_changes?feed=longpoll&timeout=10000&since=" + since, nullptr,
                    20000, &_stop);
                if (_stop) return;
                const auto json = nlohmann::json::parse(feed.body, nullptr, false);
                if (!json.is_object() || !json.contains("results")) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(50));
                    continue;
                }
                for (const auto& change : json["results"]) {
                    const std::string id = change.value("id", std::string());
                    const std::string prefix = "org.couchdb.user:";
                    if (id.rfind(prefix, 0) != 0 || change.value("deleted", false)) continue;
                    const std::string user = id.substr(prefix.size());
                    // "nodb-" users stand for a server that makes no per-user databases.
                    if (user.rfind(NO_DATABASE, 0) == 0) continue;
                    if (_made.insert(user).second) MakeDatabaseFor(user);
                }
                const auto& last = json["last_seq"];
                since = last.is_string() ? last.get<std::string>() : last.dump();
            }
        });
    }
    void StopMakingDatabases() {
        _stop = true;
        if (_peruserHttp) _peruserHttp->Wakeup();
        if (_peruser.joinable()) _peruser.join();
        _peruserHttp.reset();
    }

    TempDir _dir;
    bool _persistent;
    int _port;
    pid_t _pid = -1;
    std::atomic<bool> _stop{false};
    std::thread _peruser;
    std::unique_ptr<CouchHttp> _peruserHttp;
    std::set<std::string> _made;
};

}  // namespace sg::platform::test
