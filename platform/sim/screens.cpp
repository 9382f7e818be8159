/*
 * Reads the scene's screens under the desktop's mutex and returns copies, so callers can use them
 * without the lock.
 */
#include "sim/services.hpp"
#include "sim/state.hpp"

namespace orvik::sim {

std::vector<platform::Screen> SimScreens::screens() {
    std::lock_guard lock(desktop_.mutex_);
    return desktop_.state_->screens;
}

std::optional<platform::Screen> SimScreens::mainScreen() {
    std::lock_guard lock(desktop_.mutex_);
    const auto& state = *desktop_.state_;
    // No main screen is a valid scene; an index past the end of the list makes at() throw.
    if (!state.mainScreen)
        return std::nullopt;
    return state.screens.at(*state.mainScreen);
}

} // namespace orvik::sim
