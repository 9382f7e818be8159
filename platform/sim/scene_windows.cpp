#include "sim/scene_loader_parts.hpp"

#include "sim/scene_image.hpp"

#include <array>

namespace orvik::sim {

void SceneLoader::window(const SceneNode& node) {
    if (node.has("raw")) {
        node.requireObject({"raw"});
        desktop_.addWindowEntry(dictionary(node["raw"]));
        return;
    }
    node.requireObject({"id", "pid", "layer", "bounds", "title", "alpha", "sharingState",
                        "onscreen", "ownerName", "image"});
    for (const char* key : {"id", "pid", "bounds"})
        if (!node.has(key))
            node.fail(std::string("a window needs \"") + key + "\"");
    namespace key = platform::window_key;
    namespace bk = platform::bounds_key;
    auto id = windowNumber(node["id"]);
    auto bounds = node["bounds"].rect();
    platform::Dictionary entry{
        {key::number, static_cast<std::int64_t>(id)},
        {key::ownerPid, static_cast<std::int64_t>(pid(node["pid"]))},
        {key::layer, static_cast<std::int64_t>(node.has("layer") ? node["layer"].integer() : 0)},
        {key::bounds, platform::Dictionary{{bk::x, bounds.x},
                                           {bk::y, bounds.y},
                                           {bk::width, bounds.width},
                                           {bk::height, bounds.height}}},
        {key::alpha, node.has("alpha") ? node["alpha"].number() : 1.0},
        {key::sharingState,
         static_cast<std::int64_t>(node.has("sharingState") ? node["sharingState"].integer() : 1)},
        {key::isOnscreen, node.has("onscreen") ? node["onscreen"].boolean() : true},
    };
    if (node.has("title"))
        entry[key::name] = node["title"].string();
    if (node.has("ownerName"))
        entry[key::ownerName] = node["ownerName"].string();
    desktop_.addWindowEntry(std::move(entry));
    if (node.has("image")) {
        auto imageNode = node["image"];
        imageNode.requireObject({"width", "height", "color", "pattern", "seed"});
        desktop_.setWindowImage(id, image(imageNode));
    }
}

platform::ImageRef SceneLoader::image(const SceneNode& node) {
    for (const char* key : {"width", "height"})
        if (!node.has(key))
            node.fail(std::string("an image needs \"") + key + "\"");
    auto width = node["width"].integer();
    auto height = node["height"].integer();
    if (width < 1 || height < 1 || width > 20000 || height > 20000)
        node.fail("image sides must be between 1 and 20000");
    std::array<std::uint8_t, 4> color{200, 200, 200, 255};
    if (node.has("color")) {
        auto c = node["color"].numbers(4);
        for (int i = 0; i < 4; ++i) {
            if (c[i] < 0 || c[i] > 255)
                node["color"].fail("colour components go from 0 to 255");
            color[i] = static_cast<std::uint8_t>(c[i]);
        }
    }
    ImagePattern pattern = ImagePattern::solid;
    if (node.has("pattern")) {
        auto name = node["pattern"].string();
        if (name == "checker")
            pattern = ImagePattern::checker;
        else if (name == "noise")
            pattern = ImagePattern::noise;
        else if (name != "solid")
            node["pattern"].fail("expected \"solid\", \"checker\" or \"noise\"");
    }
    auto seed = node.has("seed") ? node["seed"].integer() : 1;
    return makeImage(static_cast<int>(width), static_cast<int>(height), color, pattern,
                     static_cast<std::uint32_t>(seed));
}

void SceneLoader::screens(const SceneNode& root) {
    std::vector<platform::Screen> list;
    each(root["screens"], [&](const SceneNode& n) {
        n.requireObject({"frame", "visibleFrame", "scale", "number"});
        if (!n.has("frame"))
            n.fail("a screen needs a \"frame\"");
        platform::Screen screen;
        screen.frame = n["frame"].rect();
        screen.visibleFrame = n.has("visibleFrame") ? n["visibleFrame"].rect() : screen.frame;
        screen.backingScaleFactor = n.has("scale") ? n["scale"].number() : 1.0;
        if (n.has("number"))
            screen.screenNumber = windowNumber(n["number"]);
        list.push_back(screen);
    });
    std::optional<std::size_t> main;
    if (root.has("mainScreen")) {
        auto index = root["mainScreen"].integer();
        if (index < 0 || static_cast<std::size_t>(index) >= list.size())
            root["mainScreen"].fail("no screen has that index");
        main = static_cast<std::size_t>(index);
    } else if (!list.empty()) {
        main = 0;
    }
    desktop_.setScreens(std::move(list), main);
}

} // namespace orvik::sim
