#pragma once

// Names on the session and accessibility buses: services, object paths,
// interfaces and members this backend calls.
namespace orvik::linux_desktop::atspi_name {

// The session bus service that hands out the accessibility bus address.
inline constexpr const char* busLauncher = "org.a11y.Bus";
inline constexpr const char* busLauncherPath = "/org/a11y/bus";
inline constexpr const char* busLauncherInterface = "org.a11y.Bus";
inline constexpr const char* getAddress = "GetAddress";

inline constexpr const char* registry = "org.a11y.atspi.Registry";
inline constexpr const char* rootPath = "/org/a11y/atspi/accessible/root";

inline constexpr const char* accessibleInterface = "org.a11y.atspi.Accessible";
inline constexpr const char* getChildren = "GetChildren";
inline constexpr const char* nameProperty = "Name";

inline constexpr const char* propertiesInterface = "org.freedesktop.DBus.Properties";
inline constexpr const char* getProperty = "Get";

inline constexpr const char* busDaemon = "org.freedesktop.DBus";
inline constexpr const char* busDaemonPath = "/org/freedesktop/DBus";
inline constexpr const char* busDaemonInterface = "org.freedesktop.DBus";
inline constexpr const char* getConnectionUnixProcessID = "GetConnectionUnixProcessID";

} // namespace orvik::linux_desktop::atspi_name
