#include "core/session/host_process_identity.hpp"

namespace orvik::core {

bool isSidecarCommandLine(std::string_view commandLine) {
    return commandLine.find(sidecarMarker) != std::string_view::npos;
}

bool isTrustedHostBundleIdentifier(std::string_view bundleIdentifier) {
    return bundleIdentifier == "app.orviktenzel.desktop" ||
           bundleIdentifier.starts_with("app.orviktenzel.desktop.dev.") ||
           bundleIdentifier == "com.github.Electron";
}

bool isPossibleHostParent(std::int32_t parent) {
    return parent >= 2;
}

} // namespace orvik::core
