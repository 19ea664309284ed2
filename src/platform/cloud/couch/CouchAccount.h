// The player's account on the cloud server: made at the first sign-up, kept in the data
// directory, readable by the player's own user only.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace sg::platform {

// cloud-account.json: {"user": "...", "password": "...", "signedUp": true, "player": "..."}.
// "player" is the game's player id (the node Users/<id>) that goes with the account. The password
// is random (128 bits from the system's generator) and made for this one purpose; it is never
// written anywhere else, never logged and never shown. To carry progress to a second device the
// player copies this file into that device's data directory.
struct CouchAccount {
    static constexpr const char* FILE_NAME = "cloud-account.json";

    std::string user;
    std::string password;
    bool signedUp = false;  // the server has accepted the sign-up
    std::string player;     // the game's player id; empty until the game has one

    // The database of this player, named as CouchDB's per-user databases name it:
    // "userdb-" followed by the user name in lowercase hex.
    [[nodiscard]] std::string DatabaseName() const;

    // A new account with a random name ("sporeguard-" and 20 hex digits) and password.
    [[nodiscard]] static CouchAccount Make();
    // nullopt when there is no file; a file that cannot be read gives nullopt and *problem.
    [[nodiscard]] static std::optional<CouchAccount> Load(const std::filesystem::path& file,
                                                          std::string* problem);
    // Writes the file with owner-only permissions (0600), through a temporary file and a rename,
    // so a crash never leaves half an account. False with *problem when it cannot be written.
    bool Save(const std::filesystem::path& file, std::string* problem) const;
};

}  // namespace sg::platform
