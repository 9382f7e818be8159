#pragma once

// The accessibility service's names for attributes, actions, roles and subroles, as the
// service spells them. The application and every backend use these constants,
// never the spelled-out names; a backend for another desktop maps each of them
// to its own vocabulary, so this file is also the list of names it must know.
namespace orvik {

namespace ax_attribute {
inline constexpr const char* role = "AXRole";
inline constexpr const char* subrole = "AXSubrole";
inline constexpr const char* roleDescription = "AXRoleDescription";
inline constexpr const char* title = "AXTitle";
inline constexpr const char* titleUIElement = "AXTitleUIElement";
inline constexpr const char* description = "AXDescription";
inline constexpr const char* value = "AXValue";
inline constexpr const char* placeholderValue = "AXPlaceholderValue";
inline constexpr const char* placeholder = "AXPlaceholder";
inline constexpr const char* url = "AXURL";
inline constexpr const char* enabled = "AXEnabled";
inline constexpr const char* focused = "AXFocused";
inline constexpr const char* selected = "AXSelected";
inline constexpr const char* expanded = "AXExpanded";
inline constexpr const char* selectedTextRange = "AXSelectedTextRange";
inline constexpr const char* position = "AXPosition";
inline constexpr const char* size = "AXSize";
inline constexpr const char* parent = "AXParent";
inline constexpr const char* children = "AXChildren";
inline constexpr const char* rows = "AXRows";
inline constexpr const char* windows = "AXWindows";
inline constexpr const char* windowNumber = "AXWindowNumber";
// The window an element belongs to.
inline constexpr const char* window = "AXWindow";
inline constexpr const char* main = "AXMain";
inline constexpr const char* minimized = "AXMinimized";
inline constexpr const char* focusedWindow = "AXFocusedWindow";
inline constexpr const char* focusedUIElement = "AXFocusedUIElement";
inline constexpr const char* focusedApplication = "AXFocusedApplication";
inline constexpr const char* manualAccessibility = "AXManualAccessibility";
inline constexpr const char* enhancedUserInterface = "AXEnhancedUserInterface";
} // namespace ax_attribute

namespace ax_action {
inline constexpr const char* press = "AXPress";
inline constexpr const char* confirm = "AXConfirm";
inline constexpr const char* open = "AXOpen";
inline constexpr const char* cancel = "AXCancel";
inline constexpr const char* pick = "AXPick";
inline constexpr const char* raise = "AXRaise";
inline constexpr const char* showMenu = "AXShowMenu";
inline constexpr const char* showDefaultUI = "AXShowDefaultUI";
inline constexpr const char* showAlternateUI = "AXShowAlternateUI";
inline constexpr const char* increment = "AXIncrement";
inline constexpr const char* decrement = "AXDecrement";
inline constexpr const char* deleteElement = "AXDelete";
inline constexpr const char* scrollToVisible = "AXScrollToVisible";
inline constexpr const char* zoomWindow = "AXZoomWindow";
inline constexpr const char* scrollUpByPage = "AXScrollUpByPage";
inline constexpr const char* scrollDownByPage = "AXScrollDownByPage";
inline constexpr const char* scrollLeftByPage = "AXScrollLeftByPage";
inline constexpr const char* scrollRightByPage = "AXScrollRightByPage";
// Names of accessibility routes that are attribute writes rather than
// performed actions; action results report them as the action taken.
inline constexpr const char* setValue = "AXSetValue";
inline constexpr const char* selectAll = "AXSelectAll";
inline constexpr const char* replaceSelection = "AXReplaceSelection";
} // namespace ax_action

namespace ax_role {
inline constexpr const char* application = "AXApplication";
inline constexpr const char* window = "AXWindow";
inline constexpr const char* button = "AXButton";
inline constexpr const char* checkBox = "AXCheckBox";
inline constexpr const char* radioButton = "AXRadioButton";
inline constexpr const char* popUpButton = "AXPopUpButton";
inline constexpr const char* disclosureTriangle = "AXDisclosureTriangle";
inline constexpr const char* comboBox = "AXComboBox";
inline constexpr const char* slider = "AXSlider";
inline constexpr const char* textField = "AXTextField";
inline constexpr const char* textArea = "AXTextArea";
inline constexpr const char* searchField = "AXSearchField";
inline constexpr const char* staticText = "AXStaticText";
inline constexpr const char* heading = "AXHeading";
inline constexpr const char* link = "AXLink";
inline constexpr const char* image = "AXImage";
inline constexpr const char* group = "AXGroup";
inline constexpr const char* unknown = "AXUnknown";
inline constexpr const char* webArea = "AXWebArea";
inline constexpr const char* scrollArea = "AXScrollArea";
inline constexpr const char* list = "AXList";
inline constexpr const char* outline = "AXOutline";
inline constexpr const char* table = "AXTable";
inline constexpr const char* browser = "AXBrowser";
inline constexpr const char* row = "AXRow";
inline constexpr const char* outlineRow = "AXOutlineRow";
inline constexpr const char* cell = "AXCell";
inline constexpr const char* tab = "AXTab";
inline constexpr const char* menu = "AXMenu";
inline constexpr const char* menuItem = "AXMenuItem";
inline constexpr const char* menuBarItem = "AXMenuBarItem";
inline constexpr const char* menuBar = "AXMenuBar";
inline constexpr const char* menuButton = "AXMenuButton";
inline constexpr const char* progressIndicator = "AXProgressIndicator";
inline constexpr const char* levelIndicator = "AXLevelIndicator";
inline constexpr const char* scrollBar = "AXScrollBar";
inline constexpr const char* toolbar = "AXToolbar";
inline constexpr const char* tabGroup = "AXTabGroup";
inline constexpr const char* splitGroup = "AXSplitGroup";
inline constexpr const char* helpTag = "AXHelpTag";
} // namespace ax_role

namespace ax_subrole {
inline constexpr const char* standardWindow = "AXStandardWindow";
inline constexpr const char* dialog = "AXDialog";
inline constexpr const char* toggle = "AXToggle";
inline constexpr const char* secureTextField = "AXSecureTextField";
inline constexpr const char* tabButton = "AXTabButton";
inline constexpr const char* sortButton = "AXSortButton";
} // namespace ax_subrole

} // namespace orvik
