#pragma once

#include "layer/key_layout_data.hpp"

#include <memory>
#include <optional>
#include <string>

namespace orvik::keyboard {

// One keyboard input source: a keyboard layout, or an input method that types through one.
class InputSource {
  public:
    virtual ~InputSource() = default;

    // The source's identifier; absent when the source has none.
    virtual std::optional<std::string> identifier() const = 0;
    // The source's Unicode key-layout data; null when the source offers none.
    virtual std::shared_ptr<const KeyLayoutData> unicodeKeyLayoutData() const = 0;
};

// The text input sources service: what the user currently types with. Every call
// reads the current state afresh, so two calls can differ when the user switched.
class TextInputSources {
  public:
    virtual ~TextInputSources() = default;

    // The current keyboard input source; null when there is none.
    virtual std::shared_ptr<const InputSource> currentKeyboardInputSource() = 0;
    // The keyboard layout the current input source types through; null when there is none.
    virtual std::shared_ptr<const InputSource> currentKeyboardLayoutInputSource() = 0;
    // The type of the physical keyboard.
    virtual KeyboardType keyboardType() = 0;
};

} // namespace orvik::keyboard
