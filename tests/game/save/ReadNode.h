// Reading a node back from the database in the save tests, the way the game's loads do.
#pragma once

#include <string>

#include "platform/cloud/DatabaseReference.h"
#include "platform/cloud/ICloudDatabase.h"

namespace sg::test {

/// The JSON of a node as the database answers it, "null" when it does not exist and
/// "<failed>" when the read does not complete.
inline std::string ReadNode(platform::ICloudDatabase& db, const std::string& path) {
    auto task = db.Root().Child(path).GetValueAsync();
    db.Flush();
    db.Pump();
    return task.IsCompleted() && !task.IsFaulted() ? task.Result().GetRawJsonValue() : "<failed>";
}

}  // namespace sg::test
