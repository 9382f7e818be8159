#pragma once

#include <variant>

namespace orvik::ui {

// The appearances a window can be drawn in; `unmatched` is an appearance that
// matches none of the four named ones.
enum class Appearance { aqua, darkAqua, highContrastAqua, highContrastDarkAqua, unmatched };

// A grey in the calibrated white colour space: 0 is black, 1 is white.
struct CalibratedWhite {
    double white = 0;
    double alpha = 1;
    bool operator==(const CalibratedWhite&) const = default;
};

// Colours the desktop itself defines and adapts to its appearance.
enum class SystemColor { label, secondaryLabel, controlAccent };

using Color = std::variant<CalibratedWhite, SystemColor>;

// A colour that depends on the appearance it is drawn in: the dark variant
// for the dark appearances, the light one for every other (unmatched included).
struct AdaptiveColor {
    Color light;
    Color dark;
    bool operator==(const AdaptiveColor&) const = default;
};

inline bool isDark(Appearance appearance) {
    return appearance == Appearance::darkAqua || appearance == Appearance::highContrastDarkAqua;
}

// The colour an adaptive colour takes in one appearance.
inline Color resolvedColor(const AdaptiveColor& color, Appearance appearance) {
    return isDark(appearance) ? color.dark : color.light;
}

// A colour that is the same in every appearance.
inline AdaptiveColor fixedColor(Color color) {
    return {color, color};
}

inline const AdaptiveColor white = fixedColor(CalibratedWhite{1, 1});
inline const AdaptiveColor clear = fixedColor(CalibratedWhite{0, 0});

} // namespace orvik::ui
