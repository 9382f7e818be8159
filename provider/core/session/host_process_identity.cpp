#include "core/session/host_process_identity.hpp"

#include "core/text/unicode_whitespace.hpp"

#include <charconv>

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
    auto text = trimUnicodeWhitespace(statusOutput);
    if (text.starts_with('+'))
        text.remove_prefix(1); // from_chars takes a minus sign but not a plus sign
    if (text.empty() || text.starts_with('+'))
        return std::nullopt;
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size())
        return std::nullopt;
    if (value < 2)
        return std::nullopt;
    return value;
}

} // namespace orvik::core
