// The built keyboard-layout-snapshot executable, run as a process.

#include "keyboard_layout/child_process.hpp"
#include "keyboard_layout/xvfb_server.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace orvik::keyboard {
namespace {

std::string programPath() {
    return ORVIK_KEYBOARD_LAYOUT_PROGRAM;
}

// Checks the output contract and gives the parsed line.
nlohmann::json parsedSingleLine(const ChildResult& result) {
    EXPECT_EQ(result.exitStatus, 0) << result.standardError;
    EXPECT_EQ(result.standardError, "");
    const std::string& out = result.standardOutput;
    EXPECT_FALSE(out.empty());
    EXPECT_EQ(out.find('\n'), out.size() - 1) << "exactly one line: " << out;
    auto json = nlohmann::json::parse(out, nullptr, /*allow_exceptions=*/false);
    EXPECT_TRUE(json.is_object()) << out;
    EXPECT_TRUE(json.contains("keyCharacters") && json["keyCharacters"].is_object()) << out;
    return json;
}

TEST(KeyboardLayoutSnapshotProgram, PrintsOneJsonLineOnThisMachine) {
    // Arguments are ignored.
    parsedSingleLine(runChild(programPath(), {.arguments = {"--ignored", "argument"},
                                              .environment = {},
                                              .standardOutputPath = std::nullopt}));
}

TEST(KeyboardLayoutSnapshotProgram, WithoutDisplayUsesTheDefaultKeymap) {
    const auto json = parsedSingleLine(
        runChild(programPath(), {.arguments = {},
                                 .environment = {{"DISPLAY", std::nullopt},
                                                 {"XKB_DEFAULT_RULES", std::nullopt},
                                                 {"XKB_DEFAULT_MODEL", std::nullopt},
                                                 {"XKB_DEFAULT_LAYOUT", "de"},
                                                 {"XKB_DEFAULT_VARIANT", std::nullopt},
                                                 {"XKB_DEFAULT_OPTIONS", std::nullopt}},
                                 .standardOutputPath = std::nullopt}));

    EXPECT_EQ(json["inputSourceId"], "xkb:German");
    EXPECT_EQ(json["layoutSourceId"], "xkb:German");
    EXPECT_EQ(json["keyCharacters"].size(), 51u);
    EXPECT_EQ(json["keyCharacters"]["KeyZ"]["unmodified"], "y");
}

TEST(KeyboardLayoutSnapshotProgram, WithDisplayUsesTheServersKeymap) {
    const XvfbServer server;
    server.setLayout("ru");

    const auto json = parsedSingleLine(
        runChild(programPath(),
                 {.arguments = {},
                  .environment = {{"DISPLAY", server.display()}, {"XKB_DEFAULT_LAYOUT", "de"}},
                  .standardOutputPath = std::nullopt}));

    EXPECT_EQ(json["layoutSourceId"], "xkb:Russian");
    EXPECT_EQ(json["keyCharacters"]["KeyA"]["unmodified"], "\xD1\x84"); // ф
}

TEST(KeyboardLayoutSnapshotProgram, FailedWriteIsNotReportedAsSuccess) {
    const ChildResult result = runChild(programPath(), {.arguments = {},
                                                        .environment = {{"DISPLAY", std::nullopt}},
                                                        .standardOutputPath = "/dev/full"});

    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_EQ(result.standardError, "keyboard-layout-snapshot: cannot write to standard output\n");
}

} // namespace
} // namespace orvik::keyboard
