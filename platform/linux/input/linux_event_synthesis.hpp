#pragma once

#include "linux/desktop_generation.hpp"
#include "linux/input/keymap_index.hpp"
#include "linux/input/spare_keycodes.hpp"
#include "linux/input/typed_characters.hpp"
#include "linux/x11/key_codes.hpp"
#include "linux/x11/x_display.hpp"
#include "lowlevel/unicode/surrogate_joiner.hpp"
#include "platform/events.hpp"

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

struct xkb_context;
struct xkb_keymap;

namespace orvik::linux_desktop {

// How events meant for one process reach it. X delivers input to whatever
// window is under the pointer (or has the focus), not to a process.
struct InputRouting {
    // The owner of the topmost window at a root point; absent when unknown.
    // Without it, events for a process are posted as they are.
    std::function<std::optional<pid_t>(Point)> ownerAt;
    // Delivers a wheel event to a covered window of the process by other means
    // (its scroll bar through accessibility); answers whether it did.
    std::function<bool(pid_t, const platform::Event&)> coveredWheel;
};

// Synthesised input through XTest on a connection of its own. Modifier keys
// are held exactly as each posted event's flags say; typed strings go through
// the current keymap, and characters it lacks are lent spare keycodes.
class LinuxEventSynthesis final : public platform::EventSynthesis {
  public:
    // How long after its last use a spare keycode may take another symbol (or
    // none again). An application reads a key with the symbols its keycode has
    // when it handles the key: under a load average of 13, a GTK entry still
    // read some keys with the next chunk's symbols 100 ms on; 300 ms held.
    static constexpr std::chrono::milliseconds defaultSettleTime{300};

    LinuxEventSynthesis(DesktopGeneration& generation, InputRouting routing = {},
                        const std::string& displayName = {},
                        std::chrono::milliseconds settleTime = defaultSettleTime);
    ~LinuxEventSynthesis() override;
    LinuxEventSynthesis(const LinuxEventSynthesis&) = delete;
    LinuxEventSynthesis& operator=(const LinuxEventSynthesis&) = delete;

    std::shared_ptr<platform::EventSource> createSource(platform::EventSourceState state) override;
    std::optional<platform::Event> createMouseEvent(const platform::EventSource* source,
                                                    platform::MouseEventType type, Point location,
                                                    platform::MouseButton button) override;
    std::optional<platform::Event> createKeyboardEvent(const platform::EventSource* source,
                                                       std::uint16_t keyCode,
                                                       bool keyDown) override;
    std::optional<platform::Event> createScrollWheelEvent(const platform::EventSource* source,
                                                          platform::ScrollUnit unit,
                                                          std::uint32_t wheelCount,
                                                          std::int32_t wheel1, std::int32_t wheel2,
                                                          std::int32_t wheel3) override;

    void post(platform::EventTap tap, const platform::Event& event) override;
    bool postToPid(pid_t pid, const platform::Event& event) override;

  private:
    void postLocked(const platform::Event& event);
    void postKeyLocked(const platform::Event& event);
    void typeLocked(std::u16string_view units);
    void tapLocked(const KeyPlace& place);
    void key(std::uint32_t keycode, bool press);
    void setHeldLocked(ModifierKeys wanted);
    void refreshKeymapLocked();
    void remapLocked(std::vector<std::pair<std::uint32_t, std::uint32_t>> keysymsByKeycode);
    void restoreSparesLocked();
    Point pointerLocked();
    void restoreWhenSettled();

    DesktopGeneration& generation_;
    InputRouting routing_;
    DisplayPtr display_;
    bool hasXTest_ = false;
    int xkbEventBase_ = -1;

    std::mutex mutex_;
    std::condition_variable sparesLent_;
    bool stopping_ = false;
    std::unique_ptr<xkb_context, void (*)(xkb_context*)> context_;
    std::unique_ptr<xkb_keymap, void (*)(xkb_keymap*)> keymap_;
    bool keymapStale_ = true;
    std::uint32_t layout_ = 0;
    KeymapIndex index_;
    SpareKeycodes spares_;
    lowlevel::SurrogateJoiner joiner_;
    ModifierKeys held_ = 0;
    std::thread restorer_;
};

} // namespace orvik::linux_desktop
