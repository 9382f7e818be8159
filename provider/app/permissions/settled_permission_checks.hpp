#pragma once

#include "platform/platform.hpp"

#include <chrono>

namespace orvik::app {

// How long a missing Screen Recording grant is checked again before it counts
// as missing (Accessibility uses the settling default).
inline constexpr std::chrono::milliseconds screenCaptureSettleTimeout{2000};

// Single checks; neither ever prompts the user.
bool accessibilityTrusted(platform::Platform& platform);
bool screenCaptureTrusted(platform::Platform& platform);

// The same checks, repeated every 100 ms for up to 1.5 s (Accessibility) or
// 2 s (Screen Recording) while they answer false, sleeping through the
// platform's clock, so that a grant the system reports late still counts.
bool accessibilityTrustedSettled(platform::Platform& platform);
bool screenCaptureTrustedSettled(platform::Platform& platform);

} // namespace orvik::app
