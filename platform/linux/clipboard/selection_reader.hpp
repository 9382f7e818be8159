#pragma once

#include "linux/x11/x_display.hpp"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace orvik::linux_desktop {

// What the owner of a selection answered to one conversion request.
struct Conversion {
    enum class Outcome { delivered, refused, silent };
    Outcome outcome = Outcome::silent;
    Atom type = None;
    int format = 8;
    std::vector<std::uint8_t> bytes;
};

// Asks selection owners for their data on a connection and window of its own,
// one request at a time, following incremental (INCR) transfers. The caller
// serialises its use.
class SelectionReader {
  public:
    explicit SelectionReader(const std::string& displayName);
    ~SelectionReader();
    SelectionReader(const SelectionReader&) = delete;
    SelectionReader& operator=(const SelectionReader&) = delete;

    bool isOpen() const { return display_ != nullptr; }
    Display* display() const { return display_.get(); }
    Window owner(Atom selection) const;
    // Converts the selection to the target; an owner silent past `patience`
    // (between two parts of a transfer, too) answers `silent`.
    Conversion convert(Atom selection, Atom target, std::chrono::milliseconds patience);

  private:
    // Waits for the next event of the reader's window that `wanted` accepts.
    template <typename Accept>
    std::optional<XEvent> nextEvent(std::chrono::steady_clock::time_point deadline, Accept wanted);
    std::optional<Conversion> takeProperty();

    DisplayPtr display_;
    Window window_ = None;
    Atom property_ = None;
    Atom incr_ = None;
};

} // namespace orvik::linux_desktop
