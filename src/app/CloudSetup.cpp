// Choosing and opening the cloud database.
#include "app/CloudSetup.h"

#include <fstream>
#include <sstream>

#include "platform/cloud/couch/CouchCloudDatabase.h"
#include "platform/cloud/couch/CouchHttp.h"
#include "platform/cloud/sqlite/SqliteCloudDatabase.h"
#include "platform/log/PlatformLog.h"
#include "platform/storage/ContentReader.h"
#include "services/SaveMergeRules.h"

namespace sg::app {

namespace {

// Picks the database that holds the player's progress and opens it. MakeCloudDatabase takes the
// server address from the command line, else from the settings file through UrlFromSettings, and
// has it checked before a CouchDB store is made. No address, or one that fails the check, ends in
// the embedded SQLite store, so a configuration mistake costs an error line and not the game. Both
// stores are given LogError for their own messages.
constexpr std::size_t MAX_SETTINGS_BYTES = 64 * 1024;

void LogError(std::string_view line) {
    platform::PlatformLog::Error(line);
}

// "url" of cloud.json, or empty (a missing file is no problem; a broken one is reported).
std::string UrlFromSettings(const std::filesystem::path& file) {
    const platform::FileRead text =
        platform::ReadWholeFile(file, platform::FileKind::Settings, MAX_SETTINGS_BYTES);
    if (text.outcome == platform::FileReadOutcome::Missing) return {};
    if (!text.Ok()) {
        LogError("cloud settings " + file.string() + " is " + text.problem + "; it is ignored");
        return {};
    }
    // Parsing, the root and the "url" entry report into the same list, so a single check
    // afterwards covers all three and one log line tells them.
    platform::ContentProblems problems(file.string());
    std::string url;
    if (const auto json = platform::ParseContentJson(text.text, problems))
        if (const auto root = platform::ContentReader::Root(*json, problems))
            root->Text("url", url, platform::Optional);
    // An address that was read is dropped as well when anything in the file was reported.
    if (!problems.Empty()) {
        LogError(problems.OneLine() + "; the cloud settings are ignored");
        return {};
    }
    return url;
}

}  // namespace

// Keeps the scheme and the host and replaces what stands before the last "@" of the host part:
// "u:p@h" has no scheme, its "@" is at 3, and the result is "***@h".
std::string RedactedUrl(const std::string& url) {
    const std::size_t scheme = url.find("://");
    const std::size_t from = scheme == std::string::npos ? 0 : scheme + 3;
    const std::size_t end = url.find_first_of("/?#", from);
    // Searching backwards from the end of the host part skips an "@" in the path or query, and
    // cuts a password that itself holds an "@" completely.
    const std::size_t at = url.rfind('@', end == std::string::npos ? url.size() : end);
    if (at == std::string::npos || at < from) return url;
    return url.substr(0, from) + "***" + url.substr(at);
}

CloudChoice MakeCloudDatabase(const std::string& cloudUrlOption,
                              const std::filesystem::path& dataDirectory,
                              platform::NodeDatabase::Threading localThreading) {
    CloudChoice choice;
    std::string url = cloudUrlOption;
    std::string from = "--cloud-url";
    // The settings file is not even read when the command line names a server.
    if (url.empty()) {
        url = UrlFromSettings(dataDirectory / CloudChoice::SETTINGS_FILE);
        // Kept for the error line, which tells the player where the bad address came from.
        from = (dataDirectory / CloudChoice::SETTINGS_FILE).string();
    }
    if (!url.empty()) {
        std::string normalized, problem;
        if (platform::CouchHttp::CheckServerUrl(url, &normalized, &problem)) {
            platform::CouchCloudDatabase::Settings settings;
            settings.serverUrl = normalized;
            settings.dataDirectory = dataDirectory;
            settings.merge = SaveMergeRules();
            choice.database =
                std::make_unique<platform::CouchCloudDatabase>(std::move(settings), &LogError);
            // The settings were moved into the database, so the address is taken from the local
            // copy.
            choice.serverUrl = normalized;
            platform::PlatformLog::Info("cloud: saving to " + normalized +
                                        " (offline changes wait in the local store)");
            return choice;
        }
        LogError("cloud: the server address \"" + RedactedUrl(url) + "\" from " + from +
                 " cannot be used (" + problem + "); playing on with the local save");
    }
    // Reached without an address and with a refused one; serverUrl stays empty, which marks the
    // embedded store. The threading choice matters only here.
    choice.database =
        std::make_unique<platform::SqliteCloudDatabase>(dataDirectory, &LogError, localThreading);
    return choice;
}

}  // namespace sg::app
