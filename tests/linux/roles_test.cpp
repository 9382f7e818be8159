/*
 * Checks roleNames, which turns an AT-SPI role and a few facts about the object into the role,
 * subrole and description used elsewhere in the program. It is one parameterized test: each
 * RoleCase pairs the facts with the expected names, and the table at the end supplies the cases.
 * Adding a mapping means adding a row there, with no new test body.
 */
#include "common/ax_names.hpp"
#include "linux/atspi/roles.hpp"

#include <atspi/atspi-constants.h>
#include <gtest/gtest.h>

namespace orvik::linux_desktop {
namespace {

// One row of the table: what is known about the object and what has to come out of it.
struct RoleCase {
    // Becomes part of the test's name, so it must be unique in the table and made of letters,
    // digits or underscores, as GoogleTest requires.
    const char* name;
    RoleFacts facts;
    // In order: the role, the subrole, which is empty where there is none, and the description.
    RoleNames expected;
};

// Needs no members of its own; it only gives TEST_P the parameter type.
class RoleMapping : public ::testing::TestWithParam<RoleCase> {};

TEST_P(RoleMapping, GivesRoleSubroleAndDescription) {
    // Compares all the names at once, so a right role with a wrong subrole or description still
    // fails.
    EXPECT_EQ(roleNames(GetParam().facts), GetParam().expected);
}

// For an object whose role alone decides the result. The other facts keep their defaults, so a row
// that depends on editability, text or a menu bar spells out its facts instead.
RoleFacts role(std::uint32_t atspiRole) {
    return {.atspiRole = atspiRole};
}

// The same for a direct child of the application. The distinction matters because one role can map
// two ways: a frame is a standard window at the top level but only a group when nested.
RoleFacts topLevel(std::uint32_t atspiRole) {
    return {.atspiRole = atspiRole, .topLevel = true};
}

// The rows come in contrasting groups where a fact beyond the role decides. A combo box with an
// editable text child is a combo box, without one a pop up button. Text is a text field when
// editable, a text area when also multi-line, and static text when not editable, even if
// multi-line; an entry stays a text field without being marked editable. The last row uses a
// number past the roles in the header: it must give a group, while the invalid role gives unknown.
// The function at the end names each test after its row.
INSTANTIATE_TEST_SUITE_P(
    Cases, RoleMapping,
    ::testing::Values(
        RoleCase{
            "Application", role(ATSPI_ROLE_APPLICATION), {ax_role::application, "", "application"}},
        RoleCase{"TopLevelFrame",
                 topLevel(ATSPI_ROLE_FRAME),
                 {ax_role::window, ax_subrole::standardWindow, "standard window"}},
        RoleCase{"TopLevelAlert",
                 topLevel(ATSPI_ROLE_ALERT),
                 {ax_role::window, ax_subrole::dialog, "dialog"}},
        RoleCase{
            "EmbeddedFileChooser", role(ATSPI_ROLE_FILE_CHOOSER), {ax_role::group, "", "group"}},
        // An application's child is a window whatever its role (Qt: a plain
        // widget's window is a filler), unless it pops up over one.
        RoleCase{"TopLevelFiller",
                 topLevel(ATSPI_ROLE_FILLER),
                 {ax_role::window, ax_subrole::standardWindow, "standard window"}},
        RoleCase{"TopLevelPanel",
                 topLevel(ATSPI_ROLE_PANEL),
                 {ax_role::window, ax_subrole::standardWindow, "standard window"}},
        RoleCase{"NestedFiller", role(ATSPI_ROLE_FILLER), {ax_role::group, "", "group"}},
        RoleCase{"TopLevelPopupMenu", topLevel(ATSPI_ROLE_POPUP_MENU), {ax_role::menu, "", "menu"}},
        RoleCase{
            "TopLevelToolTip", topLevel(ATSPI_ROLE_TOOL_TIP), {ax_role::helpTag, "", "help tag"}},
        // Prose shows its text; without a Text interface it only groups.
        RoleCase{"WebParagraph",
                 {.atspiRole = ATSPI_ROLE_PARAGRAPH, .hasText = true},
                 {ax_role::staticText, "", "text"}},
        RoleCase{"EditableParagraph",
                 {.atspiRole = ATSPI_ROLE_PARAGRAPH, .editable = true, .hasText = true},
                 {ax_role::textField, "", "text field"}},
        RoleCase{
            "StatusBarWithoutText", role(ATSPI_ROLE_STATUS_BAR), {ax_role::group, "", "group"}},
        RoleCase{"NestedFrame", role(ATSPI_ROLE_FRAME), {ax_role::group, "", "group"}},
        RoleCase{"PushButtonMenu",
                 role(ATSPI_ROLE_PUSH_BUTTON_MENU),
                 {ax_role::menuButton, "", "menu button"}},
        RoleCase{"ToggleButton",
                 role(ATSPI_ROLE_TOGGLE_BUTTON),
                 {ax_role::checkBox, ax_subrole::toggle, "toggle button"}},
        RoleCase{"CheckBox", role(ATSPI_ROLE_CHECK_BOX), {ax_role::checkBox, "", "checkbox"}},
        RoleCase{"EditableComboBox",
                 {.atspiRole = ATSPI_ROLE_COMBO_BOX, .hasEditableTextChild = true},
                 {ax_role::comboBox, "", "combo box"}},
        RoleCase{"PopUpComboBox",
                 role(ATSPI_ROLE_COMBO_BOX),
                 {ax_role::popUpButton, "", "pop up button"}},
        RoleCase{"EditableSingleLineText",
                 {.atspiRole = ATSPI_ROLE_TEXT, .editable = true},
                 {ax_role::textField, "", "text field"}},
        RoleCase{"EditableMultiLineText",
                 {.atspiRole = ATSPI_ROLE_TEXT, .editable = true, .multiLine = true},
                 {ax_role::textArea, "", "text entry area"}},
        RoleCase{"ReadOnlyText",
                 {.atspiRole = ATSPI_ROLE_TEXT, .multiLine = true},
                 {ax_role::staticText, "", "text"}},
        RoleCase{"ReadOnlyEntry", role(ATSPI_ROLE_ENTRY), {ax_role::textField, "", "text field"}},
        RoleCase{"PasswordText",
                 role(ATSPI_ROLE_PASSWORD_TEXT),
                 {ax_role::textField, ax_subrole::secureTextField, "secure text field"}},
        RoleCase{"Terminal", role(ATSPI_ROLE_TERMINAL), {ax_role::textArea, "", "text entry area"}},
        RoleCase{"Label", role(ATSPI_ROLE_LABEL), {ax_role::staticText, "", "text"}},
        RoleCase{
            "SpinButton", role(ATSPI_ROLE_SPIN_BUTTON), {ax_role::textField, "", "text field"}},
        RoleCase{"Dial", role(ATSPI_ROLE_DIAL), {ax_role::slider, "", "slider"}},
        RoleCase{"LevelBar",
                 role(ATSPI_ROLE_LEVEL_BAR),
                 {ax_role::levelIndicator, "", "level indicator"}},
        RoleCase{"ScrollBar", role(ATSPI_ROLE_SCROLL_BAR), {ax_role::scrollBar, "", "scroll bar"}},
        RoleCase{
            "ScrollPane", role(ATSPI_ROLE_SCROLL_PANE), {ax_role::scrollArea, "", "scroll area"}},
        RoleCase{"MenuInMenuBar",
                 {.atspiRole = ATSPI_ROLE_MENU, .inMenuBar = true},
                 {ax_role::menuBarItem, "", "menu bar item"}},
        RoleCase{"Submenu", role(ATSPI_ROLE_MENU), {ax_role::menuItem, "", "menu item"}},
        RoleCase{"RadioMenuItem",
                 role(ATSPI_ROLE_RADIO_MENU_ITEM),
                 {ax_role::menuItem, "", "menu item"}},
        RoleCase{"PopupMenu", role(ATSPI_ROLE_POPUP_MENU), {ax_role::menu, "", "menu"}},
        RoleCase{
            "PageTabList", role(ATSPI_ROLE_PAGE_TAB_LIST), {ax_role::tabGroup, "", "tab group"}},
        RoleCase{"PageTab",
                 role(ATSPI_ROLE_PAGE_TAB),
                 {ax_role::radioButton, ax_subrole::tabButton, "tab"}},
        RoleCase{"ListBox", role(ATSPI_ROLE_LIST_BOX), {ax_role::list, "", "list"}},
        RoleCase{"TreeTable", role(ATSPI_ROLE_TREE_TABLE), {ax_role::table, "", "table"}},
        RoleCase{"TreeItem", role(ATSPI_ROLE_TREE_ITEM), {ax_role::outlineRow, "", "row"}},
        RoleCase{"TableColumnHeader",
                 role(ATSPI_ROLE_TABLE_COLUMN_HEADER),
                 {ax_role::button, ax_subrole::sortButton, "button"}},
        RoleCase{"Icon", role(ATSPI_ROLE_ICON), {ax_role::image, "", "image"}},
        RoleCase{
            "DocumentWeb", role(ATSPI_ROLE_DOCUMENT_WEB), {ax_role::webArea, "", "HTML content"}},
        RoleCase{"ToolTip", role(ATSPI_ROLE_TOOL_TIP), {ax_role::helpTag, "", "help tag"}},
        RoleCase{"Separator", role(ATSPI_ROLE_SEPARATOR), {ax_role::group, "", "group"}},
        RoleCase{"Filler", role(ATSPI_ROLE_FILLER), {ax_role::group, "", "group"}},
        RoleCase{"Redundant", role(ATSPI_ROLE_REDUNDANT_OBJECT), {ax_role::unknown, "", "unknown"}},
        RoleCase{"Invalid", role(ATSPI_ROLE_INVALID), {ax_role::unknown, "", "unknown"}},
        RoleCase{"NumberBeyondTheKnownRoles",
                 role(ATSPI_ROLE_LAST_DEFINED + 7),
                 {ax_role::group, "", "group"}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace orvik::linux_desktop
