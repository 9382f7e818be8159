#include "app/diagnostics/standard_error.hpp"

#include <cerrno>
#include <string>
#include <unistd.h>

namespace orvik::app {

void writeStandardErrorLine(std::string_view line) {
    std::string text(line);
    text.push_back('\n');
    std::string_view rest = text;
    while (!rest.empty()) {
        const auto written = ::write(STDERR_FILENO, rest.data(), rest.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return;
        rest.remove_prefix(static_cast<std::size_t>(written));
    }
}

} // namespace orvik::app
