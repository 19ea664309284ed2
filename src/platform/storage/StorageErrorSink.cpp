// Default delivery of storage problems to stderr.
#include "platform/storage/StorageErrorSink.h"

#include <cstdio>

namespace sg::platform {

void ReportStorageError(const StorageErrorSink& sink, std::string_view line) {
    if (sink) {
        sink(line);
        return;
    }
    std::fprintf(stderr, "[storage] %.*s\n", static_cast<int>(line.size()), line.data());
}

}  // namespace sg::platform
