// The CouchDB backend against the test server: documents on the server, two devices of one
// player, offline play, accounts and what a player may reach.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <thread>

#include "CloudTestSupport.h"

namespace sg::platform::test {
namespace {

using Json = nlohmann::json;
using namespace std::chrono_literals;

// The save records' merge rules, as the game gives them to the backend.
MergeRules Rules() {
    return {{"playerType", "itemName", "resourceType", "MobType"},
            {"IsNew", "isNew"},
            {{"currentLevel", "currentExpValue"}}};
}

// One device of a player: a data directory and the backend on it.
struct Device {
    TempDir dir;
    std::vector<std::string> reports;
    std::unique_ptr<CouchCloudDatabase> db;

    void Open(const std::string& url, std::chrono::milliseconds missingGrace = 10s) {
        auto settings = CouchBackend::SettingsFor(dir.Path(), url);
        settings.merge = Rules();
        settings.missingGrace = missingGrace;
        db = std::make_unique<CouchCloudDatabase>(
            settings, [this](std::string_view line) { reports.emplace_back(line); });
    }
    void Close() { db.reset(); }
    ICloudDatabase& Db() { return *db; }
    void Sync() {
        ASSERT_TRUE(db->WaitUntilSynced(20s)) << "not synced; unsent: " << db->UnsentChanges();
        db->Pump();
    }
    // Signed in as the same player as other: the account file carried over.
    void SameAccountAs(const Device& other) {
        std::filesystem::copy_file(other.dir.Path() / CouchAccount::FILE_NAME,
                                   dir.Path() / CouchAccount::FILE_NAME);
    }
    CouchAccount Account() const {
        std::string problem;
        return *CouchAccount::Load(dir.Path() / CouchAccount::FILE_NAME, &problem);
    }
};

// Pumps until the condition holds or time is up.
bool PumpUntil(ICloudDatabase& db, const std::function<bool()>& done,
               std::chrono::milliseconds limit = 10s) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
        db.Pump();
        if (done()) return true;
        std::this_thread::sleep_for(5ms);
    }
    return false;
}

// An address on this machine where nothing listens: a server that is down.
std::string DeadServer() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    close(fd);
    return "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port));
}

class CouchSyncTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!CouchServer::Installed() && !CouchServer::Required())
            GTEST_SKIP() << "the test server is not installed (scripts/setup)";
    }
    CouchServer& Server() { return CouchServer::Shared(); }
};

