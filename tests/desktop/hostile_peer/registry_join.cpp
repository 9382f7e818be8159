#include "desktop/hostile_peer/registry_join.hpp"

#include "desktop/hostile_peer/failure.hpp"
#include "desktop/hostile_peer/message_values.hpp"
#include "desktop/hostile_peer/object_paths.hpp"

#include <cstdlib>
#include <string>

namespace orvik::hostile_peer {

namespace {

constexpr int blockingCallTimeoutMs = 5000;

DBusConnection* openBus(const char* address) {
    DBusError error;
    dbus_error_init(&error);
    DBusConnection* connection = dbus_connection_open_private(address, &error);
    if (!connection || !dbus_bus_register(connection, &error)) {
        fail(std::string("cannot join the bus at ") + address + ": " +
             (error.message ? error.message : ""));
    }
    dbus_connection_set_exit_on_disconnect(connection, FALSE);
    return connection;
}

std::string accessibilityBusAddress() {
    const char* session = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (!session) {
        fail("DBUS_SESSION_BUS_ADDRESS is not set");
    }
    DBusConnection* sessionBus = openBus(session);
    DBusMessage* request =
        dbus_message_new_method_call("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress");
    DBusMessage* answer = dbus_connection_send_with_reply_and_block(sessionBus, request,
                                                                    blockingCallTimeoutMs, nullptr);
    const char* address = nullptr;
    if (!answer ||
        !dbus_message_get_args(answer, nullptr, DBUS_TYPE_STRING, &address, DBUS_TYPE_INVALID)) {
        fail("the session bus gave no accessibility bus");
    }
    std::string copy = address;
    dbus_message_unref(answer);
    dbus_message_unref(request);
    dbus_connection_close(sessionBus);
    dbus_connection_unref(sessionBus);
    return copy;
}

} // namespace

DBusConnection& joinAccessibilityBus() {
    return *openBus(accessibilityBusAddress().c_str());
}

void embedInRegistry(DBusConnection& bus) {
    DBusMessage* request =
        dbus_message_new_method_call(registryName, rootPath, "org.a11y.atspi.Socket", "Embed");
    DBusMessageIter iter;
    dbus_message_iter_init_append(request, &iter);
    appendReference(iter, dbus_bus_get_unique_name(&bus), rootPath);
    DBusMessage* answer =
        dbus_connection_send_with_reply_and_block(&bus, request, blockingCallTimeoutMs, nullptr);
    if (!answer) {
        fail("the registry did not take the application");
    }
    dbus_message_unref(answer);
    dbus_message_unref(request);
}

} // namespace orvik::hostile_peer
