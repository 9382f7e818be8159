#include "snapshot/utf16_to_utf8.hpp"

#include <stdexcept>
#include <unicode/ustring.h>

namespace orvik::keyboard {

namespace {
constexpr UChar32 replacementCharacter = 0xFFFD;
}

std::string utf16ToUtf8(std::u16string_view text) {
    // Each UTF-16 code unit becomes at most three UTF-8 bytes.
    std::string utf8(text.size() * 3, '\0');
    int32_t length = 0;
    UErrorCode status = U_ZERO_ERROR;
    u_strToUTF8WithSub(utf8.data(), static_cast<int32_t>(utf8.size()), &length, text.data(),
                       static_cast<int32_t>(text.size()), replacementCharacter, nullptr, &status);
    if (U_FAILURE(status)) {
        throw std::runtime_error(std::string("UTF-16 to UTF-8 conversion failed: ") +
                                 u_errorName(status));
    }
    utf8.resize(static_cast<std::size_t>(length));
    return utf8;
}

} // namespace orvik::keyboard