TEST_F(CouchSyncTest, EachRecordIsOneDocumentInThePlayersOwnDatabase) {
    Device a;
    a.Open(Server().Url());
    Write(a.Db(), "Users/1_234567/Heroes", R"({"currentLevel":2})");
    Write(a.Db(), "Users/1_234567/Items", R"({"itemsSaveDatas":[]})");
    Write(a.Db(), "Users/1_234567/Items", R"({"itemsSaveDatas":[{"itemName":"Bomb"}]})");
    a.Sync();

    const CouchAccount account = a.Account();
    EXPECT_TRUE(account.signedUp);
    EXPECT_EQ(a.db->DatabaseName(), account.DatabaseName());
    EXPECT_EQ(Server().Documents(account.DatabaseName()),
              Json::parse(R"({"/Users/1_234567/Heroes":{"currentLevel":2},
                              "/Users/1_234567/Items":{"itemsSaveDatas":[{"itemName":"Bomb"}]}})"));
    struct stat info {};
    ASSERT_EQ(stat((a.dir.Path() / CouchAccount::FILE_NAME).c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u) << "the account file is readable by others";

    Remove(a.Db(), "Users/1_234567");
    a.Sync();
    EXPECT_EQ(Server().Documents(account.DatabaseName()), Json::object());
    EXPECT_TRUE(a.reports.empty()) << a.reports.front();
}

// Both devices play from the same progress at once; what each earned is in the end on both and
// on the server.
TEST_F(CouchSyncTest, TwoDevicesOfOnePlayerMergeTheirGainsAndSeeEachOthersChanges) {
    const std::string start = R"({"kills":10,"gold":50.0,"hero":{"currentLevel":3,
        "currentExpValue":5.0},"owned":false,"hero name":"Ashmo","isNew":true})";
    Device a, b;
    a.Open(Server().Url());
    Write(a.Db(), "Users/p/Record", start);
    ReadRaw(a.Db(), "Users/p/Record");  // what the game plays from
    a.Sync();

    b.SameAccountAs(a);
    b.Open(Server().Url());
    // The second device starts from the player's progress, not from nothing.
    EXPECT_EQ(Json::parse(ReadRaw(b.Db(), "Users/p/Record")), Json::parse(start));

    std::vector<Json> seenOnA;
    a.Db().Root().Child("Users/p").AddValueListener([&](const ValueChange& change) {
        seenOnA.push_back(Json::parse(change.snapshot.GetRawJsonValue()));
    });
    Write(a.Db(), "Users/p/Record", R"({"kills":15,"gold":70.0,"hero":{"currentLevel":3,
        "currentExpValue":20.0},"owned":false,"hero name":"Ashmo","isNew":true})");
    Write(b.Db(), "Users/p/Record", R"({"kills":12,"gold":40.0,"hero":{"currentLevel":4,
        "currentExpValue":1.0},"owned":true,"hero name":"Mushembo","isNew":false})");
    b.Sync();
    a.Sync();
    b.Sync();

    const Json merged = Json::parse(R"({"kills":17,"gold":60.0,"hero":{"currentLevel":4,
        "currentExpValue":1.0},"owned":true,"hero name":"Mushembo","isNew":false})");
    // A is checked through its listener only: a read would tell A's backend that the game has
    // taken the merge into its copy.
    EXPECT_EQ(Json::parse(ReadRaw(b.Db(), "Users/p/Record")), merged);
    EXPECT_EQ(Server().Documents(a.Account().DatabaseName())["/Users/p/Record"], merged);
    ASSERT_FALSE(seenOnA.empty());
    EXPECT_EQ(seenOnA.back()["Record"], merged) << "the listener missed the other device";

    // The game on A still holds its own copy (15 kills) until it reads again: its next write
    // adds its next gain to the merge instead of undoing the other device's.
    Write(a.Db(), "Users/p/Record", R"({"kills":16,"gold":70.0,"hero":{"currentLevel":3,
        "currentExpValue":20.0},"owned":false,"hero name":"Ashmo","isNew":true})");
    a.Sync();
    b.Sync();
    EXPECT_EQ(Json::parse(ReadRaw(b.Db(), "Users/p/Record"))["kills"], 18);
    EXPECT_TRUE(a.reports.empty() && b.reports.empty());
}

TEST_F(CouchSyncTest, OfflineWritesWaitInTheJournalAndGoInOrderAfterARestart) {
    Device d;
    d.Open(DeadServer());
    for (int i = 1; i <= 40; ++i) {
        Write(d.Db(), "Users/p/Count", "{\"n\":" + std::to_string(i) + "}");
        if (i % 10 == 0) Write(d.Db(), "Users/p/Tens", std::to_string(i));
    }
    Remove(d.Db(), "Users/p/Gone");
    EXPECT_FALSE(d.db->IsOnline());
    EXPECT_GT(d.db->UnsentChanges(), 40u);
    EXPECT_EQ(ReadRaw(d.Db(), "Users/p"), R"({"Count":{"n":40},"Tens":40})");
    d.Close();
    EXPECT_TRUE(d.reports.empty()) << "an outage is not the player's problem: " << d.reports[0];

    d.Open(Server().Url());
    d.Sync();
    EXPECT_EQ(d.db->UnsentChanges(), 0u);
    EXPECT_EQ(Server().Documents(d.Account().DatabaseName()),
              Json::parse(R"({"/Users/p/Count":{"n":40},"/Users/p/Tens":40})"));
}

