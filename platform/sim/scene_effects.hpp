#pragma once

#include "sim/scene_reader.hpp"
#include "sim/triggers.hpp"
#include "sim/write_readback.hpp"

#include <optional>

namespace orvik::sim {

// What reading triggers and read-back behaviour needs of the scene loader:
// its readers of typed values, element ids (checked once the whole scene is
// read) and numbers.
class SceneParts {
  public:
    virtual ~SceneParts() = default;
    // A typed value; element references come back through `refs`.
    virtual platform::Value value(const SceneNode& node, std::optional<ElementRefs>& refs) = 0;
    virtual ElementId elementId(const SceneNode& node) = 0;
    virtual pid_t pid(const SceneNode& node) = 0;
    virtual std::uint32_t windowNumber(const SceneNode& node) = 0;
};

// A trigger: {"when": condition, "then": [effects], "nth": N, "repeat": B}.
Trigger sceneTrigger(const SceneNode& node, SceneParts& parts);
// How a write reads back: "unchanged", "dropLastCharacter" or {"value": typed value}.
WriteReadBack sceneReadBack(const SceneNode& node, SceneParts& parts);

} // namespace orvik::sim
