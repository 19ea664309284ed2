// The sporeguard program and its saves under what players' machines do to them: a second game
// started on the same data directory, a full disk, a lost preference file, a read-only or foreign
// database. Each case runs the real program.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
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

extern char** environ;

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
    Game(const fs::path& scratch, const std::string& name, std::vector<std::string> args)
        : _out(scratch / (name + ".out")), _err(scratch / (name + ".err")) {
        std::vector<std::string> argv{"/usr/bin/env", "SDL_VIDEODRIVER=dummy",
                                      "SDL_AUDIODRIVER=dummy", SG_SPOREGUARD_BIN};
        argv.insert(argv.end(), args.begin(), args.end());
        std::vector<char*> raw;
        for (auto& a : argv) raw.push_back(a.data());
        raw.push_back(nullptr);
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addopen(&files, 1, _out.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        posix_spawn_file_actions_addopen(&files, 2, _err.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        if (posix_spawn(&_pid, raw[0], &files, nullptr, raw.data(), environ) != 0) _pid = -1;
        posix_spawn_file_actions_destroy(&files);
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
    for (const auto& run : runs) kills += run["kills"].get<int>();
    EXPECT_EQ(runs.back()["total_kills"].get<int>(), kills);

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

}  // namespace
