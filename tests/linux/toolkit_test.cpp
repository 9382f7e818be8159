/*
 * Checks the decisions that hang on the toolkit name and version an application reports: whether
 * an object counts as shown, whether its name is just a type name, and how its positions and
 * descendant focus are to be read. Two parameterised tables and two loops share the toolkit
 * constants; an empty Toolkit stands for an application that reports neither name nor version.
 */
#include "linux/atspi/toolkit.hpp"

#include <gtest/gtest.h>

namespace orvik::linux_desktop {
namespace {

struct ShowCase {
    // Becomes the test's name suffix, so it must be unique in its table and hold no spaces or
    // punctuation.
    const char* name;
    bool showing;
    bool visible;
    Toolkit toolkit;
    bool shown;
};

class ShownObjects : public ::testing::TestWithParam<ShowCase> {};

TEST_P(ShownObjects, FollowWhatTheToolkitMarks) {
    const auto& c = GetParam();
    EXPECT_EQ(isShown(c.showing, c.visible, c.toolkit), c.shown);
}

const Toolkit gtk3{"GTK", "3.24.38"};
const Toolkit gtk4{"GTK", "4.8.3"};
const Toolkit qt5{"Qt", "5.15.8"};
const Toolkit gecko{"Gecko", "115.0"};

// With SHOWING off and VISIBLE on, the toolkit alone decides: true for GTK 4, false for GTK 3,
// Gecko and an empty toolkit. Version 40.1 has major number 40, so comparing just the first digit
// would fail that row.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShownObjects,
    ::testing::Values(ShowCase{"Gtk3OnScreen", true, true, gtk3, true},
                      // A closed menu's item, an unselected page.
                      ShowCase{"Gtk3ClosedMenuItem", false, true, gtk3, false},
                      ShowCase{"Gtk3Hidden", false, false, gtk3, false},
                      // GTK 4 marks only windows SHOWING.
                      ShowCase{"Gtk4Widget", false, true, gtk4, true},
                      ShowCase{"Gtk4Hidden", false, false, gtk4, false},
                      ShowCase{"Gtk4NameInAnyCase", false, true, {"gtk", "4.12.0"}, true},
                      ShowCase{"QtHidden", false, false, qt5, false},
                      ShowCase{"GeckoScrolledAway", false, true, gecko, false},
                      ShowCase{"SilentToolkit", false, true, {}, false},
                      ShowCase{"Gtk40IsNotGtk4Point", false, true, {"GTK", "40.1"}, false}),
    [](const auto& info) { return info.param.name; });

struct NameCase {
    const char* name;
    const char* accessibleName;
    Toolkit toolkit;
    bool standIn;
};

class TypeNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(TypeNames, StandForNoNameInGtk4Only) {
    EXPECT_EQ(isTypeNameStandIn(GetParam().accessibleName, GetParam().toolkit), GetParam().standIn);
}

INSTANTIATE_TEST_SUITE_P(Cases, TypeNames,
                         ::testing::Values(NameCase{"Gtk4Entry", "GtkEntry", gtk4, true},
                                           NameCase{"Gtk4Adwaita", "AdwGizmo", gtk4, true},
                                           NameCase{"Gtk3KeepsIt", "GtkEntry", gtk3, false},
                                           NameCase{"RealName", "Calculator", gtk4, false},
                                           NameCase{"Words", "Gtk Entry", gtk4, false},
                                           NameCase{"PrefixAlone", "Gtk", gtk4, false},
                                           NameCase{"LowerAfterPrefix", "Gtkentry", gtk4, false}),
                         [](const auto& info) { return info.param.name; });

TEST(WindowRelativePositions, AreGtk4sOnly) {
    struct Case {
        Toolkit toolkit;
        bool windowRelative;
    };
    // Name and version must both match: Chromium 4.0 has the right major number under another
    // name, and GTK 40.1 the right name with another major number.
    for (const auto& [toolkit, windowRelative] :
         {Case{gtk4, true}, Case{{"gtk", "4.12.0"}, true}, Case{gtk3, false},
          Case{{"GTK", "40.1"}, false}, Case{qt5, false}, Case{gecko, false},
          Case{{"Chromium", "4.0"}, false}, Case{{}, false}}) {
        // The loop has no per-case test names, so the message tells which toolkit failed.
        EXPECT_EQ(reportsWindowRelativePositions(toolkit), windowRelative)
            << toolkit.name << " " << toolkit.version;
    }
}

TEST(ManagedDescendantsFocus, FollowsTheContainerInGtk3Only) {
    struct Case {
        Toolkit toolkit;
        bool onlyWithContainer;
    };
    // The version 30.1 plays the part that 40.1 plays above: it begins with a 3 but its major
    // number is 30.
    for (const auto& [toolkit, onlyWithContainer] :
         {Case{gtk3, true}, Case{{"gtk", "3.22.0"}, true}, Case{gtk4, false},
          Case{{"gtk", "30.1"}, false}, Case{qt5, false}, Case{gecko, false}, Case{{}, false}}) {
        EXPECT_EQ(focusesManagedDescendantsOnlyWithContainer(toolkit), onlyWithContainer)
            << toolkit.name << " " << toolkit.version;
    }
}

} // namespace
} // namespace orvik::linux_desktop
