#pragma once

#include "common/ui/color.hpp"

// The colours that the permission window and the drag assistant share.
namespace orvik::core::PermissionPalette {

// A colour that is `dark` in the dark appearances and `light` in every other.
inline ui::AdaptiveColor adaptiveColor(ui::Color light, ui::Color dark) {
    return {light, dark};
}

inline const ui::AdaptiveColor background =
    adaptiveColor(ui::CalibratedWhite{0.94, 0.98}, ui::CalibratedWhite{0.2, 0.98});
inline const ui::AdaptiveColor card =
    adaptiveColor(ui::CalibratedWhite{0.99, 0.98}, ui::CalibratedWhite{0.25, 0.98});
inline const ui::AdaptiveColor border =
    adaptiveColor(ui::CalibratedWhite{0.0, 0.14}, ui::CalibratedWhite{1.0, 0.22});
inline const ui::AdaptiveColor primaryText = ui::fixedColor(ui::SystemColor::label);
inline const ui::AdaptiveColor secondaryText = ui::fixedColor(ui::SystemColor::secondaryLabel);

} // namespace orvik::core::PermissionPalette
