#include "linux/atspi/toolkit.hpp"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace orvik::linux_desktop {

namespace {

constexpr std::string_view gtk = "gtk";
constexpr std::string_view gtk4Version = "4.";

bool marksOnlyWindowsShowing(const Toolkit& toolkit) {
    const bool isGtk = std::ranges::equal(toolkit.name, gtk, [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == b;
    });
    return isGtk && toolkit.version.starts_with(gtk4Version);
}

} // namespace

bool isShown(bool showing, bool visible, const Toolkit& toolkit) {
    return showing || (visible && marksOnlyWindowsShowing(toolkit));
}

} // namespace orvik::linux_desktop
