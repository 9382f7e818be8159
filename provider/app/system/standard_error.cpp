#include "app/system/standard_error.hpp"

#include "lowlevel/system/write_fully.hpp"

#include <string>
#include <unistd.h>

namespace orvik::app {

void writeStandardErrorLine(std::string_view line) {
    std::string text(line);
    text.push_back('\n');
    lowlevel::writeFully(STDERR_FILENO, text);
}

} // namespace orvik::app
