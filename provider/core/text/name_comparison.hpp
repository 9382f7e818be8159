#pragma once

#include <memory>
#include <string_view>

// How application names and bundle identifiers are compared, on UTF-8 text,
// backed by ICU.
namespace orvik::core {

// Equality under Unicode case folding, the same in every locale.
bool equalsIgnoringCase(std::string_view a, std::string_view b);

// Orders names the way the user's language sorts them, ignoring letter case
// but not accents. Built once per listing; not thread-safe.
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

} // namespace orvik::core
