/*
 * Appends side effects to the desktop's journal, stamped with virtual time, and hands out copies
 * of it.
 */
#include "sim/desktop.hpp"
#include "sim/state.hpp"
#include "sim/virtual_clock.hpp"

namespace orvik::sim {

void SimDesktop::journalLocked(JournalEffect effect) {
    state_->journal.push_back({clock_->now(), std::move(effect)});
}

std::vector<JournalEntry> SimDesktop::journal() const {
    std::lock_guard lock(mutex_);
    return state_->journal;
}

} // namespace orvik::sim
