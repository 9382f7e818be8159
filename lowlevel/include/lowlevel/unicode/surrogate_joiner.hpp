#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace orvik::lowlevel {

// Turns the UTF-16 units of a stream of strings into characters. A string may
// end in the leading half of a surrogate pair (text typed one unit per event):
// that half is held until the next string brings its trailing half. A half
// without its partner is not a character and is dropped, not replaced, so
// that nothing is typed for it.
class SurrogateJoiner {
  public:
    std::u32string characters(std::u16string_view units);

  private:
    std::optional<char16_t> heldLead_;
};

} // namespace orvik::lowlevel
