#pragma once

#include "app/windows/attribute_source.hpp"
#include "common/geometry.hpp"
#include "platform/accessibility.hpp"

#include <optional>
#include <string>
#include <vector>

namespace orvik::app {

// Readers of single accessibility attributes, straight from the service or
// through a memo (AttributeSourceRef). A read never fails outwardly: any
// error, a missing value or a value of another type gives no result.

// A string trimmed of white space (absent when nothing is left), or a URL's
// absolute string as it is.
std::optional<std::string> stringAttribute(AttributeSourceRef source,
                                           const platform::Element& element,
                                           const std::string& name);
// A string exactly as stored, possibly empty.
std::optional<std::string> rawStringAttribute(AttributeSourceRef source,
                                              const platform::Element& element,
                                              const std::string& name);
// Either number case, as a double.
std::optional<double> numberAttribute(AttributeSourceRef source, const platform::Element& element,
                                      const std::string& name);
// A list of elements.
std::optional<std::vector<platform::Element>>
copyArray(AttributeSourceRef source, const platform::Element& element, const std::string& name);

// The outcome of reading an element-valued attribute: the element, no value
// (the service's no-value error), or unavailable (any other failure). Reads
// the service directly: a memo keeps no error codes.
struct AXElementProbe {
    enum class Kind { element, noValue, unavailable };
    Kind kind = Kind::unavailable;
    platform::Element element;
};
AXElementProbe copyElementProbe(platform::Accessibility& ax, const platform::Element& element,
                                const std::string& name);
// The element under the attribute, when there is one.
std::optional<platform::Element> elementAttribute(platform::Accessibility& ax,
                                                  const platform::Element& element,
                                                  const std::string& name);

// The element's action names; empty on any failure.
std::vector<std::string> actions(AttributeSourceRef source, const platform::Element& element);

// The element's frame in global coordinates from "AXPosition" and "AXSize";
// absent when either cannot be read as a point or a size.
std::optional<Rect> absoluteFrame(AttributeSourceRef source, const platform::Element& element);

// Whether the window number the element reports ("AXWindowNumber") is
// exactly the window server's number.
bool carriesWindowNumber(AttributeSourceRef source, const platform::Element& window,
                         std::uint32_t windowId);

} // namespace orvik::app
