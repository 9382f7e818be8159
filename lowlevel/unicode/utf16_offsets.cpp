#include "lowlevel/unicode/utf16_offsets.hpp"

#include <unicode/utf16.h>
#include <unicode/utf8.h>

namespace orvik::lowlevel {

namespace {

// Walks the text one character at a time, counting characters and UTF-16 units.
class CharacterWalk {
  public:
    explicit CharacterWalk(std::string_view text)
        : data_(reinterpret_cast<const std::uint8_t*>(text.data())),
          length_(static_cast<std::int64_t>(text.size())) {}

    bool atEnd() const { return byte_ >= length_; }
    std::int64_t characters() const { return characters_; }
    std::int64_t units() const { return units_; }
    // Units the next character takes; U8_NEXT answers a negative character
    // for an ill-formed subsequence.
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

std::int64_t utf16OffsetOfCharacter(std::string_view text, std::int64_t characterOffset) {
    CharacterWalk walk(text);
    while (!walk.atEnd() && walk.characters() < characterOffset)
        walk.advance();
    return walk.units();
}

std::int64_t characterOffsetOfUtf16(std::string_view text, std::int64_t utf16Offset,
                                    InsideSurrogatePair rounding) {
    CharacterWalk walk(text);
    while (!walk.atEnd() && walk.units() < utf16Offset) {
        if (walk.units() + walk.nextUnits() > utf16Offset &&
            rounding == InsideSurrogatePair::roundDown)
            break;
        walk.advance();
    }
    return walk.characters();
}

} // namespace orvik::lowlevel
