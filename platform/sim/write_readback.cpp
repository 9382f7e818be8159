#include "sim/write_readback.hpp"

#include <unicode/utf8.h>

namespace orvik::sim {

namespace {

// The text without its last character (a whole code point, so that the rest
// stays valid UTF-8).
std::string withoutLastCharacter(const std::string& text) {
    // A character takes at most four bytes: step back within the last four.
    const std::size_t tailStart = text.size() < 4 ? 0 : text.size() - 4;
    const auto* tail = reinterpret_cast<const std::uint8_t*>(text.data() + tailStart);
    auto end = static_cast<std::int32_t>(text.size() - tailStart);
    if (end == 0)
        return text;
    U8_BACK_1(tail, 0, end);
    return text.substr(0, tailStart + static_cast<std::size_t>(end));
}

} // namespace

std::optional<platform::Value> valueAfterWrite(const WriteReadBack& readBack,
                                               const platform::Value& written) {
    switch (readBack.mode) {
    case WriteReadBack::Mode::fixed:
        return readBack.value;
    case WriteReadBack::Mode::unchanged:
        return std::nullopt;
    case WriteReadBack::Mode::dropLastCharacter:
        if (auto text = written.string())
            return platform::Value(withoutLastCharacter(*text));
        return written;
    }
    return written;
}

} // namespace orvik::sim
