#pragma once

#include "common/geometry.hpp"

namespace orvik::platform {

// A text range as the accessibility service reports it (location and length).
struct Range {
    long long location = 0;
    long long length = 0;
    bool operator==(const Range&) const = default;
};

} // namespace orvik::platform
