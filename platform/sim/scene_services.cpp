#include "sim/scene_loader_parts.hpp"

namespace orvik::sim {

CaptureBehaviour SceneLoader::behaviour(const SceneNode& node) {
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

void SceneLoader::screenCapture(const SceneNode& node) {
    node.requireObject({"content", "image", "shareableWindows"});
    ScreenCaptureModel model;
    if (node.has("content"))
        model.content = behaviour(node["content"]);
    if (node.has("image"))
        model.image = behaviour(node["image"]);
    if (node.has("shareableWindows")) {
        model.shareableWindowIds.emplace();
        each(node["shareableWindows"],
             [&](const SceneNode& n) { model.shareableWindowIds->push_back(windowNumber(n)); });
    }
    desktop_.setScreenCapture(std::move(model));
}

Grant SceneLoader::grant(const SceneNode& node) {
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

void SceneLoader::pasteboard(const SceneNode& node) {
    std::vector<platform::PasteboardItem> items;
    each(node, [&](const SceneNode& item) {
        platform::PasteboardItem result;
        each(item, [&](const SceneNode& entry) {
            if (!entry.json().is_array() || entry.size() != 2)
                entry.fail("expected [type, text] or [type, null]");
            auto type = entry.at(0).string();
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
    desktop_.setPasteboardItems(std::move(items));
}

void SceneLoader::eventFailures(const SceneNode& node) {
    node.requireObject({"source", "mouseAfter", "keyboardAfter", "scrollAfter"});
    EventFailures failures;
    if (node.has("source"))
        failures.source = node["source"].boolean();
    auto count = [&](const char* key, std::optional<long>& target) {
        if (!node.has(key))
            return;
        auto n = node[key].integer();
        if (n < 0)
            node[key].fail("expected a non-negative integer");
        target = static_cast<long>(n);
    };
    count("mouseAfter", failures.mouseAfter);
    count("keyboardAfter", failures.keyboardAfter);
    count("scrollAfter", failures.scrollAfter);
    desktop_.setEventFailures(failures);
}

} // namespace orvik::sim
