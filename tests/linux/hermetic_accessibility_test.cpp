#include "common/ax_names.hpp"
#include "linux/accessible_peer.hpp"
#include "linux/atspi/atspi_element.hpp"
#include "linux/atspi/linux_accessibility.hpp"
#include "linux/dbus/atspi_names.hpp"
#include "linux/fake_desktop_windows.hpp"
#include "linux/peer_answers.hpp"
#include "sim/virtual_clock.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace orvik::linux_desktop {
namespace {

using platform::AXError;
using platform::Element;
using platform::Value;
using namespace std::chrono_literals;

// An application on its private bus, read through the accessibility service
// as the provider reads it; the bus's time moves only when the test moves it.
class ScriptedDesktop {
  public:
    explicit ScriptedDesktop(PeerScript script, bool bulkFacts = true)
        : peer_(std::move(script)), thread_(peer_.address()),
          ax_(thread_, windows_, generation_, bulkFacts) {
        thread_.submit([this](AccessibilityBus& bus) { bus.useClock(clock_); }).get();
    }

    LinuxAccessibility& ax() { return ax_; }
    FakeDesktopWindows& windows() { return windows_; }
    sim::VirtualClock& clock() { return clock_; }
    std::uint64_t jobsBegun() const { return thread_.jobsBegun(); }
    AccessiblePeer& peer() { return peer_; }
    Element application() { return ax_.applicationElement(peer_.pid()); }

    std::vector<Element> elements(const Element& element, const char* attribute) {
        auto value = ax_.attributeValue(element, attribute);
        return value.succeeded() && value.value()->elements() ? *value.value()->elements()
                                                              : std::vector<Element>{};
    }
    std::string text(const Element& element, const char* attribute) {
        auto value = ax_.attributeValue(element, attribute);
        return value.succeeded() && value.value()->string() ? *value.value()->string() : "";
    }
    // The element of a scripted object, by its id.
    Element object(const std::string& id) {
        return AtspiElement::object(
            {AtspiElement::from(application())->ref().busName, peerObjectPath(id)}, peer_.pid());
    }
    Element window() {
        const auto windows = elements(application(), ax_attribute::windows);
        return windows.empty() ? Element() : windows.front();
    }

