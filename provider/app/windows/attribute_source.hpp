#pragma once

#include "platform/accessibility.hpp"

#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace orvik::app {

// A value read from the accessibility service, shared so that a memo can hand
// it out any number of times without copying; null when there is none.
using SharedValue = std::shared_ptr<const platform::Value>;

// Something that answers attribute reads the way the accessibility service
// does, possibly from memory (a snapshot's memo asks the service at most once
// per element and attribute). Reads never fail outwardly.
class AttributeSource {
  public:
    virtual ~AttributeSource() = default;
    // The attribute's value; null on any error.
    virtual SharedValue attribute(const platform::Element& element, const std::string& name) = 0;
    // The element's action names in the service's order; empty on any failure.
    virtual std::vector<std::string> actionNames(const platform::Element& element) = 0;
};

// Where the typed attribute readers read: straight from the service (a read
// per call), or through an AttributeSource. Converts implicitly from either,
// so a reader is written once for both.
class AttributeSourceRef {
  public:
    AttributeSourceRef(platform::Accessibility& ax) : target_(&ax) {}
    AttributeSourceRef(AttributeSource& source) : target_(&source) {}

    SharedValue attribute(const platform::Element& element, const std::string& name) const;
    std::vector<std::string> actionNames(const platform::Element& element) const;

  private:
    std::variant<platform::Accessibility*, AttributeSource*> target_;
};

// One read from the service with the readers' rule: an error gives null. The
// service's error goes to `error` when given.
SharedValue readAttribute(platform::Accessibility& ax, const platform::Element& element,
                          const std::string& name, platform::AXError* error = nullptr);
// One action-names request; empty on any failure (its error to `error`).
std::vector<std::string> readActionNames(platform::Accessibility& ax,
                                         const platform::Element& element,
                                         platform::AXError* error = nullptr);

} // namespace orvik::app
