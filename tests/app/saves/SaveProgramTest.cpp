// The sporeguard program and its saves under what players' machines do to them: a second game
// started on the same data directory, a full disk, a lost preference file, a read-only or foreign
// database. Each case runs the real program.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/TempDir.h"

using sg::app::test::TempDir;
namespace fs = std::filesystem;

namespace {

std::string Slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

/// One sporeguard process, started in the background; its output goes to files.
class Game {
public:
    /// `fileSizeLimit` > 0 starts the game with that soft RLIMIT_FSIZE (bytes): no file it
    /// writes may grow past it, as on a disk that is full. `asUser` > 0 runs it as that user.
    Game(const fs::path& scratch, const std::string& name, std::vector<std::string> args,
         rlim_t fileSizeLimit = 0, uid_t asUser = 0)
        : _out(scratch / (name + ".out")), _err(scratch / (name + ".err")) {
        std::vector<std::string> argv{"/usr/bin/env", "SDL_VIDEODRIVER=dummy",
                                      "SDL_AUDIODRIVER=dummy", SG_SPOREGUARD_BIN};
        argv.insert(argv.end(), args.begin(), args.end());
        std::vector<char*> raw;
        for (auto& a : argv) raw.push_back(a.data());
        raw.push_back(nullptr);
        const int out = ::open(_out.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        const int err = ::open(_err.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        _pid = ::fork();
        if (_pid == 0) {
            ::dup2(out, 1);
            ::dup2(err, 2);
            if (fileSizeLimit > 0) {
                rlimit limit{};
                ::getrlimit(RLIMIT_FSIZE, &limit);
                limit.rlim_cur = fileSizeLimit;
                if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(120);
            }
            if (asUser > 0 && (::setgid(asUser) != 0 || ::setuid(asUser) != 0)) ::_exit(121);
            ::execv(raw[0], raw.data());
            ::_exit(122);
        }
        ::close(out);
        ::close(err);
    }
    /// Lifts the file-size limit of the running game: the disk has room again.
    void GiveRoom() {
        rlimit limit{};
        ::prlimit(_pid, RLIMIT_FSIZE, nullptr, &limit);
        limit.rlim_cur = limit.rlim_max;
        ::prlimit(_pid, RLIMIT_FSIZE, &limit, nullptr);
    }
    ~Game() {
        if (_pid > 0 && !_done) {
            ::kill(_pid, SIGKILL);
            Wait();
        }
    }
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    pid_t Pid() const { return _pid; }
    /// The exit code, or -1 when it did not exit normally.
    int Wait() {
        int status = 0;
        if (_pid > 0 && !_done && ::waitpid(_pid, &status, 0) == _pid) {
            _done = true;
            _code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        return _code;
    }
    std::string Err() const { return Slurp(_err); }
    /// The run lines ({"run":...}) it printed.
    std::vector<nlohmann::json> Runs() const {
        std::vector<nlohmann::json> runs;
        std::istringstream lines(Slurp(_out));
        for (std::string line; std::getline(lines, line);)
            if (line.starts_with("{\"run\"")) runs.push_back(nlohmann::json::parse(line));
        return runs;
    }

private:
    fs::path _out, _err;
    pid_t _pid = -1;
    bool _done = false;
    int _code = -1;
};

std::vector<std::string> Autoplay(const fs::path& data, int runs, int seconds, int seed = 1) {
    return {"--headless", "--autoplay",
            "--runs",     std::to_string(runs),
            "--seconds",  std::to_string(seconds),
            "--seed",     std::to_string(seed),
            "--data-dir", data.string()};
}

/// Waits until `predicate` holds, for at most `seconds`.
template <class Predicate>
bool WaitFor(Predicate predicate, double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
        if (predicate()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return predicate();
}

class SaveProgramTest : public ::testing::Test {
protected:
    TempDir tmp;
    fs::path data = tmp.Path() / "data";
};

// Two games on one data directory would each write their own totals over the other's. The second
// one is refused with a clear line while the first plays on and keeps all of its progress; once
// the first has ended, in any way, the directory is free again.
TEST_F(SaveProgramTest, ASecondGameOnTheSameDataDirectoryIsRefusedAndNothingIsLost) {
    Game first(tmp.Path(), "first", Autoplay(data, 6, 30));
    ASSERT_GT(first.Pid(), 0);
    ASSERT_TRUE(WaitFor([&] { return !first.Runs().empty(); }, 60)) << first.Err();

    Game second(tmp.Path(), "second", Autoplay(data, 6, 30, 2));
    EXPECT_EQ(second.Wait(), 1);
    EXPECT_NE(second.Err().find("is in use by another sporeguard (process " +
                                std::to_string(first.Pid()) + ")"),
              std::string::npos)
        << second.Err();
    EXPECT_TRUE(second.Runs().empty());

    ASSERT_EQ(first.Wait(), 0) << first.Err();
    const auto runs = first.Runs();
    ASSERT_EQ(runs.size(), 6u);
    int kills = 0;
    // Every kill is in the saved total: the hero's own and those of the bombs thrown (and, for a
    // run cut at --seconds, a blow or two already on its way that lands before the menu).
    for (const auto& run : runs) kills += run["kills"].get<int>() + run["item_kills"].get<int>();
    EXPECT_GE(runs.back()["total_kills"].get<int>(), kills);
    EXPECT_LE(runs.back()["total_kills"].get<int>(), kills + 2 * static_cast<int>(runs.size()));

    // A game killed outright leaves no lock behind: the next one starts and sees every kill.
    Game killed(tmp.Path(), "killed", Autoplay(data, 50, 60));
    ASSERT_TRUE(WaitFor([&] { return !killed.Runs().empty(); }, 60)) << killed.Err();
    ::kill(killed.Pid(), SIGKILL);
    killed.Wait();
    const int killedKills = killed.Runs().back()["total_kills"].get<int>();

    Game third(tmp.Path(), "third", Autoplay(data, 1, 30));
    ASSERT_EQ(third.Wait(), 0) << third.Err();
    ASSERT_EQ(third.Runs().size(), 1u);
    // The killed game also saved the kills of the run it was in when it died.
    EXPECT_GE(third.Runs()[0]["total_kills"].get<int>(),
              killedKills + third.Runs()[0]["kills"].get<int>());
}

/// TotalMobKill as the save file holds it (the one player's Statistics node).
int StoredTotalKills(const fs::path& data) {
    sqlite3* db = nullptr;
    int total = -1;
    if (sqlite3_open_v2((data / "cloud.sqlite").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) ==
        SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, "SELECT json FROM nodes WHERE path LIKE 'Users/%/Statistics'", -1,
                           &stmt, nullptr);
        if (sqlite3_step(stmt) == SQLITE_ROW) {
            const auto json = nlohmann::json::parse(
                reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), nullptr, false);
            if (json.is_object())
                total = json["TotalMobKillAmountSaveData"]["TotalMobKill"].get<int>();
        }
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return total;
}

int TotalKills(const std::vector<nlohmann::json>& runs) {
    return runs.empty() ? -1 : runs.back()["total_kills"].get<int>();
}

/// Every run adds its kills to the kills the save held before it: nothing gained is ever lost
/// on the way, not even while the disk refuses the writes. Answers the first run where the total
/// fell short, or -1.
int FirstRunThatLostKills(const std::vector<nlohmann::json>& runs, int before) {
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const int total = runs[i]["total_kills"].get<int>();
        if (total < before + runs[i]["kills"].get<int>()) return static_cast<int>(i) + 1;
        before = total;
    }
    return -1;
}

// A disk that fills up in the middle of a game: the progress already on disk is never lost or
// replaced, the runs played meanwhile say "saved":false, and once there is room again the gains
// of the whole spell reach the disk while the game goes on.
TEST_F(SaveProgramTest, AFullDiskKeepsEarlierProgressAndTheLaterGainsArriveOnceThereIsRoom) {
    Game first(tmp.Path(), "first", Autoplay(data, 1, 40));
    ASSERT_EQ(first.Wait(), 0) << first.Err();
    const int before = TotalKills(first.Runs());
    ASSERT_GT(before, 0);

    // Every file may grow to 48 KiB: the write-ahead logs fill that within a few kills.
    Game full(tmp.Path(), "full", Autoplay(data, 40, 120, 2), 48 * 1024);
    // Room comes back only once a whole run has been played on the full disk.
    ASSERT_TRUE(WaitFor(
        [&] {
            const auto played = full.Runs();
            return !played.empty() && !played.front()["saved"].get<bool>();
        },
        60))
        << full.Err();
    full.GiveRoom();
    ASSERT_EQ(full.Wait(), 0) << full.Err();
    const auto runs = full.Runs();
    ASSERT_FALSE(runs.empty());
    EXPECT_FALSE(runs.front()["saved"].get<bool>()) << runs.front().dump();
    EXPECT_TRUE(runs.back()["saved"].get<bool>()) << "the retries after room came back landed";
    EXPECT_GE(runs.front()["total_kills"].get<int>(), before) << "the earlier progress stayed";
    EXPECT_EQ(FirstRunThatLostKills(runs, before), -1) << full.Err();
    const std::string err = full.Err();
    std::size_t told = 0;
    for (std::size_t at = err.find("progress is kept in memory"); at != std::string::npos;
         at = err.find("progress is kept in memory", at + 1))
        ++told;
    EXPECT_EQ(told, 1u) << err;

    EXPECT_EQ(StoredTotalKills(data), TotalKills(runs)) << "every kill of the game is on disk";
}

/// The player ids the save file holds (the children of Users).
std::vector<std::string> StoredPlayers(const fs::path& data) {
    std::vector<std::string> ids;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2((data / "cloud.sqlite").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) ==
        SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, "SELECT path FROM nodes WHERE path LIKE 'Users/%/Statistics'", -1,
                           &stmt, nullptr);
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            const std::string path = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
            ids.push_back(path.substr(6, path.size() - 6 - std::string("/Statistics").size()));
        }
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return ids;
}

// A disk already full when the game starts: neither file can be opened, so the game plays on
// memory with what they hold (the same player, the same progress) and says so once. When room
// comes back while it runs, both files are opened again and take the session's state, and
// everything gained from then on is written as usual.
TEST_F(SaveProgramTest, AFullDiskAtStartPlaysOnTheSamePlayerAndSavesOnceThereIsRoom) {
    Game first(tmp.Path(), "first", Autoplay(data, 1, 40));
    ASSERT_EQ(first.Wait(), 0) << first.Err();
    const int before = TotalKills(first.Runs());
    ASSERT_GT(before, 0);
    const auto players = StoredPlayers(data);
    ASSERT_EQ(players.size(), 1u);

    // No file may grow past 16 KiB: the databases' shared-memory index (32 KiB) cannot be made,
    // so neither can be opened, while the game's own output still fits.
    Game full(tmp.Path(), "full", Autoplay(data, 40, 120, 2), 16 * 1024);
    ASSERT_TRUE(WaitFor([&] { return !full.Runs().empty(); }, 60)) << full.Err();
    full.GiveRoom();
    ASSERT_EQ(full.Wait(), 0) << full.Err();
    const auto runs = full.Runs();
    const std::string err = full.Err();
    ASSERT_FALSE(runs.empty());
    EXPECT_FALSE(runs.front()["saved"].get<bool>()) << runs.front().dump();
    EXPECT_EQ(FirstRunThatLostKills(runs, before), -1)
        << "the player's own progress, carried on in memory\n"
        << err;
    EXPECT_TRUE(runs.back()["saved"].get<bool>()) << err;
    EXPECT_NE(err.find("cloud.sqlite cannot be opened"), std::string::npos) << err;
    EXPECT_NE(err.find("this session's progress is on disk"), std::string::npos) << err;

    EXPECT_EQ(StoredPlayers(data), players) << "the same player, never a new one";
    EXPECT_EQ(StoredTotalKills(data), TotalKills(runs)) << "every kill of the game is on disk";

    // And the next game finds it all.
    Game next(tmp.Path(), "next", Autoplay(data, 1, 40, 3));
    ASSERT_EQ(next.Wait(), 0) << next.Err();
    ASSERT_EQ(next.Runs().size(), 1u);
    EXPECT_EQ(TotalKills(next.Runs()), TotalKills(runs) + next.Runs()[0]["kills"].get<int>() +
                                           next.Runs()[0]["item_kills"].get<int>());
    EXPECT_EQ(StoredPlayers(data), players);
}

// A save file that cannot be written is said once, at open, and the game plays on in memory with
// the player's own progress; nothing is written to the file and the runs say "saved":false.
TEST_F(SaveProgramTest, AReadOnlySaveFileIsSaidOnceAndPlayedInMemory) {
    Game first(tmp.Path(), "first", Autoplay(data, 1, 40));
    ASSERT_EQ(first.Wait(), 0) << first.Err();
    const int before = TotalKills(first.Runs());
    const fs::path cloud = data / "cloud.sqlite";
    const std::string bytes = Slurp(cloud);
    uid_t player = 0;
    if (::geteuid() == 0) {
        // Root may write any file: the game runs as an ordinary user who owns the directory
        // and everything in it but the save file.
        player = 65534;
        for (const auto& entry : fs::recursive_directory_iterator(data))
            ASSERT_EQ(::chown(entry.path().c_str(), player, player), 0);
        ASSERT_EQ(::chown(data.c_str(), player, player), 0);
        ASSERT_EQ(::chown(cloud.c_str(), 0, 0), 0);
        ASSERT_EQ(::chmod(tmp.Path().c_str(), 0755), 0);
    }
    ASSERT_EQ(::chmod(cloud.c_str(), 0444), 0);

    Game readOnly(tmp.Path(), "readonly", Autoplay(data, 2, 40, 2), 0, player);
    ASSERT_EQ(readOnly.Wait(), 0) << readOnly.Err();
    const std::string err = readOnly.Err();
    EXPECT_EQ(err.find("readonly database"), std::string::npos) << err;
    std::size_t lines = 0;
    for (std::size_t at = err.find("cloud.sqlite"); at != std::string::npos;
         at = err.find("cloud.sqlite", at + 1))
        ++lines;
    EXPECT_EQ(lines, 1u) << err;
    EXPECT_NE(err.find("the file is read-only"), std::string::npos) << err;
    const auto runs = readOnly.Runs();
    ASSERT_EQ(runs.size(), 2u);
    for (const auto& run : runs) EXPECT_FALSE(run["saved"].get<bool>()) << run.dump();
    EXPECT_EQ(runs[0]["total_kills"].get<int>(),
              before + runs[0]["kills"].get<int>() + runs[0]["item_kills"].get<int>())
        << "the player's own progress, carried on in memory";
    EXPECT_TRUE(Slurp(cloud) == bytes) << "nothing was written to the file";
}

// A damaged preference file is set aside; the player id it held is not lost with it, because the
// game takes back the one player the save holds.
TEST_F(SaveProgramTest, ADamagedPreferenceFileDoesNotOrphanThePlayersProgress) {
    Game first(tmp.Path(), "first", Autoplay(data, 2, 40));
    ASSERT_EQ(first.Wait(), 0) << first.Err();
    const int gold = first.Runs().back()["total_gold"].get<int>();
    const int kills = TotalKills(first.Runs());
    std::ofstream(data / "preferences.sqlite", std::ios::binary | std::ios::trunc)
        << std::string(3000, 'P');

    Game next(tmp.Path(), "next", Autoplay(data, 1, 40, 2));
    ASSERT_EQ(next.Wait(), 0) << next.Err();
    const auto runs = next.Runs();
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_GE(runs[0]["total_gold"].get<int>(), gold) << next.Err();
    EXPECT_GT(TotalKills(runs), kills);
    EXPECT_NE(next.Err().find("took back the player"), std::string::npos) << next.Err();
}

}  // namespace
