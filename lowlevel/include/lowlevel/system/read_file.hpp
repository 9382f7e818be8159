#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace orvik::lowlevel {

// Up to `limit` bytes of a file, from its start; absent when it cannot be
// opened. A read that fails part way gives the bytes read until then.
std::optional<std::string> readFileBounded(const std::string& path, std::size_t limit);

} // namespace orvik::lowlevel
