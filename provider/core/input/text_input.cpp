/*
 * Computes the value that results from entering text over a selection, and classifies what is read
 * back after writing it. Strings arrive as UTF-8 but positions count UTF-16 units, so
 * replaceSelection converts, cuts and converts back.
 */
#include "core/input/text_input.hpp"

#include "lowlevel/unicode/utf16.hpp"

#include <algorithm>
#include <unicode/utf16.h>

namespace orvik::core::TextInput {

namespace {

// The position moved past a surrogate pair that it would split.
std::size_t outsideSurrogatePair(const std::u16string& units, std::size_t position) {
    // The bounds tests come first so that both index reads stay inside the string; neither end of
    // the text can split a pair.
    if (position > 0 && position < units.size() && U16_IS_LEAD(units[position - 1]) &&
        U16_IS_TRAIL(units[position])) {
        return position + 1;
    }
    return position;
}

} // namespace

Replacement replaceSelection(std::string_view value, const std::optional<TextRange>& selection,
                             std::string_view text) {
    const std::u16string units = lowlevel::utf16FromUtf8(value);
    const std::u16string inserted = lowlevel::utf16FromUtf8(text);
    const auto count = static_cast<std::int64_t>(units.size());
    const TextRange range = selection.value_or(TextRange{count, 0});

    const std::int64_t clampedStart = std::clamp<std::int64_t>(range.location, 0, count);
    // Compared before adding, so that a huge length cannot overflow.
    const std::int64_t clampedEnd = range.length >= count - clampedStart
                                        ? count
                                        : std::max(clampedStart, clampedStart + range.length);
    // Take "a", a surrogate pair and "b", 4 units in all. Selection {2, 1} has its start moved to
    // 3 and also ends at 3, so the text goes in before "b"; {0, 2} has its end moved to 3 and
    // replaces the whole pair.
    const std::size_t start = outsideSurrogatePair(units, static_cast<std::size_t>(clampedStart));
    const std::size_t end =
        std::max(start, outsideSurrogatePair(units, static_cast<std::size_t>(clampedEnd)));

    std::u16string replaced = units.substr(0, start);
    replaced += inserted;
    replaced += units.substr(end);
    return {lowlevel::utf8FromUtf16(replaced),
            {static_cast<std::int64_t>(start + inserted.size()), 0}};
}

TextRange wholeRange(std::string_view value) {
    return {0, static_cast<std::int64_t>(lowlevel::utf16FromUtf8(value).size())};
}

ReadbackOutcome judgeReadback(std::string_view before, std::string_view written,
                              const std::optional<std::string>& readback) {
    if (!readback) {
        return ReadbackOutcome::unreadable;
    }
    // Tested ahead of the comparison with `before`, so writing a value equal to the old one counts
    // as verified, not unchanged.
    if (*readback == written) {
        return ReadbackOutcome::verified;
    }
    return *readback == before ? ReadbackOutcome::unchanged : ReadbackOutcome::different;
}

} // namespace orvik::core::TextInput
