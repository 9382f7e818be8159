#pragma once

#include <nlohmann/json_fwd.hpp>
#include <stdexcept>
#include <string>

namespace orvik::sim {

class SimDesktop;

// A scene that cannot be loaded; the message names the place in the file
// (a JSON pointer such as /applications/0/pid) and what is wrong there.
class SceneError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Builds the scene described by `scene` into `desktop`. The format is
// documented in docs/scene-format.md.
void loadScene(SimDesktop& desktop, const nlohmann::json& scene);
// Reads and loads a scene file; errors are prefixed with the file's path.
void loadSceneFile(SimDesktop& desktop, const std::string& path);

} // namespace orvik::sim
