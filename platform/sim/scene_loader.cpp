#include "sim/scene_loader.hpp"

#include "sim/scene_loader_parts.hpp"

#include <fstream>
#include <limits>
#include <sstream>

namespace orvik::sim {

void SceneLoader::load(const SceneNode& root) {
    root.requireObject({"applications", "systemWide", "focus", "windows", "windowListAvailable",
                        "windowImages", "screens", "mainScreen", "mainDisplayBounds",
                        "screenCapture", "accessibility", "screenRecording", "frontmost",
                        "mainBundlePath", "pasteboard", "eventFailures"});
    if (root.has("applications"))
        each(root["applications"], [&](const SceneNode& n) { application(n); });
    if (root.has("systemWide"))
        element(root["systemWide"], systemWideId, 0, false);
    if (root.has("windows"))
        each(root["windows"], [&](const SceneNode& n) { window(n); });
    if (root.has("windowListAvailable"))
        desktop_.setWindowListAvailable(root["windowListAvailable"].boolean());
    if (root.has("windowImages"))
        each(root["windowImages"], [&](const SceneNode& n) {
            n.requireObject({"windowId", "width", "height", "color", "pattern", "seed"});
            desktop_.setWindowImage(windowNumber(n["windowId"]), image(n));
        });
    if (root.has("screens"))
        screens(root);
    if (root.has("mainDisplayBounds"))
        desktop_.setMainDisplayBounds(root["mainDisplayBounds"].rect());
    if (root.has("screenCapture"))
        screenCapture(root["screenCapture"]);
    if (root.has("accessibility"))
        desktop_.setAccessibilityGrant(grant(root["accessibility"]));
    if (root.has("screenRecording"))
        desktop_.setScreenCaptureGrant(grant(root["screenRecording"]));
    if (root.has("frontmost"))
        desktop_.setFrontmost(pid(root["frontmost"]));
    if (root.has("mainBundlePath"))
        desktop_.setMainBundlePath(root["mainBundlePath"].string());
    if (root.has("pasteboard"))
        pasteboard(root["pasteboard"]);
    if (root.has("eventFailures"))
        eventFailures(root["eventFailures"]);
    if (root.has("focus"))
        focus(root["focus"]);
    for (const auto& reference : references_)
        if (!defined_.count(reference.id))
            SceneNode(nullptr, reference.place)
                .fail("no element has the id '" + reference.id + "'");
}

pid_t SceneLoader::pid(const SceneNode& node) {
    auto value = node.integer();
    if (value < std::numeric_limits<pid_t>::min() || value > std::numeric_limits<pid_t>::max())
        node.fail("process identifier out of range");
    return static_cast<pid_t>(value);
}

std::uint32_t SceneLoader::windowNumber(const SceneNode& node) {
    auto value = node.integer();
    if (value < 0 || value > std::numeric_limits<std::uint32_t>::max())
        node.fail("window number out of range");
    return static_cast<std::uint32_t>(value);
}

void loadScene(SimDesktop& desktop, const nlohmann::json& scene) {
    SceneLoader(desktop).load(SceneNode(scene, ""));
}

void loadSceneFile(SimDesktop& desktop, const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw SceneError(path + ": cannot be read");
    std::stringstream content;
    content << file.rdbuf();
    nlohmann::json scene;
    try {
        scene = nlohmann::json::parse(content.str());
    } catch (const nlohmann::json::parse_error& error) {
        throw SceneError(path + ": not valid JSON at byte " + std::to_string(error.byte) + ": " +
                         error.what());
    }
    try {
        loadScene(desktop, scene);
    } catch (const SceneError& error) {
        throw SceneError(path + ": " + error.what());
    }
}

} // namespace orvik::sim
