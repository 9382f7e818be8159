/*
 * Presents the X11 CLIPBOARD selection as a pasteboard. Writes turn items into a target list that
 * the owner thread serves; reads copy that list when the selection is ours, and otherwise request
 * the useful targets from the client that owns it. One mutex serialises writes and hand-overs,
 * another the reader's connection. writeItems() takes the read lock while it holds the write lock,
 * so no code may take them in the opposite order.
 */
#include "linux/clipboard/linux_pasteboard.hpp"

#include <X11/Xatom.h>

#include <algorithm>

namespace orvik::linux_desktop {

namespace {

using SteadyClock = std::chrono::steady_clock;

} // namespace

// owner_ is declared last, so the counter that its callback advances from the owner thread is
// built before it and destroyed after it.
LinuxPasteboard::LinuxPasteboard(DesktopGeneration& generation, const std::string& displayName,
                                 PasteboardTiming timing)
    : generation_(generation), timing_(timing), reader_(displayName),
      owner_(std::make_unique<ClipboardOwner>(displayName, [this] { ++changeCount_; })) {
    if (reader_.isOpen()) {
        clipboard_ = internAtom(reader_.display(), "CLIPBOARD");
        targetsAtom_ = internAtom(reader_.display(), "TARGETS");
    }
}

LinuxPasteboard::~LinuxPasteboard() {
    std::lock_guard lock(writeMutex_);
    if (!handedToManager_) {
        owner_->handOver(timing_.clipboardManagerPatience);
    }
}

ClipboardHandOver LinuxPasteboard::handOverClipboard() {
    std::lock_guard lock(writeMutex_);
    // Set whatever the outcome, so the destructor does not wait a second time for a manager that
    // refused or stayed silent.
    handedToManager_ = true;
    return owner_->handOver(timing_.clipboardManagerPatience);
}

std::optional<std::vector<platform::PasteboardItem>> LinuxPasteboard::items() {
    std::optional<Targets> read;
    {
        std::lock_guard lock(readMutex_);
        if (!reader_.isOpen()) {
            return std::nullopt;
        }
        const Window owner = reader_.owner(clipboard_);
        // An unowned selection is an empty clipboard; nullopt is kept for a read that failed.
        if (owner == None) {
            return std::vector<platform::PasteboardItem>{};
        }
        if (owner != owner_->window()) {
            read = readOthers();
        }
    }
    if (!read) {
        // Ours: what we serve, without a request to ourselves (a request would
        // count as the paste the hand-over waits for).
        const auto served = owner_->served();
        if (!served) {
            return std::nullopt;
        }
        read.emplace();
        std::vector<std::string> names;
        for (const auto& target : *served) {
            names.push_back(target.name);
        }
        // Text of ours is served under four names, and this keeps one of them. The names come from
        // the served list itself, so the find below cannot miss.
        for (const auto& name : targetsToRead(names)) {
            read->push_back(
                *std::find_if(served->begin(), served->end(),
                              [&](const SelectionTarget& t) { return t.name == name; }));
        }
    }
    return pasteboardItems(*read);
}

// Asks the current owner for its targets, then for each one worth reading;
// absent when the owner stays silent.
std::optional<std::vector<SelectionTarget>> LinuxPasteboard::readOthers() {
    Display* display = reader_.display();
    const auto offered = reader_.convert(clipboard_, targetsAtom_, timing_.ownerPatience);
    if (offered.outcome == Conversion::Outcome::silent) {
        return std::nullopt;
    }
    std::vector<std::string> names;
    if (offered.outcome == Conversion::Outcome::delivered && offered.format == 32) {
        // The reader packs each 32-bit item into four bytes in host order, so 12 bytes give three
        // atoms. If TARGETS was refused, the list stays empty and so does the result.
        for (std::size_t i = 0; i + 4 <= offered.bytes.size(); i += 4) {
            std::uint32_t atom = 0;
            std::copy_n(offered.bytes.begin() + std::ptrdiff_t(i), 4,
                        reinterpret_cast<std::uint8_t*>(&atom));
            names.push_back(atomName(display, atom));
        }
    }
    std::vector<SelectionTarget> read;
    for (const auto& name : targetsToRead(names)) {
        auto conversion =
            reader_.convert(clipboard_, internAtom(display, name.c_str()), timing_.ownerPatience);
        // One silent answer ends the whole read, which spares a full wait for each remaining
        // target.
        if (conversion.outcome == Conversion::Outcome::silent) {
            return std::nullopt;
        }
        // A refused target stays in the result without data, so its type is still reported.
        SelectionTarget target{name, std::nullopt};
        if (conversion.outcome == Conversion::Outcome::delivered) {
            target.data = std::move(conversion.bytes);
        }
        read.push_back(std::move(target));
    }
    return read;
}

long LinuxPasteboard::clearContents() {
    std::lock_guard lock(writeMutex_);
    waitForHandOverLocked();
    // Clearing means owning the selection with nothing to serve. If that fails, the count is
    // returned without an advance from this call.
    ownLocked({}, false);
    return changeCount_.load();
}

bool LinuxPasteboard::setString(const std::string& text, const std::string& type) {
    platform::PasteboardItem item;
    item.entries.emplace_back(type, std::vector<std::uint8_t>(text.begin(), text.end()));
    auto targets = targetsForItems(std::span(&item, 1));
    // A type that is neither string, file URL nor MIME-like gives no targets, and the clipboard is
    // left as it was.
    if (targets.empty()) {
        return false;
    }
    std::lock_guard lock(writeMutex_);
    waitForHandOverLocked();
    const bool owned = ownLocked(std::move(targets), true);
    if (owned) {
        textSetAt_ = SteadyClock::now();
    }
    return owned;
}

// Items are written after what is already there: targets already served keep
// their data, new ones are added.
bool LinuxPasteboard::writeItems(const std::vector<platform::PasteboardItem>& items) {
    auto added = targetsForItems(items);
    if (added.empty()) {
        return false;
    }
    std::lock_guard lock(writeMutex_);
    waitForHandOverLocked();
    const Window owner = [&] {
        std::lock_guard readLock(readMutex_);
        return reader_.isOpen() ? reader_.owner(clipboard_) : Window(None);
    }();
    Targets targets;
    // Both conditions are needed: the owner thread learns of a new owner only through an event, so
    // the server is asked who owns the selection now.
    if (const auto served = owner_->served(); served && owner == owner_->window()) {
        targets = *served;
    }
    for (auto& target : added) {
        if (std::none_of(targets.begin(), targets.end(),
                         [&](const SelectionTarget& t) { return t.name == target.name; })) {
            targets.push_back(std::move(target));
        }
    }
    return ownLocked(std::move(targets), false);
}

// Needs writeMutex_ held. A new write clears the hand-over mark, so a later exit offers the
// clipboard to the manager again.
bool LinuxPasteboard::ownLocked(Targets targets, bool isNewText) {
    const bool owned = owner_->own(std::move(targets), isNewText);
    handedToManager_ = false;
    if (owned) {
        ++changeCount_;
        generation_.advance();
    }
    return owned;
}

// Text set a moment ago may still be on its way to the application that
// pasted it: it asks only once it handles the paste key.
void LinuxPasteboard::waitForHandOverLocked() {
    if (!textSetAt_) {
        return;
    }
    // With 500 ms allowed, a clear 200 ms after setString() waits at most 300 ms more, and one
    // after 600 ms does not wait. The time is reset first, so only one write waits for a given
    // text.
    const auto deadline = *textSetAt_ + timing_.handOver;
    textSetAt_.reset();
    if (SteadyClock::now() < deadline) {
        owner_->waitForFirstRequest(deadline);
    }
}

} // namespace orvik::linux_desktop
