// Severity of a line in the platform log.
#pragma once

namespace sg::platform {

/// The platform log knows two levels: ordinary information and errors.
enum class LogLevel { Info, Error };

}  // namespace sg::platform
