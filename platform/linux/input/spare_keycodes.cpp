/*
 * Chooses which spare keycodes carry which keysyms while text is typed chunk by chunk. plan only
 * proposes loans and changes nothing; lend enters them in lent_, and keycodeFor finds a new keysym
 * only after that. markUsed stamps the time from which plan and settledAt count the settling of a
 * loan.
 */
#include "linux/input/spare_keycodes.hpp"

#include <algorithm>

namespace orvik::linux_desktop {

void SpareKeycodes::setSpares(std::vector<std::uint32_t> spares) {
    // plan walks this list from the front, so the sorting is what makes it take the lowest free
    // keycode first.
    std::sort(spares.begin(), spares.end());
    spares_ = std::move(spares);
}

SpareKeycodes::Chunk
SpareKeycodes::plan(std::span<const std::optional<std::uint32_t>> absent) const {
    Chunk chunk;
    // Holds the keysyms this run has met so far; a loan carrying one of them must stay in place.
    std::set<std::uint32_t> needed;
    std::set<std::uint32_t> taken;
    // Keycodes that may take a new symbol, in the order they are taken.
    std::vector<std::uint32_t> candidates;
    for (const auto keycode : spares_) {
        if (!lent_.contains(keycode)) {
            candidates.push_back(keycode);
        }
    }
    std::vector<std::pair<Time, std::uint32_t>> byLastUse;
    for (const auto& [keycode, lent] : lent_) {
        byLastUse.emplace_back(lent.lastUse, keycode);
    }
    // Pairs compare by time first and by keycode on a tie. A loan not yet marked used still has
    // Time{}.
    std::sort(byLastUse.begin(), byLastUse.end());
    for (const auto& entry : byLastUse) {
        candidates.push_back(entry.second);
    }

    // With one spare keycode, no loans, and A, nothing, A, B to type, A takes the keycode, the
    // next two entries pass, and B finds no candidate: length 3 with one loan.
    for (; chunk.length < absent.size(); ++chunk.length) {
        const auto& keysym = absent[chunk.length];
        if (!keysym || needed.contains(*keysym)) {
            continue;
        }
        // lent_ still shows the state before this chunk, so a hit may be a keycode already
        // promised to another keysym.
        if (const auto keycode = keycodeFor(*keysym)) {
            // A loan this chunk takes back cannot serve it any more.
            if (taken.contains(*keycode)) {
                break;
            }
            needed.insert(*keysym);
            continue;
        }
        needed.insert(*keysym);
        const auto free = std::find_if(candidates.begin(), candidates.end(), [&](std::uint32_t k) {
            const auto lent = lent_.find(k);
            return !taken.contains(k) &&
                   (lent == lent_.end() || !needed.contains(lent->second.keysym));
        });
        if (free == candidates.end()) {
            break;
        }
        taken.insert(*free);
        chunk.loans.push_back({*free, *keysym});
        if (const auto lent = lent_.find(*free); lent != lent_.end()) {
            // The latest settling time among the loans taken back decides. Free keycodes add no
            // wait, so a chunk using only those keeps Time{}.
            chunk.notBefore = std::max(chunk.notBefore, lent->second.lastUse + settleTime_);
        }
    }
    return chunk;
}

void SpareKeycodes::lend(const Chunk& chunk) {
    for (const auto& loan : chunk.loans) {
        // Overwrites any former loan of the keycode, its last use included.
        lent_[loan.keycode] = Lent{loan.keysym, Time{}};
    }
}

std::optional<std::uint32_t> SpareKeycodes::keycodeFor(std::uint32_t keysym) const {
    for (const auto& [keycode, lent] : lent_) {
        if (lent.keysym == keysym) {
            return keycode;
        }
    }
    return std::nullopt;
}

void SpareKeycodes::markUsed(std::uint32_t keycode, Time when) {
    // A keycode that is not lent is ignored, so the keymap's own keys leave no trace here.
    if (auto lent = lent_.find(keycode); lent != lent_.end()) {
        lent->second.lastUse = when;
    }
}

std::set<std::uint32_t> SpareKeycodes::lentKeycodes() const {
    std::set<std::uint32_t> keycodes;
    for (const auto& entry : lent_) {
        keycodes.insert(entry.first);
    }
    return keycodes;
}

std::optional<SpareKeycodes::Time> SpareKeycodes::settledAt() const {
    std::optional<Time> latest;
    for (const auto& entry : lent_) {
        latest = std::max(latest.value_or(Time{}), entry.second.lastUse + settleTime_);
    }
    return latest;
}

std::vector<std::uint32_t> SpareKeycodes::returnAll() {
    std::vector<std::uint32_t> keycodes;
    for (const auto& entry : lent_) {
        keycodes.push_back(entry.first);
    }
    // From here on settledAt answers nothing, so any wait for settling has to be worked out before
    // this call.
    lent_.clear();
    return keycodes;
}

} // namespace orvik::linux_desktop
