#pragma once

#include "layer/text_input_sources.hpp"
#include "xkb/xkb_handles.hpp"

#include <cstdint>
#include <memory>
#include <xcb/xcb.h>

namespace orvik::keyboard {

// Input sources of a running X server's core keyboard. Every call fetches the
// server's keymap and its active layout again, so a layout switch or a new keymap
// (for example from setxkbmap) between two calls is seen.
class X11InputSources final : public TextInputSources {
  public:
    // Connects to `displayName` (null: the DISPLAY environment variable). Null when
    // no display is reachable or the server lacks the keyboard extension.
    static std::unique_ptr<X11InputSources> connect(const char* displayName = nullptr);

    ~X11InputSources() override;
    X11InputSources(const X11InputSources&) = delete;
    X11InputSources& operator=(const X11InputSources&) = delete;

    std::shared_ptr<const InputSource> currentKeyboardInputSource() override;
    std::shared_ptr<const InputSource> currentKeyboardLayoutInputSource() override;
    KeyboardType keyboardType() override;

  private:
    X11InputSources(XkbContextPtr context, xcb_connection_t* connection, std::int32_t device);

    std::shared_ptr<const InputSource> currentSource();

    XkbContextPtr context_;
    xcb_connection_t* connection_;
    std::int32_t device_;
};

} // namespace orvik::keyboard
