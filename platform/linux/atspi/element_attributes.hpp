#pragma once

#include "linux/atspi/service_context.hpp"
#include "platform/value.hpp"

#include <string>
#include <vector>

namespace orvik::linux_desktop {

// The accessibility attributes of an application's object: which it has, their
// values, which can be set, and setting them. An object that is gone answers
// invalidUIElement; one that does not answer in time, cannotComplete.
platform::AXResult<std::vector<std::string>> attributeNamesOf(ServiceContext& context,
                                                              AccessibleObject& object);
platform::AXResult<platform::Value>
attributeValueOf(ServiceContext& context, AccessibleObject& object, const std::string& name);
// At most `maxCount` elements of a list-valued attribute from `index` on.
platform::AXResult<std::vector<platform::Element>>
attributeValuesOf(ServiceContext& context, AccessibleObject& object, const std::string& name,
                  std::size_t index, std::size_t maxCount);
platform::AXResult<bool> attributeSettable(ServiceContext& context, AccessibleObject& object,
                                           const std::string& name);
platform::AXError setAttribute(ServiceContext& context, AccessibleObject& object,
                               const std::string& name, const platform::Value& value);

// Whether the object reads as a window (a top-level frame or dialog).
bool isWindow(AccessibleObject& object);
// The top-level object the object lies in, itself when it is one: the last
// of its parents before its application's root; noValue when they do not end
// within a bound.
platform::AXResult<AccessibleRef> topLevelOf(ServiceContext& context, AccessibleObject& object);
// The X client window that shows this window object; absent when none matches.
std::optional<std::uint32_t> xWindowOf(ServiceContext& context, AccessibleObject& object);
// Asks the window manager to activate (raise and focus) this window object.
platform::AXError activateWindow(ServiceContext& context, AccessibleObject& window);

} // namespace orvik::linux_desktop
