#include "xkb/xkb_input_source.hpp"

#include "xkb/xkb_key_layout.hpp"

#include <utility>

namespace orvik::keyboard {

namespace {

class XkbInputSource final : public InputSource {
  public:
    XkbInputSource(std::optional<std::string> identifier,
                   std::shared_ptr<const KeyLayoutData> layout)
        : identifier_(std::move(identifier)), layout_(std::move(layout)) {}

    std::optional<std::string> identifier() const override { return identifier_; }
    std::shared_ptr<const KeyLayoutData> unicodeKeyLayoutData() const override { return layout_; }

  private:
    std::optional<std::string> identifier_;
    std::shared_ptr<const KeyLayoutData> layout_;
};

std::optional<std::string> layoutIdentifier(xkb_keymap* keymap, xkb_layout_index_t layout) {
    const char* name = xkb_keymap_layout_get_name(keymap, layout);
    if (!name || *name == '\0') {
        return std::nullopt;
    }
    return std::string("xkb:") + name;
}

} // namespace

std::shared_ptr<const InputSource> makeXkbInputSource(XkbKeymapPtr keymap,
                                                      xkb_layout_index_t layout) {
    auto identifier = layoutIdentifier(keymap.get(), layout);
    return std::make_shared<XkbInputSource>(
        std::move(identifier), std::make_shared<XkbKeyLayout>(std::move(keymap), layout));
}

} // namespace orvik::keyboard
