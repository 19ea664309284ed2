// Which cloud database the game opens: the embedded file, or the server named by --cloud-url or
// cloud.json; a server address that cannot be used is one line and the embedded file.
#include <gtest/gtest.h>

#include <fstream>

#include "app/CloudSetup.h"
#include "app/TempDir.h"
#include "platform/cloud/couch/CouchCloudDatabase.h"
#include "platform/cloud/sqlite/SqliteCloudDatabase.h"
#include "platform/log/MemoryLogSink.h"
#include "platform/log/PlatformLog.h"

namespace {

using sg::app::CloudChoice;
using sg::app::MakeCloudDatabase;
using Threading = sg::platform::NodeDatabase::Threading;

TEST(CloudSetupTest, TheOptionWinsOverTheSettingsFileAndBadAddressesFallBackToTheLocalSave) {
    struct Case {
        const char* name;
        std::string option;
        std::string settings;  // cloud.json; empty: none
        std::string server;    // the server used; empty: the embedded file
        std::string logged;    // part of the one error line; empty: no error
    };
    const std::vector<Case> cases = {
        {"nothing set", "", "", "", ""},
        {"the settings file", "", R"({"url":"http://127.0.0.1:9/"})", "http://127.0.0.1:9", ""},
        {"the option over the file", "http://127.0.0.2:9", R"({"url":"http://127.0.0.1:9"})",
         "http://127.0.0.2:9", ""},
        {"a settings file of another shape", "", R"({"url":5})", "",
         "cloud.json: url: wrong type: expected a text, found number; the cloud settings are "
         "ignored"},
        {"an address with a password", "http://admin:hunter2@saves.example.org", "", "",
         "carries a user name or password"},
        {"not a web address", "", R"({"url":"gopher://x"})", "", "only http:// and https://"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sg::app::test::TempDir dir;
        if (!c.settings.empty())
            std::ofstream(dir.Path() / CloudChoice::SETTINGS_FILE) << c.settings;
        sg::platform::MemoryLogSink sink;
        CloudChoice choice;
        {
            sg::platform::ScopedLogSink scoped(sink);
            choice = MakeCloudDatabase(c.option, dir.Path(), Threading::Inline);
        }
        EXPECT_EQ(choice.serverUrl, c.server);
        auto* couch = dynamic_cast<sg::platform::CouchCloudDatabase*>(choice.database.get());
        EXPECT_EQ(couch != nullptr, !c.server.empty());
        if (couch) {
            EXPECT_EQ(couch->ServerUrl(), c.server);
        }
        if (c.server.empty()) {
            EXPECT_NE(dynamic_cast<sg::platform::SqliteCloudDatabase*>(choice.database.get()),
                      nullptr);
        }
        std::vector<std::string> errors;
        for (const auto& line : sink.Lines())
            if (line.level == sg::platform::LogLevel::Error) errors.push_back(line.text);
        if (c.logged.empty()) {
            EXPECT_TRUE(errors.empty()) << errors.front();
        } else {
            ASSERT_EQ(errors.size(), 1u);
            EXPECT_NE(errors[0].find(c.logged), std::string::npos) << errors[0];
            EXPECT_EQ(errors[0].find("hunter2"), std::string::npos) << "a password was logged";
        }
        choice.database.reset();
    }
}

}  // namespace
