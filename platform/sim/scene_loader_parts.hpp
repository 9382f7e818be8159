#pragma once

#include "sim/scene_loader.hpp"
#include "sim/scene_reader.hpp"

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace orvik::sim {

// Builds a scene into a desktop. Its parts live in one file per concern:
// scene_loader.cpp (the order of loading and numbers), scene_values.cpp,
// scene_elements.cpp, scene_applications.cpp (and focus), scene_windows.cpp
// (and screens) and scene_services.cpp.
class SceneLoader {
  public:
    explicit SceneLoader(SimDesktop& desktop) : desktop_(desktop) { defined_.insert(systemWideId); }

    void load(const SceneNode& root);

  private:
    struct Reference {
        std::string place;
        ElementId id;
    };

    template <typename F> void each(const SceneNode& list, F&& f) {
        list.requireArray();
        for (std::size_t i = 0; i < list.size(); ++i)
            f(list.at(i));
    }

    static pid_t pid(const SceneNode& node);

    static std::uint32_t windowNumber(const SceneNode& node);

    static platform::AXError errorCode(const SceneNode& node);

    ElementId elementId(const SceneNode& node);

    // A typed value; element references come back through `refs`.
    platform::Value value(const SceneNode& node, std::optional<ElementRefs>& refs);

    // A value that may not hold element references (inside dictionaries and lists).
    platform::Value plainValue(const SceneNode& node);

    platform::Dictionary dictionary(const SceneNode& node);

    void element(const SceneNode& node, const ElementId& id, pid_t owner, bool fresh = true);

    template <typename F> void codes(const SceneNode& node, const char* key, F&& apply) {
        if (!node.has(key))
            return;
        auto map = node[key];
        map.requireMap();
        for (const auto& [name, inner] : map.json().items())
            apply(name, errorCode(map[name.c_str()]));
    }

    std::vector<std::string> strings(const SceneNode& node);

    void application(const SceneNode& node);

    void window(const SceneNode& node);

    platform::ImageRef image(const SceneNode& node);

    void screens(const SceneNode& root);

    static CaptureBehaviour behaviour(const SceneNode& node);

    void screenCapture(const SceneNode& node);

    static Grant grant(const SceneNode& node);

    void pasteboard(const SceneNode& node);

    void eventFailures(const SceneNode& node);

    void focus(const SceneNode& node);

    SimDesktop& desktop_;
    std::set<ElementId> defined_;
    std::vector<Reference> references_;
};

} // namespace orvik::sim
