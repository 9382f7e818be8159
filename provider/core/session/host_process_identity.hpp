#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace orvik::core {

// What the command line of the host's sidecar script contains, in the
// development layout and inside the packaged application alike.
inline constexpr std::string_view sidecarMarker = "/out/main/computer-sidecar.js";

bool isSidecarCommandLine(std::string_view commandLine);

// Whether a bundle identifier is the host application's: the release build,
// a development build ("app.orviktenzel.desktop.dev." followed by anything),
// or the unpackaged runtime used while developing the host. Case-sensitive.
bool isTrustedHostBundleIdentifier(std::string_view bundleIdentifier);

// The parent process identifier in the output of the process-status tool:
// white space around it is ignored; an optional sign and decimal digits only,
// within 32 bits. Values below 2 (none, or the system's launch process) are
// absent, as is anything unparsable.
std::optional<std::int32_t> parseParentProcessId(std::string_view statusOutput);

} // namespace orvik::core
