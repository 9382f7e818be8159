#include "app/windows/screen_index.hpp"

#include "core/windows/window_geometry.hpp"

namespace orvik::app {

std::optional<std::int64_t> screenIndex(platform::Screens& screens, const Rect& rect) {
    const auto list = screens.screens();
    for (std::size_t i = 0; i < list.size(); ++i) {
        const auto& frame = list[i].frame;
        if (core::rectsIntersect({frame.x, frame.y, frame.width, frame.height}, rect))
            return static_cast<std::int64_t>(i);
    }
    return std::nullopt;
}

} // namespace orvik::app
