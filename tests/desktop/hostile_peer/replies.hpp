#pragma once

#include "desktop/hostile_peer/message_values.hpp"
#include "desktop/hostile_peer/screen_rect.hpp"
#include "desktop/hostile_peer/tree_shapes.hpp"

#include <functional>
#include <string>
#include <utility>

namespace orvik::hostile_peer {

// What the application answers from: its tree, where its window is, and what
// it learned once on the bus.
struct ServedApplication {
    explicit ServedApplication(Tree served) : tree(std::move(served)) {}

    Tree tree;
    // Empty when it has no endpoint of its own.
    std::string endpointAddress;
    std::function<WindowPlace()> window = [] { return WindowPlace{}; };
    // Its unique name on the accessibility bus, in every object reference it
    // gives (on its endpoint too), once it joined the bus.
    std::string busName;
    // The number the registry gives it.
    std::int32_t id = 0;
};

// The answer a well-behaved bridge gives to `call`: a method return, or an
// UnknownMethod error for what the tree does not model. `rootNameSuffix` ends
// the root's name (it tells a caller which connection answered). Without a
// window, only the root's name and the endpoint are answered.
MessagePtr answerTo(ServedApplication& application, DBusMessage& call,
                    const std::string& rootNameSuffix);

} // namespace orvik::hostile_peer
