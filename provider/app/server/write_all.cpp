#include "app/server/write_all.hpp"

#include "app/system/write_fully.hpp"

#include <sys/socket.h>

namespace orvik::app {

bool writeAll(std::string_view data, int descriptor) {
    return writeFully(data, [descriptor](const char* bytes, std::size_t size) {
        return ::send(descriptor, bytes, size, MSG_NOSIGNAL);
    });
}

} // namespace orvik::app
