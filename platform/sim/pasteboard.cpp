#include "sim/services.hpp"
#include "sim/state.hpp"

namespace orvik::sim {

std::optional<std::vector<platform::PasteboardItem>> SimPasteboard::items() {
    std::lock_guard lock(desktop_.mutex_);
    return desktop_.state_->pasteboard;
}

long SimPasteboard::clearContents() {
    std::lock_guard lock(desktop_.mutex_);
    desktop_.state_->pasteboard = std::vector<platform::PasteboardItem>{};
    return ++desktop_.state_->pasteboardChangeCount;
}

bool SimPasteboard::setString(const std::string& text, const std::string& type) {
    std::lock_guard lock(desktop_.mutex_);
    auto& state = *desktop_.state_;
    if (!state.pasteboard)
        state.pasteboard.emplace();
    platform::PasteboardItem item;
    item.entries.push_back({type, std::vector<std::uint8_t>(text.begin(), text.end())});
    state.pasteboard->push_back(std::move(item));
    ++state.pasteboardChangeCount;
    return true;
}

bool SimPasteboard::writeItems(const std::vector<platform::PasteboardItem>& items) {
    std::lock_guard lock(desktop_.mutex_);
    auto& state = *desktop_.state_;
    if (!state.pasteboard)
        state.pasteboard.emplace();
    for (const auto& item : items) {
        platform::PasteboardItem kept;
        for (const auto& entry : item.entries)
            if (entry.second)
                kept.entries.push_back(entry);
        state.pasteboard->push_back(std::move(kept));
    }
    ++state.pasteboardChangeCount;
    return true;
}

} // namespace orvik::sim
