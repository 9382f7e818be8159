#pragma once

#include <chrono>

namespace orvik::core {

// Tolerates a permission that the system reports late: a negative answer is
// checked again every interval until the timeout has been slept away (see
// pollUntil).
namespace PermissionTrustSettling {

inline constexpr std::chrono::milliseconds defaultTimeout{1500};
inline constexpr std::chrono::milliseconds defaultInterval{100};

} // namespace PermissionTrustSettling

} // namespace orvik::core
