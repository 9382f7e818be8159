#pragma once

#include <cerrno>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace orvik::lowlevel {

// An owned file descriptor: closed when its owner goes, moved but never copied.
class UniqueFd {
  public:
    UniqueFd() = default;
    explicit UniqueFd(int descriptor) noexcept : descriptor_(descriptor) {}
    UniqueFd(UniqueFd&& other) noexcept : descriptor_(other.release()) {}
    UniqueFd& operator=(UniqueFd&& other) noexcept {
        if (this != &other) {
            reset();
            descriptor_ = other.release();
        }
        return *this;
    }
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;
    ~UniqueFd() { reset(); }

    int get() const { return descriptor_; }
    bool isOpen() const { return descriptor_ >= 0; }
    // Gives up ownership without closing.
    int release() { return std::exchange(descriptor_, -1); }
    // Closes now, for callers that must know whether closing failed (a file
    // whose last bytes may only be written then).
    std::error_code close() {
        if (!isOpen())
            return {};
        const int result = ::close(release());
        return result == 0 ? std::error_code{} : std::error_code(errno, std::system_category());
    }

  private:
    void reset() {
        if (isOpen())
            ::close(release());
    }

    int descriptor_ = -1;
};

} // namespace orvik::lowlevel
