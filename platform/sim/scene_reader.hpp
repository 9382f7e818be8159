#pragma once

#include "platform/geometry.hpp"
#include "sim/scene_error.hpp"

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <sys/types.h>
#include <utility>
#include <vector>

namespace orvik::sim {

// Scenes are refused beyond this many levels of keys and indexes below the
// top: loading recurses once per level, so a deeper file would exhaust the
// stack (and every level's place names all the levels above it).
inline constexpr std::size_t maxSceneDepth = 1000;

// A JSON node together with its place in the scene, so every complaint can
// name where it is.
class SceneNode {
  public:
    SceneNode(const nlohmann::json& json, std::string place, std::size_t depth = 0)
        : json_(json), place_(std::move(place)), depth_(depth) {}

    const nlohmann::json& json() const { return json_; }
    const std::string& place() const { return place_; }
    [[noreturn]] void fail(const std::string& problem) const;

    bool has(const char* key) const { return json_.contains(key); }
    // The member under `key`; keys are whole strings, so one holding a NUL
    // character is looked up as it is.
    SceneNode operator[](const std::string& key) const;
    SceneNode at(std::size_t index) const;
    std::size_t size() const { return json_.size(); }

    // Fails unless the node is an object whose keys are all among `allowed`.
    void requireObject(std::initializer_list<const char*> allowed) const;
    // Fails unless the node is an object; any keys are allowed (a map).
    void requireMap() const;
    void requireArray() const;
    // Calls `f` with each element; fails unless the node is an array.
    template <typename F> void forEach(F&& f) const {
        requireArray();
        for (std::size_t i = 0; i < size(); ++i)
            f(at(i));
    }
    std::string string() const;
    long long integer() const;
    double number() const;
    bool boolean() const;
    Rect rect() const;
    // A fixed-length array of numbers.
    std::vector<double> numbers(std::size_t count) const;

  private:
    // The node one level down; fails beyond maxSceneDepth.
    SceneNode child(const nlohmann::json& json, const std::string& token) const;

    const nlohmann::json& json_;
    std::string place_;
    std::size_t depth_;
};

// A process identifier; fails outside pid_t's range.
pid_t scenePid(const SceneNode& node);
// A window number; fails outside 0 to 2^32 - 1.
std::uint32_t sceneWindowNumber(const SceneNode& node);

} // namespace orvik::sim
