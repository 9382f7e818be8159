#include "app/windows/ax_attributes.hpp"

#include "common/ax_names.hpp"

#include "core/text/unicode_whitespace.hpp"

namespace orvik::app {

namespace {

std::optional<platform::Value> read(platform::Accessibility& ax, const platform::Element& element,
                                    const std::string& name) {
    auto result = ax.attributeValue(element, name);
    if (!result.succeeded())
        return std::nullopt;
    return std::move(result.value);
}

} // namespace

std::optional<std::string> stringAttribute(platform::Accessibility& ax,
                                           const platform::Element& element,
                                           const std::string& name) {
    auto value = read(ax, element, name);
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

std::optional<std::string> rawStringAttribute(platform::Accessibility& ax,
                                              const platform::Element& element,
                                              const std::string& name) {
    auto value = read(ax, element, name);
    if (!value || !value->string())
        return std::nullopt;
    return *value->string();
}

std::optional<double> numberAttribute(platform::Accessibility& ax, const platform::Element& element,
                                      const std::string& name) {
    auto value = read(ax, element, name);
    return value ? value->number() : std::nullopt;
}

std::optional<std::vector<platform::Element>>
copyArray(platform::Accessibility& ax, const platform::Element& element, const std::string& name) {
    auto value = read(ax, element, name);
    if (!value || !value->elements())
        return std::nullopt;
    return *value->elements();
}

AXElementProbe copyElementProbe(platform::Accessibility& ax, const platform::Element& element,
                                const std::string& name) {
    auto result = ax.attributeValue(element, name);
    if (result.error == platform::AXError::noValue)
        return {AXElementProbe::Kind::noValue, {}};
    if (result.succeeded())
        if (const auto* target = result.value->element())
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

std::vector<std::string> actions(platform::Accessibility& ax, const platform::Element& element) {
    auto result = ax.actionNames(element);
    return result.succeeded() ? std::move(*result.value) : std::vector<std::string>{};
}

std::optional<Rect> absoluteFrame(platform::Accessibility& ax, const platform::Element& element) {
    auto position = read(ax, element, ax_attribute::position);
    if (!position || !position->get<Point>())
        return std::nullopt;
    auto size = read(ax, element, ax_attribute::size);
    if (!size || !size->get<Size>())
        return std::nullopt;
    const auto& origin = *position->get<Point>();
    const auto& extent = *size->get<Size>();
    return Rect{origin.x, origin.y, extent.width, extent.height};
}

bool carriesWindowNumber(platform::Accessibility& ax, const platform::Element& window,
                         std::uint32_t windowId) {
    return numberAttribute(ax, window, ax_attribute::windowNumber) == static_cast<double>(windowId);
}

} // namespace orvik::app
