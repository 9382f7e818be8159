#pragma once

#include <stdexcept>

namespace orvik::sim {

// A scene that cannot be loaded; the message names the place in the file
// (a JSON pointer such as /applications/0/pid) and what is wrong there.
class SceneError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

} // namespace orvik::sim
