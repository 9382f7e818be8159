#include "core/permissions/permission_palette.hpp"

#include <gtest/gtest.h>

namespace orvik::core {
namespace {

using ui::Appearance;
using ui::CalibratedWhite;

TEST(PermissionPalette, ResolvesPerAppearance) {
    namespace palette = PermissionPalette;
    struct Case {
        Appearance appearance;
        ui::Color background, card, border;
    };
    const ui::Color lightBackground = CalibratedWhite{0.94, 0.98};
    const ui::Color darkBackground = CalibratedWhite{0.2, 0.98};
    const ui::Color lightCard = CalibratedWhite{0.99, 0.98};
    const ui::Color darkCard = CalibratedWhite{0.25, 0.98};
    const ui::Color lightBorder = CalibratedWhite{0.0, 0.14};
    const ui::Color darkBorder = CalibratedWhite{1.0, 0.22};
    const Case cases[] = {
        {Appearance::aqua, lightBackground, lightCard, lightBorder},
        {Appearance::highContrastAqua, lightBackground, lightCard, lightBorder},
        {Appearance::unmatched, lightBackground, lightCard, lightBorder},
        {Appearance::darkAqua, darkBackground, darkCard, darkBorder},
        {Appearance::highContrastDarkAqua, darkBackground, darkCard, darkBorder},
    };
    for (const auto& c : cases) {
        const int which = static_cast<int>(c.appearance);
        EXPECT_EQ(ui::resolvedColor(palette::background, c.appearance), c.background) << which;
        EXPECT_EQ(ui::resolvedColor(palette::card, c.appearance), c.card) << which;
        EXPECT_EQ(ui::resolvedColor(palette::border, c.appearance), c.border) << which;
        // The text colours are the system's own, which adapt themselves.
        EXPECT_EQ(ui::resolvedColor(palette::primaryText, c.appearance),
                  ui::Color{ui::SystemColor::label});
        EXPECT_EQ(ui::resolvedColor(palette::secondaryText, c.appearance),
                  ui::Color{ui::SystemColor::secondaryLabel});
    }
}

} // namespace
} // namespace orvik::core
