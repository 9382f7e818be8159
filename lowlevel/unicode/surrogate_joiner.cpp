#include "lowlevel/unicode/surrogate_joiner.hpp"

#include <unicode/utf16.h>

namespace orvik::lowlevel {

std::u32string SurrogateJoiner::characters(std::u16string_view units) {
    std::u32string result;
    for (const char16_t unit : units) {
        if (heldLead_) {
            const char16_t lead = *heldLead_;
            heldLead_.reset();
            if (U16_IS_TRAIL(unit)) {
                result.push_back(static_cast<char32_t>(U16_GET_SUPPLEMENTARY(lead, unit)));
                continue;
            }
        }
        if (U16_IS_LEAD(unit))
            heldLead_ = unit;
        else if (!U16_IS_TRAIL(unit))
            result.push_back(unit);
    }
    return result;
}

} // namespace orvik::lowlevel
