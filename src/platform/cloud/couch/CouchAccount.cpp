// Reading and writing the account file.
#include "platform/cloud/couch/CouchAccount.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>

#include "platform/storage/FileReader.h"

namespace sg::platform {

namespace {

// Each draw gives 32 bits, eight digits taken from the low end up; 20 digits need three draws, and
// the last gives only four.
std::string RandomHex(int digits) {
    static constexpr char HEX[] = "0123456789abcdef";
    std::random_device random;  // the system's generator (getrandom)
    std::string out;
    while (static_cast<int>(out.size()) < digits) {
        const unsigned value = random();
        for (int i = 0; i < 8 && static_cast<int>(out.size()) < digits; ++i)
            out += HEX[(value >> (4 * i)) & 15];
    }
    return out;
}

}  // namespace

// Each byte gives two digits, high half first: the user "ab" gives "userdb-6162".
std::string CouchAccount::DatabaseName() const {
    static constexpr char HEX[] = "0123456789abcdef";
    std::string name = "userdb-";
    for (char c : user) {
        // With a signed char, a byte above 0x7F would be negative and index outside HEX.
        const auto u = static_cast<unsigned char>(c);
        name += HEX[u >> 4];
        name += HEX[u & 15];
    }
    return name;
}

CouchAccount CouchAccount::Make() {
    return CouchAccount{"sporeguard-" + RandomHex(20), RandomHex(32), false, {}};
}

// problem must not be null, and it stays untouched when the file is missing; the caller tells the
// two nullopt cases apart by whether it is empty.
std::optional<CouchAccount> CouchAccount::Load(const std::filesystem::path& file,
                                               std::string* problem) {
    const FileRead text = ReadWholeFile(file, FileKind::Settings, 4096);
    if (text.outcome == FileReadOutcome::Missing) return std::nullopt;
    if (text.outcome == FileReadOutcome::TooLarge) {
        *problem = "it is too large to be an account";
        return std::nullopt;
    }
    if (!text.Ok()) {
        *problem = text.problem;
        return std::nullopt;
    }
    // Broken JSON gives a discarded value here instead of an exception, and is_object is false for
    // it. contains comes before [] because a const object must not be asked for a missing key.
    const auto json = nlohmann::json::parse(text.text, nullptr, false);
    if (!json.is_object() || !json.contains("user") || !json["user"].is_string() ||
        !json.contains("password") || !json["password"].is_string() ||
        json["user"].get<std::string>().empty()) {
        *problem = "it does not hold a user and a password";
        return std::nullopt;
    }
    // A copy brought from another device may have lost its permissions on the way.
    ::chmod(file.c_str(), S_IRUSR | S_IWUSR);
    CouchAccount account;
    account.user = json["user"].get<std::string>();
    account.password = json["password"].get<std::string>();
    // A file without this member counts as signed up, so SignIn goes straight to its credentials.
    account.signedUp = json.value("signedUp", true);
    if (json.contains("player") && json["player"].is_string())
        account.player = json["player"].get<std::string>();
    return account;
}

bool CouchAccount::Save(const std::filesystem::path& file, std::string* problem) const {
    nlohmann::json json = {{"user", user}, {"password", password}, {"signedUp", signedUp}};
    if (!player.empty()) json["player"] = player;
    const std::string text = json.dump(2) + "\n";
    // The temporary file sits beside the real one, so the rename stays in one directory and
    // replaces the old file in one step.
    const std::filesystem::path temporary = file.string() + ".new";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        *problem = std::strerror(errno);
        return false;
    }
    ::fchmod(fd, S_IRUSR | S_IWUSR);  // an older file of that name may have had wider rights
    bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    // The data must reach the disk before the rename, or a crash could leave the real name on an
    // incomplete file.
    ok = ::fsync(fd) == 0 && ok;
    if (!ok) *problem = std::strerror(errno);
    ::close(fd);
    if (ok && ::rename(temporary.c_str(), file.c_str()) != 0) {
        *problem = std::strerror(errno);
        ok = false;
    }
    // After a failure only the temporary file goes; the account file keeps its old content.
    if (!ok) ::unlink(temporary.c_str());
    return ok;
}

}  // namespace sg::platform
