#include "sim/scene_loader_parts.hpp"

namespace orvik::sim {

void SceneLoader::application(const SceneNode& node) {
    node.requireObject({"pid", "name", "bundleId", "terminated", "activationPolicy", "active",
                        "alive", "element"});
    if (!node.has("pid"))
        node.fail("an application needs a \"pid\"");
    platform::RunningApplication app;
    app.pid = pid(node["pid"]);
    if (node.has("name"))
        app.localizedName = node["name"].string();
    if (node.has("bundleId"))
        app.bundleIdentifier = node["bundleId"].string();
    if (node.has("terminated"))
        app.isTerminated = node["terminated"].boolean();
    if (node.has("active"))
        app.isActive = node["active"].boolean();
    if (node.has("alive"))
        app.isAlive = node["alive"].boolean();
    if (node.has("activationPolicy")) {
        auto policy = node["activationPolicy"].string();
        if (policy == "regular")
            app.activationPolicy = platform::ActivationPolicy::regular;
        else if (policy == "accessory")
            app.activationPolicy = platform::ActivationPolicy::accessory;
        else if (policy == "prohibited")
            app.activationPolicy = platform::ActivationPolicy::prohibited;
        else
            node["activationPolicy"].fail("expected \"regular\", \"accessory\" or \"prohibited\"");
    }
    desktop_.addApplication(app);
    auto id = applicationElementId(app.pid);
    bool fresh = defined_.insert(id).second;
    if (node.has("element"))
        element(node["element"], id, app.pid, false);
    (void)fresh; // a second instance with the same pid shares the element
}

void SceneLoader::focus(const SceneNode& node) {
    node.requireObject({"pid", "window", "element"});
    if (!node.has("pid"))
        node.fail("focus needs a \"pid\"");
    std::optional<ElementId> window, element;
    if (node.has("window"))
        window = elementId(node["window"]);
    if (node.has("element"))
        element = elementId(node["element"]);
    desktop_.setFocus(pid(node["pid"]), window, element);
}

} // namespace orvik::sim
