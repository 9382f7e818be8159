/*
 * Wraps an accessibility service and hands every call to it with arguments and results unchanged.
 * A test derives from it, overrides the calls of interest and can still reach the wrapped service
 * for the rest of the work. Calls the wrapped service makes to itself do not come back through the
 * overrides.
 */
#pragma once

#include "platform/accessibility.hpp"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace orvik::testing {

// Another accessibility service's answers, every call passed on: a test
// overrides the calls it changes or watches.
class ForwardingAccessibility : public platform::Accessibility {
  public:
    // Keeps only a reference, so the wrapped service must outlive this object.
    explicit ForwardingAccessibility(platform::Accessibility& real) : real_(real) {}

    platform::AXResult<std::vector<std::string>>
    attributeNames(const platform::Element& element) override {
        return real_.attributeNames(element);
    }
    platform::AXResult<platform::Value> attributeValue(const platform::Element& element,
                                                       const std::string& name) override {
        return real_.attributeValue(element, name);
    }
    platform::AXResult<std::vector<platform::Element>>
    attributeValues(const platform::Element& element, const std::string& name, std::size_t index,
                    std::size_t maxCount) override {
        return real_.attributeValues(element, name, index, maxCount);
    }
    platform::AXResult<bool> isAttributeSettable(const platform::Element& element,
                                                 const std::string& name) override {
        return real_.isAttributeSettable(element, name);
    }
    platform::AXResult<std::vector<std::string>>
    actionNames(const platform::Element& element) override {
        return real_.actionNames(element);
    }
    bool isProcessTrusted() override { return real_.isProcessTrusted(); }
    // Passed on separately from the check without a prompt: a test that changes the answer on
    // trust has to override both if both are used.
    bool isProcessTrustedWithPrompt(bool prompt) override {
        return real_.isProcessTrustedWithPrompt(prompt);
    }
    // The element comes from the wrapped service, so it can be passed back through any call here
    // without conversion.
    platform::Element systemWideElement() override { return real_.systemWideElement(); }
    platform::Element applicationElement(pid_t pid) override {
        return real_.applicationElement(pid);
    }
    platform::AXError setAttributeValue(const platform::Element& element, const std::string& name,
                                        const platform::Value& value) override {
        return real_.setAttributeValue(element, name, value);
    }
    // The reader belongs to the wrapped service. What is read through it bypasses overrides such
    // as attributeValue(), so a test that must watch or change those reads has to override this
    // call too and wrap the reader.
    std::unique_ptr<platform::NodeReader>
    openNodeReader(const platform::NodeReadLimits& limits) override {
        return real_.openNodeReader(limits);
    }
    platform::AXError performAction(const platform::Element& element,
                                    const std::string& action) override {
        return real_.performAction(element, action);
    }
    platform::AXResult<pid_t> processIdentifier(const platform::Element& element) override {
        return real_.processIdentifier(element);
    }
    platform::AXResult<platform::Element> elementAtPosition(const platform::Element& root,
                                                            Point point) override {
        return real_.elementAtPosition(root, point);
    }
    // The deadline is set on the wrapped service; an override that answers by itself is not bound
    // by it.
    void limitCallsUntil(std::optional<platform::Clock::Duration> deadline) override {
        real_.limitCallsUntil(deadline);
    }
    std::string adviceFor(platform::AccessibilityTrouble trouble) override {
        return real_.adviceFor(trouble);
    }

  protected:
    // Protected rather than private, so that an override can add its own step and then pass the
    // call on.
    platform::Accessibility& real_;
};

} // namespace orvik::testing
