#include "linux/atspi/text_offsets.hpp"

#include <algorithm>
#include <limits>
#include <unicode/utf16.h>
#include <unicode/utf8.h>

namespace orvik::linux_desktop {

namespace {

// Walks the text one character at a time, counting characters and UTF-16 units.
// An ill-formed byte counts as one character of one unit (it reads as U+FFFD).
class CharacterWalk {
  public:
    explicit CharacterWalk(std::string_view text)
        : data_(reinterpret_cast<const std::uint8_t*>(text.data())),
          length_(static_cast<std::int64_t>(text.size())) {}

    bool atEnd() const { return byte_ >= length_; }
    std::int64_t characters() const { return characters_; }
    std::int64_t units() const { return units_; }
    // Units the next character takes.
    std::int64_t nextUnits() const {
        std::int64_t byte = byte_;
        UChar32 c = 0;
        U8_NEXT(data_, byte, length_, c);
        return c < 0 ? 1 : U16_LENGTH(c);
    }
    void advance() {
        units_ += nextUnits();
        UChar32 c = 0;
        U8_NEXT(data_, byte_, length_, c);
        ++characters_;
    }

  private:
    const std::uint8_t* data_;
    std::int64_t length_;
    std::int64_t byte_ = 0;
    std::int64_t characters_ = 0;
    std::int64_t units_ = 0;
};

} // namespace

std::int64_t utf16Offset(std::string_view text, std::int64_t characterOffset) {
    CharacterWalk walk(text);
    while (!walk.atEnd() && walk.characters() < characterOffset) {
        walk.advance();
    }
    return walk.units();
}

namespace {

enum class InsidePair { roundDown, roundUp };

std::int64_t characterOffset(std::string_view text, std::int64_t utf16Offset, InsidePair rounding) {
    CharacterWalk walk(text);
    while (!walk.atEnd() && walk.units() < utf16Offset) {
        if (walk.units() + walk.nextUnits() > utf16Offset && rounding == InsidePair::roundDown) {
            break;
        }
        walk.advance();
    }
    return walk.characters();
}

} // namespace

std::int64_t characterOffset(std::string_view text, std::int64_t utf16Offset) {
    return characterOffset(text, utf16Offset, InsidePair::roundDown);
}

platform::Range utf16Range(std::string_view text, std::int64_t startCharacter,
                           std::int64_t endCharacter) {
    const std::int64_t start = utf16Offset(text, std::min(startCharacter, endCharacter));
    const std::int64_t end = utf16Offset(text, std::max(startCharacter, endCharacter));
    return {start, end - start};
}

std::pair<std::int64_t, std::int64_t> characterSpan(std::string_view text, platform::Range range) {
    const std::int64_t start = characterOffset(text, range.location, InsidePair::roundDown);
    if (range.length <= 0) {
        return {start, start};
    }
    std::int64_t end = 0;
    if (__builtin_add_overflow(range.location, range.length, &end)) {
        end = std::numeric_limits<std::int64_t>::max();
    }
    return {start, characterOffset(text, end, InsidePair::roundUp)};
}

} // namespace orvik::linux_desktop
