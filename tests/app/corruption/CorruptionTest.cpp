// The sporeguard program started over a damaged save, as a player whose disk or whose editing
// broke it would: the game starts and plays, says in one line what each problem is, keeps the
// damaged data where a person can still get it back, and carries on with what is sound.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/TempDir.h"
#include "platform/storage/sqlite/SqlitePreferenceStore.h"

using sg::app::test::TempDir;
namespace fs = std::filesystem;

namespace {

std::string Slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

struct Outcome {
    int code = -1;
    std::string err;
    nlohmann::json summary;  // the run's JSON line
};

Outcome Play(const fs::path& data) {
    const std::string out = (data.parent_path() / "stdout.txt").string();
    const std::string err = (data.parent_path() / "stderr.txt").string();
    const std::string cmd = std::string("env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '") +
                            SG_SPOREGUARD_BIN +
                            "' --headless --autoplay --runs 1 --seconds 20 --data-dir '" +
                            data.string() + "' >'" + out + "' 2>'" + err + "'";
    const int status = std::system(cmd.c_str());
    Outcome r;
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.err = Slurp(err);
    std::istringstream lines(Slurp(out));
    for (std::string line; std::getline(lines, line);)
        if (line.starts_with("{\"run\"")) r.summary = nlohmann::json::parse(line);
    return r;
}

/// The lines that report damaged or lost data: the save's, the storage's and raw database errors.
std::vector<std::string> ProblemLines(const std::string& err) {
    std::vector<std::string> found;
    std::istringstream in(err);
    for (std::string line; std::getline(in, line);)
        if (line.starts_with("save: ") || line.starts_with("cloud database") ||
            line.starts_with("[storage]") || line.find("MalformedData") != std::string::npos)
            found.push_back(line);
    return found;
}

/// A few statements on the save file, the way a damaged disk or a hand edit would leave it.
class SaveFile {
public:
    explicit SaveFile(const fs::path& path) {
        if (sqlite3_open(path.c_str(), &_db) != SQLITE_OK) ADD_FAILURE() << "cannot open " << path;
    }
    ~SaveFile() { sqlite3_close(_db); }
    SaveFile(const SaveFile&) = delete;
    SaveFile& operator=(const SaveFile&) = delete;

    void Set(const std::string& path, const std::string& json) {
        Exec("UPDATE nodes SET json = ?2 WHERE path = ?1", {path, json});
        EXPECT_EQ(sqlite3_changes(_db), 1) << path;
    }
    std::string Get(const std::string& path) {
        return Column("SELECT json FROM nodes WHERE path = ?1", path);
    }
    /// Every row whose path starts with `prefix`, joined by newlines.
    std::string Below(const std::string& prefix) {
        return Column("SELECT group_concat(json, char(10)) FROM nodes WHERE path LIKE ?1 || '%'",
                      prefix);
    }
    std::string Damaged(const std::string& path) {
        return Column("SELECT json FROM damaged_nodes WHERE path = ?1", path);
    }

private:
    void Exec(const char* sql, const std::vector<std::string>& args) {
        sqlite3_stmt* st = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(_db, sql, -1, &st, nullptr), SQLITE_OK) << sqlite3_errmsg(_db);
        for (std::size_t i = 0; i < args.size(); ++i)
            sqlite3_bind_text(st, static_cast<int>(i + 1), args[i].c_str(), -1, SQLITE_TRANSIENT);
        EXPECT_EQ(sqlite3_step(st), SQLITE_DONE) << sqlite3_errmsg(_db);
        sqlite3_finalize(st);
    }
    std::string Column(const char* sql, const std::string& arg) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(_db, sql, -1, &st, nullptr) != SQLITE_OK) return "<no table>";
        sqlite3_bind_text(st, 1, arg.c_str(), -1, SQLITE_TRANSIENT);
        std::string value;
        if (sqlite3_step(st) == SQLITE_ROW && sqlite3_column_type(st, 0) != SQLITE_NULL)
            value.assign(static_cast<const char*>(sqlite3_column_blob(st, 0)),
                         static_cast<std::size_t>(sqlite3_column_bytes(st, 0)));
        sqlite3_finalize(st);
        return value;
    }
    sqlite3* _db = nullptr;
};

/// What a case finds on disk before the damaged start: the player id and the file.
struct Prepared {
    fs::path data;
    std::string user;  // "Users/<player id>"
    std::string id;
};

