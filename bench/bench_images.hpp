#pragma once

#include "platform/image.hpp"

namespace orvik::bench {

// A window screenshot at Retina size: a title bar gradient, a tinted sidebar
// with a selection, toolbar icons and lines of anti-aliased text-like glyphs
// on white. Deterministic.
platform::Image screenshotLikeImage(int width, int height);

// Opaque pixels of deterministic noise, which no PNG setting compresses.
platform::Image noiseImage(int width, int height);

} // namespace orvik::bench
