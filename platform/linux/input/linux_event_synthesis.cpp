/*
 * Turns platform events into XTest requests on one X connection. The create methods only build
 * event values; post and postToPid send them, under mutex_, through postLocked, which first brings
 * the held modifiers in line with the event's flags. Typed strings go through the indexed keymap,
 * and characters it lacks get spare keycodes remapped for them. A background thread clears those
 * keycodes once they have settled. It shares the display, the held modifiers and the loans with
 * the posting threads, so methods ending in Locked, and key, need mutex_ held.
 */
#include "linux/input/linux_event_synthesis.hpp"

#include "platform/event_values.hpp"

#include "linux/input/pointer_buttons.hpp"

#include <X11/XKBlib.h>
#include <X11/Xlib-xcb.h>
#include <X11/extensions/XTest.h>
#include <xkbcommon/xkbcommon-x11.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace orvik::linux_desktop {

namespace {

using SteadyClock = std::chrono::steady_clock;

class XTestEventSource final : public platform::EventSource {
  public:
    explicit XTestEventSource(platform::EventSourceState state) : state_(state) {}
    platform::EventSourceState state() const override { return state_; }

  private:
    platform::EventSourceState state_;
};

// Reads the keycode off the change from nothing held to this one modifier. `key` must name a
// modifier, because front() needs at least one transition.
std::uint32_t modifierKeycode(ModifierKey key) {
    return modifierTransitions(0, key).front().xKeycode;
}

// Rounds to the nearest pixel, halves away from zero: 10.5 becomes 11 and -0.5 becomes -1.
int rootCoordinate(double value) {
    return int(std::lround(value));
}

} // namespace

LinuxEventSynthesis::LinuxEventSynthesis(DesktopGeneration& generation, InputRouting routing,
                                         const std::string& displayName,
                                         std::chrono::milliseconds settleTime)
    : generation_(generation), routing_(std::move(routing)), display_(openDisplay(displayName)),
      context_(xkb_context_new(XKB_CONTEXT_NO_FLAGS), xkb_context_unref),
      keymap_(nullptr, xkb_keymap_unref), spares_(settleTime) {
    // Without a display no thread is started and hasXTest_ stays false, so the create methods
    // return nothing, post does nothing, and the destructor sees from the unjoinable thread that
    // there is nothing to undo.
    if (!display_) {
        return;
    }
    int eventBase = 0;
    int errorBase = 0;
    int major = 0;
    int minor = 0;
    hasXTest_ = XTestQueryExtension(display_.get(), &eventBase, &errorBase, &major, &minor);
    int opcode = 0;
    major = XkbMajorVersion;
    minor = XkbMinorVersion;
    // The version arguments go in as what the program was built with and come back as the
    // server's. If the extension is missing, xkbEventBase_ stays -1, which no event type equals.
    if (XkbQueryExtension(display_.get(), &opcode, &xkbEventBase_, &errorBase, &major, &minor)) {
        // Keymap changes (ours included) mark the keymap read here as old.
        const unsigned long changes = XkbNewKeyboardNotifyMask | XkbMapNotifyMask;
        XkbSelectEvents(display_.get(), XkbUseCoreKbd, changes, changes);
        // libxkbcommon needs this set up on the connection before it can find the core keyboard or
        // read its keymap.
        xkb_x11_setup_xkb_extension(XGetXCBConnection(display_.get()),
                                    XKB_X11_MIN_MAJOR_XKB_VERSION, XKB_X11_MIN_MINOR_XKB_VERSION,
                                    XKB_X11_SETUP_XKB_EXTENSION_NO_FLAGS, nullptr, nullptr, nullptr,
                                    nullptr);
    }
    // Started last, because the thread uses the display and the spare keycodes at once.
    restorer_ = std::thread([this] { restoreWhenSettled(); });
}

