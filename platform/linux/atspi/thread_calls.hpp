#pragma once

#include "linux/atspi/service_context.hpp"
#include "platform/attribute_calls.hpp"

namespace orvik::linux_desktop {

// The handle's object, or the error a handle that denotes none answers.
platform::AXResult<AccessibleRef> objectOf(const platform::Element& element);
bool isSystemWide(const platform::Element& element);

// The service's reads of one element, made where they run: on the
// accessibility thread, inside a job, with that job's context. The
// system-wide element answers the one attribute it has.
class ThreadCalls final : public platform::AttributeCalls {
  public:
    explicit ThreadCalls(ServiceContext& context) : context_(context) {}

    ServiceContext& context() const { return context_; }

    platform::AXResult<std::vector<std::string>>
    attributeNames(const platform::Element& element) override;
    platform::AXResult<platform::Value> attributeValue(const platform::Element& element,
                                                       const std::string& name) override;
    platform::AXResult<std::vector<platform::Element>>
    attributeValues(const platform::Element& element, const std::string& name, std::size_t index,
                    std::size_t maxCount) override;
    platform::AXResult<bool> isAttributeSettable(const platform::Element& element,
                                                 const std::string& name) override;
    platform::AXResult<std::vector<std::string>>
    actionNames(const platform::Element& element) override;

  private:
    ServiceContext& context_;
};

} // namespace orvik::linux_desktop
