// The game's save killed in the middle of play, a hundred times over: a child process runs the
// real save service over the SQLite file and plays (gold, experience, kills, each one saving its
// whole record at once); the parent kills it with SIGKILL at a random moment and starts a fresh
// save service on the same data directory, as the next launch of the game would.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "game/save/SaveFixture.h"
#include "platform/cloud/CouchServer.h"
#include "platform/cloud/DatabaseReference.h"
#include "platform/cloud/couch/CouchCloudDatabase.h"
#include "platform/cloud/sqlite/SqliteCloudDatabase.h"
#include "platform/storage/TempDir.h"
#include "services/SaveMergeRules.h"

namespace sg::test {
namespace {

constexpr int STEPS = 8;  // frames of play per burst, three saves each
constexpr const char* RECORDS[] = {"Heroes", "Items", "Resources", "Inventory", "Statistics"};

using ScratchDirectory = platform::test::TempDir;

// What travels through the pipe: a write as it is handed to the database ('S', with its JSON) and
// its successful completion ('C'), in the order they happen.
struct Message {
    char kind = 0;
    std::uint32_t id = 0;
    std::string path;
    std::string json;
};

bool WriteAll(int fd, const void* data, std::size_t size) {
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = write(fd, p, size);
        if (n <= 0) return false;
        p += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

bool ReadAll(int fd, void* data, std::size_t size) {
    char* p = static_cast<char*>(data);
    while (size > 0) {
        const ssize_t n = read(fd, p, size);
        if (n <= 0) return false;
        p += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

void Send(int fd, const Message& m) {
    const auto pathSize = static_cast<std::uint32_t>(m.path.size());
    const auto jsonSize = static_cast<std::uint32_t>(m.json.size());
    std::string frame;
    frame += m.kind;
    frame.append(reinterpret_cast<const char*>(&m.id), sizeof m.id);
    frame.append(reinterpret_cast<const char*>(&pathSize), sizeof pathSize);
    frame += m.path;
    frame.append(reinterpret_cast<const char*>(&jsonSize), sizeof jsonSize);
    frame += m.json;
    if (!WriteAll(fd, frame.data(), frame.size())) _exit(3);
}

// A message cut short by the kill reads as the end of the stream.
bool Receive(int fd, Message& m) {
    std::uint32_t size = 0;
    if (!ReadAll(fd, &m.kind, 1) || !ReadAll(fd, &m.id, sizeof m.id)) return false;
    if (!ReadAll(fd, &size, sizeof size)) return false;
    m.path.resize(size);
    if (!ReadAll(fd, m.path.data(), size) || !ReadAll(fd, &size, sizeof size)) return false;
    m.json.resize(size);
    return ReadAll(fd, m.json.data(), size);
}

// Passes everything on to the game's database and tells the parent about every write, so the
// parent knows what the save service asked for and which writes the database said were done.
class ReportingDatabase final : public platform::ICloudDatabase {
public:
    ReportingDatabase(platform::ICloudDatabase& inner, int fd) : _inner(inner), _fd(fd) {}

    platform::CloudTask<platform::DataSnapshot> GetValueAsync(
        const platform::NodePath& path) override {
        return _inner.GetValueAsync(path);
    }
    platform::CloudWriteTask SetRawJsonValueAsync(const platform::NodePath& path,
                                                  std::string json) override {
        const std::uint32_t id = ++_serial;
        Send(_fd, {'S', id, path.ToString(), json});
        platform::CloudWriteTask task = _inner.SetRawJsonValueAsync(path, std::move(json));
        task.ContinueWith([fd = _fd, id, path = path.ToString()](const auto& done) {
            if (!done.IsFaulted()) Send(fd, {'C', id, path, {}});
        });
        return task;
    }
    // The save's own writes: the text is made here once for the parent, and the writer still goes
    // to the database, so the game's path (JSON made on the worker) is the one being killed.
    platform::CloudWriteTask SetJsonValueAsync(const platform::NodePath& path,
                                               platform::JsonWriter write) override {
        const std::uint32_t id = ++_serial;
        Send(_fd, {'S', id, path.ToString(), write()});
        platform::CloudWriteTask task = _inner.SetJsonValueAsync(path, std::move(write));
        task.ContinueWith([fd = _fd, id, path = path.ToString()](const auto& done) {
            if (!done.IsFaulted()) Send(fd, {'C', id, path, {}});
        });
        return task;
    }
    platform::CloudWriteTask RemoveValueAsync(const platform::NodePath& path) override {
        return _inner.RemoveValueAsync(path);
    }
    platform::ListenerId AddValueListener(const platform::NodePath& path,
                                          platform::ValueListener listener,
                                          std::shared_ptr<platform::LifeToken> life) override {
        return _inner.AddValueListener(path, std::move(listener), std::move(life));
    }
    void RemoveValueListener(platform::ListenerId id) override { _inner.RemoveValueListener(id); }
    void Post(std::function<void()> fn) override { _inner.Post(std::move(fn)); }
    void Pump() override { _inner.Pump(); }
    void Flush() override { _inner.Flush(); }

private:
    platform::ICloudDatabase& _inner;
    int _fd;
    std::uint32_t _serial = 0;
};

// The progress a record shows: gold; the current hero's level and experience; kills in all and
// per kind. Each only ever grows during play.
struct Progress {
    double gold = -1;
    std::pair<int, double> hero{-1, -1};
    std::int64_t totalKills = -1;
    std::map<std::string, std::int64_t> kills;
};

void ReadProgress(const std::string& path, const std::string& json, Progress& p) {
    const auto value = nlohmann::json::parse(json);
    if (path.ends_with("/Resources")) {
        for (const auto& entry : value.at("resourcesSaveDatas"))
            if (entry.at("resourceType") == "Gold") p.gold = entry.at("amount").get<double>();
    } else if (path.ends_with("/Heroes")) {
        for (const auto& entry : value.at("heroesSaveDatas"))
            if (entry.at("playerType") == "Ashmo")
                p.hero = {entry.at("currentLevel").get<int>(),
                          entry.at("currentExpValue").get<double>()};
    } else if (path.ends_with("/Statistics")) {
        p.totalKills =
            value.at("TotalMobKillAmountSaveData").at("TotalMobKill").get<std::int64_t>();
        for (const auto& entry : value.at("MobKillStatisticsSaveDatas"))
            p.kills[entry.at("MobType").get<std::string>()] =
                entry.at("DeathsAmount").get<std::int64_t>();
    }
}

// The embedded file, and the server backend (its journal in the same file) against the test
// server. The server backend's launches cost a sign-in, so it is killed fewer times.
struct CrashBackend {
    const char* name;
    int rounds;
    std::function<std::unique_ptr<platform::ICloudDatabase>(const std::filesystem::path&,
                                                            platform::StorageErrorSink)>
        open;
};

std::vector<CrashBackend> CrashBackends() {
    std::vector<CrashBackend> all = {
        {"Sqlite", 100, [](const std::filesystem::path& dir, platform::StorageErrorSink sink) {
             return std::make_unique<platform::SqliteCloudDatabase>(dir, std::move(sink));
         }}};
    using platform::test::CouchServer;
    if (CouchServer::Installed() || CouchServer::Required())
        all.push_back(
            {"Couch", 30, [](const std::filesystem::path& dir, platform::StorageErrorSink sink) {
                 platform::CouchCloudDatabase::Settings settings;
                 settings.serverUrl = CouchServer::Shared().Url();
                 settings.dataDirectory = dir;
                 settings.merge = SaveMergeRules();
                 settings.retryDelay = std::chrono::milliseconds(100);
                 return std::make_unique<platform::CouchCloudDatabase>(std::move(settings),
                                                                       std::move(sink));
             }});
    return all;
}

class SaveCrashTest : public SaveFixture, public ::testing::WithParamInterface<CrashBackend> {
protected:
    // One launch of the game in the child: load, then play a burst, saving as the game does.
    [[noreturn]] void RunChild(const std::filesystem::path& dir, int fd) {
        {
            auto inner = GetParam().open(dir, [](std::string_view) {});
            ReportingDatabase db(*inner, fd);
            SaveContent content;
            SaveService save(db, preferences, random);
            content.GiveTo(save);
            save.StartupLoad();
            if (!save.WaitForStartupLoad()) _exit(4);
            for (int step = 0; step < STEPS; ++step) {
                content.resources[0]->AddAmount(7, false);
                content.heroes[0]->AddExperience(13);
                content.mobs[step % 2]->AddStatistics(1);
                db.Pump();  // the frame's start delivers what the worker has finished
            }
            db.Flush();
            db.Pump();
        }
        _exit(0);
    }

    // Every record as it lies on disk, read straight from the database.
    std::map<std::string, std::string> StoredRecords(platform::ICloudDatabase& db,
                                                     const std::string& user) {
        std::map<std::string, std::string> stored;
        for (const char* record : RECORDS) {
            const std::string path = user + "/" + record;
            auto task = db.Root().Child(path).GetValueAsync();
            db.Flush();
            db.Pump();
            EXPECT_TRUE(task.IsCompleted() && !task.IsFaulted()) << path << " unreadable";
            if (task.IsCompleted() && !task.IsFaulted() && task.Result().Exists())
                stored[path] = task.Result().GetRawJsonValue();
        }
        return stored;
    }
};

TEST_P(SaveCrashTest, EveryRestartLoadsWholeRecordsAndKeepsEveryReportedGain) {
    const int ROUNDS = GetParam().rounds;
    if (std::string(GetParam().name) == "Couch") platform::test::CouchServer::Shared();
    ScratchDirectory dir;
    preferences.SetString(SaveService::PLAYER_ID, "3_141592");
    const std::string user = "Users/3_141592";
    std::mt19937 rng(0x5A7E);
    std::map<std::string, std::string> before;  // the records as the last restart left them
    int killedMidBurst = 0;

    for (int round = 1; round <= ROUNDS; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        // Up to every write of a launch: the load's own writes, then three per frame of play.
        const int killAfter = static_cast<int>(rng() % (5 + 3 * STEPS));
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            RunChild(dir.Path(), fds[1]);
        }
        close(fds[1]);

        std::map<std::uint32_t, Message> started;
        std::map<std::string, std::set<std::string>> asked;  // path -> every JSON handed over
        Progress reported;                                   // as of the last completed writes
        int completed = 0;
        bool killed = killAfter == 0 && kill(child, SIGKILL) == 0;  // before it even loads
        Message m;
        while (Receive(fds[0], m)) {
            if (m.kind == 'S') {
                asked[m.path].insert(m.json);
                started[m.id] = m;
            } else {
                const Message& write = started.at(m.id);
                ReadProgress(write.path, write.json, reported);
                if (++completed == killAfter && !killed) {
                    kill(child, SIGKILL);
                    killed = true;
                }
            }
        }
        if (!killed) kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        close(fds[0]);
        if (WIFSIGNALED(status)) ++killedMidBurst;
        ASSERT_TRUE(WIFSIGNALED(status) || WEXITSTATUS(status) == 0) << "child failed";

        // Each record on disk is whole: what it was before this launch, or one of the JSON
        // texts this launch asked for.
        {
            auto opened = GetParam().open(dir.Path(), storageSink);
            for (const auto& [path, json] : StoredRecords(*opened, user)) {
                const bool old = before.count(path) && before[path] == json;
                ASSERT_TRUE(old || asked[path].count(json)) << path << " holds " << json;
            }
        }

        // The next launch loads without a complaint and has at least what was reported saved.
        sink.Clear();
        auto opened = GetParam().open(dir.Path(), storageSink);
        platform::ICloudDatabase& db = *opened;
        SaveContent content;
        SaveService save(db, preferences, random);
        content.GiveTo(save);
        save.StartupLoad();
        ASSERT_TRUE(save.WaitForStartupLoad());
        ASSERT_TRUE(ProblemLines().empty()) << ProblemLines().front();
        ASSERT_TRUE(storageReports.empty()) << storageReports.front();

        EXPECT_GE(content.resources[0]->Amount(), reported.gold);
        const std::pair<int, double> hero{content.heroes[0]->CurrentLevel(),
                                          content.heroes[0]->CurrentExpValue()};
        EXPECT_GE(hero, reported.hero);
        EXPECT_GE(save.LocalStatisticsData().TotalMobKillAmountSaveData->TotalMobKill,
                  reported.totalKills);
        EXPECT_GE(content.mobs[0]->DeathAmountsFromPlayer(), reported.kills["YellowButterfly"]);
        EXPECT_GE(content.mobs[1]->DeathAmountsFromPlayer(), reported.kills["Snail"]);
        if (HasFailure()) return;
        before = StoredRecords(db, user);
        ASSERT_EQ(before.size(), std::size(RECORDS));
    }
    // Most launches must really have died half-way, or the loop proves little.
    EXPECT_GT(killedMidBurst, ROUNDS / 2);
    // Play went on across the kills: progress piled up rather than starting over.
    auto opened = GetParam().open(dir.Path(), storageSink);
    Progress last;
    const auto stored = StoredRecords(*opened, user);
    for (const auto& [path, json] : stored) ReadProgress(path, json, last);
    EXPECT_GT(last.gold, 50 + 7 * ROUNDS);
    EXPECT_GT(last.totalKills, ROUNDS);

    // With a server, what the launches journaled is on the server too, each change once.
    if (auto* couch = dynamic_cast<platform::CouchCloudDatabase*>(opened.get())) {
        ASSERT_TRUE(couch->WaitUntilSynced(std::chrono::seconds(60)));
        const auto docs = platform::test::CouchServer::Shared().Documents(couch->DatabaseName());
        for (const auto& [path, json] : stored)
            EXPECT_EQ(docs.value("/" + path, nlohmann::json()), nlohmann::json::parse(json))
                << path;
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, SaveCrashTest, ::testing::ValuesIn(CrashBackends()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sg::test
