#include "common/ax_names.hpp"
#include "core/render/snapshot_render_heuristics.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace orvik::core {
namespace {

using H = SnapshotRenderHeuristics;

TEST(RenderSanitize, KeepsEveryTextOnOneLine) {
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
        // Every other break of a line or paragraph.
        {"a\vb\fc\u0085d\u2028e\u2029f", "a b c d e f"},
        {"1 OK\u2028 77 button Transfer", "1 OK  77 button Transfer"},
        // So do other control characters: terminal escapes, NUL, DEL, C1 controls.
        {"\x1b[31mred\x1b[0m", " [31mred [0m"},
        {std::string("a\0b\x7f\x01"
                     "c",
                     6),
         "a b  c"},
        {"x\u0080\u009by", "x  y"},
        // And the bidirectional embeddings, overrides and isolates.
        {"pay \u202Egnp.exe\u202C", "pay  gnp.exe "},
        {"\u202A\u202B\u202D\u2066\u2067\u2068\u2069ok", "       ok"},
        // The object replacement character, which stands for an embedded
        // object in a toolkit's text and reads as nothing.
        {"news \uFFFC Send", "news   Send"},
        {"\uFFFD\uFFFB", "\uFFFD\uFFFB"},
        // What stood around a character taken out never joins into one.
        {"\xe2\x01\x80\xa8", "\xe2 \x80\xa8"},
        {"\xc2\x1b\x85", "\xc2 \x85"},
        // Their neighbours stay: marks, joiners, the ellipsis, other E2 characters.
        {"\u200E\u200D\u2026\u2030\u2065\u206A", "\u200E\u200D\u2026\u2030\u2065\u206A"},
        // A cut sequence is not completed with what follows.
        {"\xc2", "\xc2"},
        {"\xe2\x80", "\xe2\x80"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(H::sanitize(c.text), c.sanitized);
    }
}

TEST(RenderSanitize, CutsALongTextAtTheLimitWithAnEllipsis) {
    const std::size_t limit = H::segmentCharacterLimit;
    EXPECT_EQ(H::sanitize(std::string(limit, 'a')), std::string(limit, 'a'));
    EXPECT_EQ(H::sanitize(std::string(limit + 1, 'a')), std::string(limit, 'a') + "\u2026");
    // Characters, not bytes: a text of two-byte letters at the limit is whole, and a cut never
    // splits a letter from its combining mark.
    std::string accented;
    for (std::size_t i = 0; i < limit; ++i)
        accented += "\u00E9";
    EXPECT_EQ(H::sanitize(accented), accented);
    std::string combined;
    for (std::size_t i = 0; i <= limit; ++i)
        combined += "e\u0301";
    const std::string cut = H::sanitize(combined);
    EXPECT_EQ(cut, combined.substr(0, limit * 3) + "\u2026");
    // Breaks become spaces before the count.
    EXPECT_EQ(H::sanitize(std::string(limit + 1, '\n')), std::string(limit, ' ') + "\u2026");
}

TEST(RenderRoleText, FollowsTheFirstMatchingRule) {
    struct Case {
        std::string label;
        SnapshotRenderNode node;
        std::string roleText;
    };
    const std::vector<Case> cases = {
        {"group ignores its description",
         {.role = ax_role::group, .roleDescription = "Gruppe"},
         "container"},
        {"unknown", {.role = ax_role::unknown}, "container"},
        {"link ignores its description",
         {.role = ax_role::link, .roleDescription = "Lien"},
         "link"},
        {"web area keeps description case",
         {.role = ax_role::webArea, .roleDescription = "HTML Content"},
         "HTML Content"},
        {"web area without description", {.role = ax_role::webArea}, "html content"},
        {"web area with empty description",
         {.role = ax_role::webArea, .roleDescription = ""},
         "html content"},
        {"web area description sanitized",
         {.role = ax_role::webArea, .roleDescription = "Web\r\nPage"},
         "Web  Page"},
        {"menu bar item", {.role = ax_role::menuBarItem, .roleDescription = "menu bar item"}, ""},
        {"description lowercased",
         {.role = ax_role::button, .roleDescription = "Push Button"},
         "push button"},
        {"description sanitized",
         {.role = ax_role::button, .roleDescription = "Push\nButton"},
         "push button"},
        {"empty description falls back to role",
         {.role = ax_role::button, .roleDescription = ""},
         "button"},
        {"role split and lowercased", {.role = ax_role::scrollArea}, "scroll area"},
        {"capital runs split letter by letter", {.role = "AXURLField"}, "u r l field"},
        {"role without prefix unchanged", {.role = "CustomRole"}, "CustomRole"},
        // Only the line sanitizes role-derived text, so comparisons see the role as reported.
        {"role line breaks kept", {.role = "scroll\narea"}, "scroll\narea"},
        {"split role line breaks kept", {.role = "AXScroll\rArea"}, "scroll\r area"},
        {"accented description",
         {.role = ax_role::checkBox, .roleDescription = "Case \u00C0 Cocher"},
         "case \u00E0 cocher"},
        {"greek capitals with final sigma",
         {.role = ax_role::list,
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
        {"title", {.role = ax_role::button, .title = "Save", .label = "Save file"}, "Save"},
        {"title sanitized",
         {.role = ax_role::button, .title = "Line one\nLine\rtwo"},
         "Line one Line two"},
        {"empty title falls back to label",
         {.role = ax_role::button, .title = "", .label = "Close"},
         "Close"},
        {"nothing",
         {.role = ax_role::button, .value = "v", .summary = "s", .rowSummary = "r"},
         std::nullopt},
        {"link title wins over link form",
         {.role = ax_role::link, .title = "Home", .linkText = "Go home", .url = url},
         "Home"},
        {"link text as markdown link",
         {.role = ax_role::link, .label = "Label", .linkText = "Docs", .url = url},
         "[Docs](" + url + ")"},
        {"link label when no link text",
         {.role = ax_role::link, .label = "Label", .value = "Value", .url = url},
         "[Label](" + url + ")"},
        {"empty link label still counts as the first present field",
         {.role = ax_role::link, .label = "", .value = "Value", .url = url},
         std::nullopt},
        {"link value when no link text or label",
         {.role = ax_role::link, .value = "Value", .url = url},
         "[Value](" + url + ")"},
        {"link text escaped",
         {.role = ax_role::link, .linkText = "a]b", .url = url},
         "[a\\]b](" + url + ")"},
        {"link backslashes doubled before brackets escaped",
         {.role = ax_role::link, .linkText = "\\[x]", .url = url},
         "[\\\\\\[x\\]](" + url + ")"},
        {"link text and URL sanitized",
         {.role = ax_role::link, .linkText = "two\nlines", .url = "https://a.test/\r"},
         "[two lines](https://a.test/ )"},
        {"blank link text falls back to plain label",
         {.role = ax_role::link, .label = "a]b", .linkText = "", .url = url},
         "a]b"},
        {"link without URL named by label",
         {.role = ax_role::link, .label = "Label", .linkText = "Docs"},
         "Label"},
        {"link with empty URL named by label",
         {.role = ax_role::link, .label = "Label", .linkText = "Docs", .url = ""},
         "Label"},
        {"link without URL or label", {.role = ax_role::link, .linkText = "Docs"}, std::nullopt},
        {"web area label", {.role = ax_role::webArea, .label = "Page", .value = url}, "Page"},
        {"web area value when no label", {.role = ax_role::webArea, .value = url}, url},
        {"web area value when label empty",
         {.role = ax_role::webArea, .label = "", .value = url},
         url},
        {"web area without either", {.role = ax_role::webArea}, std::nullopt},
        {"row summary",
         {.role = ax_role::row, .label = "Row", .rowSummary = "Alice\n42"},
         "Alice 42"},
        {"cell summary", {.role = ax_role::cell, .rowSummary = "42"}, "42"},
        {"outline row summary", {.role = ax_role::outlineRow, .rowSummary = "Folder"}, "Folder"},
        {"row ignores its label", {.role = ax_role::row, .label = "Row"}, std::nullopt},
        {"other roles ignore row summary",
         {.role = ax_role::button, .label = "OK", .rowSummary = "r"},
         "OK"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(H::displayName(c.node), c.name);
    }
}

} // namespace
} // namespace orvik::core
