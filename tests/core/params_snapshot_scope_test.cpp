#include "core/params/snapshot_scope.hpp"
#include "params_test_support.hpp"

#include <gtest/gtest.h>
#include <limits>

namespace orvik::core {
namespace {

using testing::paramsFrom;

TEST(ParamsSnapshotScope, NamespacePrefersSessionThenWorktree) {
    const struct {
        const char* json;
        const char* expected;
    } cases[] = {
        {R"({"session":"A","worktree":"B"})", "session:A"},
        {R"({"session":"","worktree":"B"})", "worktree:B"},
        {R"({"session":null,"worktree":"B"})", "worktree:B"},
        {R"({"session":7})", "default"},
        {R"({"session":"","worktree":""})", "default"},
        {R"({"worktree":["B"]})", "default"},
        {R"({})", "default"},
        {R"({"session":" "})", "session: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(snapshotNamespace(paramsFrom(c.json)), c.expected);
    }
}

TEST(ParamsSnapshotScope, WindowIndexKeyLowerCasesWithFullUnicodeMapping) {
    const struct {
        const char* key;
        std::int64_t index;
        const char* expected;
    } cases[] = {
        {"Safari", 2, "safari#windowIndex:2"},
        {"com.Apple.TextEdit", -3, "com.apple.textedit#windowIndex:-3"},
        {"", std::numeric_limits<std::int64_t>::min(), "#windowIndex:-9223372036854775808"},
        {"\xC3\x89"
         "COLE",
         0,
         "\xC3\xA9"
         "cole#windowIndex:0"},
        // U+0130 maps to two code points, i and a combining dot above.
        {"\xC4\xB0stanbul", 1, "i\xCC\x87stanbul#windowIndex:1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(snapshotWindowIndexKey(c.key, c.index), c.expected);
    }
}

} // namespace
} // namespace orvik::core
