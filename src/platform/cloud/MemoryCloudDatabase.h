// The headless node database: rows in memory, operations run at once, outcomes still wait for
// Pump() like those of the real backend.
#pragma once

#include "platform/cloud/MemoryRowStore.h"
#include "platform/cloud/NodeDatabase.h"

namespace sg::platform {

class MemoryCloudDatabase final : public NodeDatabase {
public:
    explicit MemoryCloudDatabase(StorageErrorSink onError = {})
        : NodeDatabase(std::make_unique<MemoryRowStore>(), Threading::Inline, std::move(onError)) {}

    // The rows as stored, for tests that damage or inspect them. Operations run at once, so the
    // rows are current whenever the caller looks.
    [[nodiscard]] MemoryRowStore& StoredRows() { return static_cast<MemoryRowStore&>(Rows()); }
};

}  // namespace sg::platform
