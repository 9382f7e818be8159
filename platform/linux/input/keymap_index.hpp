#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <vector>

struct xkb_keymap;

namespace orvik::linux_desktop {

// A key of the keymap and the level modifiers that make it yield a keysym.
struct KeyPlace {
    std::uint32_t keycode = 0;
    bool shift = false;
    bool levelThree = false;
    bool operator==(const KeyPlace&) const = default;
};

// What typing needs to know of a keymap in one of its layouts: where each keysym
// sits, the keycodes without any symbol (free for characters the keymap
// lacks) and the key that selects the third level.
class KeymapIndex {
  public:
    KeymapIndex() = default;
    // `borrowed` are spare keycodes currently lent to characters: they count
    // as spare, and their symbols are not part of the keymap. `layout` is the
    // active one (the keyboard's effective group).
    KeymapIndex(xkb_keymap* keymap, const std::set<std::uint32_t>& borrowed,
                std::uint32_t layout = 0);

    // The place reached with the fewest modifiers (then the lowest keycode);
    // only levels reached with Shift and the third-level key count.
    std::optional<KeyPlace> find(std::uint32_t keysym) const;
    const std::vector<std::uint32_t>& spareKeycodes() const { return spares_; }
    std::optional<std::uint32_t> levelThreeKeycode() const { return levelThreeKey_; }

  private:
    std::map<std::uint32_t, KeyPlace> places_;
    std::vector<std::uint32_t> spares_;
    std::optional<std::uint32_t> levelThreeKey_;
};

} // namespace orvik::linux_desktop