TEST_F(CouchSyncTest, RefusedAccountsAndMissingDatabasesGiveOneClearLineAndPlayGoesOn) {
    struct Case {
        const char* name;
        std::string user;
        bool rightPassword;
        std::string expected;
    };
    const std::string password = "pw-7f3a9c21e0";
    const std::vector<Case> cases = {
        {"wrong password", "sporeguard-wrongpw", false, "refused the player account"},
        {"unknown database", std::string(CouchServer::NO_DATABASE) + "player", true,
         "has no database userdb-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Server().MakeUser(c.user, password);
        Device d;
        CouchAccount account{c.user, c.rightPassword ? password : password + "x", true, {}};
        std::string problem;
        ASSERT_TRUE(account.Save(d.dir.Path() / CouchAccount::FILE_NAME, &problem)) << problem;
        d.Open(Server().Url(), 0ms);
        ASSERT_TRUE(PumpUntil(d.Db(), [&] { return !d.reports.empty(); }));
        ASSERT_EQ(d.reports.size(), 1u);
        EXPECT_NE(d.reports[0].find(c.expected), std::string::npos) << d.reports[0];
        EXPECT_NE(d.reports[0].find(Server().Url()), std::string::npos) << d.reports[0];
        EXPECT_EQ(d.reports[0].find(password), std::string::npos) << "a password was logged";
        EXPECT_FALSE(d.db->IsOnline());
        Write(d.Db(), "Users/p/Items", "3");  // the local store carries on
        EXPECT_EQ(ReadRaw(d.Db(), "Users/p/Items"), "3");
    }
}

// pouchdb-server enforces a database's members list for reads and writes; see README.md for
// what only a real CouchDB enforces.
TEST_F(CouchSyncTest, APlayerCannotReadOrWriteAnotherPlayersDatabase) {
    Device a, b;
    a.Open(Server().Url());
    b.Open(Server().Url());
    Write(a.Db(), "Users/a/Items", "1");
    Write(b.Db(), "Users/b/Items", "2");
    a.Sync();
    b.Sync();
    const CouchAccount mine = a.Account();
    const std::string theirs = "/" + b.Account().DatabaseName();

    CouchHttp asA(Server().Url());
    asA.SetCredentials(CouchHttp::Credentials{mine.user, mine.password});
    CouchHttp anonymous(Server().Url());
    const std::string doc = R"({"value":99})";
    const std::string bulk = R"({"docs":[{"_id":"/Users/b/Items","value":99}]})";
    struct Call {
        const char* method;
        std::string target;
        const std::string* body;
    };
    for (CouchHttp* client : {&asA, &anonymous}) {
        for (const Call& call :
             std::vector<Call>{{"GET", theirs + "/_all_docs", nullptr},
                               {"GET", theirs + "/" + CouchHttp::Escape("/Users/b/Items"), nullptr},
                               {"GET", theirs + "/_changes", nullptr},
                               {"PUT", theirs + "/" + CouchHttp::Escape("/Users/b/Items"), &doc},
                               {"POST", theirs + "/_bulk_docs", &bulk}}) {
            SCOPED_TRACE(std::string(call.method) + " " + call.target);
            auto response = client->Request(call.method, call.target, call.body, 5000);
            if (call.body == &bulk && response.status == 201) {
                // pouchdb-server answers a bulk write per document: each one refused.
                for (const auto& result : Json::parse(response.body))
                    EXPECT_TRUE(result.contains("error")) << response.body;
                continue;
            }
            EXPECT_TRUE(response.status == 401 || response.status == 403) << response.status;
        }
    }
    EXPECT_EQ(Server().Documents(b.Account().DatabaseName()),
              Json::parse(R"({"/Users/b/Items":2})"));
}

TEST(CouchServerUrlTest, AcceptsWebServersOnlyAndNeverCredentialsInTheAddress) {
    struct Case {
        const char* url;
        const char* normalized;  // null: refused
    };
    const Case cases[] = {
        {"http://127.0.0.1:5984", "http://127.0.0.1:5984"},
        {"https://saves.example.org/couch/", "https://saves.example.org/couch"},
        {"", nullptr},
        {"saves.example.org", nullptr},
        {"ftp://saves.example.org", nullptr},
        {"file:///etc/passwd", nullptr},
        {"http://admin:secret@saves.example.org", nullptr},
        {"http://saves.example.org/?db=x", nullptr},
        {"http://saves.example.org/#x", nullptr},
        {"http:// bad host", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        std::string normalized, problem;
        const bool ok = CouchHttp::CheckServerUrl(c.url, &normalized, &problem);
        EXPECT_EQ(ok, c.normalized != nullptr) << problem;
        if (c.normalized) {
            EXPECT_EQ(normalized, c.normalized);
        } else {
            EXPECT_FALSE(problem.empty());
        }
        EXPECT_EQ(problem.find("secret"), std::string::npos);
    }
}

}  // namespace
}  // namespace sg::platform::test
