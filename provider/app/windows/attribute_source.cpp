#include "app/windows/attribute_source.hpp"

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

SharedValue AttributeSourceRef::attribute(const platform::Element& element,
                                          const std::string& name) const {
    if (auto* ax = std::get_if<platform::Accessibility*>(&target_))
        return readAttribute(**ax, element, name);
    return std::get<AttributeSource*>(target_)->attribute(element, name);
}

std::vector<std::string> AttributeSourceRef::actionNames(const platform::Element& element) const {
    if (auto* ax = std::get_if<platform::Accessibility*>(&target_))
        return readActionNames(**ax, element);
    return std::get<AttributeSource*>(target_)->actionNames(element);
}

} // namespace orvik::app
