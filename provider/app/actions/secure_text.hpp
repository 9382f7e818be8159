#pragma once

#include "platform/accessibility.hpp"

#include <string>
#include <string_view>

namespace orvik::app {

// Whether the element hides what it holds (a password or code field), by the
// same test as the outline.
bool isSecureText(platform::Accessibility& ax, const platform::Element& element);

// What an answer may show of an element's text: its preview, or the
// redaction mark for a secure text field.
std::string shownTextPreview(platform::Accessibility& ax, const platform::Element& element,
                             std::string_view value);

} // namespace orvik::app
