// The token read from a token file's content.
#include "fuzz_check.hpp"

#include "core/session/agent_token.hpp"
#include "core/text/unicode_whitespace.hpp"
#include "core/text/utf8_validation.hpp"

#include <cstddef>
#include <cstdint>
#include <string_view>

using orvik::fuzz::require;
namespace core = orvik::core;

// Works out the expected answer a second way and compares: the content is trimmed here as well,
// and a token must exist exactly when that trim leaves something. Content that is not UTF-8 must
// give no token and returns before any trimming.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view content(reinterpret_cast<const char*>(data), size);
    const auto token = core::agentTokenFromFileContent(content);
    if (!core::isValidUTF8(content)) {
        require(!token, "content that is not UTF-8 has no token");
        return 0;
    }
    const auto trimmed = core::trimUnicodeWhitespace(content);
    require(token.has_value() == !trimmed.empty(), "a token exactly when something is left");
    if (!token)
        return 0;
    require(core::trimUnicodeWhitespace(*token) == *token, "no white space left at either end");
    require(core::isValidUTF8(*token), "the token is UTF-8");
    // Only white space was cut: the token sits inside the content with white
    // space alone before and after it.
    const auto start = static_cast<std::size_t>(trimmed.data() - content.data());
    // The pointer difference is an offset only because the trimmed view points into the content's
    // own bytes. For " ab\n" the start is 1 and the size 2, so "ab" must match, with " " before it
    // and "\n" after it.
    require(content.substr(start, token->size()) == *token, "the token is the content's middle");
    require(core::trimUnicodeWhitespace(content.substr(0, start)).empty(),
            "only white space before the token");
    require(core::trimUnicodeWhitespace(content.substr(start + token->size())).empty(),
            "only white space after the token");
    return 0;
}
