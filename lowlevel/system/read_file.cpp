#include "lowlevel/system/read_file.hpp"

#include "lowlevel/system/unique_fd.hpp"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace orvik::lowlevel {

std::optional<std::string> readFileBounded(const std::string& path, std::size_t limit) {
    const UniqueFd file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!file.isOpen())
        return std::nullopt;
    std::string content;
    char buffer[4096];
    while (content.size() < limit) {
        const ssize_t got =
            ::read(file.get(), buffer, std::min(sizeof buffer, limit - content.size()));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        content.append(buffer, static_cast<std::size_t>(got));
    }
    return content;
}

} // namespace orvik::lowlevel
