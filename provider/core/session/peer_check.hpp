#pragma once

namespace orvik::core {

// What checking a connection's peer process found. A check that could not run
// (the provider is out of descriptors or processes) is neither a yes nor a no:
// it is asked again on the connection's next request.
enum class PeerCheck {
    authorized,
    refused,
    unavailable,
};

} // namespace orvik::core
