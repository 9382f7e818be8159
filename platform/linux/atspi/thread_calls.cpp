#include "linux/atspi/thread_calls.hpp"

#include "common/ax_names.hpp"
#include "linux/atspi/actions.hpp"
#include "linux/atspi/atspi_element.hpp"
#include "linux/atspi/element_attributes.hpp"

namespace orvik::linux_desktop {

using platform::AXError;
using platform::AXResult;
using platform::Element;
using platform::Value;

namespace {

// Runs `work(object)` on the object `element` denotes, or answers the
// error of an element that denotes none.
template <typename Result, typename Work>
Result onObject(ServiceContext& context, const Element& element, Work work) {
    const auto ref = objectOf(element);
    if (!ref.succeeded()) {
        return Result::failed(ref.error());
    }
    AccessibleObject object = context.object(*ref.value());
    return work(object);
}

} // namespace

AXResult<AccessibleRef> objectOf(const Element& element) {
    const auto* handle = AtspiElement::from(element);
    if (!handle || handle->kind() != AtspiElement::Kind::object) {
        return AXResult<AccessibleRef>::failed(AXError::invalidUIElement);
    }
    return AXResult<AccessibleRef>::ok(handle->ref());
}

bool isSystemWide(const Element& element) {
    const auto* handle = AtspiElement::from(element);
    return handle && handle->kind() == AtspiElement::Kind::systemWide;
}

AXResult<std::vector<std::string>> ThreadCalls::attributeNames(const Element& element) {
    using Result = AXResult<std::vector<std::string>>;
    if (isSystemWide(element)) {
        return Result::ok({ax_attribute::focusedApplication});
    }
    return onObject<Result>(context_, element, [&](AccessibleObject& object) {
        return attributeNamesOf(context_, object);
    });
}

AXResult<Value> ThreadCalls::attributeValue(const Element& element, const std::string& name) {
    if (isSystemWide(element)) {
        if (name != ax_attribute::focusedApplication) {
            return AXResult<Value>::failed(AXError::attributeUnsupported);
        }
        const auto owner = context_.windows.activeWindowOwner();
        const auto application = owner ? context_.applicationElement(*owner) : std::nullopt;
        return application ? AXResult<Value>::ok(Value(*application))
                           : AXResult<Value>::failed(AXError::noValue);
    }
    return onObject<AXResult<Value>>(context_, element, [&](AccessibleObject& object) {
        return attributeValueOf(context_, object, name);
    });
}

AXResult<std::vector<Element>> ThreadCalls::attributeValues(const Element& element,
                                                            const std::string& name,
                                                            std::size_t index,
                                                            std::size_t maxCount) {
    using Result = AXResult<std::vector<Element>>;
    if (isSystemWide(element)) {
        return Result::failed(AXError::illegalArgument);
    }
    return onObject<Result>(context_, element, [&](AccessibleObject& object) {
        return attributeValuesOf(context_, object, name, index, maxCount);
    });
}

AXResult<bool> ThreadCalls::isAttributeSettable(const Element& element, const std::string& name) {
    if (isSystemWide(element)) {
        return name == ax_attribute::focusedApplication
                   ? AXResult<bool>::ok(false)
                   : AXResult<bool>::failed(AXError::attributeUnsupported);
    }
    return onObject<AXResult<bool>>(context_, element, [&](AccessibleObject& object) {
        return attributeSettable(context_, object, name);
    });
}

AXResult<std::vector<std::string>> ThreadCalls::actionNames(const Element& element) {
    using Result = AXResult<std::vector<std::string>>;
    if (isSystemWide(element)) {
        return Result::ok({});
    }
    return onObject<Result>(context_, element, [&](AccessibleObject& object) {
        return actionNamesOf(context_, object);
    });
}

} // namespace orvik::linux_desktop
