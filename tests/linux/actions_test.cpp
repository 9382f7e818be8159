#include "common/ax_names.hpp"
#include "linux/atspi/actions.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace orvik::linux_desktop {
namespace {

using ::testing::ElementsAre;

struct ActionCase {
    const char* name;
    const char* toolkitName;
    bool onTextField;
    const char* expected;
};

class ActionMapping : public ::testing::TestWithParam<ActionCase> {};

TEST_P(ActionMapping, GivesTheAccessibilityAction) {
    EXPECT_EQ(axActionName(GetParam().toolkitName, GetParam().onTextField), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ActionMapping,
    ::testing::Values(ActionCase{"Click", "click", false, ax_action::press},
                      ActionCase{"Toggle", "toggle", false, ax_action::press},
                      ActionCase{"Jump", "jump", false, ax_action::press},
                      ActionCase{"ActivateButton", "activate", false, ax_action::press},
                      ActionCase{"ActivateTextField", "activate", true, "activate"},
                      ActionCase{"ClickTextField", "click", true, ax_action::press},
                      ActionCase{"Open", "open", false, ax_action::open},
                      ActionCase{"ShowMenu", "showmenu", false, ax_action::showMenu},
                      ActionCase{"Popup", "popup", false, ax_action::showMenu},
                      // Qt's names, capitalised.
                      ActionCase{"QtPress", "Press", false, ax_action::press},
                      ActionCase{"QtToggle", "Toggle", false, ax_action::press},
                      ActionCase{"QtShowMenu", "ShowMenu", false, ax_action::showMenu},
                      ActionCase{"QtIncrease", "Increase", false, ax_action::increment},
                      ActionCase{"QtDecrease", "Decrease", false, ax_action::decrement},
                      ActionCase{"QtSetFocusKeepsItsName", "SetFocus", false, "SetFocus"},
                      // Gecko's and Chromium's.
                      ActionCase{"Check", "check", false, ax_action::press},
                      ActionCase{"Uncheck", "uncheck", false, ax_action::press},
                      ActionCase{"Select", "select", false, ax_action::press},
                      ActionCase{"Switch", "switch", false, ax_action::press},
                      ActionCase{"ContextMenu", "showContextMenu", false, ax_action::showMenu},
                      ActionCase{"ActivateTextFieldInAnyCase", "Activate", true, "Activate"},
                      ActionCase{"CustomActionKeepsItsName", "expand or contract", false,
                                 "expand or contract"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ActionNames, KeepTheToolkitOrderAndOfferEachNameOnce) {
    const std::vector<std::string> toolkit{"click", "activate", "showmenu", "press", "custom"};
    EXPECT_THAT(axActionNames(toolkit, false),
                ElementsAre(ax_action::press, ax_action::showMenu, "custom"));
}

TEST(ActionNames, ATextFieldOffersItsActivationNeitherAsPressingNorAsConfirming) {
    const std::vector<std::string> toolkit{"activate"};
    EXPECT_THAT(axActionNames(toolkit, true), ElementsAre("activate"));
    EXPECT_EQ(toolkitActionIndex(toolkit, ax_action::press, true), std::nullopt);
    EXPECT_EQ(toolkitActionIndex(toolkit, ax_action::confirm, true), std::nullopt);
    EXPECT_EQ(toolkitActionIndex(toolkit, "activate", true), 0u);
}

// Gecko's action on an ancestor, Chromium's on any object.
TEST(ActionNames, ActionsOfNoObjectAreNeitherOfferedNorDone) {
    const std::vector<std::string> toolkit{"clickAncestor", "ClickAncestor", "doDefault"};
    EXPECT_THAT(axActionNames(toolkit, false), ::testing::IsEmpty());
    for (const auto& name : toolkit)
        EXPECT_EQ(toolkitActionIndex(toolkit, name, false), std::nullopt) << name;
}

TEST(ActionIndex, IsTheFirstToolkitActionStandingForTheName) {
    const std::vector<std::string> toolkit{"showmenu", "activate", "click"};
    EXPECT_EQ(toolkitActionIndex(toolkit, ax_action::press, false), 1u);
    EXPECT_EQ(toolkitActionIndex(toolkit, ax_action::showMenu, false), 0u);
    EXPECT_EQ(toolkitActionIndex(toolkit, ax_action::open, false), std::nullopt);
}

} // namespace
} // namespace orvik::linux_desktop
