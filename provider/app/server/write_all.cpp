#include "app/server/write_all.hpp"

#include <cerrno>
#include <sys/socket.h>

namespace orvik::app {

bool writeAll(std::string_view data, int descriptor) {
    while (!data.empty()) {
        const auto written = ::send(descriptor, data.data(), data.size(), MSG_NOSIGNAL);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

} // namespace orvik::app
