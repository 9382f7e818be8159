#pragma once

#include <functional>

namespace orvik::app {

// Starts work on a new thread of its own; throws std::system_error when no
// thread can be created (the process or system thread limit is reached).
using StartThread = std::function<void(std::function<void()> work)>;

// The StartThread of the running program: a detached std::thread.
void startDetachedThread(std::function<void()> work);

} // namespace orvik::app
