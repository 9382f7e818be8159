#pragma once

#include <atomic>
#include <cstdint>

namespace orvik::linux_desktop {

// A counter that every call able to change the desktop advances (values set,
// actions performed, events posted, clipboard written, windows activated), so
// that what was read from the desktop before it can be known to be old.
class DesktopGeneration {
  public:
    std::uint64_t current() const { return value_.load(std::memory_order_acquire); }
    void advance() { value_.fetch_add(1, std::memory_order_acq_rel); }

  private:
    std::atomic<std::uint64_t> value_{0};
};

} // namespace orvik::linux_desktop
