#include "app/actions/pointer_actions.hpp"

#include "app/actions/action_frame.hpp"
#include "app/actions/pointer_events.hpp"
#include "app/windows/ax_attributes.hpp"
#include "core/actions/action_metadata.hpp"
#include "core/actions/action_names.hpp"
#include "core/actions/scroll_rules.hpp"
#include "core/windows/window_points.hpp"
#include "core/wire/provider_error.hpp"

#include <nlohmann/json.hpp>

namespace orvik::app {

namespace {

core::ProviderError elementNotFound(std::string message) {
    return core::ProviderError::coded(core::ErrorCode::elementNotFound, std::move(message));
}

// A requested window point as a global point.
Point globalPoint(const core::Validated<Point>& windowPoint, const Snapshot& snapshot) {
    const Point point = windowPoint.orThrow();
    return core::screenPointInWindow(snapshot.windowBounds, point.x, point.y);
}

} // namespace

nlohmann::json secondaryAction(const ActionContext& context, const Snapshot& snapshot,
                               const core::SecondaryActionRequest& request) {
    auto& ax = context.platform.accessibility;
    const auto index = request.element.orThrow();
    const ElementRecord& record = element(snapshot, index);
    const auto requested = request.action.orThrow();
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

nlohmann::json scrollAction(const ActionContext& context, const Snapshot& snapshot,
                            const core::ScrollRequest& request) {
    const auto direction = request.direction.orThrow();
    const double pages = request.pages.orThrow();
    const auto index = request.element.orThrow();
    if (!index) {
        scrollWheel(context.platform.events, snapshot.app.pid, globalPoint(request.point, snapshot),
                    direction, pages);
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

nlohmann::json dragAction(const ActionContext& context, const Snapshot& snapshot,
                          const core::DragRequest& request) {
    const auto fromIndex = request.fromElement.orThrow();
    const auto toIndex = fromIndex ? request.toElement.orThrow() : std::nullopt;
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
        from = globalPoint(request.fromPoint, snapshot);
        to = globalPoint(request.toPoint, snapshot);
    }
    dragPointer(context.platform.events, snapshot.app.pid, from, to);
    return core::actionMetadata("synthetic", std::nullopt, std::nullopt);
}

} // namespace orvik::app
