// Which cloud database the game saves in: the embedded SQLite file, or a CouchDB server when one
// is configured.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/cloud/NodeDatabase.h"

namespace sg::app {

// The server comes from --cloud-url, else from "url" in cloud.json in the data directory
// ({"url": "https://saves.example.org"}); with neither, progress stays on this device.
// A server address that cannot be used is one error line, and the game plays on with the
// embedded store. A server that can is logged once (its address, never the account).
struct CloudChoice {
    static constexpr const char* SETTINGS_FILE = "cloud.json";

    std::unique_ptr<platform::NodeDatabase> database;
    std::string serverUrl;  // empty: the embedded store
};

[[nodiscard]] CloudChoice MakeCloudDatabase(const std::string& cloudUrlOption,
                                            const std::filesystem::path& dataDirectory,
                                            platform::NodeDatabase::Threading localThreading);

// The address with any user name and password cut out, for messages.
[[nodiscard]] std::string RedactedUrl(const std::string& url);

}  // namespace sg::app
