#pragma once

#include <functional>
#include <memory>

namespace orvik::ui {

// The action object of one button. The interface attaches it to its button
// under `buttonTargetKey`, so that it lives exactly as long as the button.
class ButtonTarget {
  public:
    explicit ButtonTarget(std::function<void()> actionBlock)
        : actionBlock_(std::move(actionBlock)) {}
    void run() const { actionBlock_(); }

  private:
    std::function<void()> actionBlock_;
};

using ButtonTargetRef = std::shared_ptr<const ButtonTarget>;

inline ButtonTargetRef makeButtonTarget(std::function<void()> actionBlock) {
    return std::make_shared<const ButtonTarget>(std::move(actionBlock));
}

inline constexpr const char* buttonTargetKey = "orvik-action";

} // namespace orvik::ui
