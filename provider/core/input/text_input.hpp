#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orvik::core {

// A text range in UTF-16 code units, as the accessibility service reports
// selections.
struct TextRange {
    std::int64_t location = 0;
    std::int64_t length = 0;
    bool operator==(const TextRange&) const = default;
};

// The arithmetic of entering text into an element through its value: the
// selection is replaced, counting in UTF-16 code units.
namespace TextInput {

struct Replacement {
    std::string newValue;
    // Where the caret goes: just after the inserted text.
    TextRange caret;
    bool operator==(const Replacement&) const = default;
};

// `value` with the selection replaced by `text`. No selection means the end of
// the value. The selection is clamped to the value (a location past the end
// appends), and a boundary that falls between the two halves of a surrogate
// pair moves past the pair, so that no character is cut in two.
Replacement replaceSelection(std::string_view value, const std::optional<TextRange>& selection,
                             std::string_view text);

// The range that selects all of `value`.
TextRange wholeRange(std::string_view value);

// What reading the value back after writing `written` over `before` says.
enum class ReadbackOutcome {
    // It reads `written`.
    verified,
    // It still reads `before`: the write had no effect, so typing the text
    // instead cannot enter it twice.
    unchanged,
    // It reads something else: the write took effect, but not as asked.
    different,
    // It cannot be read.
    unreadable,
};

ReadbackOutcome judgeReadback(std::string_view before, std::string_view written,
                              const std::optional<std::string>& readback);

} // namespace TextInput

} // namespace orvik::core
