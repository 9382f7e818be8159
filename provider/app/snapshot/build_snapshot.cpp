#include "app/snapshot/build_snapshot.hpp"

#include "common/ax_names.hpp"

#include "app/capture/bounded_png.hpp"
#include "app/capture/window_image_capture.hpp"
#include "app/outline/calls_deadline.hpp"
#include "app/outline/tree_renderer.hpp"
#include "app/permissions/settled_permission_checks.hpp"
#include "app/windows/ax_attributes.hpp"
#include "app/windows/focused_window.hpp"
#include "app/windows/matching_window.hpp"
#include "app/windows/window_candidates.hpp"
#include "app/windows/window_capture.hpp"
#include "app/windows/window_resolution.hpp"
#include "core/render/outline_document.hpp"
#include "core/wire/provider_error.hpp"

#include <future>

namespace orvik::app {

namespace {

using core::ErrorCode;
using core::ProviderError;

struct ScreenshotOutcome {
    std::optional<ScreenshotPayload> payload;
    ScreenshotStatus status = ScreenshotStatus::skipped();
    Size scale{1, 1};
    std::optional<std::string> engine;
};

// A screenshot taken and encoded: the engine that captured it, its bounded
// PNG and the PNG's payload.
struct TakenScreenshot {
    std::string engine;
    BoundedPNG png;
    ScreenshotPayload payload;
};
using PendingScreenshot = std::future<std::optional<TakenScreenshot>>;

// The window's image captured and encoded on a thread of its own while the
// rest of the window is read; nothing to wait for when no screenshot may be
// taken, and absent when the capture gave no image. The future std::async
// answers waits for the thread when it is destroyed, so the capture never
// outlives the request, whichever way the request ends.
PendingScreenshot startScreenshot(bool allowed, const platform::Platform& platform,
                                  const WindowCapture& window, PngEncoder& encoder) {
    if (!allowed)
        return {};
    return std::async(std::launch::async,
                      [&platform, windowId = window.windowId, bounds = window.bounds,
                       &encoder]() -> std::optional<TakenScreenshot> {
                          auto captured = captureWindowImage(platform, windowId, bounds);
                          if (!captured)
                              return std::nullopt;
                          auto png = boundedPngData(*captured->image, encoder);
                          if (!png)
                              return std::nullopt;
                          auto payload = screenshotPayload(*png, bounds.width);
                          return TakenScreenshot{std::move(captured->engine), std::move(*png),
                                                 std::move(payload)};
                      });
}

ScreenshotOutcome screenshotOutcome(bool included, bool screenAllowed, const WindowCapture& window,
                                    PendingScreenshot pending) {
    if (!included)
        return {};
    if (pending.valid())
        if (auto taken = pending.get()) {
            const auto& bounds = window.bounds;
            const auto& png = taken->png;
            ScreenshotOutcome outcome{std::move(taken->payload),
                                      ScreenshotStatus::captured(),
                                      {1, 1},
                                      std::move(taken->engine)};
            if (bounds.width > 0 && bounds.height > 0)
                outcome.scale = {png.width / bounds.width, png.height / bounds.height};
            return outcome;
        }
    return {std::nullopt,
            ScreenshotStatus::failed(
                screenAllowed
                    ? "window screenshot capture returned no image; retry with --no-screenshot if "
                      "accessibility state is sufficient."
                    : "Screen Recording permission is required for OrvikTenzel Computer Use; "
                      "grant permission or pass --no-screenshot to inspect accessibility state "
                      "only."),
            {1, 1},
            std::nullopt};
}

} // namespace

Snapshot buildSnapshot(platform::Platform& platform, const SnapshotServices& services,
                       const AppDescriptor& app, const core::AppStateRequest& request) {
    auto& ax = platform.accessibility;
    // Every read of the snapshot, the window's and the focus's included,
    // shares one time budget.
    const auto deadline = platform.clock.now() + TreeRenderer::timeBudget;
    if (!accessibilityTrustedSettled(platform))
        throw ProviderError::coded(
            ErrorCode::permissionDenied,
            "Accessibility permission is required for OrvikTenzel Computer Use. " +
                ax.adviceFor(platform::AccessibilityTrouble::untrusted));
    const CallsDeadline callsEnd(ax, deadline);
    const auto appElement = ax.applicationElement(app.pid);
    if (app.needsManualAccessibilityMode()) {
        ax.setAttributeValue(appElement, ax_attribute::manualAccessibility, platform::Value(true));
        ax.setAttributeValue(appElement, ax_attribute::enhancedUserInterface,
                             platform::Value(true));
    }
    const auto candidates = windowCandidates(platform.windowServer, app.pid);
    const auto focused = focusedWindow(platform, services.launcher, appElement, app,
                                       candidates.size(), request.restoreWindow);
    const auto titleHint = stringAttribute(ax, focused, ax_attribute::title).value_or(app.name);
    const bool screenAllowed = request.includeScreenshot && screenCaptureTrustedSettled(platform);
    const auto capture =
        resolveWindowCapture(candidates, titleHint, request.windowId, request.windowIndex);
    if (!capture)
        throw ProviderError::coded(ErrorCode::windowNotFound,
                                   "app '" + app.name + "' has no on-screen window");
    const bool explicitTarget = request.windowId || request.windowIndex;
    const auto target = matchingWindow(ax, appElement, *capture, focused, explicitTarget);
    if (!target)
        throw ProviderError::coded(ErrorCode::windowNotFound,
                                   "could not match accessibility window to requested window; run "
                                   "get-app-state again or retry without a window selector");
    // Captured and encoded while the rest of the window is read.
    auto png = startScreenshot(screenAllowed, platform, *capture, services.pngEncoder);
    auto windowTitle = stringAttribute(ax, *target, ax_attribute::title);
    if (!windowTitle)
        windowTitle = capture->title.value_or(app.name);
    const auto focusedElement = elementAttribute(ax, appElement, ax_attribute::focusedUIElement);

    TreeRenderer renderer(ax, platform.clock, capture->bounds, focusedElement, app.isKnownBrowser(),
                          deadline);
    renderer.render(*target);
    auto screenshot =
        screenshotOutcome(request.includeScreenshot, screenAllowed, *capture, std::move(png));

    Snapshot snapshot;
    snapshot.id = services.ids.nextId();
    snapshot.app = app;
    snapshot.windowTitle = *windowTitle;
    snapshot.windowBounds = capture->bounds;
    snapshot.windowId = capture->windowId;
    snapshot.windowLayer = capture->layer;
    snapshot.treeText =
        core::outlineDocument({app.bundleId, app.name, app.pid, snapshot.windowTitle},
                              renderer.lines(), renderer.focusedSummary());
    snapshot.focusedElementId = renderer.focusedElementId();
    snapshot.screenshot = std::move(screenshot.payload);
    snapshot.screenshotStatus = std::move(screenshot.status);
    snapshot.screenshotScale = screenshot.scale;
    snapshot.screenshotEngine = std::move(screenshot.engine);
    snapshot.elements = renderer.records();
    snapshot.truncated = renderer.truncated();
    snapshot.maxDepthReached = renderer.maxDepthReached();
    return snapshot;
}

} // namespace orvik::app
