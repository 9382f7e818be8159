#include "desktop/x_tools.hpp"
#include "e2e/end_to_end_test.hpp"
#include "support/temporary_folder.hpp"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>

namespace orvik::e2e {
namespace {

using desktop_test::eventually;

// Characters from every width of UTF-8 and UTF-16, and the ones a keyboard
// reaches only with Shift.
const std::string mixedText = "Hello, World! <ok> ~ü€☃𝄞";

// The widget factory's empty entry ("Click icon to change mode"), found in
// AT-SPI as the first showing, enabled single-line text that is empty.
class EntryTest : public EndToEndTest {
  protected:
    void SetUp() override {
        const auto texts = atspi.elements("text");
        for (std::size_t i = 0; i < texts.size(); ++i) {
            if (hasState(texts[i], "enabled") && hasState(texts[i], "showing") &&
                hasState(texts[i], "single line") && texts[i]["text"] == "") {
                entry = i;
                break;
            }
        }
        ASSERT_NE(entry, std::string::npos) << "no empty entry: " << texts.dump();
        const auto state = observe(pidQuery(factory));
        expectGoldenOutline(state, "gtk3_widget_factory", Focus::sharedApplication);
        const auto line =
            findLine(treeOf(state), "^text field \\(settable\\) Placeholder: Click icon");
        ASSERT_TRUE(line) << treeOf(state);
        // Focus the entry the way a person does: a click into it.
        auto point = centreInWindow(entryFacts()["extents"], state["snapshot"]["window"]);
        point["restoreWindow"] = true;
        act("click", pidQuery(factory), point);
        ASSERT_TRUE(eventually([&] { return hasState(entryFacts(), "focused"); }));
    }
    void TearDown() override {
        if (entry != std::string::npos)
            atspi.act("text", entry, "set-text", "");
    }

    json entryFacts() const { return atspi.elements("text").at(entry); }

    pid_t factory = desktop.startedPid("widget-factory");
    AtspiProbe atspi = probe(factory);
    std::size_t entry = std::string::npos;
};

TEST_F(EntryTest, TypedTextArrivesExactlyThroughTheFocusedElementAndSelectAllTakesItWhole) {
    const auto typed = act("typeText", pidQuery(factory), {{"text", mixedText}});
    EXPECT_EQ(typed["action"]["path"], "accessibility") << typed["action"].dump();
    EXPECT_EQ(entryFacts()["text"], mixedText);

    const auto selected = act("hotkey", pidQuery(factory), {{"keys", "cmd+a"}});
    EXPECT_EQ(selected["action"]["actionName"], "AXSelectAll") << selected["action"].dump();
    // AT-SPI counts characters: 24, where the provider's ranges count 25
    // UTF-16 units (the last character needs two).
    EXPECT_EQ(entryFacts()["selection"], json::array({0, 24}));
}

using TextTest = EndToEndTest;

// Mousepad's document lies inside a notebook page, which the outline shows
// beside its tab: the document has the focus, so typed and pasted text replace
// its selection and select-all selects it, each through accessibility.
TEST_F(TextTest, MousepadTakesLinesWithATabPastedTextAndSelectAll) {
    testing::TemporaryFolder folder;
    const auto document = folder.file("document.txt");
    std::ofstream{document};
    auto mousepad = startApplication({"mousepad", "--disable-server", document}, "text");
    const auto query = pidQuery(mousepad->pid());
    const auto atspi = probe(mousepad->pid());
    const auto documentText = [&] { return atspi.elements("text").at(0)["text"]; };

    const std::string lines = mixedText + "\n\tsecond line";
    const auto typed = act("typeText", query, {{"text", lines}, {"restoreWindow", true}});
    EXPECT_EQ(typed["action"]["path"], "accessibility") << typed["action"].dump();
    EXPECT_TRUE(eventually([&] { return documentText() == lines; })) << documentText();

    const auto pasted = act("pasteText", query, {{"text", " and €"}, {"restoreWindow", true}});
    EXPECT_EQ(pasted["action"]["path"], "accessibility") << pasted["action"].dump();
    EXPECT_TRUE(eventually([&] { return documentText() == lines + " and €"; })) << documentText();

    // AT-SPI counts characters.
    const auto selected = act("hotkey", query, {{"keys", "cmd+a"}, {"restoreWindow", true}});
    EXPECT_EQ(selected["action"]["actionName"], "AXSelectAll") << selected["action"].dump();
    const auto text = documentText().get<std::string>();
    const auto length = std::count_if(text.begin(), text.end(), [](char byte) {
        return (static_cast<unsigned char>(byte) & 0xc0) != 0x80; // not a continuation byte
    });
    EXPECT_TRUE(eventually([&] {
        return atspi.elements("text").at(0)["selection"] == json::array({0, length});
    })) << atspi.elements("text").at(0).dump();
}

TEST_F(TextTest, PastedTextIsWhatZenityPrintsWhenOkIsClicked) {
    auto zenity = startApplication({"zenity", "--entry", "--title=Paste target"}, "text");
    const auto query = pidQuery(zenity->pid());
    const auto state = observe(query);
    expectGoldenOutline(state, "zenity_paste_target");
    const auto ok = findLine(treeOf(state), "^button OK$");
    ASSERT_TRUE(ok) << treeOf(state);

    const std::string text = "pasted ü€☃𝄞 <ok>";
    const auto pasted = act("pasteText", query, {{"text", text}});
    // Zenity closes its window on OK, so the observation after the click may
    // fail: what counts is what zenity prints.
    provider.call("click", {{"app", query}, {"elementIndex", ok->index}, {"noScreenshot", true}});
    EXPECT_EQ(zenity->waitForExit(), 0);
    EXPECT_EQ(zenity->standardOutput(), text + "\n") << pasted["action"].dump();
}

// A VTE terminal offers its text to AT-SPI read-only, so typed text reaches it
// as key events; the shell inside writes the line it reads to a file. The
// terminal runs in a UTF-8 locale whatever the test's own is, so the line
// arrives as UTF-8.
TEST_F(TextTest, TextTypedIntoATerminalIsTheLineItsShellReads) {
    testing::TemporaryFolder folder;
    const auto line = folder.file("line.txt");
    auto terminal =
        startApplication({"lxterminal", "--no-remote", "-e", "sh", "-c",
                          "IFS= read -r line && printf %s \"$line\" > \"$1\"", "sh", line},
                         "terminal", {{"LC_ALL", "C.UTF-8"}});
    const auto query = pidQuery(terminal->pid());

    const auto typed = act("typeText", query, {{"text", mixedText}, {"restoreWindow", true}});
    EXPECT_EQ(typed["action"]["path"], "synthetic") << typed["action"].dump();
    // Return ends the line, and the shell and the terminal with it, so the
    // observation after the key may fail: what counts is the file.
    provider.call("pressKey", {{"app", query}, {"key", "return"}, {"noScreenshot", true}});
    EXPECT_EQ(terminal->waitForExit(), 0) << terminal->standardError();
    EXPECT_EQ(testing::readFile(line), mixedText);
}

} // namespace
} // namespace orvik::e2e
