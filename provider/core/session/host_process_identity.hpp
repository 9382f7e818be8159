#pragma once

#include <cstdint>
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

// Whether a parent process may be the host application: not the system's
// first process (1), which adopts orphans, nor none (0 and below).
bool isPossibleHostParent(std::int32_t parent);

} // namespace orvik::core
