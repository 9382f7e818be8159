#pragma once

#include "common/geometry.hpp"
#include "platform/accessibility.hpp"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace orvik::app {

// A value read from the accessibility service, shared so that it can be
// handed on without copying; null when there is none.
using SharedValue = std::shared_ptr<const platform::Value>;

// One read from the service with the readers' rule: an error gives null. The
// service's error goes to `error` when given.
SharedValue readAttribute(platform::Accessibility& ax, const platform::Element& element,
                          const std::string& name, platform::AXError* error = nullptr);
// One action-names request; empty on any failure (its error to `error`).
std::vector<std::string> readActionNames(platform::Accessibility& ax,
                                         const platform::Element& element,
                                         platform::AXError* error = nullptr);

// Readers of single accessibility attributes. A read never fails outwardly:
// any error, a missing value or a value of another type gives no result.

// A string trimmed of white space (absent when nothing is left), or a URL's
// absolute string as it is; nothing for a value of another type.
std::optional<std::string> textOf(const std::optional<platform::Value>& value);
// The attribute's value read as textOf reads it.
std::optional<std::string> stringAttribute(platform::Accessibility& ax,
                                           const platform::Element& element,
                                           const std::string& name);
// A string exactly as stored, possibly empty.
std::optional<std::string> rawStringAttribute(platform::Accessibility& ax,
                                              const platform::Element& element,
                                              const std::string& name);
// Either number case, as a double.
std::optional<double> numberAttribute(platform::Accessibility& ax, const platform::Element& element,
                                      const std::string& name);
// A list of elements.
std::optional<std::vector<platform::Element>>
copyArray(platform::Accessibility& ax, const platform::Element& element, const std::string& name);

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

// The element's frame in global coordinates from "AXPosition" and "AXSize";
// absent when either cannot be read as a point or a size.
std::optional<Rect> absoluteFrame(platform::Accessibility& ax, const platform::Element& element);

// The window server's number of the window (ax_attribute::windowNumber), when the
// element reports one that is exactly such a number.
std::optional<std::uint32_t> windowNumber(platform::Accessibility& ax,
                                          const platform::Element& window);
// Whether the window number the element reports is exactly the window server's number.
bool carriesWindowNumber(platform::Accessibility& ax, const platform::Element& window,
                         std::uint32_t windowId);

} // namespace orvik::app
