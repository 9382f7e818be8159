#include "linux/atspi/toolkit.hpp"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace orvik::linux_desktop {

namespace {

constexpr std::string_view gtk = "gtk";
constexpr std::string_view gtk3Version = "3.";
constexpr std::string_view gtk4Version = "4.";
// The prefixes of the type names of GTK's and libadwaita's widgets.
constexpr std::string_view gtkTypePrefix = "Gtk";
constexpr std::string_view adwaitaTypePrefix = "Adw";

bool isGtk(const Toolkit& toolkit, std::string_view majorVersion) {
    const bool named = std::ranges::equal(toolkit.name, gtk, [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == b;
    });
    return named && toolkit.version.starts_with(majorVersion);
}

// GTK 4, whose quirks most rules below follow.
bool isGtk4(const Toolkit& toolkit) {
    return isGtk(toolkit, gtk4Version);
}

} // namespace

bool isShown(bool showing, bool visible, const Toolkit& toolkit) {
    return showing || (visible && isGtk4(toolkit));
}

bool reportsWindowRelativePositions(const Toolkit& toolkit) {
    return isGtk4(toolkit);
}

bool focusesManagedDescendantsOnlyWithContainer(const Toolkit& toolkit) {
    return isGtk(toolkit, gtk3Version);
}

bool isTypeNameStandIn(std::string_view name, const Toolkit& toolkit) {
    const auto typeName = [&](std::string_view prefix) {
        return name.size() > prefix.size() && name.starts_with(prefix) &&
               std::isupper(static_cast<unsigned char>(name[prefix.size()])) &&
               std::ranges::all_of(
                   name, [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
    };
    return (typeName(gtkTypePrefix) || typeName(adwaitaTypePrefix)) && isGtk4(toolkit);
}

} // namespace orvik::linux_desktop
