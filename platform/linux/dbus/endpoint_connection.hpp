#pragma once

#include "linux/dbus/dbus_handles.hpp"

#include <chrono>
#include <string>
#include <sys/types.h>

namespace orvik::linux_desktop {

// An application's own endpoint, opened; or why it was not (the caller then
// asks through the bus).
struct EndpointOpening {
    ConnectionPtr connection;
    std::string refusal;
};

// How long connecting to an endpoint and authenticating on it may take.
inline constexpr std::chrono::milliseconds endpointOpeningBudget{1000};
// How many openings that outlived their budget may still hang in a connect
// before no endpoint is tried at all.
inline constexpr int mostHangingOpenings = 4;

// Opens the endpoint an application offered at `offeredAddress`, if it is a
// Unix socket (see parseEndpointAddress) listened on by `servingProcess`, the
// application's own process, and it authenticates within `budget`. Nothing
// else is ever opened, so an address can neither run a command nor lead to
// another process's socket, and an endpoint that never accepts or never
// answers costs at most the budget.
EndpointOpening openEndpoint(const std::string& offeredAddress, pid_t servingProcess,
                             std::chrono::milliseconds budget = endpointOpeningBudget);

} // namespace orvik::linux_desktop
