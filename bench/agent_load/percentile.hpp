#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace orvik::bench {

// The sample below which `fraction` of the samples lie (0.5: the median); 0
// for no samples.
inline double percentile(std::vector<double> samples, double fraction) {
    if (samples.empty())
        return 0;
    const auto at = static_cast<std::size_t>(fraction * static_cast<double>(samples.size() - 1));
    std::nth_element(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(at),
                     samples.end());
    return samples[at];
}

} // namespace orvik::bench