LinuxEventSynthesis::~LinuxEventSynthesis() {
    if (!restorer_.joinable()) {
        return;
    }
    {
        // Set under the mutex, so the thread cannot check the flag, miss the notification and then
        // wait forever. The lock is dropped before join, since the thread needs the mutex to wake
        // up and leave.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    sparesLent_.notify_all();
    restorer_.join();
    std::lock_guard lock(mutex_);
    // Modifiers still held would otherwise stay pressed in the server after this object is gone.
    setHeldLocked(0);
    // Applications may still be reading the last keys typed on lent keycodes; clearing the symbols
    // before the settle time ends could make them read nothing.
    if (const auto settled = spares_.settledAt()) {
        std::this_thread::sleep_until(*settled);
    }
    restoreSparesLocked();
    XSync(display_.get(), False);
}

std::shared_ptr<platform::EventSource>
LinuxEventSynthesis::createSource(platform::EventSourceState state) {
    if (!hasXTest_) {
        return nullptr;
    }
    return std::make_shared<XTestEventSource>(state);
}

std::optional<platform::Event>
LinuxEventSynthesis::createMouseEvent(const platform::EventSource* source,
                                      platform::MouseEventType type, Point location,
                                      platform::MouseButton button) {
    if (!hasXTest_)
        return std::nullopt;
    return platform::mouseEventValue(source, type, location, button);
}

std::optional<platform::Event>
LinuxEventSynthesis::createKeyboardEvent(const platform::EventSource* source, std::uint16_t keyCode,
                                         bool keyDown) {
    if (!hasXTest_)
        return std::nullopt;
    return platform::keyboardEventValue(source, keyCode, keyDown);
}

std::optional<platform::Event> LinuxEventSynthesis::createScrollWheelEvent(
    const platform::EventSource* source, platform::ScrollUnit unit, std::uint32_t wheelCount,
    std::int32_t wheel1, std::int32_t wheel2, std::int32_t wheel3) {
    if (!hasXTest_)
        return std::nullopt;
    return platform::scrollWheelEventValue(source, unit, wheelCount, wheel1, wheel2, wheel3);
}

void LinuxEventSynthesis::post(platform::EventTap, const platform::Event& event) {
    if (!hasXTest_) {
        return;
    }
    {
        std::lock_guard lock(mutex_);
        postLocked(event);
        // Waits until the server has processed the input, so that the generation advances only
        // after the events are in and a later read is not mistaken for an earlier one.
        XSync(display_.get(), False);
    }
    // Typing may have lent keycodes or moved their settle time, so the waiting thread has to look
    // again.
    sparesLent_.notify_all();
    generation_.advance();
}

bool LinuxEventSynthesis::postToPid(pid_t pid, const platform::Event& event) {
    if (!routing_.ownerAt) {
        post(platform::EventTap::hid, event);
        return true;
    }
    Point point = event.location;
    // A key event is not aimed at a point, so the pointer's position decides whose window is asked
    // about. The lock ends with this block because post takes the same mutex, which is not
    // recursive. The hasXTest_ check also keeps a missing display from being queried.
    if (event.kind == platform::EventKind::keyboard && hasXTest_) {
        std::lock_guard lock(mutex_);
        point = pointerLocked();
    }
    // An unknown owner is an empty optional and equals no pid, so the event is then not posted by
    // this path.
    if (routing_.ownerAt(point) == pid) {
        post(platform::EventTap::hid, event);
        return true;
    }
    // Only wheel events have this second way. It bypasses post, so the generation is advanced
    // here; false at the end means that nothing was delivered.
    if (event.kind == platform::EventKind::scrollWheel && routing_.coveredWheel &&
        routing_.coveredWheel(pid, event)) {
        generation_.advance();
        return true;
    }
    return false;
}

void LinuxEventSynthesis::postLocked(const platform::Event& event) {
    Display* display = display_.get();
    switch (event.kind) {
    case platform::EventKind::keyboard:
        postKeyLocked(event);
        return;
    case platform::EventKind::mouse:
        // Modifiers first, then the motion, then the button: the click has to arrive at its place
        // with the right modifiers down. Screen -1 means the screen the pointer is on, and an
        // event type without a button transition only moves the pointer.
        setHeldLocked(modifierKeysForFlags(event.flags));
        XTestFakeMotionEvent(display, -1, rootCoordinate(event.location.x),
                             rootCoordinate(event.location.y), CurrentTime);
        if (const auto transition = buttonTransition(event.mouseType)) {
            XTestFakeButtonEvent(display, transition->button, transition->press, CurrentTime);
        }
        return;
    case platform::EventKind::scrollWheel:
        setHeldLocked(modifierKeysForFlags(event.flags));
        XTestFakeMotionEvent(display, -1, rootCoordinate(event.location.x),
                             rootCoordinate(event.location.y), CurrentTime);
        // X reports wheel steps as button clicks, so a count of 3 sends three press and release
        // pairs.
        for (const auto& clicks : wheelClicks(event.scrollUnit, event.wheel1, event.wheel2)) {
            for (unsigned i = 0; i < clicks.count; ++i) {
                XTestFakeButtonEvent(display, clicks.button, True, CurrentTime);
                XTestFakeButtonEvent(display, clicks.button, False, CurrentTime);
            }
        }
        return;
    }
}

// A key event carrying a string types the string on key down (the key code
// does not matter then); its key up presses nothing. Modifier keys are
// pressed and released through the held set, so that the flags of later
// events decide whether they stay down.
void LinuxEventSynthesis::postKeyLocked(const platform::Event& event) {
    setHeldLocked(modifierKeysForFlags(event.flags));
    if (!event.unicodeString.empty()) {
        if (event.keyDown) {
            typeLocked(event.unicodeString);
        }
        return;
    }
    const auto keycode = xKeycodeForVirtualKey(event.keyCode);
    if (!keycode) {
        std::fprintf(stderr, "no X key for virtual key code %u: key event dropped\n",
                     unsigned(event.keyCode));
        return;
    }
    if (const auto modifier = modifierKeyOf(*keycode)) {
        // The flags applied above may already have put this modifier in the wanted state, and then
        // nothing is sent. Otherwise the two states differ, so flipping the bit records the new
        // one: a press with the bit clear sets it.
        if (event.keyDown != bool(held_ & *modifier)) {
            key(*keycode, event.keyDown);
            held_ ^= *modifier;
        }
        return;
    }
    key(*keycode, event.keyDown);
}

void LinuxEventSynthesis::typeLocked(std::u16string_view units) {
    // Has to come first: index_ decides below which characters are absent, and the spare keycodes
    // are taken from it.
    refreshKeymapLocked();
    std::vector<std::uint32_t> keysyms;
    // The keysym of each character the keymap lacks; nothing for the others.
    std::vector<std::optional<std::uint32_t>> absent;
    for (const char32_t character : joiner_.characters(units)) {
        const auto keysym = keysymForCharacter(character);
        if (!keysym) {
            std::fprintf(stderr, "U+%04X has no keysym: not typed\n", unsigned(character));
            continue;
        }
        // The two lists grow together, so one position means the same character in both; a
        // character without a keysym enters neither.
        keysyms.push_back(*keysym);
        absent.push_back(index_.find(*keysym) ? std::nullopt : keysym);
    }
    std::size_t position = 0;
    while (position < keysyms.size()) {
        const auto chunk = spares_.plan(std::span(absent).subspan(position));
        // Nothing can be lent for the character at this position. Skipping it keeps the loop
        // moving and lets the rest of the string be typed.
        if (chunk.length == 0) {
            std::fprintf(stderr, "keysym 0x%x: no spare keycode to type it on\n",
                         unsigned(keysyms[position]));
            ++position;
            continue;
        }
        if (!chunk.loans.empty()) {
            // A keycode lent again may still be read with its former symbol, so the remap waits.
            // mutex_ stays held meanwhile, which keeps the restoring thread from clearing loans
            // halfway through a string.
            std::this_thread::sleep_until(chunk.notBefore);
            std::vector<std::pair<std::uint32_t, std::uint32_t>> remap;
            for (const auto& loan : chunk.loans) {
                remap.emplace_back(loan.keycode, loan.keysym);
            }
            remapLocked(std::move(remap));
            spares_.lend(chunk);
        }
        // With position 2 and length 3 this types characters 2, 3 and 4 and leaves position at 5
        // for the next plan.
        for (std::size_t end = position + chunk.length; position < end; ++position) {
            const auto keysym = keysyms[position];
            if (const auto place = index_.find(keysym)) {
                tapLocked(*place);
            } else if (const auto keycode = spares_.keycodeFor(keysym)) {
                tapLocked(KeyPlace{*keycode});
                // Each use restarts the settle time of the keycode, counted from the last key
                // typed on it.
                spares_.markUsed(*keycode, SteadyClock::now());
            }
        }
        // Sends the chunk's keys out before any wait for the next one; left in the output buffer,
        // they would reach applications only after the settle time had run.
        XSync(display_.get(), False);
    }
}

// Presses one key at its level: Shift set as the level needs for this key
// alone, the third-level key around it when needed.
void LinuxEventSynthesis::tapLocked(const KeyPlace& place) {
    const bool shiftHeld = held_ & leftShift;
    const std::uint32_t shift = modifierKeycode(leftShift);
    const auto levelThree = place.levelThree ? index_.levelThreeKeycode() : std::nullopt;
    // With Shift held and a place that needs none, this sends Shift up, the key, then Shift down.
    // With none held and Shift needed, it is the reverse. The state ends as it began, so held_
    // needs no update.
    if (place.shift != shiftHeld) {
        key(shift, place.shift);
    }
    if (levelThree) {
        key(*levelThree, true);
    }
    key(place.keycode, true);
    key(place.keycode, false);
    if (levelThree) {
        key(*levelThree, false);
    }
    if (place.shift != shiftHeld) {
        key(shift, shiftHeld);
    }
}

void LinuxEventSynthesis::key(std::uint32_t keycode, bool press) {
    // The last argument is a delay in milliseconds; CurrentTime is zero, so the key goes without
    // one. held_ is left to the callers.
    XTestFakeKeyEvent(display_.get(), keycode, press, CurrentTime);
}

void LinuxEventSynthesis::setHeldLocked(ModifierKeys wanted) {
    for (const auto& transition : modifierTransitions(held_, wanted)) {
        key(transition.xKeycode, transition.press);
    }
    held_ = wanted;
}

// Reads the keymap again when the server said it changed since the last read,
// and indexes the active layout.
void LinuxEventSynthesis::refreshKeymapLocked() {
    Display* display = display_.get();
    while (XPending(display) > 0) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == xkbEventBase_ || event.type == MappingNotify) {
            keymapStale_ = true;
        }
    }
    // The active layout changes without a keymap change (a group switch).
    XkbStateRec state{};
    const std::uint32_t layout =
        XkbGetState(display, XkbUseCoreKbd, &state) == Success ? state.group : 0;
    // A mere group switch falls through to rebuild the index from the keymap already read, without
    // fetching it again.
    if (!keymapStale_ && keymap_ && layout == layout_) {
        return;
    }
    if (keymapStale_ || !keymap_) {
        xcb_connection_t* connection = XGetXCBConnection(display);
        const std::int32_t device = xkb_x11_get_core_keyboard_device_id(connection);
        // A negative device means no core keyboard was found. The keymap is then null, the index
        // empty and every character absent, and the next string tries to read it again.
        keymap_.reset(device < 0
                          ? nullptr
                          : xkb_x11_keymap_new_from_device(context_.get(), connection, device,
                                                           XKB_KEYMAP_COMPILE_NO_FLAGS));
        keymapStale_ = false;
    }
    layout_ = layout;
    // The lent keycodes are passed along so that their temporary symbols are not taken for part of
    // the keymap, and still count as spare.
    index_ = keymap_ ? KeymapIndex(keymap_.get(), spares_.lentKeycodes(), layout_) : KeymapIndex();
    spares_.setSpares(index_.spareKeycodes());
}

