#pragma once

#include <string>
#include <vector>

namespace orvik::e2e {

// A text of this run that an outline can show but that changes from run to
// run or checkout to checkout (a process id, a folder's path), and what it
// reads as in a golden file.
struct OutlineMask {
    std::string value;
    std::string placeholder;
};

// The outline with every occurrence of each mask's value replaced by its
// placeholder, the masks taken in order, and without the memory figure
// Chromium adds to a tab's name (" - Memory usage - 54.7 MB") once it has
// measured the tab, a few seconds after the page loaded: a live measurement
// that is there or not depending on when the outline is read. The rest stays
// as the provider wrote it.
std::string maskedOutline(std::string treeText, const std::vector<OutlineMask>& masks);

} // namespace orvik::e2e
