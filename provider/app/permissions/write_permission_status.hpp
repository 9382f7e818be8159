#pragma once

#include "platform/platform.hpp"

#include <optional>
#include <string>

namespace orvik::app {

// Replaces the file at `path` with `content` atomically: the content goes to
// a temporary file in the same folder, which is then renamed over the
// target, so a reader sees the old file or the new one, never a part. The
// answer is absent on success, otherwise a description of the failure.
std::optional<std::string> writeFileAtomically(const std::string& path, const std::string& content);

// Writes the settled permission status text to `path`. On failure writes
// "failed to write permission status: " and the reason to standard error and
// answers false (the caller exits with status 1).
bool writePermissionStatus(const std::string& path, platform::Platform& platform);

} // namespace orvik::app
