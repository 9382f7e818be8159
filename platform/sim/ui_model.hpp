#pragma once

#include "common/ui/content.hpp"
#include "platform/user_interface.hpp"

#include <cstdint>
#include <memory>
#include <string>

namespace orvik::sim {

// Everything the simulated interface knows about one window it made.
struct SimWindowRecord {
    std::uint64_t id = 0;
    platform::WindowOptions options;
    // The current content; none before the first setContent and after the
    // program has let go of the window.
    std::shared_ptr<const ui::Content> content;
    long contentSets = 0;
    bool visible = false;
    bool key = false;
    bool closed = false;
    bool released = false; // the program holds the window no more
    long closeCount = 0;
    // Stacking: the window ordered front most recently has the largest value.
    long order = 0;
    Rect frame; // screen-list coordinates, bottom-left origin
};

} // namespace orvik::sim
