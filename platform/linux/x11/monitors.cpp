/*
 * Copies the active monitors that XRandR reports for the root window into a plain list and gives
 * the library's array back.
 */
#include "linux/x11/monitors.hpp"

#include <X11/extensions/Xrandr.h>

namespace orvik::linux_desktop {

std::vector<Monitor> readMonitors(WindowServerConnection::Access& x) {
    int count = 0;
    XRRMonitorInfo* info = XRRGetMonitors(x.display(), x.root(), True, &count);
    std::vector<Monitor> monitors;
    for (int i = 0; i < count; ++i)
        monitors.push_back(
            {{double(info[i].x), double(info[i].y), double(info[i].width), double(info[i].height)},
             info[i].primary != 0});
    // Null after a failed request; the list is then empty.
    if (info)
        XRRFreeMonitors(info);
    return monitors;
}

} // namespace orvik::linux_desktop
