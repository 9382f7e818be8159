/*
 * Finds a process's application id by looking for a name it owns on the session bus.
 * applicationIdOf lists the names, drops those that are not shaped like an application id or
 * belong to common services, and asks the daemon for each remaining owner's pid until one matches.
 * All lookups share one connection, opened on first use and replaced once it is lost, and mutex_
 * has to be held while it is used.
 */
#include "linux/process/session_application_id.hpp"

#include "linux/dbus/atspi_names.hpp"
#include "linux/dbus/bus_connection.hpp"
#include "linux/dbus/dbus_values.hpp"

#include <cctype>
#include <vector>

namespace orvik::linux_desktop {

namespace {

// Limits each call, not a whole lookup, which makes one call for the list and one more per
// candidate name.
constexpr int callTimeoutMilliseconds = 1000;

// Asks the bus daemon `method` (with one string argument, if any) and reads
// its one reply argument; absent on any failure.
template <typename T, typename... Args>
std::optional<T> askBusDaemon(DBusConnection& bus, const char* method, const Args&... args) {
    MessagePtr request(dbus_message_new_method_call(
        atspi_name::busDaemon, atspi_name::busDaemonPath, atspi_name::busDaemonInterface, method));
    if (!request || !appendArguments(*request, args...))
        return std::nullopt;
    ScopedDBusError error;
    MessagePtr reply(dbus_connection_send_with_reply_and_block(
        &bus, request.get(), callTimeoutMilliseconds, error.get()));
    DBusMessageIter iter;
    T value{};
    // The order matters: the iterator may be set up only from a reply that exists, and read only
    // if the reply has an argument.
    if (!reply || !dbus_message_iter_init(reply.get(), &iter) || !readValue(iter, value))
        return std::nullopt;
    return value;
}

bool isServiceName(const std::string& name) {
    return name.starts_with(atspi_name::freedesktopNamePrefix) ||
           name.starts_with(atspi_name::accessibilityNamePrefix);
}

} // namespace

bool isApplicationId(const std::string& name) {
    if (name.empty() || name.size() > 255)
        return false;
    std::size_t elements = 0;
    std::size_t start = 0;
    // Running up to and including the size catches a trailing dot: "org.App." reaches start 8,
    // finds an empty element and is refused, while "org.App" ends with two elements.
    while (start <= name.size()) {
        const auto end = std::min(name.find('.', start), name.size());
        if (end == start || std::isdigit(static_cast<unsigned char>(name[start])))
            return false;
        for (std::size_t i = start; i < end; ++i) {
            const auto c = static_cast<unsigned char>(name[i]);
            // This also drops the bus's unique names, such as :1.42, because of their colon.
            if (!std::isalnum(c) && c != '_' && c != '-')
                return false;
        }
        ++elements;
        start = end + 1;
    }
    return elements >= 2;
}

SessionBusApplicationIds::SessionBusApplicationIds(std::string sessionBusAddress)
    : address_(std::move(sessionBusAddress)) {
    // The connection serves callers on several threads (one at a time): libdbus
    // must lock its own shared state for that.
    dbus_threads_init_default();
}

DBusConnection* SessionBusApplicationIds::connectedBus() {
    // If reopening fails, bus_ is left null and the next lookup tries again.
    if (bus_ && dbus_connection_get_is_connected(bus_.get()))
        return bus_.get();
    std::string error;
    bus_ = openBus(address_, error);
    if (bus_)
        limitIncoming(*bus_);
    return bus_.get();
}

std::optional<std::string> SessionBusApplicationIds::applicationIdOf(pid_t pid) {
    if (pid <= 0)
        return std::nullopt;
    // Held for the entire lookup, waits for replies included, so a second caller waits until the
    // first has finished.
    std::lock_guard lock(mutex_);
    DBusConnection* bus = connectedBus();
    if (!bus)
        return std::nullopt;
    std::optional<std::string> found;
    if (const auto names = askBusDaemon<std::vector<std::string>>(*bus, atspi_name::listNames)) {
        for (const auto& name : *names) {
            if (!isApplicationId(name) || isServiceName(name))
                continue;
            // A name can lose its owner after the listing; the answer is then absent and the
            // search goes on.
            const auto owner =
                askBusDaemon<std::uint32_t>(*bus, atspi_name::getConnectionUnixProcessID, name);
            if (owner && static_cast<pid_t>(*owner) == pid) {
                // A process owning several suitable names gets the one the daemon listed first.
                found = name;
                break;
            }
        }
    }
    // Whatever another process sent us meanwhile is let go, not kept until
    // the connection ends.
    dispatchArrived(*bus);
    return found;
}

} // namespace orvik::linux_desktop
