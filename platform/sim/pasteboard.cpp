#include "sim/services.hpp"
#include "sim/state.hpp"

namespace orvik::sim {

using platform::PasteboardItem;

// The general pasteboard behaves as the system's: setting a string replaces
// the whole content with one item, written items follow what is there, types
// without data cannot be written, and every clear or set is a change.

std::optional<std::vector<PasteboardItem>> SimPasteboard::items() {
    std::lock_guard lock(desktop_.mutex_);
    const auto& pasteboard = desktop_.state_->pasteboard;
    journalLocked(PasteboardOperationKind::read,
                  pasteboard.value_or(std::vector<PasteboardItem>{}));
    return pasteboard;
}

long SimPasteboard::clearContents() {
    std::lock_guard lock(desktop_.mutex_);
    auto& state = *desktop_.state_;
    state.pasteboard = std::vector<PasteboardItem>{};
    ++state.pasteboardChangeCount;
    journalLocked(PasteboardOperationKind::clear, {});
    return state.pasteboardChangeCount;
}

bool SimPasteboard::setString(const std::string& text, const std::string& type) {
    std::lock_guard lock(desktop_.mutex_);
    auto& state = *desktop_.state_;
    PasteboardItem item;
    item.entries.push_back({type, std::vector<std::uint8_t>(text.begin(), text.end())});
    state.pasteboard = std::vector<PasteboardItem>{item};
    ++state.pasteboardChangeCount;
    journalLocked(PasteboardOperationKind::setString, {item});
    return true;
}

// Appends the items, each with the types that have data; an item left with
// no type is not written. Nothing to write changes nothing.
bool SimPasteboard::writeItems(const std::vector<PasteboardItem>& items) {
    std::lock_guard lock(desktop_.mutex_);
    auto& state = *desktop_.state_;
    std::vector<PasteboardItem> written;
    for (const auto& item : items) {
        PasteboardItem kept;
        for (const auto& entry : item.entries)
            if (entry.second)
                kept.entries.push_back(entry);
        if (!kept.entries.empty())
            written.push_back(std::move(kept));
    }
    if (!written.empty()) {
        if (!state.pasteboard)
            state.pasteboard.emplace();
        state.pasteboard->insert(state.pasteboard->end(), written.begin(), written.end());
        ++state.pasteboardChangeCount;
    }
    journalLocked(PasteboardOperationKind::writeItems, items);
    return !written.empty();
}

void SimPasteboard::journalLocked(PasteboardOperationKind kind, std::vector<PasteboardItem> items) {
    desktop_.journalLocked(
        PasteboardOperation{kind, std::move(items), desktop_.state_->pasteboardChangeCount});
}

} // namespace orvik::sim
