/*
 * Tests LinuxAccessibility against real toolkit applications in a desktop session, with the window
 * list faked. The fixture joins an accessibility thread on the session's bus to the object under
 * test; its helpers walk or search the element tree by role, title and value. Tests then read, set
 * or perform something and compare it with what is read back, in places over a second bus
 * connection of its own. Controls are found by their current values, so several tests put back
 * what they change. Later tests stop and kill an application, and read a scripted one with
 * thousands of children.
 */
#include <gtest/gtest.h>

#include "common/ax_names.hpp"
#include "desktop/desktop_session.hpp"
#include "desktop/hostile_peer_process.hpp"
#include "linux/atspi/accessible_calls.hpp"
#include "linux/atspi/atspi_element.hpp"
#include "linux/atspi/linux_accessibility.hpp"
#include "linux/fake_desktop_windows.hpp"
#include "runloop/steady_clock.hpp"
#include "sim/virtual_clock.hpp"

#include <atspi/atspi-constants.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <functional>
#include <set>
#include <sys/wait.h>
#include <thread>
#include <tuple>

namespace orvik::linux_desktop {
namespace {

using platform::AXError;
using platform::Element;
using platform::Value;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

class LinuxAccessibilityOnDesktop : public ::testing::Test {
  protected:
    desktop_test::DesktopSession session;
    // A clock a test may give the bus (useClock); it outlives the thread,
    // which reads it between jobs.
    sim::VirtualClock clock;
    AccessibilityThread thread{session.variable("DBUS_SESSION_BUS_ADDRESS")};
    FakeDesktopWindows windows;
    DesktopGeneration generation;
    // Built from the three members above, so it is declared after them and destroyed before them.
    LinuxAccessibility ax{thread, windows, generation};

    Element widgetFactory() { return ax.applicationElement(session.startedPid("widget-factory")); }

    std::string text(const Element& element, const char* name) {
        // A failed read and a value that is not a string both come back as an empty string, so an
        // empty result does not prove that the attribute exists.
        auto value = ax.attributeValue(element, name);
        return value.succeeded() && value.value()->string() ? *value.value()->string() : "";
    }
    std::vector<Element> children(const Element& element) {
        // An unreadable list counts as empty, so walk and find treat such an element as a leaf.
        auto value = ax.attributeValue(element, ax_attribute::children);
        return value.succeeded() && value.value()->elements() ? *value.value()->elements()
                                                              : std::vector<Element>{};
    }
    void walk(const Element& element, const std::function<void(const Element&)>& visit) {
        // Visits a parent before its children and keeps no record of visited elements, so the tree
        // must not contain a cycle.
        visit(element);
        for (const auto& child : children(element)) {
            walk(child, visit);
        }
    }
    // The first element, depth first, that passes `matches`.
    Element find(const Element& root, const std::function<bool(const Element&)>& matches) {
        std::optional<Element> found;
        std::function<void(const Element&)> search = [&](const Element& element) {
            // Ends the recursion early: once something is found, the calls still to come for
            // siblings return without reading.
            if (found) {
                return;
            }
            if (matches(element)) {
                found = element;
                return;
            }
            for (const auto& child : children(element)) {
                search(child);
            }
        };
        search(root);
        if (!found) {
            // The failure is recorded but the caller carries on, with a default Element.
            ADD_FAILURE() << "no such element";
            return {};
        }
        return *found;
    }
    std::function<bool(const Element&)> withRoleAndTitle(const char* role, std::string title) {
        // Captures copies of the arguments, as the predicate outlives this call; it also holds
        // `this` and so must stay within the fixture's life.
        return [=, this](const Element& element) {
            return text(element, ax_attribute::role) == role &&
                   text(element, ax_attribute::title) == title;
        };
    }
    std::function<bool(const Element&)> withRoleAndValue(const char* role, Value value) {
        return [=, this](const Element& element) {
            // The role is read first, so that the value is asked only of elements that could
            // match.
            if (text(element, ax_attribute::role) != role) {
                return false;
            }
            auto read = ax.attributeValue(element, ax_attribute::value);
            return read.succeeded() && read.value()->variant == value.variant;
        };
    }
    // An editable single-line entry, given its text.
    Element entry(const std::string& contents) {
        // Searches by the text the field holds now: after a test changes it, the Element already
        // found must be kept, as a new search for the old text would miss it.
        return find(widgetFactory(), [&](const Element& element) {
            return withRoleAndValue(ax_role::textField, contents)(element) &&
                   ax.isAttributeSettable(element, ax_attribute::value).value() == true;
        });
    }

