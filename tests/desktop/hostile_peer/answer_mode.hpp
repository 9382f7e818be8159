#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string_view>

namespace orvik::hostile_peer {

// How calls on the objects below the frame are answered (--answers=):
// normal, errors, silent, late:MS, wrong, exit:N or flood.
struct AnswerMode {
    enum class Kind { normal, errors, silent, late, wrong, exit, flood };
    Kind kind = Kind::normal;
    std::chrono::milliseconds delay{0};  // late
    std::uint64_t answersBeforeExit = 0; // exit

    static std::optional<AnswerMode> parse(std::string_view text);
};

} // namespace orvik::hostile_peer
