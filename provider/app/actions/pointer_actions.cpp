#include "app/actions/pointer_actions.hpp"

#include "app/actions/action_frame.hpp"
#include "app/actions/pointer_events.hpp"
#include "app/windows/attribute_source.hpp"
#include "core/actions/action_argument_validation.hpp"
#include "core/actions/action_metadata.hpp"
#include "core/actions/action_names.hpp"
#include "core/actions/scroll_rules.hpp"
#include "core/params/required.hpp"
#include "core/windows/window_points.hpp"
#include "core/wire/provider_error.hpp"

#include <nlohmann/json.hpp>

namespace orvik::app {

namespace {

core::ProviderError elementNotFound(std::string message) {
    return core::ProviderError::coded(core::ErrorCode::elementNotFound, std::move(message));
}

// The window point named by two parameters, as a global point.
Point windowPoint(const core::Params& params, const Snapshot& snapshot, std::string_view xKey,
                  std::string_view yKey) {
    const double x = core::requiredNumber(params, xKey);
    const double y = core::requiredNumber(params, yKey);
    return core::screenPointInWindow(snapshot.windowBounds, x, y);
}

} // namespace

nlohmann::json secondaryAction(const ActionContext& context, const Snapshot& snapshot) {
    auto& ax = context.platform.accessibility;
    const auto index = core::requiredInteger(context.params, "elementIndex");
    const ElementRecord& record = element(snapshot, index);
    const auto requested = core::requiredString(context.params, "action");
    const auto name = core::matchingSecondaryAction(record.actions, requested);
    if (!name)
        throw core::ProviderError::coded(core::ErrorCode::actionNotSupported,
                                         "'" + requested +
                                             "' is not a valid secondary action for element " +
                                             std::to_string(index));
    if (!core::offersAction(readActionNames(ax, record.element), *name) ||
        ax.performAction(record.element, *name) != platform::AXError::success)
        throw core::ProviderError::coded(core::ErrorCode::accessibilityError,
                                         "AXUIElementPerformAction(" + *name + ") failed");
    return core::actionMetadata("accessibility", *name, std::nullopt);
}

nlohmann::json scrollAction(const ActionContext& context, const Snapshot& snapshot) {
    const auto& params = context.params;
    const auto direction =
        core::ActionArgumentValidation::scrollDirection(core::requiredString(params, "direction"))
            .orThrow();
    const double pages = core::ActionArgumentValidation::positiveNumber(
                             core::optionalNumber(params, "pages"), 1.0, "pages")
                             .orThrow();
    const auto index = core::optionalInteger(params, "elementIndex");
    if (!index) {
        scrollWheel(context.platform.events, snapshot.app.pid,
                    windowPoint(params, snapshot, "x", "y"), direction, pages);
        return core::actionMetadata("synthetic", std::nullopt, std::nullopt);
    }
    const ElementRecord& record = element(snapshot, *index);
    const std::string pageAction(core::ScrollRules::pageScrollAction(direction));
    if (const auto repetitions =
            core::ScrollRules::pageActionRepetitions(pages, record.actions, pageAction)) {
        auto& ax = context.platform.accessibility;
        for (std::int64_t page = 0; page < *repetitions; ++page)
            if (core::offersAction(readActionNames(ax, record.element), pageAction))
                ax.performAction(record.element, pageAction);
        return core::actionMetadata("accessibility", pageAction, std::nullopt);
    }
    if (!record.localFrame)
        throw elementNotFound("element " + std::to_string(*index) + " has no scrollable frame");
    scrollWheel(context.platform.events, snapshot.app.pid,
                core::screenCentreInWindow(snapshot.windowBounds, *record.localFrame), direction,
                pages);
    return core::actionMetadata("synthetic", std::nullopt, std::string("actionUnsupported"));
}

nlohmann::json dragAction(const ActionContext& context, const Snapshot& snapshot) {
    const auto& params = context.params;
    const auto fromIndex = core::optionalInteger(params, "fromElementIndex");
    const auto toIndex = fromIndex ? core::optionalInteger(params, "toElementIndex") : std::nullopt;
    Point from;
    Point to;
    if (fromIndex && toIndex) {
        const ElementRecord& fromRecord = element(snapshot, *fromIndex);
        const ElementRecord& toRecord = element(snapshot, *toIndex);
        if (!fromRecord.localFrame || !toRecord.localFrame)
            throw elementNotFound("drag element has no frame");
        from = core::screenCentreInWindow(snapshot.windowBounds, *fromRecord.localFrame);
        to = core::screenCentreInWindow(snapshot.windowBounds, *toRecord.localFrame);
    } else {
        from = windowPoint(params, snapshot, "fromX", "fromY");
        to = windowPoint(params, snapshot, "toX", "toY");
    }
    dragPointer(context.platform.events, snapshot.app.pid, from, to);
    return core::actionMetadata("synthetic", std::nullopt, std::nullopt);
}

} // namespace orvik::app
