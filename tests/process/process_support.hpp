#pragma once

#include "support/child_process.hpp"
#include "support/socket_client.hpp"
#include "support/temporary_folder.hpp"

#include <chrono>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace orvik::testing {

// The path of one of the project's executables.
std::string executable(const std::string& name);
// A file of the source tree.
std::string sourceFile(const std::string& relativePath);

// Waits until a socket file exists at the path.
bool waitForSocketFile(const std::string& path);

// The provider's first line in agent mode says which desktop it serves. These
// tests run it without a display, so on the empty simulated desktop: checks
// that line and answers what follows it.
std::string afterSimulatedDesktopNote(const std::string& standardError);

// Writes a file with exactly these bytes.
void writeFile(const std::string& path, const std::string& bytes);

} // namespace orvik::testing
