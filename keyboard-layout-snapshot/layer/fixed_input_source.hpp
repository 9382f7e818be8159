#pragma once

#include "layer/text_input_sources.hpp"

#include <utility>

namespace orvik::keyboard {

// An input source whose identifier and layout data were read once and do not change.
class FixedInputSource final : public InputSource {
  public:
    FixedInputSource(std::optional<std::string> identifier,
                     std::shared_ptr<const KeyLayoutData> layout)
        : identifier_(std::move(identifier)), layout_(std::move(layout)) {}

    std::optional<std::string> identifier() const override { return identifier_; }
    std::shared_ptr<const KeyLayoutData> unicodeKeyLayoutData() const override { return layout_; }

  private:
    std::optional<std::string> identifier_;
    std::shared_ptr<const KeyLayoutData> layout_;
};

} // namespace orvik::keyboard