struct DamageCase {
    const char* name;
    /// Damages the save; answers what must be kept aside, for `kept` to look for.
    std::function<std::string(Prepared&)> damage;
    /// One text per problem, each found in exactly one problem line.
    std::vector<std::string> lines;
    std::function<void(Prepared&, const std::string& aside)> kept;
    std::function<void(const nlohmann::json& summary)> played;
};

class CorruptionTest : public ::testing::Test {
protected:
    /// One ordinary session makes the save every case starts from.
    static void SetUpTestSuite() {
        base = new TempDir();
        const Outcome first = Play(base->Path() / "data");
        ASSERT_EQ(first.code, 0) << first.err;
        ASSERT_TRUE(ProblemLines(first.err).empty()) << first.err;
    }
    static void TearDownTestSuite() {
        delete base;
        base = nullptr;
    }

    static Prepared Copy(const TempDir& into) {
        Prepared p;
        p.data = into.Path() / "data";
        fs::copy(base->Path() / "data", p.data, fs::copy_options::recursive);
        sg::platform::SqlitePreferenceStore prefs(p.data);
        p.id = prefs.GetString("PLAYER_ID");
        p.user = "Users/" + p.id;
        return p;
    }

    static inline TempDir* base = nullptr;
};

fs::path CloudFile(const Prepared& p) {
    return p.data / "cloud.sqlite";
}

/// The file the game moved a damaged database to.
std::string MovedAside(const Prepared& p) {
    for (const auto& entry : fs::directory_iterator(p.data))
        if (entry.path().filename().string().starts_with("cloud.sqlite.corrupt-"))
            return Slurp(entry.path());
    return "<nothing moved aside>";
}

/// The check of damaged records: each of `values` is among those the save kept under the
/// player's "Corrupt/" node.
std::function<void(Prepared&, const std::string&)> KeptAside(std::vector<std::string> values) {
    return [values = std::move(values)](Prepared& p, const std::string&) {
        const std::string kept = SaveFile(CloudFile(p)).Below("Corrupt/" + p.id + "/");
        for (const auto& value : values)
            EXPECT_NE(kept.find(value), std::string::npos) << value << " in " << kept;
    };
}

// Both kinds of start-over: a new player's defaults, plus what the run earned.
void PlayedAsANewPlayer(const nlohmann::json& s) {
    EXPECT_EQ(s.at("hero"), "Ashmo");
    EXPECT_EQ(s.at("total_gold").get<int>(), 50 + s.at("gold").get<int>());
    EXPECT_EQ(s.at("total_kills"), s.at("kills"));
}

