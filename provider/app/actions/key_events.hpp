#pragma once

#include "platform/events.hpp"

#include <string_view>

namespace orvik::app {

// Presses a key chord such as "cmd+shift+t" on the system's event stream:
// modifiers down, the key down and up, modifiers up. Every event is created
// before the first is posted, so a chord is either posted whole or not at
// all and no key is left held down. Throws ProviderError "invalid_argument"
// for a chord without a known key, and "accessibility_error" ("failed to
// create key event") when an event cannot be created.
void pressKey(platform::EventSynthesis& events, std::string_view chord);

// Types text as key events that carry its characters, one UTF-16 code unit
// per key-down/key-up pair (a character outside the Basic Multilingual Plane
// takes two pairs, the leading surrogate first). Throws ProviderError
// "accessibility_error" ("failed to create keyboard event") when a pair cannot
// be created; the units before it stay typed.
void typeText(platform::EventSynthesis& events, std::string_view text);

} // namespace orvik::app
