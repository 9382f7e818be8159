#include "core/session/host_process_identity.hpp"

#include "core/text/decimal_integer.hpp"
#include "core/text/unicode_whitespace.hpp"

namespace orvik::core {

bool isSidecarCommandLine(std::string_view commandLine) {
    return commandLine.find(sidecarMarker) != std::string_view::npos;
}

bool isTrustedHostBundleIdentifier(std::string_view bundleIdentifier) {
    return bundleIdentifier == "app.orviktenzel.desktop" ||
           bundleIdentifier.starts_with("app.orviktenzel.desktop.dev.") ||
           bundleIdentifier == "com.github.Electron";
}

std::optional<std::int32_t> parseParentProcessId(std::string_view statusOutput) {
    const auto value = parseDecimalInteger<std::int32_t>(trimUnicodeWhitespace(statusOutput));
    if (!value || *value < 2)
        return std::nullopt;
    return value;
}

} // namespace orvik::core