TEST_F(CorruptionTest, TheGameStartsReportsEachProblemKeepsTheDataAsideAndPlaysOn) {
    const DamageCase cases[] = {
        {"the file is not a database",
         [](Prepared& p) {
             std::string noise(16384, '\0');
             std::uint32_t x = 0x5EED;
             for (char& c : noise) c = static_cast<char>((x = x * 1664525u + 1013904223u) >> 24);
             std::ofstream(CloudFile(p), std::ios::binary | std::ios::trunc) << noise;
             return noise;
         },
         {"not a usable database"},
         [](Prepared& p, const std::string& aside) { EXPECT_TRUE(MovedAside(p) == aside); },
         PlayedAsANewPlayer},
        {"the file is cut short",
         [](Prepared& p) {
             fs::resize_file(CloudFile(p), fs::file_size(CloudFile(p)) / 2);
             return Slurp(CloudFile(p));
         },
         {"not a usable database"},
         [](Prepared& p, const std::string& aside) { EXPECT_TRUE(MovedAside(p) == aside); },
         PlayedAsANewPlayer},
        {"a record is not JSON",
         [](Prepared& p) {
             const std::string broken = R"({"currentHero":{"currentPlayerType":"Mush)";
             SaveFile(CloudFile(p)).Set(p.user + "/Heroes", broken);
             return broken;
         },
         {"/Heroes\" held unreadable JSON"},
         [](Prepared& p, const std::string& aside) {
             EXPECT_EQ(SaveFile(CloudFile(p)).Damaged(p.user + "/Heroes"), aside);
         },
         [](const nlohmann::json& s) {
             // Only the heroes start anew; the gold of the earlier session is still there.
             EXPECT_EQ(s.at("hero"), "Ashmo");
             EXPECT_GT(s.at("total_gold").get<int>(), 50 + s.at("gold").get<int>());
         }},
        {"records of the wrong shape",
         [](Prepared& p) {
             SaveFile file(CloudFile(p));
             file.Set(p.user + "/Items", "[1,2,3]");
             file.Set(p.user + "/Resources", R"("lots")");
             return std::string("[1,2,3]\n\"lots\"");
         },
         {"/Items is not a readable Items record", "/Resources is not a readable Resources"},
         KeptAside({"[1,2,3]", "\"lots\""}),
         [](const nlohmann::json& s) {
             // Gold starts anew at a new player's 50; the kills of the earlier session stay.
             EXPECT_EQ(s.at("total_gold").get<int>(), 50 + s.at("gold").get<int>());
             EXPECT_GT(s.at("total_kills").get<int>(), s.at("kills").get<int>());
         }},
        {"huge numbers",
         [](Prepared& p) {
             SaveFile file(CloudFile(p));
             file.Set(p.user + "/Resources",
                      R"({"resourcesSaveDatas":[{"resourceType":"Gold","amount":1e300}]})");
             file.Set(p.user + "/Statistics",
                      R"({"TotalMobKillAmountSaveData":{"TotalMobKill":99999999999}})");
             std::string heroes = file.Get(p.user + "/Heroes");
             const auto at = heroes.find("\"currentLevel\":1");
             EXPECT_NE(at, std::string::npos) << heroes;
             heroes.replace(at, 16, "\"currentLevel\":2147483647");
             file.Set(p.user + "/Heroes", heroes);
             return std::string("1e300");
         },
         {"/Resources is damaged (resourcesSaveDatas[0].amount: number 1e+300",
          "/Statistics is damaged (TotalMobKillAmountSaveData.TotalMobKill: number 99999999999",
          "currentLevel: 2147483647 is out of range"},
         KeptAside({"1e+300", "99999999999", "2147483647"}),
         [](const nlohmann::json& s) {
             // Refused, not clamped: no fortune and no top-level hero out of damaged data.
             EXPECT_EQ(s.at("total_gold"), s.at("gold"));
             EXPECT_EQ(s.at("hero_level"), 1);
         }},
        {"values play never makes",
         [](Prepared& p) {
             SaveFile file(CloudFile(p));
             file.Set(p.user + "/Resources",
                      R"({"resourcesSaveDatas":[{"resourceType":"Gold","amount":-3e38}]})");
             file.Set(p.user + "/Statistics",
                      R"({"TotalMobKillAmountSaveData":{"TotalMobKill":-12}})");
             return std::string();
         },
         {"amount: -3e+38 is out of range", "TotalMobKill: -12 is out of range"},
         KeptAside({"-3e+38", "-12"}),
         [](const nlohmann::json& s) {
             EXPECT_EQ(s.at("total_gold"), s.at("gold"));
             EXPECT_EQ(s.at("total_kills"), s.at("kills"));
         }},
        {"unknown hero and item names",
         [](Prepared& p) {
             SaveFile file(CloudFile(p));
             std::string heroes = file.Get(p.user + "/Heroes");
             const auto at = heroes.find("\"Ashmo\"");
             EXPECT_NE(at, std::string::npos) << heroes;
             heroes.replace(at, 7, "\"Mushzilla\"");  // the current hero
             file.Set(p.user + "/Heroes", heroes);
             file.Set(p.user + "/Items", R"({"itemsSaveDatas":[{"itemName":"Elixir","amount":99},)"
                                         R"({"itemName":"Bomb","amount":7}]})");
             return heroes;
         },
         {"/Heroes names heroes the game does not have: \"Mushzilla\"",
          "/Items names items the game does not have: \"Elixir\""},
         KeptAside({"Mushzilla", "Elixir"}),
         [](const nlohmann::json& s) {
             EXPECT_EQ(s.at("hero"), "Ashmo");
             EXPECT_GT(s.at("total_gold").get<int>(), 50 + s.at("gold").get<int>());
         }},
    };

    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        Prepared p = Copy(dir);
        const std::string aside = c.damage(p);

        const Outcome run = Play(p.data);
        ASSERT_EQ(run.code, 0) << run.err;
        const auto problems = ProblemLines(run.err);
        EXPECT_EQ(problems.size(), c.lines.size()) << run.err;
        for (const auto& text : c.lines) {
            int found = 0;
            for (const auto& line : problems) found += line.find(text) != std::string::npos;
            EXPECT_EQ(found, 1) << "\"" << text << "\" in\n" << run.err;
        }
        c.kept(p, aside);
        ASSERT_TRUE(run.summary.is_object()) << "no run summary";
        EXPECT_GT(run.summary.at("frames").get<int>(), 0);
        c.played(run.summary);
    }
}

}  // namespace
