#pragma once

#include <string>

namespace orvik::core {

// The shortest decimal text that reads back as the same double; whole numbers
// have no fraction ("3", "-0", "0.1", "1e+21").
std::string shortestNumberText(double value);

} // namespace orvik::core
