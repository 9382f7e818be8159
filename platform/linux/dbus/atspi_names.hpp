#pragma once

#include <cstdint>

// Names on the session and accessibility buses: services, object paths,
// interfaces and members this backend calls.
namespace orvik::linux_desktop::atspi_name {

// The session bus service that hands out the accessibility bus address.
inline constexpr const char* busLauncher = "org.a11y.Bus";
inline constexpr const char* busLauncherPath = "/org/a11y/bus";
inline constexpr const char* busLauncherInterface = "org.a11y.Bus";
inline constexpr const char* getAddress = "GetAddress";
// Whether toolkits should expose their trees (some wait for it).
inline constexpr const char* statusInterface = "org.a11y.Status";
inline constexpr const char* isEnabledProperty = "IsEnabled";

inline constexpr const char* registry = "org.a11y.atspi.Registry";
inline constexpr const char* rootPath = "/org/a11y/atspi/accessible/root";
// What toolkits answer for "no object" (nothing at a point, no parent).
inline constexpr const char* nullPath = "/org/a11y/atspi/null";

// An application's own peer-to-peer endpoint.
inline constexpr const char* applicationInterface = "org.a11y.atspi.Application";
inline constexpr const char* getApplicationBusAddress = "GetApplicationBusAddress";
// The toolkit an application says it is built with.
inline constexpr const char* toolkitNameProperty = "ToolkitName";
inline constexpr const char* versionProperty = "Version";
// The bulk read of every object an application's bridge tracks.
inline constexpr const char* cachePath = "/org/a11y/atspi/cache";
inline constexpr const char* cacheInterface = "org.a11y.atspi.Cache";
inline constexpr const char* getItems = "GetItems";

inline constexpr const char* accessibleInterface = "org.a11y.atspi.Accessible";
inline constexpr const char* getChildren = "GetChildren";
inline constexpr const char* getRole = "GetRole";
inline constexpr const char* getState = "GetState";
inline constexpr const char* getInterfaces = "GetInterfaces";
inline constexpr const char* getAttributes = "GetAttributes";
inline constexpr const char* nameProperty = "Name";
inline constexpr const char* descriptionProperty = "Description";
inline constexpr const char* parentProperty = "Parent";

inline constexpr const char* componentInterface = "org.a11y.atspi.Component";
inline constexpr const char* getExtents = "GetExtents";
// The coordinate type of GetExtents and GetAccessibleAtPoint for the whole screen.
inline constexpr std::uint32_t screenCoordinates = 0;
inline constexpr const char* getAccessibleAtPoint = "GetAccessibleAtPoint";
inline constexpr const char* grabFocus = "GrabFocus";

inline constexpr const char* actionInterface = "org.a11y.atspi.Action";
inline constexpr const char* nActionsProperty = "NActions";
inline constexpr const char* getName = "GetName";
inline constexpr const char* doAction = "DoAction";

inline constexpr const char* textInterface = "org.a11y.atspi.Text";
inline constexpr const char* getText = "GetText";
inline constexpr const char* getSelection = "GetSelection";
inline constexpr const char* getNSelections = "GetNSelections";
inline constexpr const char* setSelection = "SetSelection";
inline constexpr const char* addSelection = "AddSelection";
inline constexpr const char* setCaretOffset = "SetCaretOffset";
inline constexpr const char* caretOffsetProperty = "CaretOffset";
inline constexpr const char* characterCountProperty = "CharacterCount";

inline constexpr const char* editableTextInterface = "org.a11y.atspi.EditableText";
inline constexpr const char* setTextContents = "SetTextContents";

inline constexpr const char* valueInterface = "org.a11y.atspi.Value";
inline constexpr const char* currentValueProperty = "CurrentValue";
inline constexpr const char* minimumValueProperty = "MinimumValue";
inline constexpr const char* maximumValueProperty = "MaximumValue";
inline constexpr const char* minimumIncrementProperty = "MinimumIncrement";

inline constexpr const char* selectionInterface = "org.a11y.atspi.Selection";
inline constexpr const char* selectChild = "SelectChild";
inline constexpr const char* deselectChild = "DeselectChild";
inline constexpr const char* getIndexInParent = "GetIndexInParent";

inline constexpr const char* hyperlinkInterface = "org.a11y.atspi.Hyperlink";
inline constexpr const char* getUri = "GetURI";

// Object attributes (GetAttributes keys).
inline constexpr const char* placeholderTextAttribute = "placeholder-text";
inline constexpr const char* levelAttribute = "level";

inline constexpr const char* propertiesInterface = "org.freedesktop.DBus.Properties";
inline constexpr const char* getProperty = "Get";
inline constexpr const char* getAllProperties = "GetAll";
inline constexpr const char* setProperty = "Set";

inline constexpr const char* busDaemon = "org.freedesktop.DBus";
inline constexpr const char* busDaemonPath = "/org/freedesktop/DBus";
inline constexpr const char* busDaemonInterface = "org.freedesktop.DBus";
inline constexpr const char* getConnectionUnixProcessID = "GetConnectionUnixProcessID";
inline constexpr const char* listNames = "ListNames";
// Well-known names of the bus's and the accessibility stack's own services.
inline constexpr const char* freedesktopNamePrefix = "org.freedesktop.";
inline constexpr const char* accessibilityNamePrefix = "org.a11y.";

} // namespace orvik::linux_desktop::atspi_name
