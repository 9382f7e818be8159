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

// Window lists, stacking and activation kept by the window manager on the root.
inline constexpr const char* clientList = "_NET_CLIENT_LIST";
// The managed clients, bottom to top.
inline constexpr const char* clientListStacking = "_NET_CLIENT_LIST_STACKING";
inline constexpr const char* activeWindow = "_NET_ACTIVE_WINDOW";
inline constexpr const char* workArea = "_NET_WORKAREA";
inline constexpr const char* currentDesktop = "_NET_CURRENT_DESKTOP";
inline constexpr const char* restackWindow = "_NET_RESTACK_WINDOW";
inline constexpr const char* supportingWmCheck = "_NET_SUPPORTING_WM_CHECK";

// Properties of client windows.
inline constexpr const char* wmPid = "_NET_WM_PID";
inline constexpr const char* frameExtents = "_NET_FRAME_EXTENTS";
inline constexpr const char* windowType = "_NET_WM_WINDOW_TYPE";
inline constexpr const char* state = "_NET_WM_STATE";
inline constexpr const char* netWmName = "_NET_WM_NAME";
inline constexpr const char* wmName = "WM_NAME";
inline constexpr const char* wmClass = "WM_CLASS";
inline constexpr const char* windowOpacity = "_NET_WM_WINDOW_OPACITY";
inline constexpr const char* gtkApplicationId = "_GTK_APPLICATION_ID";
// The margins GTK draws inside its window around its content (left, right, top, bottom).
inline constexpr const char* gtkFrameExtents = "_GTK_FRAME_EXTENTS";
inline constexpr const char* wmChangeState = "WM_CHANGE_STATE";

inline constexpr const char* typeNormal = "_NET_WM_WINDOW_TYPE_NORMAL";
inline constexpr const char* typeDialog = "_NET_WM_WINDOW_TYPE_DIALOG";
inline constexpr const char* stateSkipTaskbar = "_NET_WM_STATE_SKIP_TASKBAR";

} // namespace orvik::linux_desktop::x_atom
