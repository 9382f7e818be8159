/*
 * Turns the parts of a scene that describe the machine into simulator values. loadSceneScreens
 * hands its result straight to the desktop, while the other readers return a value and leave
 * applying it to the caller. Input that does not fit ends in a call to fail on the node concerned,
 * so the error can name its place. Optional keys that are absent fall back to a default.
 */
#include "sim/scene_devices.hpp"

namespace orvik::sim {

namespace {

// Names are compared exactly, including case. There is no return after the last fail, so this
// relies on fail not returning.
CaptureBehaviour behaviour(const SceneNode& node) {
    auto name = node.string();
    if (name == "answers")
        return CaptureBehaviour::answers;
    if (name == "fails")
        return CaptureBehaviour::fails;
    if (name == "hangs")
        return CaptureBehaviour::hangs;
    if (name == "empty")
        return CaptureBehaviour::empty;
    node.fail("expected \"answers\", \"fails\", \"hangs\" or \"empty\"");
}

} // namespace

void loadSceneScreens(SimDesktop& desktop, const SceneNode& root) {
    std::vector<platform::Screen> list;
    root["screens"].forEach([&](const SceneNode& n) {
        n.requireObject({"frame", "visibleFrame", "scale", "number"});
        if (!n.has("frame"))
            n.fail("a screen needs a \"frame\"");
        platform::Screen screen;
        screen.frame = n["frame"].rect();
        // Without a "visibleFrame" the whole frame counts as visible.
        screen.visibleFrame = n.has("visibleFrame") ? n["visibleFrame"].rect() : screen.frame;
        screen.backingScaleFactor = n.has("scale") ? n["scale"].number() : 1.0;
        if (n.has("number"))
            screen.screenNumber = sceneWindowNumber(n["number"]);
        list.push_back(screen);
    });
    std::optional<std::size_t> main;
    if (root.has("mainScreen")) {
        // The index counts positions in the "screens" list from 0. With an empty list even 0 is
        // refused, since 0 >= 0.
        auto index = root["mainScreen"].integer();
        if (index < 0 || static_cast<std::size_t>(index) >= list.size())
            root["mainScreen"].fail("no screen has that index");
        main = static_cast<std::size_t>(index);
    } else if (!list.empty()) {
        main = 0;
    }
    desktop.setScreens(std::move(list), main);
}

ScreenCaptureModel sceneScreenCapture(const SceneNode& node) {
    node.requireObject({"content", "image", "shareableWindows"});
    ScreenCaptureModel model;
    if (node.has("content"))
        model.content = behaviour(node["content"]);
    if (node.has("image"))
        model.image = behaviour(node["image"]);
    if (node.has("shareableWindows")) {
        // Engaging the optional first keeps an empty "shareableWindows" list distinct from an
        // absent key, which leaves it without a value.
        model.shareableWindowIds.emplace();
        node["shareableWindows"].forEach(
            [&](const SceneNode& n) { model.shareableWindowIds->push_back(sceneWindowNumber(n)); });
    }
    return model;
}

// The number is the count of denied checks: true becomes 0, the same as {"deniedChecks": 0}, and
// false becomes an empty optional.
Grant sceneGrant(const SceneNode& node) {
    if (node.json().is_boolean())
        return Grant{node.boolean() ? std::optional<long>(0) : std::nullopt};
    node.requireObject({"deniedChecks"});
    if (!node.has("deniedChecks"))
        node.fail("expected true, false or {\"deniedChecks\": N}");
    auto checks = node["deniedChecks"].integer();
    if (checks < 0)
        node["deniedChecks"].fail("expected a non-negative integer");
    return Grant{checks};
}

std::vector<platform::PasteboardItem> scenePasteboard(const SceneNode& node) {
    std::vector<platform::PasteboardItem> items;
    node.forEach([&](const SceneNode& item) {
        platform::PasteboardItem result;
        // Entries are pairs rather than object keys, so their order and repeated types survive.
        item.forEach([&](const SceneNode& entry) {
            if (!entry.json().is_array() || entry.size() != 2)
                entry.fail("expected [type, text] or [type, null]");
            auto type = entry.at(0).string();
            // The size check above makes index 1 valid. A null gives no data at all, while ""
            // gives data of zero bytes.
            if (entry.json()[1].is_null()) {
                result.entries.push_back({type, std::nullopt});
            } else {
                auto text = entry.at(1).string();
                result.entries.push_back(
                    {type, std::vector<std::uint8_t>(text.begin(), text.end())});
            }
        });
        items.push_back(std::move(result));
    });
    return items;
}

EventFailures sceneEventFailures(const SceneNode& node) {
    node.requireObject(
        {"source", "mouseAfter", "keyboardAfter", "scrollAfter", "postsToProcessesAfter"});
    EventFailures failures;
    if (node.has("source"))
        failures.source = node["source"].boolean();
    // Reads one optional count. An absent key leaves the target as it was, so 0 and absent stay
    // different.
    auto count = [&](const char* key, std::optional<long>& target) {
        if (!node.has(key))
            return;
        auto n = node[key].integer();
        if (n < 0)
            node[key].fail("expected a non-negative integer");
        target = static_cast<long>(n);
    };
    count("mouseAfter", failures.mouseAfter);
    count("postsToProcessesAfter", failures.postsToProcessesAfter);
    count("keyboardAfter", failures.keyboardAfter);
    count("scrollAfter", failures.scrollAfter);
    return failures;
}

} // namespace orvik::sim
