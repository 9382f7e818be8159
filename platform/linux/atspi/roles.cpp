#include "linux/atspi/roles.hpp"

#include "common/ax_names.hpp"

#include <atspi/atspi-constants.h>

namespace orvik::linux_desktop {

namespace {

RoleNames plain(std::string_view role, std::string_view description) {
    return {role, {}, description};
}

// Top-level windows; nested frames and dialogs (an embedded file chooser) are containers.
RoleNames window(const RoleFacts& facts, std::string_view subrole, std::string_view description) {
    if (!facts.topLevel) {
        return plain(ax_role::group, "group");
    }
    return {ax_role::window, subrole, description};
}

RoleNames text(const RoleFacts& facts) {
    if (!facts.editable) {
        return plain(ax_role::staticText, "text");
    }
    return facts.multiLine ? plain(ax_role::textArea, "text entry area")
                           : plain(ax_role::textField, "text field");
}

// Roles an application's child keeps: what pops up over a window, and the
// dialogs, which are windows of their own kind.
bool keepsItsRoleAtTopLevel(std::uint32_t atspiRole) {
    switch (atspiRole) {
    case ATSPI_ROLE_POPUP_MENU:
    case ATSPI_ROLE_MENU:
    case ATSPI_ROLE_TOOL_TIP:
    case ATSPI_ROLE_DIALOG:
    case ATSPI_ROLE_ALERT:
    case ATSPI_ROLE_FILE_CHOOSER:
        return true;
    default:
        return false;
    }
}

} // namespace

RoleNames roleNames(const RoleFacts& facts) {
    // An application's children stand for its windows whatever role the
    // toolkit gives them (Qt gives a window made of a plain widget "filler").
    if (facts.topLevel && !keepsItsRoleAtTopLevel(facts.atspiRole)) {
        return window(facts, ax_subrole::standardWindow, "standard window");
    }
    switch (facts.atspiRole) {
    case ATSPI_ROLE_APPLICATION:
        return plain(ax_role::application, "application");
    case ATSPI_ROLE_FRAME:
    case ATSPI_ROLE_WINDOW:
        return window(facts, ax_subrole::standardWindow, "standard window");
    case ATSPI_ROLE_DIALOG:
    case ATSPI_ROLE_ALERT:
    case ATSPI_ROLE_FILE_CHOOSER:
        return window(facts, ax_subrole::dialog, "dialog");
    case ATSPI_ROLE_PUSH_BUTTON:
        return plain(ax_role::button, "button");
    case ATSPI_ROLE_PUSH_BUTTON_MENU:
        return plain(ax_role::menuButton, "menu button");
    case ATSPI_ROLE_TOGGLE_BUTTON:
        return {ax_role::checkBox, ax_subrole::toggle, "toggle button"};
    case ATSPI_ROLE_CHECK_BOX:
        return plain(ax_role::checkBox, "checkbox");
    case ATSPI_ROLE_RADIO_BUTTON:
        return plain(ax_role::radioButton, "radio button");
    case ATSPI_ROLE_COMBO_BOX:
        return facts.hasEditableTextChild ? plain(ax_role::comboBox, "combo box")
                                          : plain(ax_role::popUpButton, "pop up button");
    case ATSPI_ROLE_AUTOCOMPLETE:
        return plain(ax_role::comboBox, "combo box");
    case ATSPI_ROLE_TEXT:
        return text(facts);
    // An entry stays a field when it is read-only, as a read-only field does.
    case ATSPI_ROLE_ENTRY:
        return facts.multiLine ? plain(ax_role::textArea, "text entry area")
                               : plain(ax_role::textField, "text field");
    case ATSPI_ROLE_PASSWORD_TEXT:
        return {ax_role::textField, ax_subrole::secureTextField, "secure text field"};
    case ATSPI_ROLE_TERMINAL:
        return plain(ax_role::textArea, "text entry area");
    // Prose whose words are in its text, not its name (a web page's
    // paragraph): text, or a group when it has no text to show.
    case ATSPI_ROLE_PARAGRAPH:
    case ATSPI_ROLE_BLOCK_QUOTE:
    case ATSPI_ROLE_STATUS_BAR:
        return facts.hasText ? text(facts) : plain(ax_role::group, "group");
    case ATSPI_ROLE_LABEL:
    case ATSPI_ROLE_STATIC:
    case ATSPI_ROLE_CAPTION:
    case ATSPI_ROLE_ACCELERATOR_LABEL:
        return plain(ax_role::staticText, "text");
    case ATSPI_ROLE_SPIN_BUTTON:
        return plain(ax_role::textField, "text field");
    case ATSPI_ROLE_SLIDER:
    case ATSPI_ROLE_DIAL:
        return plain(ax_role::slider, "slider");
    case ATSPI_ROLE_PROGRESS_BAR:
        return plain(ax_role::progressIndicator, "progress indicator");
    case ATSPI_ROLE_LEVEL_BAR:
        return plain(ax_role::levelIndicator, "level indicator");
    case ATSPI_ROLE_SCROLL_BAR:
        return plain(ax_role::scrollBar, "scroll bar");
    case ATSPI_ROLE_SCROLL_PANE:
        return plain(ax_role::scrollArea, "scroll area");
    case ATSPI_ROLE_MENU_BAR:
        return plain(ax_role::menuBar, "menu bar");
    case ATSPI_ROLE_MENU:
        return facts.inMenuBar ? plain(ax_role::menuBarItem, "menu bar item")
                               : plain(ax_role::menuItem, "menu item");
    case ATSPI_ROLE_MENU_ITEM:
    case ATSPI_ROLE_CHECK_MENU_ITEM:
    case ATSPI_ROLE_RADIO_MENU_ITEM:
    case ATSPI_ROLE_TEAROFF_MENU_ITEM:
        return plain(ax_role::menuItem, "menu item");
    case ATSPI_ROLE_POPUP_MENU:
        return plain(ax_role::menu, "menu");
    case ATSPI_ROLE_TOOL_BAR:
        return plain(ax_role::toolbar, "toolbar");
    case ATSPI_ROLE_PAGE_TAB_LIST:
        return plain(ax_role::tabGroup, "tab group");
    case ATSPI_ROLE_PAGE_TAB:
        return {ax_role::radioButton, ax_subrole::tabButton, "tab"};
    case ATSPI_ROLE_LIST:
    case ATSPI_ROLE_LIST_BOX:
        return plain(ax_role::list, "list");
    case ATSPI_ROLE_LIST_ITEM:
    case ATSPI_ROLE_TABLE_ROW:
        return plain(ax_role::row, "row");
    case ATSPI_ROLE_TABLE:
    case ATSPI_ROLE_TREE_TABLE:
        return plain(ax_role::table, "table");
    case ATSPI_ROLE_TREE:
        return plain(ax_role::outline, "outline");
    case ATSPI_ROLE_TREE_ITEM:
        return plain(ax_role::outlineRow, "row");
    case ATSPI_ROLE_TABLE_CELL:
        return plain(ax_role::cell, "cell");
    case ATSPI_ROLE_COLUMN_HEADER:
    case ATSPI_ROLE_TABLE_COLUMN_HEADER:
    case ATSPI_ROLE_ROW_HEADER:
    case ATSPI_ROLE_TABLE_ROW_HEADER:
        return {ax_role::button, ax_subrole::sortButton, "button"};
    case ATSPI_ROLE_HEADING:
        return plain(ax_role::heading, "heading");
    case ATSPI_ROLE_LINK:
        return plain(ax_role::link, "link");
    case ATSPI_ROLE_IMAGE:
    case ATSPI_ROLE_ICON:
    case ATSPI_ROLE_DESKTOP_ICON:
    case ATSPI_ROLE_ANIMATION:
    case ATSPI_ROLE_ARROW:
        return plain(ax_role::image, "image");
    case ATSPI_ROLE_DOCUMENT_WEB:
        return plain(ax_role::webArea, "HTML content");
    case ATSPI_ROLE_SPLIT_PANE:
        return plain(ax_role::splitGroup, "split group");
    case ATSPI_ROLE_TOOL_TIP:
        return plain(ax_role::helpTag, "help tag");
    case ATSPI_ROLE_INVALID:
    case ATSPI_ROLE_UNKNOWN:
    case ATSPI_ROLE_EXTENDED:
    case ATSPI_ROLE_REDUNDANT_OBJECT:
        return plain(ax_role::unknown, "unknown");
    // Containers (panels, fillers, separators, sections, landmarks, documents)
    // and any role newer than this table: a group keeps their children in reach.
    default:
        return plain(ax_role::group, "group");
    }
}

} // namespace orvik::linux_desktop