    // A check box of the widget factory that takes clicks, given its value.
    Element enabledCheckBox(int value) {
        // Title and enabled state narrow the choice to boxes that take clicks; `value` picks among
        // them by their present state, 0 or 1.
        return find(widgetFactory(), [&](const Element& element) {
            return withRoleAndValue(ax_role::checkBox, value)(element) &&
                   text(element, ax_attribute::title) == "checkbutton" &&
                   ax.attributeValue(element, ax_attribute::enabled).value()->variant ==
                       Value(true).variant;
        });
    }

    // The object's states as a fresh connection reads them, bypassing the service.
    std::vector<std::uint32_t> statesReadAfresh(const Element& element) {
        const AccessibleRef ref = AtspiElement::from(element)->ref();
        AccessibilityThread fresh(session.variable("DBUS_SESSION_BUS_ADDRESS"));
        // get() waits for the job, which is what lets the lambda capture locals by reference. A
        // failed call yields no words.
        return fresh
            .submit([&](AccessibilityBus& bus) {
                return callObject<std::vector<std::uint32_t>>(
                    bus, ref, atspi_name::accessibleInterface, atspi_name::getState);
            })
            .get()
            .value()
            .value_or(std::vector<std::uint32_t>{});
    }
    bool checkedAfresh(const Element& element) {
        const auto words = statesReadAfresh(element);
        // A failed read counts as unchecked. The shift and mask bind tighter than &&, so the empty
        // test guards words[0].
        return !words.empty() && (words[0] >> ATSPI_STATE_CHECKED) & 1u;
    }
};

TEST_F(LinuxAccessibilityOnDesktop, WidgetFactoryTreeHoldsItsControlsWithMappedRoles) {
    using Entry = std::tuple<std::string, std::string, std::string>;
    // A set, as many controls share the same role, subrole and title; the test asks whether a
    // combination occurs, not how often.
    std::set<Entry> seen;
    walk(widgetFactory(), [&](const Element& element) {
        seen.emplace(text(element, ax_attribute::role), text(element, ax_attribute::subrole),
                     text(element, ax_attribute::title));
    });
    const std::vector<Entry> expected{
        {ax_role::application, "", "gtk3-widget-factory"},
        {ax_role::window, ax_subrole::standardWindow, ""},
        {ax_role::checkBox, "", "checkbutton"},
        {ax_role::radioButton, "", "radiobutton"},
        {ax_role::checkBox, ax_subrole::toggle, "togglebutton"},
        {ax_role::slider, "", ""},
        {ax_role::tabGroup, "", ""},
        {ax_role::radioButton, ax_subrole::tabButton, "page 1"},
        {ax_role::radioButton, ax_subrole::tabButton, "page 3"},
        {ax_role::popUpButton, "", "Left"},
        {ax_role::textArea, "", ""},
        {ax_role::scrollBar, "", ""},
        {ax_role::button, ax_subrole::sortButton, "Name"},
    };
    // Other combinations may occur besides these; the whole list is checked even after one is
    // missing.
    for (const auto& entry : expected) {
        EXPECT_TRUE(seen.count(entry)) << std::get<0>(entry) << "/" << std::get<1>(entry) << " \""
                                       << std::get<2>(entry) << "\"";
    }
}

TEST_F(LinuxAccessibilityOnDesktop, ValuesAreTypedAndSettableByKind) {
    const Element app = widgetFactory();
    struct Case {
        const char* what;
        Element element;
        bool integer; // otherwise a string
        bool settable;
    };
    const std::vector<Case> cases{
        {"entry", entry("entry"), false, true},
        {"check box", find(app, withRoleAndTitle(ax_role::checkBox, "checkbutton")), true, true},
        {"slider", find(app, withRoleAndValue(ax_role::slider, 50)), true, true},
        {"label", find(app, withRoleAndTitle(ax_role::staticText, "label")), false, false},
        {"tab", find(app, withRoleAndTitle(ax_role::radioButton, "page 2")), true, true},
        // A combo box with an entry reads as the entry's text.
        {"combo box", find(app, withRoleAndValue(ax_role::comboBox, "comboboxentry")), false,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto value = ax.attributeValue(c.element, ax_attribute::value);
        ASSERT_TRUE(value.succeeded());
        // Both types are checked, so a value of some third type fails whichever way the case is
        // set.
        EXPECT_EQ(value.value()->is<std::int64_t>(), c.integer);
        EXPECT_EQ(value.value()->is<std::string>(), !c.integer);
        EXPECT_EQ(ax.isAttributeSettable(c.element, ax_attribute::value).value(), c.settable);
        const auto names = ax.attributeNames(c.element);
        ASSERT_TRUE(names.succeeded());
        // A readable value must also be listed among the attribute names.
        EXPECT_NE(std::find(names.value()->begin(), names.value()->end(), ax_attribute::value),
                  names.value()->end());
    }
    // A progress bar shows a fraction and takes none.
    const Element progress = find(app, withRoleAndValue(ax_role::progressIndicator, 0.5));
    EXPECT_EQ(ax.isAttributeSettable(progress, ax_attribute::value).value(), false);
    // An attribute that cannot be set at all answers attributeUnsupported; illegalArgument is kept
    // for a settable one given the wrong type.
    EXPECT_EQ(ax.setAttributeValue(progress, ax_attribute::value, 0.7),
              AXError::attributeUnsupported);
    // Attributes that do not belong to a role are refused, not invented.
    EXPECT_EQ(ax.attributeValue(progress, ax_attribute::selectedTextRange).error(),
              AXError::attributeUnsupported);
    EXPECT_EQ(ax.attributeValue(app, ax_attribute::position).error(),
              AXError::attributeUnsupported);
}

TEST_F(LinuxAccessibilityOnDesktop, SettingEntryAndSliderValuesReadsBack) {
    const Element field = entry("entry");
    const Element slider = find(widgetFactory(), withRoleAndValue(ax_role::slider, 50));
    // Taken before the writes, which must raise it so that facts read earlier are not taken for
    // current.
    const auto before = generation.current();

    // Characters of one to four UTF-8 bytes: ~ takes one, ü two, € and ☃ three each, 𝄞 four.
    EXPECT_EQ(ax.setAttributeValue(field, ax_attribute::value, "Hello, World! ~ü€☃𝄞"),
              AXError::success);
    EXPECT_EQ(text(field, ax_attribute::value), "Hello, World! ~ü€☃𝄞");
    EXPECT_EQ(ax.setAttributeValue(slider, ax_attribute::value, 75), AXError::success);
    EXPECT_EQ(ax.attributeValue(slider, ax_attribute::value).value()->variant, Value(75).variant);
    EXPECT_GT(generation.current(), before);

    // Values of the wrong type are refused and change nothing.
    EXPECT_EQ(ax.setAttributeValue(field, ax_attribute::value, 5), AXError::illegalArgument);
    EXPECT_EQ(ax.setAttributeValue(slider, ax_attribute::value, "loud"), AXError::illegalArgument);
    EXPECT_EQ(text(field, ax_attribute::value), "Hello, World! ~ü€☃𝄞");

    // Puts back the values by which the two controls were found.
    EXPECT_EQ(ax.setAttributeValue(field, ax_attribute::value, "entry"), AXError::success);
    EXPECT_EQ(ax.setAttributeValue(slider, ax_attribute::value, 50), AXError::success);
}

// A tab group holds its tabs and then the selected page's content, whose
// parent is the group (the toolkit puts it inside its tab); the pages that
// are not selected are hidden and left out.
TEST_F(LinuxAccessibilityOnDesktop, SettingATabsValueSelectsItInItsGroup) {
    const Element second = find(widgetFactory(), withRoleAndTitle(ax_role::radioButton, "page 2"));
    const auto group = ax.attributeValue(second, ax_attribute::parent);
    // Both conditions are fatal, as the next line dereferences the element.
    ASSERT_TRUE(group.succeeded() && group.value()->element());
    const Element tabGroup = *group.value()->element();
    const auto isTab = [&](const Element& element) {
        return text(element, ax_attribute::role) == ax_role::radioButton;
    };
    // Reads the group's children anew on each call, so the same lambda shows the selection before
    // and after a change.
    const auto tabValues = [&] {
        std::vector<std::int64_t> values;
        for (const auto& tab : children(tabGroup)) {
            if (isTab(tab))
                values.push_back(
                    *ax.attributeValue(tab, ax_attribute::value).value()->get<std::int64_t>());
        }
        return values;
    };
    const auto pageContent = [&] {
        std::vector<Element> content;
        for (const auto& child : children(tabGroup)) {
            if (!isTab(child))
                content.push_back(child);
        }
        return content;
    };
    ASSERT_EQ(tabValues(), (std::vector<std::int64_t>{1, 0, 0}));
    // Kept to compare with later: another tab must give other elements, and the first tab the same
    // ones again.
    const auto firstPage = pageContent();
    ASSERT_FALSE(firstPage.empty());
    for (const auto& element : firstPage)
        EXPECT_EQ(ax.attributeValue(element, ax_attribute::parent).value()->variant,
                  Value(tabGroup).variant);
    // The tabs come first among the group's children, so front() is a tab.
    EXPECT_TRUE(
        children(ax.attributeValue(tabGroup, ax_attribute::children).value()->elements()->front())
            .empty())
        << "a tab has no children of its own";

    EXPECT_EQ(ax.setAttributeValue(second, ax_attribute::value, 1), AXError::success);
    // Selecting one tab must clear the one selected before.
    EXPECT_EQ(tabValues(), (std::vector<std::int64_t>{0, 1, 0}));
    EXPECT_FALSE(pageContent().empty());
    EXPECT_NE(pageContent(), firstPage);
    EXPECT_EQ(ax.setAttributeValue(children(tabGroup).front(), ax_attribute::value, 1),
              AXError::success);
    EXPECT_EQ(tabValues(), (std::vector<std::int64_t>{1, 0, 0}));
    EXPECT_EQ(pageContent(), firstPage);
}

TEST_F(LinuxAccessibilityOnDesktop, SelectedTextRangeCountsUtf16Units) {
    const Element field = entry("entry");
    // Five characters but seven UTF-16 units, because each 𝄞 takes a surrogate pair.
    ASSERT_EQ(ax.setAttributeValue(field, ax_attribute::value, "a𝄞b𝄞c"), AXError::success);
    // Ranges are a location and a length: {1, 3} covers 𝄞b, {4, 2} the second 𝄞 alone, and {6, 0}
    // is an empty selection before c.
    struct Case {
        platform::Range set;
        platform::Range readBack;
    };
    // UTF-16: a 0, 𝄞 1–2, b 3, 𝄞 4–5, c 6.
    for (const auto& c :
         {Case{{1, 3}, {1, 3}}, Case{{0, 7}, {0, 7}}, Case{{6, 0}, {6, 0}}, Case{{4, 2}, {4, 2}}}) {
        SCOPED_TRACE(std::to_string(c.set.location) + "," + std::to_string(c.set.length));
        ASSERT_EQ(ax.setAttributeValue(field, ax_attribute::selectedTextRange, c.set),
                  AXError::success);
        const auto read = ax.attributeValue(field, ax_attribute::selectedTextRange);
        ASSERT_TRUE(read.succeeded());
        EXPECT_EQ(*read.value()->get<platform::Range>(), c.readBack);
    }
    // The toolkit itself holds the selection in characters: 𝄞b is characters 1 to 3.
    ASSERT_EQ(ax.setAttributeValue(field, ax_attribute::selectedTextRange, platform::Range{1, 3}),
              AXError::success);
    const AccessibleRef ref = AtspiElement::from(field)->ref();
    AccessibilityThread fresh(session.variable("DBUS_SESSION_BUS_ADDRESS"));
    // Unit 1 is character 1, and the range's end at unit 4 is character 3, one less because the
    // pair before it counts once. The answer is a start and an exclusive end.
    const auto characters =
        fresh
            .submit([&](AccessibilityBus& bus) {
                return callObject<std::pair<std::int32_t, std::int32_t>>(
                    bus, ref, atspi_name::textInterface, atspi_name::getSelection, std::int32_t{0});
            })
            .get();
    EXPECT_EQ(characters.value(), (std::pair<std::int32_t, std::int32_t>{1, 3}));
    // A string is no range, even when it spells one.
    EXPECT_EQ(ax.setAttributeValue(field, ax_attribute::selectedTextRange, "1,3"),
              AXError::illegalArgument);
    EXPECT_EQ(ax.setAttributeValue(field, ax_attribute::value, "entry"), AXError::success);
}

TEST_F(LinuxAccessibilityOnDesktop, PressFlipsACheckBoxAndTextFieldsOnlyConfirm) {
    // Found once and kept: after a press, a search for value 0 would no longer return this box.
    const Element box = enabledCheckBox(0);
    ASSERT_FALSE(checkedAfresh(box));
    // Two presses, so the box ends as it began.
    for (bool expected : {true, false}) {
        ASSERT_EQ(ax.performAction(box, ax_action::press), AXError::success);
        // The toolkit handles the action on its own main loop.
        const auto deadline = Clock::now() + 2s;
        // Polled over a fresh connection each time, so no remembered state can hide the change.
        while (checkedAfresh(box) != expected && Clock::now() < deadline) {
            std::this_thread::sleep_for(20ms);
        }
        EXPECT_EQ(checkedAfresh(box), expected);
    }

    // Clicking a text field by element must not submit its window: its
    // activation (the Enter key) is offered under its own name only.
    const Element field = entry("entry");
    // Compared as a whole list, so an extra action such as a press would fail here.
    EXPECT_EQ(ax.actionNames(field).value(), std::vector<std::string>{"activate"});
    EXPECT_EQ(ax.performAction(field, ax_action::press), AXError::actionUnsupported);
    EXPECT_EQ(ax.performAction(field, ax_action::confirm), AXError::actionUnsupported);
    EXPECT_EQ(ax.performAction(box, "no such action"), AXError::actionUnsupported);
}

TEST_F(LinuxAccessibilityOnDesktop, WindowsTakeTheirXTitleNumberAndRaise) {
    const Element app = widgetFactory();
    const auto windowsOf = ax.attributeValue(app, ax_attribute::windows);
    ASSERT_TRUE(windowsOf.succeeded());
    ASSERT_EQ(windowsOf.value()->elements()->size(), 1u);
    const Element window = windowsOf.value()->elements()->front();

    // No X window is matched yet, so the number is absent; setting matchingWindow below supplies
    // it.
    EXPECT_EQ(ax.attributeValue(window, ax_attribute::windowNumber).error(), AXError::noValue);
    windows.matchingWindow = 4242;
    // The frame's accessible name is empty; the X window's title stands in.
    EXPECT_EQ(text(window, ax_attribute::title), "X title of 4242");
    EXPECT_EQ(ax.attributeValue(window, ax_attribute::windowNumber).value()->variant,
              Value(4242).variant);
    // An error becomes an empty list, which the search below then reports as a missing action.
    const auto actions = ax.actionNames(window).value().value_or(std::vector<std::string>{});
    EXPECT_NE(std::find(actions.begin(), actions.end(), ax_action::raise), actions.end());
    EXPECT_EQ(ax.performAction(window, ax_action::raise), AXError::success);
    // The request must arrive at the desktop windows once, with the X window's number.
    EXPECT_EQ(windows.activated, std::vector<std::uint32_t>{4242});

    // Every element of the window knows its window and its application.
    const Element slider = find(app, withRoleAndValue(ax_role::slider, 50));
    EXPECT_EQ(ax.attributeValue(slider, ax_attribute::window).value()->variant,
              Value(window).variant);
    EXPECT_EQ(ax.processIdentifier(slider).value(), session.startedPid("widget-factory"));
}

TEST_F(LinuxAccessibilityOnDesktop, HitTestingFindsTheDeepestElementAndTheFocusedApplication) {
    const Element app = widgetFactory();
    const Element box = enabledCheckBox(1);
    const auto position = ax.attributeValue(box, ax_attribute::position);
    const auto size = ax.attributeValue(box, ax_attribute::size);
    ASSERT_TRUE(position.succeeded() && size.succeeded());
    // Screen coordinates: the corner plus half the size, so a box at 100, 40 of 60 by 20 is hit at
    // 130, 50.
    const Point middle{position.value()->get<Point>()->x + size.value()->get<Size>()->width / 2,
                       position.value()->get<Point>()->y + size.value()->get<Size>()->height / 2};

    EXPECT_EQ(ax.elementAtPosition(app, middle).value(), box);
    // The system-wide element has to learn from the desktop windows whose window lies at the
    // point; with no owner set there is nothing to search.
    EXPECT_EQ(ax.elementAtPosition(ax.systemWideElement(), middle).error(), AXError::noValue);
    windows.owner = session.startedPid("widget-factory");
    EXPECT_EQ(ax.elementAtPosition(ax.systemWideElement(), middle).value(), box);
    EXPECT_EQ(ax.attributeValue(ax.systemWideElement(), ax_attribute::focusedApplication)
                  .value()
                  ->variant,
              Value(app).variant);
    EXPECT_EQ(ax.elementAtPosition(app, Point{-5000, -5000}).error(), AXError::noValue);
}

// A wheel turn for a covered window moves the scroll bars of the pane under
// the point by their step, and only where there is a pane.
TEST_F(LinuxAccessibilityOnDesktop, ScrollingAPaneMovesItsScrollBarsByTheirStep) {
    const pid_t pid = session.startedPid("widget-factory");
    // The vertical scroll bar beside a text view, given the view.
    const auto verticalBarOf = [&](const Element& view) -> std::optional<Element> {
        // The scroll bars are siblings of the view, children of the pane around both.
        const auto pane = ax.attributeValue(view, ax_attribute::parent);
        if (!pane.succeeded() || !pane.value()->element())
            return std::nullopt;
        for (const auto& child : children(*pane.value()->element())) {
            const auto size = ax.attributeValue(child, ax_attribute::size);
            // Taller than wide means vertical; the size is tested for success before it is used.
            if (text(child, ax_attribute::role) == ax_role::scrollBar && size.succeeded() &&
                size.value()->get<Size>()->height > size.value()->get<Size>()->width)
                return child;
        }
        return std::nullopt;
    };
    const auto fraction = [&](const Element& bar) {
        // The bar's value must be a double, from 0 at the top to 1 at the bottom.
        return *ax.attributeValue(bar, ax_attribute::value).value()->get<double>();
    };
    // The text view with more text than it shows.
    const Element textView = find(widgetFactory(), [&](const Element& element) {
        if (text(element, ax_attribute::role) != ax_role::textArea)
            return false;
        const auto bar = verticalBarOf(element);
        // Moving the bar is the test: with nothing to scroll it stays at 0. The && keeps the write
        // from being tried where no bar exists. The chosen bar is set back to 0 below.
        return bar && ax.setAttributeValue(*bar, ax_attribute::value, 1.0) == AXError::success &&
               fraction(*bar) > 0;
    });
    const Element bar = *verticalBarOf(textView);
    const auto position = ax.attributeValue(textView, ax_attribute::position);
    const auto size = ax.attributeValue(textView, ax_attribute::size);
    ASSERT_TRUE(position.succeeded() && size.succeeded());
    const Point middle{position.value()->get<Point>()->x + size.value()->get<Size>()->width / 2,
                       position.value()->get<Point>()->y + size.value()->get<Size>()->height / 2};
    ASSERT_EQ(ax.setAttributeValue(bar, ax_attribute::value, 0.0), AXError::success);
    const auto before = generation.current();

    // Negative turns go down. The amount must stay short of the end, so that three lines up again
    // come back to exactly 0.
    EXPECT_TRUE(ax.scrollPaneAt(pid, middle, -3, 0)) << "down three lines";
    const double down = fraction(bar);
    EXPECT_GT(down, 0.0);
    EXPECT_LT(down, 1.0);
    EXPECT_GT(generation.current(), before);
    EXPECT_TRUE(ax.scrollPaneAt(pid, middle, 3, 0)) << "and up again";
    EXPECT_EQ(fraction(bar), 0.0);

    const Element box = enabledCheckBox(1);
    // The corner of the box; 2 is added on both axes below to land inside it.
    const Point onBox{*ax.attributeValue(box, ax_attribute::position).value()->get<Point>()};
    EXPECT_FALSE(ax.scrollPaneAt(pid, {onBox.x + 2, onBox.y + 2}, -3, 0)) << "no pane there";
    EXPECT_FALSE(ax.scrollPaneAt(999999, middle, -3, 0)) << "no such application";
}

TEST_F(LinuxAccessibilityOnDesktop, CallersOnManyThreadsEachGetTheirOwnAnswers) {
    const Element app = widgetFactory();
    std::vector<std::pair<Element, std::string>> expected;
    // Collects the first 40 answers on one thread, as the reference; the walk still visits the
    // rest of the tree.
    walk(app, [&](const Element& element) {
        if (expected.size() < 40) {
            expected.emplace_back(element, text(element, ax_attribute::role) + "|" +
                                               text(element, ax_attribute::title));
        }
    });
    std::atomic<int> wrong{0};
    std::vector<std::thread> callers;
    for (std::size_t caller = 0; caller < 4; ++caller) {
        callers.emplace_back([&, caller] {
            for (int round = 0; round < 50; ++round) {
                // Callers start 7 entries apart and wrap around: with 40 entries, caller 3 in
                // round 49 reads entry 70 % 40 = 30. Different elements are thus asked for at the
                // same time.
                const auto& [element, answer] = expected[(caller * 7 + round) % expected.size()];
                if (text(element, ax_attribute::role) + "|" + text(element, ax_attribute::title) !=
                    answer) {
                    // Counted in an atomic, as several threads may add at once; the verdict waits
                    // until they have joined.
                    ++wrong;
                }
            }
        });
    }
    for (auto& caller : callers) {
        // The threads hold references to locals of this test, so they must end before it does.
        caller.join();
    }
    EXPECT_EQ(wrong.load(), 0);
}

TEST_F(LinuxAccessibilityOnDesktop, UnknownProcessAnswersInvalidElementEverywhere) {
    // Creating the element succeeds without a check; the error appears once it is used.
    const Element nobody = ax.applicationElement(999999);
    EXPECT_EQ(ax.attributeNames(nobody).error(), AXError::invalidUIElement);
    EXPECT_EQ(ax.attributeValue(nobody, ax_attribute::role).error(), AXError::invalidUIElement);
    EXPECT_EQ(ax.isAttributeSettable(nobody, ax_attribute::value).error(),
              AXError::invalidUIElement);
    EXPECT_EQ(ax.actionNames(nobody).error(), AXError::invalidUIElement);
    EXPECT_EQ(ax.performAction(nobody, ax_action::press), AXError::invalidUIElement);
    EXPECT_EQ(ax.processIdentifier(nobody).error(), AXError::invalidUIElement);
    EXPECT_EQ(ax.elementAtPosition(nobody, Point{1, 1}).error(), AXError::invalidUIElement);
    // Separately made elements for one application are equal and hash alike, so an element can
    // serve as a key.
    EXPECT_EQ(widgetFactory(), widgetFactory());
    EXPECT_EQ(widgetFactory().hash(), widgetFactory().hash());
    EXPECT_FALSE(nobody == widgetFactory());
}

TEST_F(LinuxAccessibilityOnDesktop, StoppedApplicationFailsInBoundedTimeAndAnExitedOneIsInvalid) {
    const pid_t pid = session.spawn({"zenity", "--entry", "--title=Stopped on purpose"});
    Element window;
    // The window appears some time after the process starts, so it is asked for every 50 ms for up
    // to 30 seconds.
    for (auto deadline = Clock::now() + 30s; window.isNull() && Clock::now() < deadline;
         std::this_thread::sleep_for(50ms)) {
        auto windowsOf = ax.attributeValue(ax.applicationElement(pid), ax_attribute::windows);
        if (windowsOf.succeeded() && !windowsOf.value()->elements()->empty()) {
            window = windowsOf.value()->elements()->front();
        }
    }
    ASSERT_FALSE(window.isNull()) << "the second zenity never showed its window";
    const Element field = find(window, withRoleAndValue(ax_role::textField, ""));
    ASSERT_EQ(text(window, ax_attribute::title), "Stopped on purpose");

    // Time moves for the bus only as the test moves its clock, from the real
    // time on: facts read until now are as old as they are.
    clock.advance(runloop::SteadyClock().now());
    // get() makes sure that the thread uses the new clock before the application is stopped.
    thread.submit([&](AccessibilityBus& bus) { bus.useClock(clock); }).get();
    // A stopped process keeps its bus connection open, so calls to it go unanswered instead of
    // failing as calls to a departed one.
    ASSERT_EQ(kill(pid, SIGSTOP), 0);
    // Facts read in bulk just before stay valid for their short age.
    clock.advance(BulkFacts::maximumAge + 50ms);
    // Five reads and one write; the comparison with cannotComplete comes further down, once the
    // process is killed.
    std::vector<AXError> errors;
    for (const char* name : {ax_attribute::title, ax_attribute::role, ax_attribute::value,
                             ax_attribute::children, ax_attribute::position}) {
        errors.push_back(
            ax.attributeValue(name == ax_attribute::value ? field : window, name).error());
    }
    errors.push_back(ax.setAttributeValue(field, ax_attribute::value, "late"));
    // Two call timeouts, then the application is not asked again for a while.
    const AccessibleRef windowObject = AtspiElement::from(window)->ref();
    EXPECT_EQ(thread
                  .submit([&](AccessibilityBus& bus) {
                      // Counted within one job, so calls of other jobs cannot fall between the two
                      // readings. The error must come with no call sent at all.
                      const auto before = bus.callsSent();
                      EXPECT_EQ(name(bus, windowObject).error(), AXError::cannotComplete);
                      return bus.callsSent() - before;
                  })
                  .get(),
              0u);
    ASSERT_EQ(kill(pid, SIGCONT), 0);
    // Answering again, it answers at once (after the fail-fast pause).
    clock.advance(FailFast::pause);
    EXPECT_EQ(text(window, ax_attribute::title), "Stopped on purpose");

    // Gone: nothing from earlier reads is answered, not even within the
    // bulk facts' age.
    kill(pid, SIGKILL);
    // Reaps the child, so that its process number does not linger as a zombie.
    waitpid(pid, nullptr, 0);
    EXPECT_EQ(errors, std::vector<AXError>(errors.size(), AXError::cannotComplete));

    // The bus daemon sees the exit on its own time; each read is a platform
    // call of a moment of its own, well within the bulk facts' age.
    for (auto giveUp = Clock::now() + testing::generousWait;
         ax.attributeValue(window, ax_attribute::title).error() != AXError::invalidUIElement &&
         Clock::now() < giveUp;
         std::this_thread::sleep_for(20ms)) {
        clock.advance(1ms);
    }
    // The loop also ends on timeout, so the final error is asserted here.
    EXPECT_EQ(ax.attributeValue(window, ax_attribute::title).error(), AXError::invalidUIElement);
    EXPECT_EQ(ax.attributeValue(field, ax_attribute::value).error(), AXError::invalidUIElement);
    EXPECT_EQ(ax.attributeNames(field).error(), AXError::invalidUIElement);
    EXPECT_EQ(ax.performAction(field, "activate"), AXError::invalidUIElement);
    EXPECT_EQ(ax.attributeValue(ax.applicationElement(pid), ax_attribute::role).error(),
              AXError::invalidUIElement);
}

// A list of children is read no further than its reader asks: of a window's
// thousands of buttons, a few are answered for a fraction of the calls the
// whole list costs; a list of another kind is cut, and a value that is not a
// list is refused.
TEST_F(LinuxAccessibilityOnDesktop, ChildrenAreReadNoFurtherThanAsked) {
    const auto peer =
        desktop_test::startHostilePeer(session, {"wide", "none", "--shape=wide:3000"});
    ASSERT_TRUE(peer);
    const auto application = ax.applicationElement(peer->pid());
    // The last two arguments are the first index and the largest number of elements wanted.
    const auto windows = ax.attributeValues(application, ax_attribute::windows, 0, 1);
    ASSERT_TRUE(windows.succeeded());
    ASSERT_EQ(windows.value()->size(), 1u);
    const auto window = windows.value()->front();
    const auto callsSent = [this] {
        // The total so far, read on the bus's own thread; the test works with differences between
        // two readings.
        return thread.submit([](AccessibilityBus& bus) { return bus.callsSent(); }).get();
    };
    const auto titles = [this](const std::vector<Element>& elements) {
        std::vector<std::string> names;
        for (const auto& element : elements)
            names.push_back(text(element, ax_attribute::title));
        return names;
    };

    const auto beforeFew = callsSent();
    const auto few = ax.attributeValues(window, ax_attribute::children, 2, 3);
    // Taken before the titles are read, since those reads send calls too.
    const auto forFew = callsSent() - beforeFew;
    ASSERT_TRUE(few.succeeded());
    EXPECT_EQ(titles(*few.value()), (std::vector<std::string>{"Button 2", "Button 3", "Button 4"}));
    // Asks past the end: of 3000 children only two are left from index 2998, and fewer than 100 is
    // no error.
    const auto last = ax.attributeValues(window, ax_attribute::children, 2998, 100);
    ASSERT_TRUE(last.succeeded());
    EXPECT_EQ(titles(*last.value()), (std::vector<std::string>{"Button 2998", "Button 2999"}));
    generation.advance(); // read afresh, not from the table
    const auto beforeAll = callsSent();
    EXPECT_EQ(children(window).size(), 3000u);
    // If the three children took 10 calls, the whole list must take more than 100.
    EXPECT_LT(forFew * 10, callsSent() - beforeAll);

    EXPECT_EQ(ax.attributeValues(window, ax_attribute::title, 0, 1).error(),
              AXError::illegalArgument);
}

} // namespace
} // namespace orvik::linux_desktop