// Gives each keycode its keysym (the same one on both levels), one request
// per run of consecutive keycodes.
void LinuxEventSynthesis::remapLocked(
    std::vector<std::pair<std::uint32_t, std::uint32_t>> keysymsByKeycode) {
    // Runs can be found only in keycode order. Keycodes 203, 200 and 201 become two requests: 200
    // with a count of 2, and 203 with a count of 1.
    std::sort(keysymsByKeycode.begin(), keysymsByKeycode.end());
    constexpr int keysymsPerKeycode = 2;
    std::size_t start = 0;
    while (start < keysymsByKeycode.size()) {
        std::size_t end = start + 1;
        while (end < keysymsByKeycode.size() &&
               keysymsByKeycode[end].first == keysymsByKeycode[end - 1].first + 1) {
            ++end;
        }
        std::vector<KeySym> keysyms;
        for (std::size_t i = start; i < end; ++i) {
            // Two equal entries per keycode, laid out one keycode after the other: symbols A and B
            // for 200 and 201 give A, A, B, B.
            keysyms.insert(keysyms.end(), keysymsPerKeycode, keysymsByKeycode[i].second);
        }
        XChangeKeyboardMapping(display_.get(), int(keysymsByKeycode[start].first),
                               keysymsPerKeycode, keysyms.data(), int(end - start));
        start = end;
    }
    // The new symbols must be in force at the server before a key is typed with them.
    XSync(display_.get(), False);
}

