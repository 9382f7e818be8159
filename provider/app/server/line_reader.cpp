#include "app/server/line_reader.hpp"

#include <cerrno>
#include <unistd.h>

namespace orvik::app {

std::optional<std::string> readRequestLine(int descriptor) {
    std::string line;
    while (true) {
        char byte = 0;
        const auto count = ::read(descriptor, &byte, 1);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            return std::nullopt;
        if (count == 0)
            return line.empty() ? std::nullopt : std::optional<std::string>(std::move(line));
        if (byte == '\n')
            return line;
        line.push_back(byte);
    }
}

} // namespace orvik::app
