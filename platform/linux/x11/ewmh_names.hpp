#pragma once

// Names of the X atoms this backend reads (window-manager hints, EWMH).
namespace orvik::linux_desktop::x_atom {

inline constexpr const char* typeDock = "_NET_WM_WINDOW_TYPE_DOCK";
inline constexpr const char* typePopupMenu = "_NET_WM_WINDOW_TYPE_POPUP_MENU";
inline constexpr const char* typeDropdownMenu = "_NET_WM_WINDOW_TYPE_DROPDOWN_MENU";
inline constexpr const char* typeCombo = "_NET_WM_WINDOW_TYPE_COMBO";
inline constexpr const char* typeTooltip = "_NET_WM_WINDOW_TYPE_TOOLTIP";
inline constexpr const char* typeNotification = "_NET_WM_WINDOW_TYPE_NOTIFICATION";

inline constexpr const char* stateAbove = "_NET_WM_STATE_ABOVE";
inline constexpr const char* stateHidden = "_NET_WM_STATE_HIDDEN";

} // namespace orvik::linux_desktop::x_atom
