#pragma once

#include "platform/value.hpp"

#include <optional>

namespace orvik::sim {

// How an attribute that accepts a write reads back afterwards, for elements
// that do not keep what they were given (a field that trims its input, a
// control that snaps to its own value, one that ignores the write).
struct WriteReadBack {
    enum class Mode {
        fixed,             // reads back `value`, whatever was written
        unchanged,         // keeps the value it had before the write
        dropLastCharacter, // a written string loses its last character
    };
    Mode mode = Mode::unchanged;
    platform::Value value;
};

// The value the attribute holds after `written` was accepted; none when it
// keeps its old value.
std::optional<platform::Value> valueAfterWrite(const WriteReadBack& readBack,
                                               const platform::Value& written);

} // namespace orvik::sim
