#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <vector>

namespace orvik::linux_desktop {

// Lends the keymap's spare keycodes to characters it lacks. An application
// reads a key with the symbols its keycode has when it handles the key, so a
// keycode is given another symbol (or restored to none) only once the keys
// typed with it have settled: a fixed time after their last use.
class SpareKeycodes {
  public:
    using Time = std::chrono::steady_clock::time_point;
    using Duration = std::chrono::steady_clock::duration;

    struct Loan {
        std::uint32_t keycode = 0;
        std::uint32_t keysym = 0;
        bool operator==(const Loan&) const = default;
    };
    // The next characters to type: `length` of them, after the keycodes of
    // `loans` got their symbols, which may happen no earlier than `notBefore`.
    struct Chunk {
        std::size_t length = 0;
        std::vector<Loan> loans;
        Time notBefore{};
    };

    SpareKeycodes(Duration settleTime) : settleTime_(settleTime) {}

    // The spare keycodes of the current keymap (those lent out included).
    void setSpares(std::vector<std::uint32_t> spares);

    // Plans the longest run from the start of `absent` that the spare keycodes
    // can serve at once. Each entry is the keysym of one character to type,
    // or nothing for a character the keymap itself holds. Keycodes are taken
    // free ones first (lowest first), then from the least recently used loan
    // the run does not need. Zero length: no spare keycode at all.
    Chunk plan(std::span<const std::optional<std::uint32_t>> absent) const;
    // Records the chunk's loans as made.
    void lend(const Chunk& chunk);

    std::optional<std::uint32_t> keycodeFor(std::uint32_t keysym) const;
    void markUsed(std::uint32_t keycode, Time when);

    std::set<std::uint32_t> lentKeycodes() const;
    // When every loan will have settled; nothing while none is out.
    std::optional<Time> settledAt() const;
    // Ends every loan; answers the keycodes to restore to no symbol.
    std::vector<std::uint32_t> returnAll();

  private:
    struct Lent {
        std::uint32_t keysym = 0;
        Time lastUse{};
    };
    Duration settleTime_;
    std::vector<std::uint32_t> spares_;
    std::map<std::uint32_t, Lent> lent_;
};

} // namespace orvik::linux_desktop
