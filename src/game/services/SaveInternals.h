// Helpers the save service's two sources share (SaveService.cpp, SaveRecords.cpp).
#pragma once

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/cloud/DataSnapshot.h"
#include "platform/log/PlatformLog.h"
#include "services/SaveService.h"

namespace sg::save_detail {

using Json = nlohmann::ordered_json;

/// Problems with stored data are logged whatever the debug switch says: they mean the player's
/// progress is at stake, and the line is what a support request starts from.
inline void LogProblem(std::string_view line) {
    platform::PlatformLog::Error(std::string("save: ") + std::string(line));
}

inline bool Contains(const std::vector<std::string>& names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace sg::save_detail

namespace sg {

/// The player's node as one load found it: the readable value, and the records whose stored
/// text the database could not read (by record name, with the reason).
struct SaveService::StoredUser {
    platform::DataSnapshot snapshot;
    std::map<std::string, std::string, std::less<>> unreadable;
};

}  // namespace sg
