#pragma once

#include "platform/ax_error.hpp"
#include "platform/element.hpp"
#include "platform/value.hpp"

#include <cstddef>
#include <string>
#include <vector>

namespace orvik::platform {

// The accessibility service's reads of one element at a time: what the
// service offers every reader, and what a node reader is built on.
class AttributeCalls {
  public:
    virtual ~AttributeCalls() = default;

    virtual AXResult<std::vector<std::string>> attributeNames(const Element& element) = 0;
    virtual AXResult<Value> attributeValue(const Element& element, const std::string& name) = 0;
    // At most `maxCount` elements of a list-valued attribute (children,
    // rows), from `index` on: a reader that can use only so many spares the
    // service reading the rest. illegalArgument for an attribute that is not
    // a list of elements.
    virtual AXResult<std::vector<Element>> attributeValues(const Element& element,
                                                           const std::string& name,
                                                           std::size_t index,
                                                           std::size_t maxCount) = 0;
    virtual AXResult<bool> isAttributeSettable(const Element& element, const std::string& name) = 0;
    virtual AXResult<std::vector<std::string>> actionNames(const Element& element) = 0;
};

} // namespace orvik::platform
