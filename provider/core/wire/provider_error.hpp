#pragma once

#include "core/wire/error_code.hpp"

#include <stdexcept>
#include <string>

namespace orvik::core {

// The failure every provider operation throws: a protocol error code and a
// message for the agent. It travels to the client inside the error envelope.
class ProviderError : public std::runtime_error {
  public:
    static ProviderError coded(ErrorCode code, std::string message);

    ErrorCode code() const noexcept { return code_; }
    const std::string& message() const noexcept { return message_; }

    // The printed form, also returned by what():
    //   coded("invalid_argument", "computer-use socket path is too long")
    // Code and message are inserted as they are, without escaping quotes or
    // backslashes inside them; the form is meant for people reading a log
    // line, never for parsing.
    std::string describe() const { return what(); }

  private:
    ProviderError(ErrorCode code, std::string message);

    ErrorCode code_;
    std::string message_;
};

} // namespace orvik::core