void LinuxEventSynthesis::restoreSparesLocked() {
    std::vector<std::pair<std::uint32_t, std::uint32_t>> cleared;
    for (const auto keycode : spares_.returnAll()) {
        cleared.emplace_back(keycode, NoSymbol);
    }
    // With nothing lent no request goes out, which also avoids a needless keymap change for every
    // client.
    if (!cleared.empty()) {
        remapLocked(std::move(cleared));
    }
}

Point LinuxEventSynthesis::pointerLocked() {
    Window root = None;
    Window child = None;
    int rootX = 0;
    int rootY = 0;
    int windowX = 0;
    int windowY = 0;
    unsigned int mask = 0;
    XQueryPointer(display_.get(), DefaultRootWindow(display_.get()), &root, &child, &rootX, &rootY,
                  &windowX, &windowY, &mask);
    return {double(rootX), double(rootY)};
}

// Gives the lent keycodes back once the keys typed with them have settled.
void LinuxEventSynthesis::restoreWhenSettled() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        // Read afresh on each round, because a post made during the wait may have moved the time
        // on; the thread then waits again instead of clearing too early. Both waits release
        // mutex_, so posting goes on meanwhile.
        const auto settled = spares_.settledAt();
        if (!settled) {
            sparesLent_.wait(lock);
        } else if (SteadyClock::now() >= *settled) {
            restoreSparesLocked();
        } else {
            sparesLent_.wait_until(lock, *settled);
        }
    }
}

} // namespace orvik::linux_desktop
