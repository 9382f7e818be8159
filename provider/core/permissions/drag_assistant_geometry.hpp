#pragma once

#include "common/geometry.hpp"

#include <cstddef>
#include <optional>
#include <vector>

// Where the drag assistant goes. Two coordinate systems meet here: the window
// list's (origin at the top left of the main display, y downwards) and the
// screen list's (origin at the bottom left of the main screen, y upwards).
namespace orvik::core::drag_assistant {

// One screen as the screen list reports it, with the bounds of its display in
// window-list coordinates when the screen names its display.
struct ScreenGeometry {
    Rect frame;
    Rect visibleFrame;
    std::optional<Rect> displayBounds;
};

inline constexpr double settingsWindowInset = 18;
inline constexpr double fallbackBottomInset = 24;
inline constexpr double visibleFrameMargin = 10;
inline constexpr Rect defaultFallbackFrame{0, 0, 900, 700};

// Whether the covers, taken together, leave no part of the target showing.
// No covers: false.
bool isWindowFullyCovered(const Rect& target, const std::vector<Rect>& covers);

// A screen's display bounds in window-list coordinates; its frame when the
// screen names no display.
Rect cgDisplayBounds(const ScreenGeometry& screen);

// The screen whose display bounds share the largest area with a window-list
// frame; the earlier screen on equal areas; absent without screens.
std::optional<std::size_t> screenContainingCGFrame(const Rect& frame,
                                                   const std::vector<ScreenGeometry>& screens);

// A window-list frame in screen-list coordinates, through the screen that
// holds most of it; unchanged without such a screen or without its display.
Rect appKitFrameForCGWindowFrame(const Rect& frame, const std::vector<ScreenGeometry>& screens);

// The visible frame of the screen whose frame shares the largest area with a
// screen-list frame (the earlier screen on ties); without screens the main
// screen's visible frame, else a zero rectangle.
Rect visibleFrameContaining(const Rect& frame, const std::vector<ScreenGeometry>& screens,
                            const std::optional<Rect>& mainVisibleFrame);

// Keeps a window of `size` at least the margin inside `visibleFrame`; the
// upper bound wins when the window does not fit.
Point clampedOrigin(double x, double y, Size size, const Rect& visibleFrame);

// The panel inside the lower-right corner of the Settings window (screen-list
// coordinates), clamped into `visibleFrame`.
Point originNearSettingsWindow(const Rect& settingsFrame, Size panel, const Rect& visibleFrame);

// The panel centred near the bottom of `frame`, clamped into it.
Point originInFallbackFrame(const Rect& frame, Size panel);

// The frame the fallback position uses: the given one, else the main
// screen's visible frame, else 900 × 700 at the origin.
Rect fallbackFrame(const std::optional<Rect>& given, const std::optional<Rect>& mainVisibleFrame);

} // namespace orvik::core::drag_assistant
