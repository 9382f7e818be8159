#pragma once

#include <optional>
#include <string>
#include <sys/types.h>

namespace orvik::linux_desktop {

// The desktop-file id a launcher names in GIO_LAUNCHED_DESKTOP_FILE (a path
// such as /usr/share/applications/org.example.App.desktop): the file's name
// without ".desktop"; absent for anything that is not a desktop file's path.
std::optional<std::string> desktopFileId(const std::string& launchedDesktopFile);

// The identifier of the desktop file a process was launched from, read from
// its environment; absent for a process that only inherited the launch's
// variables from its parent.
std::optional<std::string> launchedDesktopFileId(pid_t pid);

// Whether the desktop vouches for a process being the application `id`
// names: a desktop file of that id is installed (applications/ID.desktop in
// the XDG data folders, the first found) and the program its Exec line starts
// is the process's own executable.
// Names and identifiers on this desktop are declared by the processes
// themselves, so anything else may be an impostor.
bool desktopVouchesFor(pid_t pid, const std::string& id);

} // namespace orvik::linux_desktop
