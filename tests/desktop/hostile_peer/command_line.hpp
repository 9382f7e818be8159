#pragma once

#include "desktop/hostile_peer/answer_mode.hpp"
#include "desktop/hostile_peer/endpoints.hpp"
#include "desktop/hostile_peer/tree_shapes.hpp"

#include <optional>
#include <span>
#include <string>

namespace orvik::hostile_peer {

inline constexpr const char* usage =
    "usage: orvik-hostile-peer NAME ENDPOINT [--shape=SHAPE] [--answers=BEHAVIOUR] "
    "[--bulk=silent] [--application-id=ID] [--window-role=frame|filler] [--trace]";

struct Options {
    std::string name;
    EndpointMode endpoint;
    Shape shape;
    AnswerMode answers;
    bool silentBulk = false;
    std::string applicationId;
    AtspiRole windowRole = ATSPI_ROLE_FRAME;
    bool trace = false;
};

// The options of the arguments that follow the program's name; none when
// they do not make a command line of usage's shape.
std::optional<Options> parseCommandLine(std::span<const char* const> arguments);

} // namespace orvik::hostile_peer
