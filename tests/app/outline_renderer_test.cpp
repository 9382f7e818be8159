#include "app/outline/calls_deadline.hpp"
#include "app/outline/tree_renderer.hpp"
#include "core/render/outline_document.hpp"
#include "outline_fixture.hpp"
#include "sim/element_handle.hpp"
#include "sim/scene_loader.hpp"
#include "sim/virtual_clock.hpp"
#include "support/golden_file.hpp"

#include <gmock/gmock.h>

namespace orvik::app {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class OutlineRendererTest : public testing::OutlineTreeTest {
  protected:
    std::unique_ptr<TreeRenderer> render(const std::string& window, bool compactTabs = false,
                                         std::optional<std::string> focused = std::nullopt) {
        auto renderer = std::make_unique<TreeRenderer>(
            ax(), desktop.clock(), Rect{100, 50, 1200, 800},
            focused ? std::optional(handle(*focused)) : std::nullopt, compactTabs);
        renderer->render(handle(window));
        return renderer;
    }
    static std::vector<std::int64_t> indexes(const TreeRenderer& renderer) {
        std::vector<std::int64_t> result;
        for (const auto& [index, record] : renderer.records())
            result.push_back(index);
        return result;
    }
    static std::vector<std::string> recordIds(const TreeRenderer& renderer) {
        std::vector<std::string> result;
        for (const auto& [index, record] : renderer.records())
            result.push_back(sim::elementIdOf(record->element));
        return result;
    }
};

// A realistic window of one kind, in tests/golden/<name>.scene.json, whose
// element "window" renders as tests/golden/<name>.outline.txt.
struct GoldenWindow {
    const char* name;
    pid_t pid;
    const char* bundleId;
    const char* appName;
    Rect bounds;
};

const GoldenWindow browserWindow{
    "browser_window", 4100, "com.example.browser", "Example Browser", {100, 50, 1200, 800}};
const GoldenWindow goldenWindows[] = {
    browserWindow,
    {"form_window", 5200, "com.example.mail", "Example Mail", {200, 120, 520, 600}},
    {"document_window", 5300, "com.example.writer", "Example Writer", {60, 40, 1100, 760}},
    {"table_window", 5400, "com.example.ledger", "Example Ledger", {80, 60, 840, 700}},
    {"tabbed_window", 5500, "com.example.browser", "Example Browser", {0, 25, 1280, 775}},
};

class GoldenOutlineTest : public OutlineRendererTest,
                          public ::testing::WithParamInterface<GoldenWindow> {
  protected:
    // Renders the golden window as a snapshot does (tab strips compacted, the
    // application's focused element marked), compares the outline document
    // with the golden file, and checks that nothing was asked twice.
    std::unique_ptr<TreeRenderer> renderGolden(const GoldenWindow& golden) {
        const std::string base = std::string("tests/golden/") + golden.name;
        sim::loadSceneFile(desktop, std::string(ORVIK_SOURCE_DIR) + "/" + base + ".scene.json");
        auto focused = ax().attributeValue(ax().applicationElement(golden.pid),
                                           ax_attribute::focusedUIElement);
        const auto window = handle("window");
        const auto title = ax().attributeValue(window, ax_attribute::title);
        const auto before = desktop.calls();
        auto renderer = std::make_unique<TreeRenderer>(ax(), desktop.clock(), golden.bounds,
                                                       *focused.value()->element(), true);
        renderer->render(window);
        const auto document = core::outlineDocument(
            {golden.bundleId, golden.appName, golden.pid, *title.value()->string()},
            renderer->lines(), renderer->focusedSummary());
        orvik::testing::expectMatchesGolden(document, base + ".outline.txt");

        for (const auto& [key, count] : desktop.calls()) {
            const auto earlier = before.find(key);
            const long asked = count - (earlier == before.end() ? 0 : earlier->second);
            if (key.element != sim::systemWideId) {
                EXPECT_LE(asked, 1)
                    << key.element << " " << static_cast<int>(key.kind) << " " << key.name;
            }
        }
        return renderer;
    }
};

TEST_P(GoldenOutlineTest, WindowMatchesItsGoldenOutlineAndAsksNothingTwice) {
    const auto renderer = renderGolden(GetParam());
    EXPECT_FALSE(renderer->truncated());
}

INSTANTIATE_TEST_SUITE_P(EachKindOfWindow, GoldenOutlineTest, ::testing::ValuesIn(goldenWindows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GoldenOutlineTest, BrowserWindowAsksNoUnadvertisedAttributeAndKeepsTheWindowsActions) {
    const auto renderer = renderGolden(browserWindow);
    // Not advertised: never asked.
    EXPECT_EQ(valueReads("scroller", ax_attribute::title), 0);
    EXPECT_EQ(valueReads("menu-hidden", ax_attribute::role), 0) << "a titled pop-up hides its menu";
    const auto& records = renderer->records();
    ASSERT_TRUE(records.contains(0));
    EXPECT_EQ(records.at(0)->localFrame, (Rect{0, 0, 1200, 800}));
    EXPECT_THAT(records.at(0)->actions, ElementsAre(ax_action::raise, ax_action::zoomWindow));
}

TEST_F(OutlineRendererTest, FiveThousandNamedElementsAreCutAtTwelveHundred) {
    add("window", ax_role::window);
    for (int i = 0; i < 5000; ++i)
        add("b" + std::to_string(i), ax_role::button, "window", "B" + std::to_string(i));
    auto renderer = render("window");
    const auto& lines = renderer->lines();
    ASSERT_EQ(lines.size(), 1200u);
    EXPECT_EQ(lines.front(), "0 window");
    EXPECT_EQ(lines.back(), "\t1199 button B1198");
    EXPECT_EQ(renderer->records().rbegin()->first, 1199);
    EXPECT_TRUE(renderer->truncated());
    EXPECT_FALSE(renderer->maxDepthReached());
}

TEST_F(OutlineRendererTest, SeventyNestedGroupsStopAtDepthSixtyThree) {
    std::string parent = add("g0", ax_role::group, {}, "G0");
    for (int i = 1; i < 70; ++i)
        parent = add("g" + std::to_string(i), ax_role::group, parent, "G" + std::to_string(i));
    auto renderer = render("g0");
    ASSERT_EQ(renderer->lines().size(), 64u);
    EXPECT_EQ(renderer->lines().back(), std::string(63, '\t') + "63 container G63");
    EXPECT_TRUE(renderer->truncated());
    EXPECT_TRUE(renderer->maxDepthReached());
}

TEST_F(OutlineRendererTest, EndlessAnonymousWrappersStopAtTheVisitBudget) {
    add("window", ax_role::window);
    std::string parent = "window";
    for (int i = 0; i < 100000; ++i)
        parent = add("w" + std::to_string(i), ax_role::group, parent);
    add("deep-button", ax_role::button, parent, "Unreachable");
    auto renderer = render("window");
    EXPECT_THAT(renderer->lines(), ElementsAre("0 window"));
    EXPECT_TRUE(renderer->truncated());
    EXPECT_FALSE(renderer->maxDepthReached());
    EXPECT_EQ(renderer->visits(), TreeRenderer::visitBudget);
}

TEST_F(OutlineRendererTest, ElementsMetAgainBelowThemselvesAreSkipped) {
    add("window", ax_role::window);
    add("group", ax_role::group, "window", "Loop");
    add("button", ax_role::button, "group", "OK");
    desktop.appendChild("button", "group");
    desktop.setAttribute("button", ax_attribute::title, platform::Value{});
    auto renderer = render("window");
    EXPECT_THAT(renderer->lines(), ElementsAre("0 window", "\t1 container Loop", "\t\t2 button"));
}

// Twenty layers of ten elements, each naming every element of the next layer
// as a child: 10^20 paths, 201 elements, each visited once.
TEST_F(OutlineRendererTest, ElementsSharedByManyParentsAreVisitedOnce) {
    add("window", ax_role::window);
    std::vector<std::string> layer{"window"};
    for (int depth = 0; depth < 20; ++depth) {
        std::vector<std::string> next;
        for (int i = 0; i < 10; ++i)
            next.push_back(add("n" + std::to_string(depth) + "-" + std::to_string(i),
                               ax_role::group, {}, "N" + std::to_string(i)));
        for (const auto& parent : layer)
            for (const auto& child : next)
                desktop.appendChild(parent, child);
        layer = next;
    }
    auto renderer = render("window");
    EXPECT_EQ(renderer->visits(), 201);
    EXPECT_EQ(renderer->lines().size(), 201u);
    EXPECT_EQ(renderer->lines()[20], std::string(20, '\t') + "20 container N0");
    EXPECT_EQ(renderer->lines()[21], std::string(20, '\t') + "21 container N1");
    EXPECT_FALSE(renderer->truncated());
}

// An application that takes 1.5 s for every answer: the walk stops when its
// time is spent, the read under way then ends with it (the calls' deadline a
// snapshot sets), and the answer is what the walk has, marked truncated.
TEST_F(OutlineRendererTest, ASlowApplicationIsReadForTheTimeBudgetOnly) {
    add("window", ax_role::window);
    for (int i = 0; i < 100; ++i)
        add("b" + std::to_string(i), ax_role::button, "window", "B" + std::to_string(i));
    desktop.setAccessibilityCallCost(std::chrono::milliseconds(1500));
    const auto start = desktop.clock().now();
    std::unique_ptr<TreeRenderer> renderer;
    {
        const CallsDeadline callsEnd(ax(), start + TreeRenderer::timeBudget);
        renderer = render("window");
    }
    const auto spent = desktop.clock().now() - start;
    EXPECT_TRUE(renderer->truncated());
    EXPECT_TRUE(renderer->outOfTime());
    EXPECT_FALSE(renderer->maxDepthReached());
    EXPECT_EQ(spent, TreeRenderer::timeBudget);
    ASSERT_FALSE(renderer->lines().empty());
    EXPECT_EQ(renderer->lines().front(), "0 window");
    EXPECT_LT(renderer->lines().size(), 100u);

    desktop.setAccessibilityCallCost({});
    auto unhurried = render("window");
    EXPECT_FALSE(unhurried->outOfTime());
    EXPECT_EQ(unhurried->lines().size(), 101u);
}

// A fact the element lacks is normal; a read the application left unanswered,
// or of an element gone since it was listed, means the outline may lack
// something, and says so.
TEST_F(OutlineRendererTest, UnansweredReadsMarkTheOutlineTruncated) {
    add("window", ax_role::window);
    add("ok", ax_role::button, "window", "OK");
    desktop.setAttributeReadError("ok", ax_attribute::description, platform::AXError::noValue);
    EXPECT_FALSE(render("window")->truncated());

    for (const auto error :
         {platform::AXError::cannotComplete, platform::AXError::invalidUIElement})
        for (const char* name : {ax_attribute::role, ax_attribute::title}) {
            SCOPED_TRACE(name);
            desktop.setAttributeReadError("ok", name, error);
            EXPECT_TRUE(render("window")->truncated());
            desktop.setAttributeReadError("ok", name, platform::AXError::success);
        }
    desktop.setActionNamesError("ok", platform::AXError::cannotComplete);
    EXPECT_TRUE(render("window")->truncated());
    desktop.setActionNamesError("ok", platform::AXError::success);
    EXPECT_FALSE(render("window")->truncated());
}

// A text stands for its text children, not for a control inside it: a check
// box wrapped in its label gets a line of its own under the label.
TEST_F(OutlineRendererTest, ATextHidesItsTextChildrenButNotAControlInside) {
    add("window", ax_role::window);
    add("label", ax_role::staticText, "window", "Remember me");
    add("words", ax_role::staticText, "label", "Remember me");
    add("box", ax_role::checkBox, "label", "Remember me");
    add("inside", ax_role::staticText, "box", "Remember me");
    // Nor for a text that holds one: a paragraph with a label around its check box.
    add("paragraph", ax_role::staticText, "window", "Terms");
    add("wrapper", ax_role::staticText, "paragraph", "Agree");
    add("agree", ax_role::checkBox, "wrapper", "Agree");
    EXPECT_THAT(render("window")->lines(),
                ElementsAre("0 window", "\t1 static text Remember me",
                            "\t\t2 check box Remember me", "\t3 static text Terms",
                            "\t\t4 static text Agree", "\t\t\t5 check box Agree"));
}

TEST_F(OutlineRendererTest, AnonymousWrappersVanishExceptAroundSeveralChildrenInWebContent) {
    add("window", ax_role::window);
    add("outer", ax_role::group, "window");
    add("inner", ax_role::group, "outer");
    add("ok", ax_role::button, "inner", "OK");
    add("web", ax_role::webArea, "window");
    add("pair", ax_role::group, "web");
    add("one", ax_role::button, "pair", "One");
    add("two", ax_role::button, "pair", "Two");
    auto renderer = render("window");
    EXPECT_THAT(renderer->lines(),
                ElementsAre("0 window", "\t1 button OK", "\t2 html content", "\t\t3 container",
                            "\t\t\t4 button One", "\t\t\t5 button Two"));
}

TEST_F(OutlineRendererTest, ValuesShowNumbersAndHideSecureText) {
    add("window", ax_role::window);
    add("secret", ax_role::textField, "window");
    desktop.setAttribute("secret", ax_attribute::subrole, "AXSecureTextField");
    desktop.setAttribute("secret", ax_attribute::value, "hunter2", true);
    add("box", ax_role::checkBox, "window", "Agree");
    desktop.setAttribute("box", ax_attribute::value, std::int64_t{1});
    add("flag", ax_role::checkBox, "window", "Flag");
    desktop.setAttribute("flag", ax_attribute::value, false);
    add("slider", ax_role::slider, "window");
    desktop.setAttribute("slider", ax_attribute::value, 0.1);
    add("whole", ax_role::slider, "window");
    desktop.setAttribute("whole", ax_attribute::value, 3.0);
    auto renderer = render("window");
    EXPECT_THAT(renderer->lines(),
                ElementsAre("0 window", "\t1 text field (settable), Value: [redacted]",
                            "\t2 check box Agree, Value: 1", "\t3 check box Flag, Value: 0",
                            "\t4 slider, Value: 0.1", "\t5 slider, Value: 3"));
}

TEST_F(OutlineRendererTest, TextGroupsReadAsOneLineWhenShortEnough) {
    add("window", ax_role::window);
    add("three", ax_role::group, "window");
    for (auto text : {"Alpha", "Beta", "Gamma"})
        add(std::string("t-") + text, ax_role::staticText, "three", std::string(text));
    add("single", ax_role::group, "window");
    add("only", ax_role::staticText, "single", "Lonely");
    add("long", ax_role::group, "window");
    add("l1", ax_role::staticText, "long", std::string(80, 'x'));
    add("l2", ax_role::staticText, "long", std::string(80, 'y'));
    add("l3", ax_role::staticText, "long", std::string(80, 'z'));
    auto renderer = render("window");
    EXPECT_THAT(renderer->lines(),
                ElementsAre("0 window", "\t1 container, Text: Alpha Beta Gamma",
                            "\t2 static text Lonely", "\t3 static text " + std::string(80, 'x'),
                            "\t4 static text " + std::string(80, 'y'),
                            "\t5 static text " + std::string(80, 'z')));
}

TEST_F(OutlineRendererTest, TheFocusedElementIsNamedOnlyWhenItHasALine) {
    add("window", ax_role::window);
    add("wrapper", ax_role::group, "window");
    add("field", ax_role::textField, "wrapper", "Name");
    auto shown = render("window", false, "field");
    EXPECT_EQ(shown->focusedElementId(), 1);
    EXPECT_EQ(shown->focusedSummary(), "1 text field Name");
    auto elided = render("window", false, "wrapper");
    EXPECT_EQ(elided->focusedElementId(), std::nullopt);
    EXPECT_EQ(elided->focusedSummary(), std::nullopt);
}

TEST_F(OutlineRendererTest, BrowserTabStripsKeepOnlyTheSelectedTab) {
    add("window", ax_role::window);
    add("strip", ax_role::group, "window", "tab bar");
    add("new-tab", ax_role::button, "strip", "New Tab");
    for (int i = 0; i < 15; ++i) {
        add("tab" + std::to_string(i), ax_role::radioButton, "strip", "Page " + std::to_string(i));
        desktop.setAttribute("tab" + std::to_string(i), ax_attribute::roleDescription, "tab");
    }
    desktop.setAttribute("tab3", ax_attribute::selected, true);
    auto compact = render("window", true);
    EXPECT_THAT(compact->lines(), ElementsAre("0 window", "\t1 container tab bar",
                                              "\t\t2 button New Tab", "\t\t3 tab (selected) Page 3",
                                              "\t\t... 14 inactive browser tabs omitted"));
    EXPECT_THAT(recordIds(*compact), ElementsAre("window", "strip", "new-tab", "tab3"));
    EXPECT_EQ(render("window", false)->lines().size(), 18u);
}

TEST_F(OutlineRendererTest, RenderedTabLinesUnderAScrollAreaAreCompactedAfterwards) {
    add("window", ax_role::window);
    add("scroll", ax_role::scrollArea, "window");
    for (int i = 0; i < 12; ++i) {
        const auto wrapper = add("w" + std::to_string(i), ax_role::group, "scroll");
        add("tab" + std::to_string(i), ax_role::tab, wrapper);
    }
    desktop.setAttribute("tab4", ax_attribute::selected, true);
    add("tail", ax_role::button, "scroll", "More");
    auto renderer = render("window", true, "tab7");
    EXPECT_THAT(renderer->lines(), ElementsAre("0 window", "\t1 scroll area",
                                               "\t\t... 11 inactive browser tabs omitted",
                                               "\t\t6 tab (selected)", "\t\t14 button More"));
    EXPECT_THAT(indexes(*renderer), ElementsAre(0, 1, 6, 14));
    EXPECT_EQ(renderer->focusedElementId(), std::nullopt) << "the focused tab was removed";
}

} // namespace
} // namespace orvik::app
