#pragma once

#include <cstdint>
#include <string_view>

namespace orvik::linux_desktop {

// What decides how a toolkit object's role reads as an accessibility role:
// its AT-SPI role number and the few facts some roles depend on.
struct RoleFacts {
    std::uint32_t atspiRole = 0;
    // The object is a child of its application (a top-level window).
    bool topLevel = false;
    // States EDITABLE and MULTI_LINE.
    bool editable = false;
    bool multiLine = false;
    // The parent's role is a menu bar.
    bool inMenuBar = false;
    // A combo box with an editable text child (an entry, not a plain pop-up).
    bool hasEditableTextChild = false;
    // The object implements the Text interface (asked only of prose roles).
    bool hasText = false;
};

// The accessibility role, subrole (empty when none) and English role description.
struct RoleNames {
    std::string_view role;
    std::string_view subrole;
    std::string_view description;
    bool operator==(const RoleNames&) const = default;
};

RoleNames roleNames(const RoleFacts& facts);

} // namespace orvik::linux_desktop
