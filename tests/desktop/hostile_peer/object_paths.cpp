#include "desktop/hostile_peer/object_paths.hpp"

#include <charconv>
#include <cstring>
#include <string_view>

namespace orvik::hostile_peer {

namespace {

constexpr std::string_view objectPrefix = "/org/a11y/atspi/accessible/";

} // namespace

std::string pathOf(NodeId node) {
    return node == rootNode ? rootPath : std::string(objectPrefix) + std::to_string(node);
}

std::optional<NodeId> nodeAt(const char* path) {
    if (!path) {
        return std::nullopt;
    }
    if (std::strcmp(path, rootPath) == 0) {
        return rootNode;
    }
    const std::string_view text = path;
    if (!text.starts_with(objectPrefix)) {
        return std::nullopt;
    }
    const std::string_view digits = text.substr(objectPrefix.size());
    NodeId node = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), node);
    // The root has one path only, and numbers are written without leading zeros.
    if (error != std::errc() || end != digits.data() + digits.size() || node == rootNode ||
        pathOf(node) != text) {
        return std::nullopt;
    }
    return node;
}

} // namespace orvik::hostile_peer
