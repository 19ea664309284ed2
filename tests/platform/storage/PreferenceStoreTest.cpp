// Behaviour every preference store shares, run against the in-memory and the SQLite store.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <memory>

#include "TempDir.h"
#include "platform/storage/MemoryPreferenceStore.h"
#include "platform/storage/sqlite/SqlitePreferenceStore.h"

namespace sg::platform::test {
namespace {

// Puts the preference stores through one set of shared tests and the SQLite store through further
// tests of its own. Each factory builds one kind of store behind IPreferenceStore, and the typed
// fixture makes a fresh one in a temporary directory for every test. The SQLite tests open the
// concrete class directly, because they need to reopen it, copy its file and read its error
// reports.
struct MemoryFactory {
    std::unique_ptr<IPreferenceStore> Make(const std::filesystem::path&) {
        return std::make_unique<MemoryPreferenceStore>();
    }
};

// Any report from the store fails the running test, so the shared tests also prove that ordinary
// use reports nothing.
struct SqliteFactory {
    std::unique_ptr<IPreferenceStore> Make(const std::filesystem::path& dir) {
        return std::make_unique<SqlitePreferenceStore>(
            dir, [](std::string_view line) { ADD_FAILURE() << "unexpected report: " << line; });
    }
};

template <class Factory>
class PreferenceStoreTest : public ::testing::Test {
protected:
    TempDir dir;
    Factory factory;
    // Declared last because its initialiser uses the two members above. It is also destroyed
    // first, while the directory object still exists.
    std::unique_ptr<IPreferenceStore> store = factory.Make(dir.Path());
};

using Stores = ::testing::Types<MemoryFactory, SqliteFactory>;
// Runs each typed test once per factory: four tests, eight runs.
TYPED_TEST_SUITE(PreferenceStoreTest, Stores);

TYPED_TEST(PreferenceStoreTest, MissingKeysAnswerTheCallersDefaultWithoutWritingIt) {
    // The fixture is a base class that depends on the template parameter, so its members are found
    // only through this->.
    auto& store = *this->store;
    EXPECT_FALSE(store.HasKey("STATISTICS.BEST_SCORE"));
    EXPECT_EQ(store.GetInt("STATISTICS.BEST_SCORE", 7), 7);
    EXPECT_EQ(store.GetFloat("AUDIO.MUSIC_VOLUME", -3.5f), -3.5f);
    EXPECT_EQ(store.GetString("PLAYER_ID", "none"), "none");
    // Asked again after the reads, because a store that saved the default would now have the key.
    EXPECT_FALSE(store.HasKey("STATISTICS.BEST_SCORE"));
    EXPECT_FALSE(store.HasKey("PLAYER_ID"));
}

TYPED_TEST(PreferenceStoreTest, StoresEachTypeExactly) {
    auto& store = *this->store;
    // Values that a detour through text or a narrower format would spoil: a fraction with no exact
    // binary form, negative zero, a number below the smallest normal float, the largest float and
    // an infinity.
    const float tricky[] = {0.1f, -0.0f, 1e-38f, std::numeric_limits<float>::max(),
                            -std::numeric_limits<float>::infinity()};
    EXPECT_TRUE(store.SetInt("I.MIN", std::numeric_limits<std::int32_t>::min()));
    EXPECT_TRUE(store.SetInt("I.MAX", std::numeric_limits<std::int32_t>::max()));
    for (std::size_t i = 0; i < std::size(tricky); ++i) {
        EXPECT_TRUE(store.SetFloat("F." + std::to_string(i), tricky[i]));
    }
    // Kept out of the array because NaN is not equal to itself and would fail the comparison in
    // the loop.
    EXPECT_TRUE(store.SetFloat("F.NAN", std::numeric_limits<float>::quiet_NaN()));
    // The length is given because the text contains a zero character, where a plain literal would
    // be cut off. It counts UTF-8 bytes: 7 up to the first space, 1 for the zero, 1 for the next
    // space and 6 for the two Chinese characters, 15 in all.
    const std::string text("héllo \0 世界", 15);
    EXPECT_TRUE(store.SetString("T", text));
    EXPECT_TRUE(store.SetString("", "empty key"));

    EXPECT_EQ(store.GetInt("I.MIN"), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(store.GetInt("I.MAX"), std::numeric_limits<std::int32_t>::max());
    for (std::size_t i = 0; i < std::size(tricky); ++i) {
        // The default of 42 is not among the stored values, so a lost key cannot pass for a hit.
        const float got = store.GetFloat("F." + std::to_string(i), 42.0f);
        EXPECT_EQ(got, tricky[i]) << i;
        // Needed for negative zero, which compares equal to positive zero.
        EXPECT_EQ(std::signbit(got), std::signbit(tricky[i])) << i;
    }
    EXPECT_TRUE(std::isnan(store.GetFloat("F.NAN", 1.0f)));
    EXPECT_EQ(store.GetString("T"), text);
    EXPECT_EQ(store.GetString(""), "empty key");
}

TYPED_TEST(PreferenceStoreTest, ReadingAsAnotherTypeAnswersTheDefault) {
    auto& store = *this->store;
    store.SetString("PURCHASES_HERO_INDEXES", "0");
    store.SetInt("EDUCATION.ACTIVED", 1);
    store.SetFloat("AUDIO.SOUND_VOLUME", 2.0f);

    EXPECT_EQ(store.GetInt("PURCHASES_HERO_INDEXES", -1), -1);
    EXPECT_EQ(store.GetFloat("PURCHASES_HERO_INDEXES", -1.0f), -1.0f);
    // Numbers are not converted either: a stored whole number does not answer as a float, nor 2.0
    // as a whole number.
    EXPECT_EQ(store.GetFloat("EDUCATION.ACTIVED", -1.0f), -1.0f);
    EXPECT_EQ(store.GetString("EDUCATION.ACTIVED", "d"), "d");
    EXPECT_EQ(store.GetInt("AUDIO.SOUND_VOLUME", -1), -1);
    EXPECT_TRUE(store.HasKey("PURCHASES_HERO_INDEXES"));

    // A later write of another type replaces the old value and its type.
    store.SetInt("PURCHASES_HERO_INDEXES", 3);
    EXPECT_EQ(store.GetInt("PURCHASES_HERO_INDEXES", -1), 3);
    EXPECT_EQ(store.GetString("PURCHASES_HERO_INDEXES", "d"), "d");
}

TYPED_TEST(PreferenceStoreTest, DeleteKeyAndDeleteAll) {
    auto& store = *this->store;
    store.SetInt("A", 1);
    store.SetInt("B", 2);
    store.SetString("C", "c");
    EXPECT_TRUE(store.DeleteKey("A"));
    // Deleting a key that is not there counts as success.
    EXPECT_TRUE(store.DeleteKey("never-set"));
    EXPECT_FALSE(store.HasKey("A"));
    EXPECT_EQ(store.GetInt("B"), 2);
    EXPECT_TRUE(store.DeleteAll());
    EXPECT_FALSE(store.HasKey("B"));
    EXPECT_FALSE(store.HasKey("C"));
    EXPECT_TRUE(store.Save());
    // The store must stay usable after being emptied.
    store.SetInt("B", 5);
    EXPECT_EQ(store.GetInt("B"), 5);
}

class SqlitePreferenceStoreTest : public ::testing::Test {
protected:
    TempDir dir;
    std::vector<std::string> reports;
    // Copies each line into a string, since the view need not stay valid after the call.
    StorageErrorSink sink = [this](std::string_view line) { reports.emplace_back(line); };
};

TEST_F(SqlitePreferenceStoreTest, EverythingSurvivesReopening) {
    {
        // The inner scope closes this store, so the next one has to find the values on disk.
        SqlitePreferenceStore store(dir.Path(), sink);
        ASSERT_TRUE(store.IsPersistent());
        store.SetInt("STATISTICS.BEST_SCORE", 12);
        store.SetFloat("AUDIO.MUSIC_VOLUME", -20.25f);
        store.SetString("PLAYER_ID", "3_123456");
        store.SetInt("GONE", 1);
        store.DeleteKey("GONE");
        // Overwrites the 12 set above; the reopened store must answer 13, as it must also remember
        // that GONE was deleted.
        store.SetInt("STATISTICS.BEST_SCORE", 13);
    }
    SqlitePreferenceStore store(dir.Path(), sink);
    EXPECT_EQ(store.GetInt("STATISTICS.BEST_SCORE"), 13);
    EXPECT_EQ(store.GetFloat("AUDIO.MUSIC_VOLUME"), -20.25f);
    EXPECT_EQ(store.GetString("PLAYER_ID"), "3_123456");
    EXPECT_FALSE(store.HasKey("GONE"));
    store.DeleteAll();
    // Opened while the first store is still open and without a Save, so the deletion must already
    // be visible to a second connection.
    SqlitePreferenceStore again(dir.Path(), sink);
    EXPECT_FALSE(again.HasKey("PLAYER_ID"));
    // The message is built only when the check fails, and then the list has a first entry.
    EXPECT_TRUE(reports.empty()) << reports.front();
}

// The main file alone, as a power cut would leave it if the log beside it were lost.
std::unique_ptr<SqlitePreferenceStore> MainFileAlone(const std::filesystem::path& from,
                                                     const std::filesystem::path& to) {
    std::filesystem::create_directories(to);
    // Leaving the log file behind is the point: the store opened on the copy can see only what has
    // reached the main file.
    std::filesystem::copy_file(from / SqlitePreferenceStore::FILE_NAME,
                               to / SqlitePreferenceStore::FILE_NAME,
                               std::filesystem::copy_options::overwrite_existing);
    return std::make_unique<SqlitePreferenceStore>(to);
}

TEST_F(SqlitePreferenceStoreTest, SaveAndAGrownLogReachTheMainFileThroughTheFlushingThread) {
    SqlitePreferenceStore store(dir.Path(), sink);
    store.SetInt("STATISTICS.BEST_SCORE", 12);
    store.SetString("PLAYER_ID", "3_123456");
    EXPECT_FALSE(MainFileAlone(dir.Path(), dir.Path() / "before")->HasKey("PLAYER_ID"))
        << "a commit alone waits for no disk: the change sits in the log";
    EXPECT_TRUE(store.Save());
    // The move into the main file happens on another thread, so copying without this wait could
    // catch the file before the change arrives.
    store.WaitForFlushes();
    auto saved = MainFileAlone(dir.Path(), dir.Path() / "saved");
    EXPECT_EQ(saved->GetInt("STATISTICS.BEST_SCORE"), 12);
    EXPECT_EQ(saved->GetString("PLAYER_ID"), "3_123456");

    // Without a Save, a log of a thousand commits is moved in all the same.
    for (int i = 0; i < 1100; ++i) store.SetInt("K." + std::to_string(i), i);
    store.WaitForFlushes();
    // The default of -1 tells a stored 0 from a missing key. The oldest of the 1100 commits is
    // looked up in the copy; the newest is asked of the open store, because it may still sit in
    // the log.
    EXPECT_EQ(MainFileAlone(dir.Path(), dir.Path() / "grown")->GetInt("K.0", -1), 0);
    EXPECT_EQ(store.GetInt("K.1099"), 1099);
    EXPECT_TRUE(reports.empty()) << reports.front();
}

TEST_F(SqlitePreferenceStoreTest, UnusableLocationFallsBackToMemoryAndSaysSo) {
    // The data "directory" is a plain file, so the database can never be created under it.
    WriteFile(dir.Path() / "not-a-dir", "x");
    SqlitePreferenceStore store(dir.Path() / "not-a-dir", sink);
    EXPECT_FALSE(store.IsPersistent());
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("in memory only"), std::string::npos) << reports[0];
    // False says that the value will not outlast the store, yet it is kept in memory and the next
    // read answers 4.
    EXPECT_FALSE(store.SetInt("A", 4));
    EXPECT_EQ(store.GetInt("A"), 4);
    // The file standing in the way must be left as it was.
    EXPECT_EQ(ReadFile(dir.Path() / "not-a-dir"), "x");
}

}  // namespace
}  // namespace sg::platform::test
