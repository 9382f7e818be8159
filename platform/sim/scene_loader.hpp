#pragma once

#include "sim/scene_error.hpp"

#include <nlohmann/json_fwd.hpp>
#include <string>

namespace orvik::sim {

class SimDesktop;

// Builds the scene described by `scene` into `desktop`, or throws SceneError.
// The format is documented in docs/scene-format.md.
void loadScene(SimDesktop& desktop, const nlohmann::json& scene);
// Reads and loads a scene file; errors are prefixed with the file's path.
void loadSceneFile(SimDesktop& desktop, const std::string& path);

} // namespace orvik::sim
