#pragma once

#include "app/apps/app_descriptor.hpp"
#include "app/capture/screenshot_payload.hpp"
#include "common/geometry.hpp"
#include "platform/element.hpp"
#include "platform/geometry.hpp"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace orvik::app {

// One numbered element of an outline; never changed once made.
struct ElementRecord {
    std::int64_t index = 0;
    // The live element, for actions.
    platform::Element element;
    // The element's frame relative to the window's top-left corner; absent
    // when its position or size could not be read.
    std::optional<Rect> localFrame;
    // The element's action names as read.
    std::vector<std::string> actions;
    // What the element is, to tell whether a number now denotes another
    // element (see elementSignature).
    std::string signature;
};

using ElementRecords = std::map<std::int64_t, std::shared_ptr<const ElementRecord>>;

// One captured state of one application window: the outline the agent reads,
// the records behind its numbers and the screenshot.
struct Snapshot {
    // A random UUID in its 36-character text form.
    std::string id;
    AppDescriptor app;
    std::string windowTitle;
    // Window-server global coordinates.
    Rect windowBounds;
    std::uint32_t windowId = 0;
    std::int64_t windowLayer = 0;
    std::string treeText;
    std::optional<std::int64_t> focusedElementId;
    std::optional<ScreenshotPayload> screenshot;
    ScreenshotStatus screenshotStatus = ScreenshotStatus::skipped();
    // Image pixels per window point; (1, 1) without an image.
    Size screenshotScale{1, 1};
    // Which capture path made the image.
    std::optional<std::string> screenshotEngine;
    ElementRecords elements;
    bool truncated = false;
    bool maxDepthReached = false;
};

// The copy the cache keeps: the same snapshot without image data.
Snapshot withoutImage(Snapshot snapshot);

} // namespace orvik::app
