#pragma once

// Plane geometry in global screen points (origin at the top left of the main
// display, y growing downwards) unless a caller says otherwise. One set of
// types for the core, the application and the platform layer, so that values
// pass between them unconverted.
namespace orvik {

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

} // namespace orvik
