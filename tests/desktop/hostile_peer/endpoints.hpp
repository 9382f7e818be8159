#pragma once

#include "desktop/hostile_peer/responder.hpp"
#include "desktop/hostile_peer/watch_loop.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace orvik::hostile_peer {

// What the application answers when asked for its peer-to-peer address
// (none, own, foreign, silent, never-accepts or command:FILE; main.cpp tells
// what each is).
struct EndpointMode {
    enum class Kind { none, own, foreign, silent, neverAccepts, command };
    Kind kind = Kind::none;
    std::string file; // command

    static std::optional<EndpointMode> parse(std::string_view text);
};

// Opens the endpoint `mode` asks for and returns its address (empty for
// none). Its own server's connections are answered by `onEndpoint` and run
// by `loop`.
std::string openEndpoint(const EndpointMode& mode, WatchLoop& loop, Responder& onEndpoint);

} // namespace orvik::hostile_peer
