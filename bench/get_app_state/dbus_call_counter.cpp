// Counts the D-Bus method calls a process sends through libdbus, for programs
// we cannot instrument otherwise (the pyatspi walk). Loaded with LD_PRELOAD, it
// stands in front of libdbus's three send functions, counts each method call
// once and hands it on; orvik_dbus_method_calls() answers the count so far.
// A send made from inside another (libdbus's blocking send may use its
// asynchronous one) is not counted twice.
#include <dbus/dbus.h>
#include <dlfcn.h>

#include <atomic>

namespace {

std::atomic<unsigned long> methodCalls{0};
thread_local int sendDepth = 0;

// Counts a method call sent at the outermost level, for the time of one send.
class CountedSend {
  public:
    explicit CountedSend(DBusMessage* message) {
        if (sendDepth++ == 0 && message &&
            dbus_message_get_type(message) == DBUS_MESSAGE_TYPE_METHOD_CALL)
            methodCalls.fetch_add(1, std::memory_order_relaxed);
    }
    ~CountedSend() { --sendDepth; }
    CountedSend(const CountedSend&) = delete;
    CountedSend& operator=(const CountedSend&) = delete;
};

template <typename Function> Function next(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

} // namespace

extern "C" {

unsigned long orvik_dbus_method_calls() {
    return methodCalls.load(std::memory_order_relaxed);
}

DBusMessage* dbus_connection_send_with_reply_and_block(DBusConnection* connection,
                                                       DBusMessage* message, int timeout,
                                                       DBusError* error) {
    static const auto real = next<decltype(&dbus_connection_send_with_reply_and_block)>(
        "dbus_connection_send_with_reply_and_block");
    CountedSend counted(message);
    return real(connection, message, timeout, error);
}

dbus_bool_t dbus_connection_send_with_reply(DBusConnection* connection, DBusMessage* message,
                                            DBusPendingCall** pending, int timeout) {
    static const auto real =
        next<decltype(&dbus_connection_send_with_reply)>("dbus_connection_send_with_reply");
    CountedSend counted(message);
    return real(connection, message, pending, timeout);
}

dbus_bool_t dbus_connection_send(DBusConnection* connection, DBusMessage* message,
                                 dbus_uint32_t* serial) {
    static const auto real = next<decltype(&dbus_connection_send)>("dbus_connection_send");
    CountedSend counted(message);
    return real(connection, message, serial);
}

} // extern "C"
