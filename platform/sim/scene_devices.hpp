#pragma once

#include "sim/desktop.hpp"
#include "sim/scene_reader.hpp"

#include <vector>

namespace orvik::sim {

// The parts of a scene that describe the machine rather than applications:
// screens, screen capture, the two permissions, the pasteboard and failing
// event synthesis. None of them refers to an element.

// The "screens" list and the "mainScreen" index (the first screen when absent).
void loadSceneScreens(SimDesktop& desktop, const SceneNode& root);
ScreenCaptureModel sceneScreenCapture(const SceneNode& node);
// true, false or {"deniedChecks": N}.
Grant sceneGrant(const SceneNode& node);
// Items as lists of [type, text] or [type, null] (a type declared without data).
std::vector<platform::PasteboardItem> scenePasteboard(const SceneNode& node);
EventFailures sceneEventFailures(const SceneNode& node);

} // namespace orvik::sim
