#pragma once

#include "platform/geometry.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <sys/types.h>

namespace orvik::platform {

// One on-screen window as the window server lists it. A field is absent where
// the server does not know it (each has an initializer so that a designated
// initializer may leave it out).
struct WindowInfo {
    std::optional<pid_t> ownerPid{};
    std::optional<std::uint32_t> number{};
    // 0 is the normal application-window layer; higher layers are in front.
    std::optional<std::int64_t> layer{};
    // Window-list coordinates (the origin at the top left of the main
    // display); finite, with a width and height that are not negative.
    std::optional<Rect> bounds{};
    // Finite; 1 is opaque, 0 fully transparent. Absent: opaque.
    std::optional<double> alpha{};
    // 0: the window's content is not shared with other processes.
    std::optional<std::int64_t> sharingState{};
    std::optional<bool> isOnScreen{};
    std::optional<std::string> name{};
    std::optional<std::string> ownerName{};
    bool operator==(const WindowInfo&) const = default;
};

} // namespace orvik::platform
