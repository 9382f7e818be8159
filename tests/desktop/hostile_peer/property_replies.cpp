#include "desktop/hostile_peer/property_replies.hpp"

#include <cstring>

namespace orvik::hostile_peer {

namespace {

constexpr const char* toolkitName = "orvik-hostile";

struct Property {
    const char* interface;
    const char* name;
    const char* signature;
    void (*append)(DBusMessageIter&, const AskedObject&);
};

constexpr Property properties[] = {
    {accessibleInterface, "Name", "s",
     [](DBusMessageIter& iter, const AskedObject& asked) {
         appendString(iter, asked.tree().name(asked.node) +
                                (asked.node == rootNode ? asked.rootNameSuffix : ""));
     }},
    {accessibleInterface, "Description", "s",
     [](DBusMessageIter& iter, const AskedObject& asked) {
         appendString(iter, asked.tree().description(asked.node));
     }},
    {accessibleInterface, "Parent", "(so)",
     [](DBusMessageIter& iter, const AskedObject& asked) {
         const auto parent = asked.tree().parent(asked.node);
         if (parent) {
             asked.appendObject(iter, *parent);
         } else {
             appendReference(iter, registryName, rootPath);
         }
     }},
    {accessibleInterface, "ChildCount", "i",
     [](DBusMessageIter& iter, const AskedObject& asked) {
         appendInt32(iter, clamped(asked.tree().childCount(asked.node)));
     }},
    {actionInterface, "NActions", "i",
     [](DBusMessageIter& iter, const AskedObject& asked) {
         appendInt32(iter, asked.tree().actionCount(asked.node));
     }},
    {textInterface, "CharacterCount", "i",
     [](DBusMessageIter& iter, const AskedObject& asked) {
         appendInt32(iter, clamped(asked.tree().textLength(asked.node).value_or(0)));
     }},
    {textInterface, "CaretOffset", "i",
     [](DBusMessageIter& iter, const AskedObject&) { appendInt32(iter, 0); }},
    {applicationInterface, "Id", "i",
     [](DBusMessageIter& iter, const AskedObject& asked) {
         appendInt32(iter, asked.application.id);
     }},
    {applicationInterface, "ToolkitName", "s",
     [](DBusMessageIter& iter, const AskedObject&) { appendString(iter, toolkitName); }},
    {applicationInterface, "Version", "s",
     [](DBusMessageIter& iter, const AskedObject&) { appendString(iter, "1.0"); }},
    {applicationInterface, "AtspiVersion", "s",
     [](DBusMessageIter& iter, const AskedObject&) { appendString(iter, "2.1"); }},
};

void appendVariant(DBusMessageIter& iter, const Property& property, const AskedObject& asked) {
    appendContainer(iter, DBUS_TYPE_VARIANT, property.signature,
                    [&](DBusMessageIter& value) { property.append(value, asked); });
}

} // namespace

MessagePtr getProperty(DBusMessage& call, AskedObject& asked) {
    const char* interface = nullptr;
    const char* name = nullptr;
    if (!readArguments(call, DBUS_TYPE_STRING, &interface, DBUS_TYPE_STRING, &name) ||
        !asked.has(interface)) {
        return unknownMethod(call);
    }
    for (const Property& property : properties) {
        if (std::strcmp(property.interface, interface) == 0 &&
            std::strcmp(property.name, name) == 0) {
            return methodReturn(
                call, [&](DBusMessageIter& iter) { appendVariant(iter, property, asked); });
        }
    }
    return unknownMethod(call);
}

MessagePtr getAllProperties(DBusMessage& call, AskedObject& asked) {
    const char* interface = nullptr;
    if (!readArguments(call, DBUS_TYPE_STRING, &interface) || !asked.has(interface)) {
        return unknownMethod(call);
    }
    return methodReturn(call, [&](DBusMessageIter& iter) {
        appendContainer(iter, DBUS_TYPE_ARRAY, "{sv}", [&](DBusMessageIter& entries) {
            for (const Property& property : properties) {
                if (std::strcmp(property.interface, interface) != 0) {
                    continue;
                }
                appendContainer(entries, DBUS_TYPE_DICT_ENTRY, nullptr,
                                [&](DBusMessageIter& entry) {
                                    appendString(entry, property.name);
                                    appendVariant(entry, property, asked);
                                });
            }
        });
    });
}

// The registry numbers the applications it takes by setting their Id.
MessagePtr setProperty(DBusMessage& call, AskedObject& asked) {
    DBusMessageIter iter;
    const char* interface = nullptr;
    const char* name = nullptr;
    DBusMessageIter value;
    if (!dbus_message_iter_init(&call, &iter) ||
        dbus_message_iter_get_arg_type(&iter) != DBUS_TYPE_STRING) {
        return unknownMethod(call);
    }
    dbus_message_iter_get_basic(&iter, &interface);
    if (!dbus_message_iter_next(&iter) ||
        dbus_message_iter_get_arg_type(&iter) != DBUS_TYPE_STRING) {
        return unknownMethod(call);
    }
    dbus_message_iter_get_basic(&iter, &name);
    if (!dbus_message_iter_next(&iter) ||
        dbus_message_iter_get_arg_type(&iter) != DBUS_TYPE_VARIANT ||
        std::strcmp(interface, applicationInterface) != 0 || std::strcmp(name, "Id") != 0 ||
        !asked.has(interface)) {
        return unknownMethod(call);
    }
    dbus_message_iter_recurse(&iter, &value);
    if (dbus_message_iter_get_arg_type(&value) != DBUS_TYPE_INT32) {
        return invalidArguments(call);
    }
    dbus_int32_t id = 0;
    dbus_message_iter_get_basic(&value, &id);
    asked.application.id = id;
    return methodReturn(call, [](DBusMessageIter&) {});
}

} // namespace orvik::hostile_peer
