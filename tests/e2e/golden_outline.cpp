#include "e2e/golden_outline.hpp"

namespace orvik::e2e {

std::string maskedOutline(std::string treeText, const std::vector<OutlineMask>& masks) {
    for (const auto& [value, placeholder] : masks) {
        if (value.empty())
            continue;
        for (auto at = treeText.find(value); at != std::string::npos;
             at = treeText.find(value, at + placeholder.size()))
            treeText.replace(at, value.size(), placeholder);
    }
    return treeText;
}

} // namespace orvik::e2e