  private:
    // Before the thread, which reads it between jobs until it ends.
    sim::VirtualClock clock_;
    AccessiblePeer peer_;
    AccessibilityThread thread_;
    FakeDesktopWindows windows_;
    DesktopGeneration generation_;
    LinuxAccessibility ax_;
};

constexpr AtspiStateType shown[] = {ATSPI_STATE_ENABLED, ATSPI_STATE_SENSITIVE, ATSPI_STATE_SHOWING,
                                    ATSPI_STATE_VISIBLE};

// An object on show of `role`, called `name`, holding `children`.
PeerObject shownObject(std::string id, AtspiRole role, std::string name,
                       std::vector<std::string> children = {}) {
    return {.id = std::move(id),
            .role = role,
            .name = std::move(name),
            .states = {std::begin(shown), std::end(shown)},
            .interfaces = {atspi_name::componentInterface},
            .extents = {100, 100, 400, 300},
            .children = std::move(children)};
}

PeerObject application(std::vector<std::string> windows = {"frame"}) {
    return {.id = "root",
            .role = ATSPI_ROLE_APPLICATION,
            .name = "scripted-app",
            .interfaces = {atspi_name::applicationInterface},
            .children = std::move(windows)};
}

// An application with one window holding `objects`, the window's children first.
PeerScript windowHolding(std::vector<PeerObject> objects, std::vector<std::string> children) {
    PeerScript script{.objects = {application(), shownObject("frame", ATSPI_ROLE_FRAME, "Scripted",
                                                             std::move(children))}};
    script.objects.insert(script.objects.end(), objects.begin(), objects.end());
    return script;
}

// The id each element of a list stands for: the last part of its object path.
std::vector<std::string> idsOf(const std::vector<Element>& elements) {
    std::vector<std::string> ids;
    for (const auto& element : elements) {
        const std::string path = AtspiElement::from(element)->ref().path;
        ids.push_back(path.substr(path.rfind('/') + 1));
    }
    return ids;
}

TEST(HermeticAccessibility, TheApplicationAndItsWindowAreFoundOnThePrivateBus) {
    ScriptedDesktop desktop(windowHolding({}, {}));
    ASSERT_FALSE(desktop.peer().address().empty());
    EXPECT_TRUE(desktop.ax().isProcessTrusted());
    EXPECT_EQ(desktop.text(desktop.application(), ax_attribute::role), ax_role::application);
    EXPECT_EQ(desktop.text(desktop.application(), ax_attribute::title), "scripted-app");
    EXPECT_EQ(desktop.text(desktop.window(), ax_attribute::role), ax_role::window);
    EXPECT_EQ(desktop.text(desktop.window(), ax_attribute::title), "Scripted");
}

// A level of the outline is read in one hand-over to the accessibility
// thread: the roles, and then the facts each role decides on.
TEST(HermeticAccessibility, ALevelsRolesAndTheFactsTheyDecideOnAreReadInOneJob) {
    using platform::NodeFact;
    ScriptedDesktop desktop(windowHolding({shownObject("ok", ATSPI_ROLE_PUSH_BUTTON, "OK"),
                                           shownObject("note", ATSPI_ROLE_LABEL, "Note")},
                                          {"ok", "note"}));
    const auto reader = desktop.ax().openNodeReader({});
    const std::vector<Element> level{desktop.object("ok"), desktop.object("note")};
    std::vector<std::string> decidedOn;
    const auto titleOfButtons = [&](const platform::NodeFacts& known) {
        const auto role = known.role && known.role->string() ? *known.role->string() : "";
        decidedOn.push_back(role);
        return role == ax_role::button ? NodeFact::title : platform::NodeFactSet{};
    };
    const auto before = desktop.jobsBegun();
    reader->readAllThen(level, NodeFact::role, titleOfButtons);
    EXPECT_EQ(desktop.jobsBegun(), before + 1);
    EXPECT_EQ(decidedOn, (std::vector<std::string>{ax_role::button, ax_role::staticText}));

    // What both steps asked is known: reading it again takes no job; the
    // label's title, which no step asked, takes one of its own.
    EXPECT_EQ(*reader->read(level[0], NodeFact::title).title->string(), "OK");
    reader->readAllThen(level, NodeFact::role, titleOfButtons);
    EXPECT_EQ(desktop.jobsBegun(), before + 1);
    EXPECT_EQ(*reader->read(level[1], NodeFact::title).title->string(), "Note");
    EXPECT_EQ(desktop.jobsBegun(), before + 2);
}

// Asking for an application's element sends its bulk call ahead, so that
// the application answers it while the request goes on; the answer serves the
// first read of its objects, and a table still current is not asked again.
TEST(HermeticAccessibility, AnApplicationsElementAsksItsBulkTableAhead) {
    ScriptedDesktop desktop(windowHolding({}, {}));
    auto& peer = desktop.peer();
    // The registry's answer comes from the application's own connection, after
    // everything sent to it before.
    const auto askedSoFar = [&] {
        EXPECT_TRUE(desktop.ax().isProcessTrusted());
        return peer.bulkCallsReceived();
    };
    ASSERT_EQ(askedSoFar(), 0u);
    const auto application = desktop.application();
    EXPECT_EQ(askedSoFar(), 1u);
    EXPECT_EQ(desktop.text(desktop.window(), ax_attribute::title), "Scripted");
    EXPECT_EQ(askedSoFar(), 1u);
    desktop.application();
    EXPECT_EQ(askedSoFar(), 1u);
    desktop.clock().advance(BulkFacts::maximumAge + 1ms);
    desktop.application();
    EXPECT_EQ(askedSoFar(), 2u);
    EXPECT_EQ(desktop.text(application, ax_attribute::title), "scripted-app");
    EXPECT_EQ(askedSoFar(), 2u);
}

// The X window stack is read for a window once while its facts stand, not
// once per attribute that needs its X window.
TEST(HermeticAccessibility, AWindowsXWindowIsLookedUpOncePerGeneration) {
    ScriptedDesktop desktop(windowHolding({}, {}));
    const auto window = desktop.window();
    // A window not found yet is looked for again: it may be mapped meanwhile.
    EXPECT_EQ(desktop.ax().attributeValue(window, ax_attribute::windowNumber).error(),
              AXError::noValue);
    desktop.windows().matchingWindow = 77;
    desktop.windows().matchingAsked = 0;
    for (int i = 0; i < 3; ++i) {
        const auto number = desktop.ax().attributeValue(window, ax_attribute::windowNumber);
        ASSERT_TRUE(number.succeeded());
        EXPECT_EQ(*number.value()->get<std::int64_t>(), 77);
        EXPECT_TRUE(desktop.ax().attributeValue(window, ax_attribute::minimized).succeeded());
    }
    EXPECT_EQ(desktop.windows().matchingAsked, 1);
    // Activating the window changes the desktop: the next read looks again.
    ASSERT_EQ(desktop.ax().setAttributeValue(window, ax_attribute::main, Value(true)),
              AXError::success);
    const auto askedAfterActivating = desktop.windows().matchingAsked;
    EXPECT_TRUE(desktop.ax().attributeValue(window, ax_attribute::windowNumber).succeeded());
    EXPECT_EQ(desktop.windows().matchingAsked, askedAfterActivating + 1);
}

// A table's rows are listed as its children are, none of them asked anything:
// a view may hold thousands of cells its bridge leaves out of the bulk reply.
TEST(HermeticAccessibility, ATablesRowsAreListedWithoutAskingEachRow) {
    PeerObject table = shownObject("table", ATSPI_ROLE_TABLE, "");
    std::vector<PeerObject> objects;
    constexpr int cells = 500;
    for (int i = 0; i < cells; ++i) {
        objects.push_back(shownObject("cell" + std::to_string(i), ATSPI_ROLE_TABLE_CELL, ""));
        table.children.push_back(objects.back().id);
    }
    objects.push_back(std::move(table));
    auto script = windowHolding(std::move(objects), {"table"});
    script.answersBulk = false;
    ScriptedDesktop desktop(std::move(script));

    const auto before = desktop.peer().callsReceived();
    const auto rows = desktop.elements(desktop.object("table"), ax_attribute::rows);
    EXPECT_EQ(rows.size(), std::size_t{cells});
    EXPECT_LT(desktop.peer().callsReceived() - before, std::uint64_t{cells / 10});
}

// The focus is looked for without going through the cells of a GTK 3 view
// that does not have it (GTK 3 marks a cell FOCUSED only while its view is):
// the search costs none of the view's hundreds of cells, and finds the same.
TEST(HermeticAccessibility, TheFocusSearchPassesOverTheCellsOfAnUnfocusedGtk3View) {
    auto script = windowHolding({}, {"table", "button"});
    script.objects[1].states.push_back(ATSPI_STATE_ACTIVE);
    PeerObject table = shownObject("table", ATSPI_ROLE_TABLE, "");
    table.states.push_back(ATSPI_STATE_MANAGES_DESCENDANTS);
    constexpr int cells = 500;
    for (int i = 0; i < cells; ++i) {
        PeerObject cell = shownObject("cell" + std::to_string(i), ATSPI_ROLE_TABLE_CELL, "");
        cell.states.push_back(ATSPI_STATE_TRANSIENT);
        table.children.push_back(cell.id);
        script.objects.push_back(std::move(cell));
    }
    script.objects.push_back(std::move(table));
    PeerObject button = shownObject("button", ATSPI_ROLE_PUSH_BUTTON, "OK");
    button.states.push_back(ATSPI_STATE_FOCUSED);
    script.objects.push_back(std::move(button));
    ScriptedDesktop desktop(std::move(script));

    const auto before = desktop.peer().callsReceived();
    const auto focused =
        desktop.ax().attributeValue(desktop.application(), ax_attribute::focusedUIElement);
    ASSERT_TRUE(focused.succeeded());
    ASSERT_NE(focused.value()->element(), nullptr);
    EXPECT_EQ(idsOf({*focused.value()->element()}), std::vector<std::string>{"button"});
    EXPECT_LT(desktop.peer().callsReceived() - before, std::uint64_t{cells / 10});
}

// What the platform's attributes say of the facts a bridge reports.
TEST(HermeticAccessibility, ObjectFactsMapToTheirAttributes) {
    PeerObject checked = shownObject("check", ATSPI_ROLE_CHECK_BOX, "Remember");
    checked.states.push_back(ATSPI_STATE_CHECKED);
    checked.interfaces.push_back(atspi_name::actionInterface);
    checked.actions = {"click"};
    PeerObject entry = shownObject("entry", ATSPI_ROLE_ENTRY, "");
    entry.states.push_back(ATSPI_STATE_EDITABLE);
    entry.interfaces.push_back(atspi_name::textInterface);
    entry.interfaces.push_back(atspi_name::editableTextInterface);
    entry.text = "typed text";
    PeerObject slider = shownObject("slider", ATSPI_ROLE_SLIDER, "Volume");
    slider.interfaces.push_back(atspi_name::valueInterface);
    slider.value = 30.5;
    slider.maximum = 100;
    slider.increment = 1;
    PeerObject whole = slider;
    whole.id = "whole";
    whole.value = 30;
    PeerObject insensitive = shownObject("off", ATSPI_ROLE_PUSH_BUTTON, "Apply");
    insensitive.states = {ATSPI_STATE_SHOWING, ATSPI_STATE_VISIBLE};
    insensitive.description = "Applies the changes";
    PeerObject sensitiveOnly = shownObject("gtk4", ATSPI_ROLE_PUSH_BUTTON, "OK");
    sensitiveOnly.states = {ATSPI_STATE_SENSITIVE, ATSPI_STATE_SHOWING};

    ScriptedDesktop desktop(
        windowHolding({checked, entry, slider, whole, insensitive, sensitiveOnly},
                      {"check", "entry", "slider", "whole", "off", "gtk4"}));
    const auto controls = desktop.elements(desktop.window(), ax_attribute::children);
    ASSERT_EQ(idsOf(controls),
              (std::vector<std::string>{"check", "entry", "slider", "whole", "off", "gtk4"}));
    struct Case {
        std::size_t control;
        const char* attribute;
        Value expected;
    };
    const Case cases[] = {
        {0, ax_attribute::role, ax_role::checkBox},
        {0, ax_attribute::title, "Remember"},
        {0, ax_attribute::value, 1},
        {1, ax_attribute::role, ax_role::textField},
        {1, ax_attribute::value, "typed text"},
        {2, ax_attribute::role, ax_role::slider},
        {2, ax_attribute::value, 30.5},
        // A whole number reads as an integer.
        {3, ax_attribute::value, 30},
        {4, ax_attribute::role, ax_role::button},
        {4, ax_attribute::enabled, false},
        {4, ax_attribute::description, "Applies the changes"},
        {5, ax_attribute::enabled, true},
        {5, ax_attribute::title, "OK"},
    };
    for (const auto& [control, attribute, expected] : cases) {
        const auto read = desktop.ax().attributeValue(controls.at(control), attribute);
        ASSERT_TRUE(read.succeeded()) << control << " " << attribute;
        EXPECT_EQ(read.value()->variant, expected.variant) << control << " " << attribute;
    }
    EXPECT_EQ(desktop.ax().isAttributeSettable(controls[1], ax_attribute::value).value(), true);
}

// Hidden children are left out; a tab group holds its tabs and then the
// selected page, whose parent is the group; an application's windows are all
// its top-level objects, whatever their role.
TEST(HermeticAccessibility, TheTreeIsReshapedAsThePlatformShowsIt) {
    PeerObject hidden = shownObject("hidden", ATSPI_ROLE_PUSH_BUTTON, "Hidden");
    hidden.states = {ATSPI_STATE_ENABLED, ATSPI_STATE_SENSITIVE};
    PeerObject notShownPage = shownObject("page2", ATSPI_ROLE_PANEL, "Second page");
    notShownPage.states = {ATSPI_STATE_ENABLED};
    PeerScript script =
        windowHolding({shownObject("button", ATSPI_ROLE_PUSH_BUTTON, "Shown"), hidden,
                       shownObject("tabs", ATSPI_ROLE_PAGE_TAB_LIST, "", {"tab1", "tab2"}),
                       shownObject("tab1", ATSPI_ROLE_PAGE_TAB, "First", {"page1"}),
                       shownObject("tab2", ATSPI_ROLE_PAGE_TAB, "Second", {"page2"}),
                       shownObject("page1", ATSPI_ROLE_PANEL, "First page"), notShownPage,
                       shownObject("dialog", ATSPI_ROLE_DIALOG, "Question"),
                       shownObject("popup", ATSPI_ROLE_WINDOW, "")},
                      {"button", "hidden", "tabs"});
    script.objects[0].children = {"frame", "dialog", "popup"};
    ScriptedDesktop desktop(script);

    EXPECT_EQ(idsOf(desktop.elements(desktop.application(), ax_attribute::windows)),
              (std::vector<std::string>{"frame", "dialog", "popup"}));
    const auto inWindow = desktop.elements(desktop.window(), ax_attribute::children);
    ASSERT_EQ(idsOf(inWindow), (std::vector<std::string>{"button", "tabs"}));
    const auto inTabs = desktop.elements(inWindow[1], ax_attribute::children);
    ASSERT_EQ(idsOf(inTabs), (std::vector<std::string>{"tab1", "tab2", "page1"}));
    EXPECT_TRUE(desktop.elements(inTabs[0], ax_attribute::children).empty());
    const auto pageParent = desktop.ax().attributeValue(inTabs[2], ax_attribute::parent);
    ASSERT_TRUE(pageParent.succeeded());
    EXPECT_EQ(pageParent.value()->variant, Value(inWindow[1]).variant);
}

// A paragraph's embedded objects read as their names within its text.
TEST(HermeticAccessibility, EmbeddedObjectsReadAsTheirNamesInTheText) {
    PeerObject paragraph = shownObject("paragraph", ATSPI_ROLE_PARAGRAPH, "", {"link"});
    paragraph.interfaces.push_back(atspi_name::textInterface);
    paragraph.text = "Read the \xEF\xBF\xBC first.";
    PeerObject link = shownObject("link", ATSPI_ROLE_LINK, "manual");
    link.interfaces.push_back(atspi_name::hyperlinkInterface);
    ScriptedDesktop desktop(windowHolding({paragraph, link}, {"paragraph"}));
    const auto inWindow = desktop.elements(desktop.window(), ax_attribute::children);
    ASSERT_EQ(inWindow.size(), 1u);
    EXPECT_EQ(desktop.text(inWindow[0], ax_attribute::value), "Read the manual first.");
}

// A fact answered with an error, or not answered at all, is an error of the
// attribute that needs it; an object the application no longer has is an
// invalid element.
TEST(HermeticAccessibility, ErrorRepliesAndSilenceBecomeTheirErrors) {
    PeerScript script = windowHolding({shownObject("failing", ATSPI_ROLE_PUSH_BUTTON, "Fails"),
                                       shownObject("silent", ATSPI_ROLE_PUSH_BUTTON, "Silent")},
                                      {"failing", "silent", "gone"});
    script.answersBulk = false;
    script.faults = {{"failing", atspi_name::getRole, DBUS_ERROR_FAILED},
                     {"silent", atspi_name::nameProperty, ""}};
    ScriptedDesktop desktop(script);
    EXPECT_EQ(desktop.ax().attributeValue(desktop.object("failing"), ax_attribute::role).error(),
              AXError::failure);
    EXPECT_EQ(desktop.ax().attributeValue(desktop.object("gone"), ax_attribute::role).error(),
              AXError::invalidUIElement);
    EXPECT_EQ(desktop.ax().attributeValue(desktop.object("silent"), ax_attribute::title).error(),
              AXError::cannotComplete);
    // Silence on one call costs the application nothing on the others.
    EXPECT_EQ(desktop.text(desktop.object("silent"), ax_attribute::role), ax_role::button);
}

// An application that stopped answering is not asked again within one read,
// nor until its pause is over.
TEST(HermeticAccessibility, AHungApplicationIsPausedAndAskedAgainAfterThePause) {
    ScriptedDesktop desktop(
        windowHolding({shownObject("button", ATSPI_ROLE_PUSH_BUTTON, "OK")}, {"button"}));
    // Hung before it is asked anything: finding its element already sends
    // its bulk call ahead.
    desktop.peer().hang();
    const Element button = desktop.object("button");
    EXPECT_EQ(desktop.ax().attributeValue(button, ax_attribute::title).error(),
              AXError::cannotComplete);
    const auto asked = desktop.peer().callsReceived();
    desktop.clock().advance(BulkFacts::maximumAge + 1ms);
    EXPECT_EQ(desktop.ax().attributeValue(button, ax_attribute::role).error(),
              AXError::cannotComplete);
    EXPECT_EQ(desktop.peer().callsReceived(), asked) << "asked during its pause";
    desktop.clock().advance(FailFast::pause);
    EXPECT_EQ(desktop.ax().attributeValue(button, ax_attribute::role).error(),
              AXError::cannotComplete);
    EXPECT_GT(desktop.peer().callsReceived(), asked);
}

using Fact = std::pair<AXError, Value::Variant>;
std::vector<Fact> outlineFacts(ScriptedDesktop& desktop) {
    std::vector<Fact> facts;
    std::function<void(const Element&)> visit = [&](const Element& element) {
        for (const char* attribute :
             {ax_attribute::role, ax_attribute::subrole, ax_attribute::title,
              ax_attribute::description, ax_attribute::value, ax_attribute::enabled,
              ax_attribute::position, ax_attribute::size}) {
            auto read = desktop.ax().attributeValue(element, attribute);
            facts.emplace_back(read.error(),
                               read.succeeded() ? read.value()->variant : Value::Variant());
        }
        const auto children = desktop.elements(element, ax_attribute::children);
        std::string ids;
        for (const auto& id : idsOf(children)) {
            ids += id + ",";
        }
        facts.emplace_back(AXError::success, ids);
        for (const auto& child : children) {
            visit(child);
        }
    };
    visit(desktop.window());
    return facts;
}

TEST(HermeticAccessibility, FactsReadAheadAndInBulkEqualThoseReadOneByOne) {
    PeerObject entry = shownObject("entry", ATSPI_ROLE_ENTRY, "Name");
    entry.interfaces.push_back(atspi_name::textInterface);
    entry.text = "Ada";
    PeerObject hidden = shownObject("hidden", ATSPI_ROLE_LABEL, "Hidden");
    hidden.states = {ATSPI_STATE_ENABLED};
    // A combo box whose role name turns on its editable child.
    PeerObject typed = shownObject("typed", ATSPI_ROLE_TEXT, "");
    typed.interfaces.push_back(atspi_name::textInterface);
    typed.states.push_back(ATSPI_STATE_EDITABLE);
    typed.text = "Lovelace";
    const PeerScript script =
        windowHolding({shownObject("panel", ATSPI_ROLE_PANEL, "", {"label", "entry", "hidden"}),
                       shownObject("label", ATSPI_ROLE_LABEL, "Name:"), entry, hidden,
                       shownObject("ok", ATSPI_ROLE_PUSH_BUTTON, "OK"),
                       shownObject("combo", ATSPI_ROLE_COMBO_BOX, "Surname", {"typed"}), typed},
                      {"panel", "ok", "combo"});
    PeerScript withoutBulk = script;
    withoutBulk.answersBulk = false;

    ScriptedDesktop oneByOne(withoutBulk, false);
    ScriptedDesktop inBulk(script, true);
    ScriptedDesktop readAheadOnly(withoutBulk, true);
    const auto expected = outlineFacts(oneByOne);
    EXPECT_EQ(expected.size(), 7u * 9u) << "every shown element is read";
    EXPECT_EQ(outlineFacts(inBulk), expected);
    EXPECT_EQ(outlineFacts(readAheadOnly), expected);
    // The bulk table was read, not passed over for calls of their own.
    EXPECT_LT(inBulk.peer().callsReceived(), readAheadOnly.peer().callsReceived());
}

// A tree that loops back on itself and a list of thousands are answered in
// bounded work: a list read in part costs a part of its calls.
TEST(HermeticAccessibility, ACycleAndAVeryWideListAreReadWithinBounds) {
    std::vector<PeerObject> objects{shownObject("loop", ATSPI_ROLE_PANEL, "", {"frame", "list"}),
                                    shownObject("list", ATSPI_ROLE_LIST, "")};
    constexpr int rows = 5000;
    for (int row = 0; row < rows; ++row) {
        const std::string id = "row" + std::to_string(row);
        objects[1].children.push_back(id);
        objects.push_back(shownObject(id, ATSPI_ROLE_LIST_ITEM, id));
    }
    PeerScript script = windowHolding(objects, {"loop"});
    script.answersBulk = false;
    ScriptedDesktop desktop(script);
    const auto loop = desktop.elements(desktop.window(), ax_attribute::children);
    ASSERT_EQ(idsOf(loop), std::vector<std::string>{"loop"});
    const auto below = desktop.elements(loop[0], ax_attribute::children);
    ASSERT_EQ(idsOf(below), (std::vector<std::string>{"frame", "list"}));
    EXPECT_EQ(below[0], desktop.window());

    const auto before = desktop.peer().callsReceived();
    const auto firstRows = desktop.ax().attributeValues(below[1], ax_attribute::children, 0, 10);
    ASSERT_TRUE(firstRows.succeeded());
    EXPECT_EQ(idsOf(*firstRows.value()).front(), "row0");
    EXPECT_EQ(firstRows.value()->size(), 10u);
    EXPECT_LT(desktop.peer().callsReceived() - before, rows / 10u);
}

} // namespace
} // namespace orvik::linux_desktop
