// The built keyboard-layout-snapshot executable, run as a process.

#include "support/child_process.hpp"
#include "support/xvfb_server.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace orvik::keyboard {
namespace {

using orvik::testing::Completed;
using orvik::testing::runToEnd;

// The path is a macro, so it is fixed when the test is built.
std::string programPath() {
    return ORVIK_KEYBOARD_LAYOUT_PROGRAM;
}

// Checks the output contract and gives the parsed line.
nlohmann::json parsedSingleLine(const Completed& result) {
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err, "");
    const std::string& out = result.out;
    EXPECT_FALSE(out.empty());
    // find gives the first line feed, so equality with the last position rules out a second one:
    // "{}\n" has it at 2, and its size is 3. For empty output both sides would wrap to the same
    // value, which is why emptiness is checked separately.
    EXPECT_EQ(out.find('\n'), out.size() - 1) << "exactly one line: " << out;
    // Without exceptions, invalid text gives a discarded value, which is not an object and fails
    // the next check with the output shown.
    auto json = nlohmann::json::parse(out, nullptr, /*allow_exceptions=*/false);
    EXPECT_TRUE(json.is_object()) << out;
    EXPECT_TRUE(json.contains("keyCharacters") && json["keyCharacters"].is_object()) << out;
    return json;
}

TEST(KeyboardLayoutSnapshotProgram, PrintsOneJsonLineOnThisMachine) {
    // Arguments are ignored.
    parsedSingleLine(runToEnd(programPath(), {"--ignored", "argument"}));
}

// DISPLAY is removed so that no server can supply a keymap. The other XKB defaults are cleared
// too, or settings of the machine could change the result.
TEST(KeyboardLayoutSnapshotProgram, WithoutDisplayUsesTheDefaultKeymap) {
    const auto json =
        parsedSingleLine(runToEnd(programPath(), {},
                                  {.environment = {{"DISPLAY", std::nullopt},
                                                   {"XKB_DEFAULT_RULES", std::nullopt},
                                                   {"XKB_DEFAULT_MODEL", std::nullopt},
                                                   {"XKB_DEFAULT_LAYOUT", "de"},
                                                   {"XKB_DEFAULT_VARIANT", std::nullopt},
                                                   {"XKB_DEFAULT_OPTIONS", std::nullopt}}}));

    EXPECT_EQ(json["inputSourceId"], "xkb:German");
    EXPECT_EQ(json["layoutSourceId"], "xkb:German");
    EXPECT_EQ(json["keyCharacters"].size(), 51u);
    // Key names stand for physical positions, and a German layout has y where a US layout has z.
    EXPECT_EQ(json["keyCharacters"]["KeyZ"]["unmodified"], "y");
}

// The environment asks for German while the server has Russian, so a Russian result shows which of
// the two wins. The server object must live until the program has ended.
TEST(KeyboardLayoutSnapshotProgram, WithDisplayUsesTheServersKeymap) {
    const orvik::testing::XvfbServer server;
    server.setLayout("ru");

    const auto json = parsedSingleLine(
        runToEnd(programPath(), {},
                 {.environment = {{"DISPLAY", server.display()}, {"XKB_DEFAULT_LAYOUT", "de"}}}));

    EXPECT_EQ(json["layoutSourceId"], "xkb:Russian");
    EXPECT_EQ(json["keyCharacters"]["KeyA"]["unmodified"], "\xD1\x84"); // ф
}

// Writes to /dev/full fail with "no space left on device", so the program must notice the failed
// output and exit with 1.
TEST(KeyboardLayoutSnapshotProgram, FailedWriteIsNotReportedAsSuccess) {
    const Completed result =
        runToEnd(programPath(), {},
                 {.environment = {{"DISPLAY", std::nullopt}}, .standardOutputPath = "/dev/full"});

    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "keyboard-layout-snapshot: cannot write to standard output\n");
}

} // namespace
} // namespace orvik::keyboard
