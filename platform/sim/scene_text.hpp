#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>

namespace orvik::sim {

// Parses the text of a scene file. Throws SceneError naming the problem:
// "not valid JSON at byte N: ..." for a syntax error, or, for a number too
// large for a double (such as 1e400), its place as a JSON pointer:
// "/screens/0/frame/2: number out of range: 1e400".
nlohmann::json parseSceneText(const std::string& text);

} // namespace orvik::sim
