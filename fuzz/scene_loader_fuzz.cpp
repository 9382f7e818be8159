// The scene loader of the simulated desktop, on any JSON text.
#include "sim/desktop.hpp"
#include "sim/scene_loader.hpp"

#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Text that is not JSON is refused before the loader sees it.
    const auto scene =
        nlohmann::json::parse(data, data + size, nullptr, /*allow_exceptions=*/false);
    if (scene.is_discarded())
        return 0;
    orvik::sim::SimDesktop desktop;
    try {
        orvik::sim::loadScene(desktop, scene);
    } catch (const orvik::sim::SceneError&) {
        // A refusal that names the place and the problem is the expected
        // outcome of a bad scene; any other exception escapes and is a finding.
    }
    return 0;
}
