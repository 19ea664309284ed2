// What went wrong with one cloud database operation.
#pragma once

#include <string>

namespace sg::platform {

enum class CloudErrorCode {
    InvalidPath,    // the node path broke the node name rule (see NodePath)
    InvalidJson,    // a write handed over text that is not acceptable node JSON
    MalformedData,  // a stored node holds JSON that cannot be read
    StorageFailed,  // the storage underneath failed (disk full, I/O error)
    Closed,         // the database was shut down before the operation ran
};

[[nodiscard]] constexpr const char* ToString(CloudErrorCode code) {
    switch (code) {
        case CloudErrorCode::InvalidPath:
            return "InvalidPath";
        case CloudErrorCode::InvalidJson:
            return "InvalidJson";
        case CloudErrorCode::MalformedData:
            return "MalformedData";
        case CloudErrorCode::StorageFailed:
            return "StorageFailed";
        case CloudErrorCode::Closed:
            return "Closed";
    }
    return "Unknown";
}

struct CloudError {
    CloudErrorCode code = CloudErrorCode::StorageFailed;
    std::string path;     // the node the problem is about ("" is the root)
    std::string message;  // one readable line

    // "MalformedData at Users/1_234567/Heroes: ..." for logs.
    [[nodiscard]] std::string Describe() const {
        return std::string(ToString(code)) + " at \"" + path + "\": " + message;
    }
};

}  // namespace sg::platform
