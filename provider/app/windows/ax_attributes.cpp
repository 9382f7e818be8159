#include "app/windows/ax_attributes.hpp"

#include "common/ax_names.hpp"

#include "core/text/unicode_whitespace.hpp"
#include "platform/exact_integer.hpp"

namespace orvik::app {

SharedValue readAttribute(platform::Accessibility& ax, const platform::Element& element,
                          const std::string& name, platform::AXError* error) {
    auto result = ax.attributeValue(element, name);
    if (error)
        *error = result.error();
    if (!result.succeeded())
        return nullptr;
    return std::make_shared<const platform::Value>(*std::move(result).value());
}

std::vector<std::string> readActionNames(platform::Accessibility& ax,
                                         const platform::Element& element,
                                         platform::AXError* error) {
    auto result = ax.actionNames(element);
    if (error)
        *error = result.error();
    return result.succeeded() ? *std::move(result).value() : std::vector<std::string>{};
}

std::optional<std::string> textOf(const std::optional<platform::Value>& value) {
    if (!value)
        return std::nullopt;
    if (const auto* text = value->string()) {
        auto trimmed = core::trimUnicodeWhitespace(*text);
        if (trimmed.empty())
            return std::nullopt;
        return std::string(trimmed);
    }
    if (const auto* url = value->url())
        return url->absoluteString;
    return std::nullopt;
}

std::optional<std::string> stringAttribute(platform::Accessibility& ax,
                                           const platform::Element& element,
                                           const std::string& name) {
    auto value = readAttribute(ax, element, name);
    if (!value)
        return std::nullopt;
    return textOf(*value);
}

std::optional<std::string> rawStringAttribute(platform::Accessibility& ax,
                                              const platform::Element& element,
                                              const std::string& name) {
    auto value = readAttribute(ax, element, name);
    if (!value || !value->string())
        return std::nullopt;
    return *value->string();
}

std::optional<double> numberAttribute(platform::Accessibility& ax, const platform::Element& element,
                                      const std::string& name) {
    auto value = readAttribute(ax, element, name);
    return value ? value->number() : std::nullopt;
}

std::optional<std::vector<platform::Element>>
copyArray(platform::Accessibility& ax, const platform::Element& element, const std::string& name) {
    auto value = readAttribute(ax, element, name);
    if (!value || !value->elements())
        return std::nullopt;
    return *value->elements();
}

AXElementProbe copyElementProbe(platform::Accessibility& ax, const platform::Element& element,
                                const std::string& name) {
    auto result = ax.attributeValue(element, name);
    if (result.error() == platform::AXError::noValue)
        return {AXElementProbe::Kind::noValue, {}};
    if (result.succeeded())
        if (const auto* target = result.value()->element())
            return {AXElementProbe::Kind::element, *target};
    return {};
}

std::optional<platform::Element> elementAttribute(platform::Accessibility& ax,
                                                  const platform::Element& element,
                                                  const std::string& name) {
    auto probe = copyElementProbe(ax, element, name);
    if (probe.kind != AXElementProbe::Kind::element)
        return std::nullopt;
    return probe.element;
}

std::optional<Rect> absoluteFrame(platform::Accessibility& ax, const platform::Element& element) {
    auto position = readAttribute(ax, element, ax_attribute::position);
    if (!position || !position->get<Point>())
        return std::nullopt;
    auto size = readAttribute(ax, element, ax_attribute::size);
    if (!size || !size->get<Size>())
        return std::nullopt;
    const auto& origin = *position->get<Point>();
    const auto& extent = *size->get<Size>();
    return Rect{origin.x, origin.y, extent.width, extent.height};
}

std::optional<std::uint32_t> windowNumber(platform::Accessibility& ax,
                                          const platform::Element& window) {
    auto value = readAttribute(ax, window, ax_attribute::windowNumber);
    return value ? platform::exactInteger<std::uint32_t>(*value) : std::nullopt;
}

bool carriesWindowNumber(platform::Accessibility& ax, const platform::Element& window,
                         std::uint32_t windowId) {
    return numberAttribute(ax, window, ax_attribute::windowNumber) == static_cast<double>(windowId);
}

} // namespace orvik::app
