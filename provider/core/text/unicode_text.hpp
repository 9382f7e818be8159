#pragma once

#include <memory>
#include <string>
#include <string_view>

// Unicode text rules on UTF-8 strings, backed by ICU.
namespace orvik::core::text {

// The text without leading and trailing Unicode white space (spaces, tabs,
// line and paragraph breaks, no-break spaces, ...). Bytes that are not
// well-formed UTF-8 count as text, not as white space.
std::string_view trimmedWhiteSpace(std::string_view text);

// Equality under Unicode case folding, the same in every locale.
bool equalsIgnoringCase(std::string_view a, std::string_view b);

// Compares names the way the user's language sorts them, ignoring letter
// case but not accents. Built once per listing; not thread-safe.
class LocalizedCaseInsensitiveOrder {
  public:
    LocalizedCaseInsensitiveOrder();
    ~LocalizedCaseInsensitiveOrder();
    LocalizedCaseInsensitiveOrder(const LocalizedCaseInsensitiveOrder&) = delete;
    LocalizedCaseInsensitiveOrder& operator=(const LocalizedCaseInsensitiveOrder&) = delete;

    // Whether `a` sorts before `b`.
    bool less(std::string_view a, std::string_view b) const;

  private:
    struct Collation;
    std::unique_ptr<Collation> collation_;
};

} // namespace orvik::core::text
