#pragma once

#include "demo_steps.hpp"

#include <vector>

namespace orvik::demo {

// What the sidecar of the simulated-desktop demo asks, in order; the last
// step is "terminate". To show another method, add a step here.
const std::vector<DemoStep>& sidecarSteps();

} // namespace orvik::demo
