#pragma once

#include "desktop/hostile_peer/message_values.hpp"
#include "desktop/hostile_peer/object_paths.hpp"
#include "desktop/hostile_peer/replies.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

// What the answers of every AT-SPI interface share: the object asked, and how
// answers and errors are made.

namespace orvik::hostile_peer {

inline constexpr const char* accessibleInterface = "org.a11y.atspi.Accessible";
inline constexpr const char* componentInterface = "org.a11y.atspi.Component";
inline constexpr const char* actionInterface = "org.a11y.atspi.Action";
inline constexpr const char* textInterface = "org.a11y.atspi.Text";
inline constexpr const char* applicationInterface = "org.a11y.atspi.Application";
inline constexpr const char* propertiesInterface = "org.freedesktop.DBus.Properties";

// The object a call is made on, and what it is answered from.
struct AskedObject {
    ServedApplication& application;
    NodeId node;
    const std::string& rootNameSuffix;

    const Tree& tree() const { return application.tree; }
    bool has(const char* interface) const {
        const auto names = tree().interfaces(node);
        return std::find(names.begin(), names.end(), interface) != names.end();
    }
    void appendObject(DBusMessageIter& iter, NodeId object) const {
        appendReference(iter, application.busName, pathOf(object));
    }
    void appendNothing(DBusMessageIter& iter) const {
        appendReference(iter, application.busName, nullPath);
    }
};

inline std::int32_t clamped(std::uint64_t count) {
    return static_cast<std::int32_t>(
        std::min<std::uint64_t>(count, std::numeric_limits<std::int32_t>::max()));
}

inline MessagePtr unknownMethod(DBusMessage& call) {
    return errorReply(call, DBUS_ERROR_UNKNOWN_METHOD, "not modelled here");
}

inline MessagePtr invalidArguments(DBusMessage& call) {
    return errorReply(call, DBUS_ERROR_INVALID_ARGS, "no such index");
}

template <typename Fill> MessagePtr methodReturn(DBusMessage& call, Fill fill) {
    MessagePtr reply(dbus_message_new_method_return(&call));
    DBusMessageIter iter;
    dbus_message_iter_init_append(reply.get(), &iter);
    fill(iter);
    return reply;
}

// Reads the call's arguments: pairs of a D-Bus type and where its value goes.
template <typename... TypesAndValues>
bool readArguments(DBusMessage& call, TypesAndValues... typesAndValues) {
    return dbus_message_get_args(&call, nullptr, typesAndValues..., DBUS_TYPE_INVALID);
}

} // namespace orvik::hostile_peer
