#include "core/text/utf8_validation.hpp"

#include <cstdint>
#include <unicode/utf8.h>

namespace orvik::core {

bool isValidUTF8(std::string_view bytes) {
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    const auto length = static_cast<std::int64_t>(bytes.size());
    std::int64_t offset = 0;
    while (offset < length) {
        UChar32 c;
        U8_NEXT(data, offset, length, c);
        if (c < 0)
            return false;
    }
    return true;
}

} // namespace orvik::core
