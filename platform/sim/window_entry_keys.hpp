#pragma once

namespace orvik::sim {

// Keys of a scene's raw window entry, with the window server's own names.
namespace window_key {
inline constexpr const char* ownerPid = "kCGWindowOwnerPID";
inline constexpr const char* number = "kCGWindowNumber";
inline constexpr const char* layer = "kCGWindowLayer";
inline constexpr const char* bounds = "kCGWindowBounds";
inline constexpr const char* alpha = "kCGWindowAlpha";
inline constexpr const char* sharingState = "kCGWindowSharingState";
inline constexpr const char* isOnscreen = "kCGWindowIsOnscreen";
inline constexpr const char* name = "kCGWindowName";
inline constexpr const char* ownerName = "kCGWindowOwnerName";
} // namespace window_key

// Keys of a raw entry's bounds dictionary.
namespace bounds_key {
inline constexpr const char* x = "X";
inline constexpr const char* y = "Y";
inline constexpr const char* width = "Width";
inline constexpr const char* height = "Height";
} // namespace bounds_key

} // namespace orvik::sim
