#include "desktop/hostile_peer/flood_signals.hpp"

#include "desktop/hostile_peer/failure.hpp"
#include "desktop/hostile_peer/object_paths.hpp"

#include <fcntl.h>
#include <unistd.h>

namespace orvik::hostile_peer {

namespace {

constexpr int signalsPerAnswer = 200;
constexpr const char* eventInterface = "org.a11y.atspi.Event.Object";

// An event as toolkits send it: kind, two details, a value and no properties.
template <typename AppendValue>
MessagePtr event(const std::string& path, const char* member, const char* kind,
                 const char* valueSignature, AppendValue appendValue) {
    MessagePtr signal(dbus_message_new_signal(path.c_str(), eventInterface, member));
    DBusMessageIter iter;
    dbus_message_iter_init_append(signal.get(), &iter);
    appendString(iter, kind);
    appendInt32(iter, 0);
    appendInt32(iter, 0);
    appendContainer(iter, DBUS_TYPE_VARIANT, valueSignature, appendValue);
    appendContainer(iter, DBUS_TYPE_ARRAY, "{sv}", [](DBusMessageIter&) {});
    return signal;
}

int openNull() {
    static const int null = open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (null < 0) {
        fail("cannot open /dev/null");
    }
    return null;
}

} // namespace

void sendFlood(DBusConnection& connection, DBusMessage& call, const ServedApplication& application,
               NodeId node) {
    const std::string path = pathOf(node);
    const char* caller = dbus_message_get_sender(&call);
    const bool carriesDescriptors = dbus_connection_can_send_type(&connection, DBUS_TYPE_UNIX_FD);
    for (int i = 0; i < signalsPerAnswer; ++i) {
        MessagePtr signal;
        if (i % 2 == 1 && carriesDescriptors) {
            // The message holds a duplicate of its own until it is sent and freed.
            const int descriptor = dup(openNull());
            signal = event(path, "StateChanged", "focused", "h", [&](DBusMessageIter& value) {
                dbus_message_iter_append_basic(&value, DBUS_TYPE_UNIX_FD, &descriptor);
            });
            close(descriptor);
            if (caller) {
                dbus_message_set_destination(signal.get(), caller);
            }
        } else if (i % 4 == 0) {
            signal = event(path, "ChildrenChanged", "add", "(so)", [&](DBusMessageIter& value) {
                appendReference(value, application.busName, path);
            });
        } else {
            signal =
                event(path, "PropertyChange", "accessible-name", "s", [&](DBusMessageIter& value) {
                    appendString(value, application.tree.name(node));
                });
        }
        dbus_connection_send(&connection, signal.get(), nullptr);
    }
}

} // namespace orvik::hostile_peer
