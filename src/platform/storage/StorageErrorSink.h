// Where the storage layer reports problems it has recovered from (one readable line each).
#pragma once

#include <functional>
#include <string_view>

namespace sg::platform {

// Receives one line per problem, without a trailing newline. The game points this at its log
// channel; an empty sink means "write the line to stderr".
using StorageErrorSink = std::function<void(std::string_view line)>;

// Delivers the line to the sink, or to stderr when the sink is empty.
void ReportStorageError(const StorageErrorSink& sink, std::string_view line);

}  // namespace sg::platform
