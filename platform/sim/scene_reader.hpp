#pragma once

#include "platform/geometry.hpp"
#include "sim/scene_loader.hpp"

#include <initializer_list>
#include <string>

namespace orvik::sim {

// A JSON node together with its place in the scene, so every complaint can
// name where it is.
class SceneNode {
  public:
    SceneNode(const nlohmann::json& json, std::string place)
        : json_(json), place_(std::move(place)) {}

    const nlohmann::json& json() const { return json_; }
    const std::string& place() const { return place_; }
    [[noreturn]] void fail(const std::string& problem) const;

    bool has(const char* key) const { return json_.contains(key); }
    SceneNode operator[](const char* key) const;
    SceneNode at(std::size_t index) const;
    std::size_t size() const { return json_.size(); }

    // Fails unless the node is an object whose keys are all among `allowed`.
    void requireObject(std::initializer_list<const char*> allowed) const;
    // Fails unless the node is an object; any keys are allowed (a map).
    void requireMap() const;
    void requireArray() const;
    std::string string() const;
    long long integer() const;
    double number() const;
    bool boolean() const;
    Rect rect() const;
    // A fixed-length array of numbers.
    std::vector<double> numbers(std::size_t count) const;

  private:
    const nlohmann::json& json_;
    std::string place_;
};

} // namespace orvik::sim
