#include "core/permissions/drag_assistant_geometry.hpp"

#include <algorithm>

namespace orvik::core::drag_assistant {

namespace {

double maxX(const Rect& r) {
    return r.x + r.width;
}
double maxY(const Rect& r) {
    return r.y + r.height;
}

// The common part of two rectangles; without one, a rectangle with no positive area.
Rect intersection(const Rect& a, const Rect& b) {
    const double left = std::max(a.x, b.x);
    const double top = std::max(a.y, b.y);
    return {left, top, std::min(maxX(a), maxX(b)) - left, std::min(maxY(a), maxY(b)) - top};
}

bool hasArea(const Rect& r) {
    return r.width > 0 && r.height > 0;
}

double intersectionArea(const Rect& a, const Rect& b) {
    const Rect common = intersection(a, b);
    return hasArea(common) ? common.width * common.height : 0;
}

// The index of the candidate with the largest area in common with `frame`;
// the earlier one wins ties.
template <typename Bounds>
std::optional<std::size_t>
largestOverlap(const Rect& frame, const std::vector<ScreenGeometry>& screens, Bounds bounds) {
    std::optional<std::size_t> best;
    double bestArea = 0;
    for (std::size_t i = 0; i < screens.size(); ++i) {
        const double area = intersectionArea(frame, bounds(screens[i]));
        if (!best || area > bestArea) {
            best = i;
            bestArea = area;
        }
    }
    return best;
}

} // namespace

bool isWindowFullyCovered(const Rect& target, const std::vector<Rect>& covers) {
    if (covers.empty())
        return false;
    std::vector<Rect> pieces{target};
    for (const Rect& cover : covers) {
        std::vector<Rect> next;
        for (const Rect& piece : pieces) {
            const Rect common = intersection(piece, cover);
            if (!hasArea(common)) {
                next.push_back(piece);
                continue;
            }
            const Rect parts[] = {
                {piece.x, piece.y, piece.width, common.y - piece.y},
                {piece.x, maxY(common), piece.width, maxY(piece) - maxY(common)},
                {piece.x, common.y, common.x - piece.x, common.height},
                {maxX(common), common.y, maxX(piece) - maxX(common), common.height},
            };
            for (const Rect& part : parts)
                if (hasArea(part))
                    next.push_back(part);
        }
        pieces = std::move(next);
        if (pieces.empty())
            return true;
    }
    return false;
}

Rect cgDisplayBounds(const ScreenGeometry& screen) {
    return screen.displayBounds.value_or(screen.frame);
}

std::optional<std::size_t> screenContainingCGFrame(const Rect& frame,
                                                   const std::vector<ScreenGeometry>& screens) {
    return largestOverlap(frame, screens, cgDisplayBounds);
}

Rect appKitFrameForCGWindowFrame(const Rect& frame, const std::vector<ScreenGeometry>& screens) {
    const auto index = screenContainingCGFrame(frame, screens);
    if (!index || !screens[*index].displayBounds)
        return frame;
    const Rect& display = *screens[*index].displayBounds;
    const Rect& screen = screens[*index].frame;
    return {frame.x, maxY(screen) - (frame.y - display.y) - frame.height, frame.width,
            frame.height};
}

Rect visibleFrameContaining(const Rect& frame, const std::vector<ScreenGeometry>& screens,
                            const std::optional<Rect>& mainVisibleFrame) {
    const auto index =
        largestOverlap(frame, screens, [](const ScreenGeometry& s) { return s.frame; });
    if (index)
        return screens[*index].visibleFrame;
    return mainVisibleFrame.value_or(Rect{});
}

Point clampedOrigin(double x, double y, Size size, const Rect& visibleFrame) {
    auto clamp = [](double value, double lower, double upper) {
        return std::min(upper, std::max(value, lower));
    };
    return {clamp(x, visibleFrame.x + visibleFrameMargin,
                  maxX(visibleFrame) - size.width - visibleFrameMargin),
            clamp(y, visibleFrame.y + visibleFrameMargin,
                  maxY(visibleFrame) - size.height - visibleFrameMargin)};
}

Point originNearSettingsWindow(const Rect& settingsFrame, Size panel, const Rect& visibleFrame) {
    return clampedOrigin(maxX(settingsFrame) - panel.width - settingsWindowInset,
                         settingsFrame.y + settingsWindowInset, panel, visibleFrame);
}

Point originInFallbackFrame(const Rect& frame, Size panel) {
    return clampedOrigin(frame.x + frame.width / 2 - panel.width / 2, frame.y + fallbackBottomInset,
                         panel, frame);
}

Rect fallbackFrame(const std::optional<Rect>& given, const std::optional<Rect>& mainVisibleFrame) {
    if (given)
        return *given;
    return mainVisibleFrame.value_or(defaultFallbackFrame);
}

} // namespace orvik::core::drag_assistant
