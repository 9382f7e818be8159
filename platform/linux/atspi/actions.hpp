#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace orvik::linux_desktop {

// The accessibility action a toolkit action stands for. On a text field
// "activate" presses Enter, which submits a dialog such as an entry prompt: it
// is offered under its own name, neither as pressing nor as confirming, so
// that clicking a text field by element cannot submit its window.
std::string axActionName(std::string_view toolkitName, bool onTextField);

// The accessibility actions of an object whose toolkit actions are `toolkitNames`,
// in the toolkit's order, each name once.
std::vector<std::string> axActionNames(std::span<const std::string> toolkitNames, bool onTextField);

// The index of the first toolkit action that stands for `axAction`; absent when none does.
std::optional<std::size_t> toolkitActionIndex(std::span<const std::string> toolkitNames,
                                              std::string_view axAction, bool onTextField);

} // namespace orvik::linux_desktop
