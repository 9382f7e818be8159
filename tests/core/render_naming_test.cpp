#include "core/render/snapshot_render_heuristics.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace orvik::core {
namespace {

using H = SnapshotRenderHeuristics;

TEST(RenderSanitize, ReplacesOnlyLineFeedsAndCarriageReturns) {
    struct Case {
        std::string text;
        std::string sanitized;
    };
    const std::vector<Case> cases = {
        {"plain", "plain"},
        {"", ""},
        {"a\r\nb", "a  b"},
        {"\n\r", "  "},
        {"  padded\n", "  padded "},
        {"tab\tand  spaces", "tab\tand  spaces"},
        {"\u00E9\n\u03A3", "\u00E9 \u03A3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(H::sanitize(c.text), c.sanitized);
    }
}

TEST(RenderRoleText, FollowsTheFirstMatchingRule) {
    struct Case {
        std::string label;
        SnapshotRenderNode node;
        std::string roleText;
    };
    const std::vector<Case> cases = {
        {"group ignores its description",
         {.role = "AXGroup", .roleDescription = "Gruppe"},
         "container"},
        {"unknown", {.role = "AXUnknown"}, "container"},
        {"link ignores its description", {.role = "AXLink", .roleDescription = "Lien"}, "link"},
        {"web area keeps description case",
         {.role = "AXWebArea", .roleDescription = "HTML Content"},
         "HTML Content"},
        {"web area without description", {.role = "AXWebArea"}, "html content"},
        {"web area with empty description",
         {.role = "AXWebArea", .roleDescription = ""},
         "html content"},
        {"web area description sanitized",
         {.role = "AXWebArea", .roleDescription = "Web\r\nPage"},
         "Web  Page"},
        {"menu bar item", {.role = "AXMenuBarItem", .roleDescription = "menu bar item"}, ""},
        {"description lowercased",
         {.role = "AXButton", .roleDescription = "Push Button"},
         "push button"},
        {"description sanitized",
         {.role = "AXButton", .roleDescription = "Push\nButton"},
         "push button"},
        {"empty description falls back to role",
         {.role = "AXButton", .roleDescription = ""},
         "button"},
        {"role split and lowercased", {.role = "AXScrollArea"}, "scroll area"},
        {"capital runs split letter by letter", {.role = "AXURLField"}, "u r l field"},
        {"role without prefix unchanged", {.role = "CustomRole"}, "CustomRole"},
        // Only the line sanitizes role-derived text, so comparisons see the role as reported.
        {"role line breaks kept", {.role = "scroll\narea"}, "scroll\narea"},
        {"split role line breaks kept", {.role = "AXScroll\rArea"}, "scroll\r area"},
        {"accented description",
         {.role = "AXCheckBox", .roleDescription = "Case \u00C0 Cocher"},
         "case \u00E0 cocher"},
        {"greek capitals with final sigma",
         {.role = "AXList",
          .roleDescription =
              "\u039B\u0399\u03A3\u03A4\u0391 \u0395\u03A0\u0399\u039B\u039F\u0393\u0397\u03A3"},
         "\u03BB\u03B9\u03C3\u03C4\u03B1 \u03B5\u03C0\u03B9\u03BB\u03BF\u03B3\u03B7\u03C2"},
        {"non-ASCII role split at its capitals",
         {.role = "AX\u00C9tatVue\u00C9largie"},
         "\u00E9tat vue \u00E9largie"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(H::roleText(c.node), c.roleText);
    }
}

TEST(RenderDisplayName, FollowsTheFirstRuleWithText) {
    const std::string url = "https://example.test/docs";
    struct Case {
        std::string label;
        SnapshotRenderNode node;
        std::optional<std::string> name;
    };
    const std::vector<Case> cases = {
        {"title", {.role = "AXButton", .title = "Save", .label = "Save file"}, "Save"},
        {"title sanitized",
         {.role = "AXButton", .title = "Line one\nLine\rtwo"},
         "Line one Line two"},
        {"empty title falls back to label",
         {.role = "AXButton", .title = "", .label = "Close"},
         "Close"},
        {"nothing",
         {.role = "AXButton", .value = "v", .summary = "s", .rowSummary = "r"},
         std::nullopt},
        {"link title wins over link form",
         {.role = "AXLink", .title = "Home", .linkText = "Go home", .url = url},
         "Home"},
        {"link text as markdown link",
         {.role = "AXLink", .label = "Label", .linkText = "Docs", .url = url},
         "[Docs](" + url + ")"},
        {"link label when no link text",
         {.role = "AXLink", .label = "Label", .value = "Value", .url = url},
         "[Label](" + url + ")"},
        {"empty link label still counts as the first present field",
         {.role = "AXLink", .label = "", .value = "Value", .url = url},
         std::nullopt},
        {"link value when no link text or label",
         {.role = "AXLink", .value = "Value", .url = url},
         "[Value](" + url + ")"},
        {"link text escaped",
         {.role = "AXLink", .linkText = "a]b", .url = url},
         "[a\\]b](" + url + ")"},
        {"link backslashes doubled before brackets escaped",
         {.role = "AXLink", .linkText = "\\[x]", .url = url},
         "[\\\\\\[x\\]](" + url + ")"},
        {"link text and URL sanitized",
         {.role = "AXLink", .linkText = "two\nlines", .url = "https://a.test/\r"},
         "[two lines](https://a.test/ )"},
        {"blank link text falls back to plain label",
         {.role = "AXLink", .label = "a]b", .linkText = "", .url = url},
         "a]b"},
        {"link without URL named by label",
         {.role = "AXLink", .label = "Label", .linkText = "Docs"},
         "Label"},
        {"link with empty URL named by label",
         {.role = "AXLink", .label = "Label", .linkText = "Docs", .url = ""},
         "Label"},
        {"link without URL or label", {.role = "AXLink", .linkText = "Docs"}, std::nullopt},
        {"web area label", {.role = "AXWebArea", .label = "Page", .value = url}, "Page"},
        {"web area value when no label", {.role = "AXWebArea", .value = url}, url},
        {"web area value when label empty", {.role = "AXWebArea", .label = "", .value = url}, url},
        {"web area without either", {.role = "AXWebArea"}, std::nullopt},
        {"row summary", {.role = "AXRow", .label = "Row", .rowSummary = "Alice\n42"}, "Alice 42"},
        {"cell summary", {.role = "AXCell", .rowSummary = "42"}, "42"},
        {"outline row summary", {.role = "AXOutlineRow", .rowSummary = "Folder"}, "Folder"},
        {"row ignores its label", {.role = "AXRow", .label = "Row"}, std::nullopt},
        {"other roles ignore row summary",
         {.role = "AXButton", .label = "OK", .rowSummary = "r"},
         "OK"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(H::displayName(c.node), c.name);
    }
}

} // namespace
} // namespace orvik::core
