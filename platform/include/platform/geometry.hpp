#pragma once

namespace orvik::platform {

// Global screen coordinates in points, origin at the top left of the main display.
struct Point {
    double x = 0;
    double y = 0;
    bool operator==(const Point&) const = default;
};

struct Size {
    double width = 0;
    double height = 0;
    bool operator==(const Size&) const = default;
};

struct Rect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    bool operator==(const Rect&) const = default;
};

// A text range as the accessibility service reports it (location and length).
struct Range {
    long long location = 0;
    long long length = 0;
    bool operator==(const Range&) const = default;
};

} // namespace orvik::platform
