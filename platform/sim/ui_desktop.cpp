// The simulated user interface: the windows the program made and what the
// user does with them.
#include "sim/desktop.hpp"
#include "sim/state.hpp"

#include <stdexcept>

namespace orvik::sim {

namespace {

const ui::Button* findButton(const ui::Node& node, const std::string& label);

// A button without a matching title can still be found by its symbol's accessibility description,
// which is how icon buttons are named.
bool matches(const ui::Button& button, const std::string& label) {
    if (button.title == label)
        return true;
    if (!button.image)
        return false;
    auto symbol = std::get_if<ui::Symbol>(&button.image->source);
    return symbol && symbol->accessibilityDescription == label;
}

const ui::Button* findButtonIn(const ui::Button& button, const std::string& label) {
    return matches(button, label) ? &button : nullptr;
}

// Searches depth first and returns the first match in child order: if a card's button and a later
// button are both labelled "Open", the card's wins. The pointer leads into the content tree, so
// use it only while that content is kept alive.
const ui::Button* findButton(const ui::Node& node, const std::string& label) {
    if (auto stack = std::get_if<ui::Stack>(&node)) {
        for (const auto& child : stack->children)
            if (auto found = findButton(child, label))
                return found;
        return nullptr;
    }
    if (auto button = std::get_if<ui::Button>(&node))
        return findButtonIn(*button, label);
    if (auto card = std::get_if<ui::Card>(&node))
        return findButtonIn(card->button, label);
    if (auto bar = std::get_if<ui::AssistantBar>(&node))
        return findButtonIn(bar->close, label);
    return nullptr;
}

// Walks like findButton; an assistant bar counts through the tile it contains.
const ui::DragTile* findTile(const ui::Node& node) {
    if (auto stack = std::get_if<ui::Stack>(&node)) {
        for (const auto& child : stack->children)
            if (auto found = findTile(child))
                return found;
        return nullptr;
    }
    if (auto tile = std::get_if<ui::DragTile>(&node))
        return tile;
    if (auto bar = std::get_if<ui::AssistantBar>(&node))
        return &bar->tile;
    return nullptr;
}

} // namespace

std::uint64_t SimDesktop::addWindowRecord(const platform::WindowOptions& options) {
    std::lock_guard lock(mutex_);
    SimWindowRecord record;
    // Taken before the push, so the first window gets 1 and 0 is never a valid id.
    record.id = state_->uiWindows.size() + 1;
    record.options = options;
    // Starts at the origin with exactly the content's size; nothing is added for a title bar.
    record.frame = {0, 0, options.contentSize.width, options.contentSize.height};
    state_->uiWindows.push_back(record);
    journalLocked(InterfaceCall{"createWindow", options.title});
    return record.id;
}

// The caller must hold the mutex. Id 3 gives index 2; unknown ids throw. The reference points into
// a vector and does not survive the addition of another window.
SimWindowRecord& SimDesktop::windowLocked(std::uint64_t id) {
    if (id == 0 || id > state_->uiWindows.size())
        throw std::out_of_range("no simulated window with that id");
    return state_->uiWindows[id - 1];
}

SimWindowRecord SimDesktop::windowRecord(std::uint64_t id) const {
    std::lock_guard lock(mutex_);
    // The cast only reaches the non-const lookup: nothing is modified, and the caller gets a copy.
    return const_cast<SimDesktop*>(this)->windowLocked(id);
}

// Runs `change` under the mutex, so it should touch only the record and not call back into the
// desktop. The journal entry follows the change, so a change that throws leaves none.
void SimDesktop::updateWindow(std::uint64_t id, const std::string& operation,
                              const std::function<void(SimWindowRecord&)>& change) {
    std::lock_guard lock(mutex_);
    auto& record = windowLocked(id);
    change(record);
    journalLocked(InterfaceCall{operation, record.options.title});
}

void SimDesktop::centerWindow(std::uint64_t id) {
    std::lock_guard lock(mutex_);
    auto& record = windowLocked(id);
    const auto& screens = state_->screens;
    // Without a screen the window stays where it is and nothing is journalled.
    if (screens.empty())
        return;
    // Falls back to the first screen when no main one is set. On a visible frame with x 0 and
    // width 1440, a window 400 wide gets x = 0 + (1440 - 400) / 2 = 520.
    const auto& visible = screens.at(state_->mainScreen.value_or(0)).visibleFrame;
    record.frame.x = visible.x + (visible.width - record.frame.width) / 2;
    record.frame.y = visible.y + (visible.height - record.frame.height) / 2;
    journalLocked(InterfaceCall{"center", record.options.title});
}

void SimDesktop::orderFront(std::uint64_t id, bool makeKey, const std::string& operation) {
    std::lock_guard lock(mutex_);
    auto& record = windowLocked(id);
    // Clears the key flag everywhere first, so that at most this window holds it afterwards.
    if (makeKey)
        for (auto& other : state_->uiWindows)
            other.key = false;
    record.visible = true;
    // Ordering a closed window front reopens it, so a later close counts again.
    record.closed = false;
    // Without makeKey, a window that was already key stays key.
    record.key = record.key || makeKey;
    record.order = ++state_->uiOrder;
    journalLocked(InterfaceCall{operation, record.options.title});
}

// Closes the window under the mutex, but calls the last-window handler only after releasing it, so
// the handler can use the desktop itself.
void SimDesktop::closeWindow(std::uint64_t id) {
    std::function<void()> lastWindowClosed;
    {
        std::lock_guard lock(mutex_);
        auto& record = windowLocked(id);
        // A repeated close changes nothing: no count, no journal entry and no handler call.
        if (record.closed)
            return;
        record.closed = true;
        record.visible = false;
        record.key = false;
        ++record.closeCount;
        journalLocked(InterfaceCall{"close", record.options.title});
        // This window is already marked closed, so it does not count itself. A titled window that
        // is merely hidden still counts as open; a released one does not.
        const bool titledOpen = std::any_of(
            state_->uiWindows.begin(), state_->uiWindows.end(), [](const SimWindowRecord& r) {
                return r.options.kind == platform::WindowKind::titled && !r.closed && !r.released;
            });
        if (record.options.kind == platform::WindowKind::titled && !titledOpen)
            lastWindowClosed = state_->lastWindowClosed;
    }
    if (lastWindowClosed)
        lastWindowClosed();
}

// Marks the record instead of erasing it, which keeps the other ids valid. It neither sets
// `closed` nor runs the last-window handler.
void SimDesktop::releaseWindow(std::uint64_t id) {
    std::shared_ptr<const ui::Content> content;
    std::lock_guard lock(mutex_);
    auto& record = windowLocked(id);
    record.released = true;
    record.visible = false;
    record.key = false;
    content = std::move(record.content);
    // `content` is declared before the lock, so it is destroyed after the lock is released.
}

std::vector<SimWindowRecord> SimDesktop::uiWindows() const {
    std::lock_guard lock(mutex_);
    return state_->uiWindows;
}

// Searches from the newest, so when titles repeat the latest window wins. Hidden, closed and
// released windows are found too.
std::optional<SimWindowRecord> SimDesktop::uiWindow(const std::string& title) const {
    std::lock_guard lock(mutex_);
    for (auto it = state_->uiWindows.rbegin(); it != state_->uiWindows.rend(); ++it)
        if (it->options.title == title)
            return *it;
    return std::nullopt;
}

// The caller must hold the mutex for as long as it uses the pointer. Windows without content are
// skipped, so callers can dereference `content` unchecked.
const SimWindowRecord* SimDesktop::visibleWindowLocked(const std::string& title) const {
    for (auto it = state_->uiWindows.rbegin(); it != state_->uiWindows.rend(); ++it)
        if (it->options.title == title && it->visible && it->content)
            return &*it;
    return nullptr;
}

// Returns false, with no journal entry, when there is no visible window, no such button or no
// target on it.
bool SimDesktop::pressButton(const std::string& windowTitle, const std::string& label) {
    ui::ButtonTargetRef target;
    {
        std::lock_guard lock(mutex_);
        auto window = visibleWindowLocked(windowTitle);
        if (!window)
            return false;
        auto button = findButton(window->content->root, label);
        if (!button || !button->target)
            return false;
        // Kept beyond the locked block because run() is called without the mutex: a button's
        // target may well close the window or replace its content.
        target = button->target;
        journalLocked(InterfaceCall{"press", label});
    }
    target->run();
    return true;
}

// Only titled windows can be closed by the user.
bool SimDesktop::closeWindowAsUser(const std::string& windowTitle) {
    std::uint64_t id;
    {
        std::lock_guard lock(mutex_);
        auto window = visibleWindowLocked(windowTitle);
        if (!window || window->options.kind != platform::WindowKind::titled)
            return false;
        // Only the id leaves the locked block; closeWindow takes the mutex itself and looks the
        // record up again.
        id = window->id;
    }
    closeWindow(id);
    return true;
}

std::optional<ui::DragItem> SimDesktop::dragFromTile(const std::string& windowTitle) {
    std::lock_guard lock(mutex_);
    auto window = visibleWindowLocked(windowTitle);
    if (!window)
        return std::nullopt;
    auto tile = findTile(window->content->root);
    if (!tile)
        return std::nullopt;
    journalLocked(InterfaceCall{"drag", tile->item.fileURL});
    // A copy, so the item stays usable after the window's content is replaced.
    return tile->item;
}

// Changes only what later queries answer; no window is told and nothing is journalled.
void SimDesktop::setAppearance(ui::Appearance appearance) {
    std::lock_guard lock(mutex_);
    state_->appearance = appearance;
}

} // namespace orvik::sim
