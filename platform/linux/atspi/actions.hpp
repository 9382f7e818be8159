#pragma once

#include "linux/atspi/service_context.hpp"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// An object's actions: the toolkits' action names mapped to accessibility
// actions, read from the object and performed.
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

// Performs the object's toolkit action that stands for `axAction` (names read
// again first, so that the index is current).
platform::AXError performToolkitAction(AccessibleObject& object, const char* axAction);
// How many of an element's actions are read: an application may claim
// billions; real controls have a handful.
inline constexpr std::int32_t mostActions = 16;
// An action's name is a word or a short phrase; longer ones are cut to this
// many bytes, so that an application cannot make each action a megabyte.
inline constexpr std::size_t longestActionName = 256;

// The accessibility actions of the object's toolkit actions; empty without any.
platform::AXResult<std::vector<std::string>> toolkitActionNames(AccessibleObject& object);

// The accessibility actions of an object: its toolkit's actions by their
// accessibility names, and raising for windows.
platform::AXResult<std::vector<std::string>> actionNamesOf(ServiceContext& context,
                                                           AccessibleObject& object);
platform::AXError performActionOn(ServiceContext& context, AccessibleObject& object,
                                  const std::string& action);

} // namespace orvik::linux_desktop
