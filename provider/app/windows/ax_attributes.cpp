#include "app/windows/ax_attributes.hpp"

#include "common/ax_names.hpp"

#include "core/text/unicode_whitespace.hpp"

namespace orvik::app {

std::optional<std::string> stringAttribute(AttributeSourceRef source,
                                           const platform::Element& element,
                                           const std::string& name) {
    auto value = source.attribute(element, name);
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

std::optional<std::string> rawStringAttribute(AttributeSourceRef source,
                                              const platform::Element& element,
                                              const std::string& name) {
    auto value = source.attribute(element, name);
    if (!value || !value->string())
        return std::nullopt;
    return *value->string();
}

std::optional<double> numberAttribute(AttributeSourceRef source, const platform::Element& element,
                                      const std::string& name) {
    auto value = source.attribute(element, name);
    return value ? value->number() : std::nullopt;
}

std::optional<std::vector<platform::Element>>
copyArray(AttributeSourceRef source, const platform::Element& element, const std::string& name) {
    auto value = source.attribute(element, name);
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

std::vector<std::string> actions(AttributeSourceRef source, const platform::Element& element) {
    return source.actionNames(element);
}

std::optional<Rect> absoluteFrame(AttributeSourceRef source, const platform::Element& element) {
    auto position = source.attribute(element, ax_attribute::position);
    if (!position || !position->get<Point>())
        return std::nullopt;
    auto size = source.attribute(element, ax_attribute::size);
    if (!size || !size->get<Size>())
        return std::nullopt;
    const auto& origin = *position->get<Point>();
    const auto& extent = *size->get<Size>();
    return Rect{origin.x, origin.y, extent.width, extent.height};
}

bool carriesWindowNumber(AttributeSourceRef source, const platform::Element& window,
                         std::uint32_t windowId) {
    return numberAttribute(source, window, ax_attribute::windowNumber) ==
           static_cast<double>(windowId);
}

} // namespace orvik::app
