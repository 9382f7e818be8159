#include "app/actions/secure_text.hpp"

#include "app/outline/ax_snapshot_reader.hpp"
#include "common/ax_names.hpp"
#include "core/actions/value_preview.hpp"

namespace orvik::app {

bool isSecureText(platform::Accessibility& ax, const platform::Element& element) {
    AXSnapshotReader reader(ax);
    const auto role = reader.text(element, platform::NodeFact::role).value_or("");
    return reader.isSecureTextElement(element, role);
}

std::string shownTextPreview(platform::Accessibility& ax, const platform::Element& element,
                             std::string_view value) {
    return core::shownPreview(value, isSecureText(ax, element));
}

} // namespace orvik::app
