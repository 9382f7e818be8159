#pragma once

#include "platform/geometry.hpp"

#include <cstdint>
#include <optional>
#include <vector>

namespace orvik::platform {

// One display as the screen list reports it. Frames are in the screen list's
// own coordinate space (bottom-left origin on the original platform).
struct Screen {
    Rect frame;
    Rect visibleFrame;
    double backingScaleFactor = 1;
    std::optional<std::uint32_t> screenNumber;
    bool operator==(const Screen&) const = default;
};

class Screens {
  public:
    virtual ~Screens() = default;
    // All screens; the first is the one with the menu bar.
    virtual std::vector<Screen> screens() = 0;
    // The screen with the key window, if any.
    virtual std::optional<Screen> mainScreen() = 0;
};

} // namespace orvik::platform
