#include "app/actions/set_value_action.hpp"

#include "app/actions/action_frame.hpp"
#include "app/actions/secure_text.hpp"
#include "common/ax_names.hpp"
#include "core/actions/action_metadata.hpp"
#include "core/actions/attribute_value_coercion.hpp"
#include "core/actions/value_preview.hpp"
#include "core/wire/provider_error.hpp"

#include <nlohmann/json.hpp>

namespace orvik::app {

namespace {

using core::AttributeValueCoercion;

// The attribute's value reduced to the types the coercion knows; an error
// or a value of another type is none of them.
AttributeValueCoercion::PlatformValue currentValue(platform::Accessibility& ax,
                                                   const platform::Element& element) {
    const auto read = ax.attributeValue(element, ax_attribute::value);
    if (!read.succeeded())
        return {};
    const auto& value = *read.value();
    if (const auto* text = value.string())
        return *text;
    if (const auto* flag = value.boolean())
        return *flag;
    if (const auto* integer = value.get<std::int64_t>())
        return *integer;
    if (const auto* real = value.get<double>())
        return *real;
    return {};
}

platform::Value platformValue(const AttributeValueCoercion::Value& value) {
    return std::visit([](const auto& payload) { return platform::Value(payload); }, value.payload);
}

} // namespace

nlohmann::json setValueAction(const ActionContext& context, const Snapshot& snapshot,
                              const core::SetValueRequest& request) {
    auto& ax = context.platform.accessibility;
    const auto index = request.element.orThrow();
    const ElementRecord& record = element(snapshot, index);
    const auto requested = request.value.orThrow();
    const auto settable = ax.isAttributeSettable(record.element, ax_attribute::value);
    if (!settable.succeeded() || !*settable.value())
        throw core::ProviderError::coded(core::ErrorCode::valueNotSettable,
                                         "element " + std::to_string(index) + " is not settable");

    const AttributeValueCoercion coercion(currentValue(ax, record.element), requested);
    const auto result = ax.setAttributeValue(record.element, ax_attribute::value,
                                             platformValue(coercion.writeValue()));
    if (result != platform::AXError::success)
        throw core::ProviderError::coded(core::ErrorCode::accessibilityError,
                                         "AXUIElementSetAttributeValue failed with " +
                                             std::to_string(static_cast<std::int32_t>(result)));

    const auto comparison = coercion.compare(currentValue(ax, record.element));
    auto preview = comparison.actualPreview;
    if (preview && isSecureText(ax, record.element))
        preview = std::string(core::redactionMark);
    using Kind = AttributeValueCoercion::ReadbackComparison::Kind;
    nlohmann::json verification;
    switch (comparison.kind) {
    case Kind::match:
        verification = core::verifiedAction("value", requested, preview);
        break;
    case Kind::mismatch:
        verification = core::unverifiedAction("value_mismatch", requested, preview);
        break;
    case Kind::unsupported:
        verification = core::unverifiedAction("readback_unsupported", requested, std::nullopt);
        break;
    }
    return core::actionMetadata("accessibility", std::string(ax_action::setValue), std::nullopt,
                                std::move(verification));
}

} // namespace orvik::app
