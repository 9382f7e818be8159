#include "core/session/agent_token.hpp"
#include "core/text/utf8_validation.hpp"

#include <gtest/gtest.h>

namespace orvik::core {
namespace {

TEST(AgentToken, TrimsUnicodeWhiteSpaceAtBothEndsOnly) {
    struct Case {
        std::string content;
        std::optional<std::string> token;
    };
    for (const auto& c : std::vector<Case>{
             {"abc\n", "abc"},
             {"abc", "abc"},
             {"a b", "a b"},
             {"\r\n\t abc \t\r\n", "abc"},
             // no-break space, em space, ideographic space, NEL, line separator
             {"\u00a0\u2003abc\u3000\u0085\u2028", "abc"},
             {"t\u00a0k", "t\u00a0k"},
             {"  \n \n", std::nullopt},
             {"", std::nullopt},
             {"\u2003\u3000", std::nullopt},
             {"caf\u00e9\n", "caf\u00e9"},
             {"abc\xff\n", std::nullopt},
             {"\xc3\n", std::nullopt},
         }) {
        SCOPED_TRACE(c.content);
        EXPECT_EQ(agentTokenFromFileContent(c.content), c.token);
    }
}

TEST(Utf8Validation, AcceptsWellFormedTextOnly) {
    for (const std::string& valid :
         {std::string(), std::string("plain"), std::string("\u00e9\u4e2d\U0001f600"),
          std::string("nul\0inside", 10), std::string("\xef\xbf\xbf")}) // U+FFFF noncharacter
        EXPECT_TRUE(isValidUTF8(valid)) << valid;
    for (const char* invalid : {
             "\x80",             // stray continuation byte
             "\xc3",             // truncated sequence
             "\xc0\xaf",         // overlong slash
             "\xed\xa0\x80",     // surrogate U+D800
             "\xf4\x90\x80\x80", // above U+10FFFF
             "ok\xfe",
         })
        EXPECT_FALSE(isValidUTF8(invalid)) << invalid;
}

} // namespace
} // namespace orvik::core
