#include "desktop/hostile_peer/replies.hpp"

#include "desktop/hostile_peer/asked_object.hpp"
#include "desktop/hostile_peer/property_replies.hpp"

#include <algorithm>
#include <cstring>

namespace orvik::hostile_peer {

namespace {

MessagePtr children(DBusMessage& call, AskedObject& asked) {
    return methodReturn(call, [&](DBusMessageIter& iter) {
        appendContainer(iter, DBUS_TYPE_ARRAY, "(so)", [&](DBusMessageIter& list) {
            const std::uint64_t count = asked.tree().childCount(asked.node);
            for (std::uint64_t i = 0; i < count; ++i) {
                asked.appendObject(list, asked.tree().child(asked.node, i));
            }
        });
    });
}

MessagePtr childAtIndex(DBusMessage& call, AskedObject& asked) {
    dbus_int32_t index = 0;
    if (!readArguments(call, DBUS_TYPE_INT32, &index)) {
        return invalidArguments(call);
    }
    return methodReturn(call, [&](DBusMessageIter& iter) {
        if (index >= 0 && static_cast<std::uint64_t>(index) < asked.tree().childCount(asked.node)) {
            asked.appendObject(iter, asked.tree().child(asked.node, index));
        } else {
            asked.appendNothing(iter);
        }
    });
}

MessagePtr indexInParent(DBusMessage& call, AskedObject& asked) {
    return methodReturn(call, [&](DBusMessageIter& iter) {
        appendInt32(iter,
                    asked.node == rootNode ? -1 : clamped(asked.tree().indexInParent(asked.node)));
    });
}

MessagePtr role(DBusMessage& call, AskedObject& asked) {
    return methodReturn(
        call, [&](DBusMessageIter& iter) { appendUint32(iter, asked.tree().role(asked.node)); });
}

MessagePtr states(DBusMessage& call, AskedObject& asked) {
    return methodReturn(call, [&](DBusMessageIter& iter) {
        appendContainer(iter, DBUS_TYPE_ARRAY, "u", [&](DBusMessageIter& words) {
            for (const std::uint32_t word : asked.tree().states(asked.node)) {
                appendUint32(words, word);
            }
        });
    });
}

MessagePtr interfaces(DBusMessage& call, AskedObject& asked) {
    return methodReturn(call, [&](DBusMessageIter& iter) {
        appendContainer(iter, DBUS_TYPE_ARRAY, "s", [&](DBusMessageIter& names) {
            for (const auto& name : asked.tree().interfaces(asked.node)) {
                appendString(names, name);
            }
        });
    });
}

MessagePtr attributes(DBusMessage& call, AskedObject& asked) {
    return methodReturn(call, [&](DBusMessageIter& iter) {
        appendContainer(iter, DBUS_TYPE_ARRAY, "{ss}", [&](DBusMessageIter& entries) {
            for (const auto& [key, value] : asked.tree().attributes(asked.node)) {
                appendContainer(entries, DBUS_TYPE_DICT_ENTRY, nullptr,
                                [&](DBusMessageIter& entry) {
                                    appendString(entry, key);
                                    appendString(entry, value);
                                });
            }
        });
    });
}

// Screen coordinates for coordinate type 0, else relative to the window's frame.
MessagePtr extents(DBusMessage& call, AskedObject& asked) {
    dbus_uint32_t coordinateType = 0;
    if (!readArguments(call, DBUS_TYPE_UINT32, &coordinateType)) {
        return invalidArguments(call);
    }
    const WindowPlace window = asked.application.window();
    ScreenRect rect = asked.tree().extents(asked.node, window);
    if (coordinateType != 0) {
        rect.x -= window.frame.x;
        rect.y -= window.frame.y;
    }
    return methodReturn(call, [&](DBusMessageIter& iter) {
        appendContainer(iter, DBUS_TYPE_STRUCT, nullptr, [&](DBusMessageIter& fields) {
            for (const int value : {rect.x, rect.y, rect.width, rect.height}) {
                appendInt32(fields, value);
            }
        });
    });
}

// The first child whose extents hold the point, else no object.
MessagePtr accessibleAtPoint(DBusMessage& call, AskedObject& asked) {
    dbus_int32_t x = 0;
    dbus_int32_t y = 0;
    dbus_uint32_t coordinateType = 0;
    if (!readArguments(call, DBUS_TYPE_INT32, &x, DBUS_TYPE_INT32, &y, DBUS_TYPE_UINT32,
                       &coordinateType)) {
        return invalidArguments(call);
    }
    const WindowPlace window = asked.application.window();
    if (coordinateType != 0) {
        x += window.frame.x;
        y += window.frame.y;
    }
    return methodReturn(call, [&](DBusMessageIter& iter) {
        const std::uint64_t count = asked.tree().childCount(asked.node);
        for (std::uint64_t i = 0; i < count; ++i) {
            const NodeId child = asked.tree().child(asked.node, i);
            const ScreenRect rect = asked.tree().extents(child, window);
            if (x >= rect.x && y >= rect.y && x < rect.x + rect.width && y < rect.y + rect.height) {
                asked.appendObject(iter, child);
                return;
            }
        }
        asked.appendNothing(iter);
    });
}

// An action's name or description, by index.
template <std::string (Tree::*fact)(NodeId, std::int32_t) const>
MessagePtr actionFact(DBusMessage& call, AskedObject& asked) {
    dbus_int32_t index = 0;
    if (!readArguments(call, DBUS_TYPE_INT32, &index) || index < 0 ||
        index >= asked.tree().actionCount(asked.node)) {
        return invalidArguments(call);
    }
    return methodReturn(call, [&](DBusMessageIter& iter) {
        appendString(iter, (asked.tree().*fact)(asked.node, index));
    });
}

MessagePtr actions(DBusMessage& call, AskedObject& asked) {
    if (!asked.tree().listsActions(asked.node)) {
        return errorReply(call, DBUS_ERROR_FAILED, "too many actions to list");
    }
    return methodReturn(call, [&](DBusMessageIter& iter) {
        appendContainer(iter, DBUS_TYPE_ARRAY, "(sss)", [&](DBusMessageIter& list) {
            for (std::int32_t i = 0; i < asked.tree().actionCount(asked.node); ++i) {
                appendContainer(list, DBUS_TYPE_STRUCT, nullptr, [&](DBusMessageIter& fields) {
                    appendString(fields, asked.tree().actionName(asked.node, i));
                    appendString(fields, asked.tree().actionName(asked.node, i));
                    appendString(fields, "");
                });
            }
        });
    });
}

MessagePtr doAction(DBusMessage& call, AskedObject& asked) {
    dbus_int32_t index = 0;
    if (!readArguments(call, DBUS_TYPE_INT32, &index)) {
        return invalidArguments(call);
    }
    return methodReturn(call, [&](DBusMessageIter& iter) {
        appendBoolean(iter, index >= 0 && index < asked.tree().actionCount(asked.node));
    });
}

// The text between two offsets, clamped to the text; an end of -1 is its end.
MessagePtr text(DBusMessage& call, AskedObject& asked) {
    dbus_int32_t start = 0;
    dbus_int32_t end = 0;
    if (!readArguments(call, DBUS_TYPE_INT32, &start, DBUS_TYPE_INT32, &end)) {
        return invalidArguments(call);
    }
    const std::uint64_t length = asked.tree().textLength(asked.node).value_or(0);
    const std::uint64_t from = std::min<std::uint64_t>(std::max(start, 0), length);
    const std::uint64_t to = end < 0 ? length : std::clamp<std::uint64_t>(end, from, length);
    return methodReturn(call, [&](DBusMessageIter& iter) {
        appendString(iter, asked.tree().text(asked.node, from, to));
    });
}

struct Method {
    const char* interface;
    const char* member;
    MessagePtr (*answer)(DBusMessage&, AskedObject&);
};

constexpr Method methods[] = {
    {propertiesInterface, "Get", getProperty},
    {propertiesInterface, "GetAll", getAllProperties},
    {propertiesInterface, "Set", setProperty},
    {accessibleInterface, "GetChildren", children},
    {accessibleInterface, "GetChildAtIndex", childAtIndex},
    {accessibleInterface, "GetIndexInParent", indexInParent},
    {accessibleInterface, "GetRole", role},
    {accessibleInterface, "GetState", states},
    {accessibleInterface, "GetInterfaces", interfaces},
    {accessibleInterface, "GetAttributes", attributes},
    {componentInterface, "GetExtents", extents},
    {componentInterface, "GetAccessibleAtPoint", accessibleAtPoint},
    {actionInterface, "GetName", actionFact<&Tree::actionName>},
    {actionInterface, "GetDescription", actionFact<&Tree::actionDescription>},
    {actionInterface, "GetActions", actions},
    {actionInterface, "DoAction", doAction},
    {textInterface, "GetText", text},
};

bool readsRootName(DBusMessage& call, NodeId node) {
    const char* interface = nullptr;
    const char* name = nullptr;
    return node == rootNode && dbus_message_is_method_call(&call, propertiesInterface, "Get") &&
           readArguments(call, DBUS_TYPE_STRING, &interface, DBUS_TYPE_STRING, &name) &&
           std::strcmp(interface, accessibleInterface) == 0 && std::strcmp(name, "Name") == 0;
}

} // namespace

MessagePtr answerTo(ServedApplication& application, DBusMessage& call,
                    const std::string& rootNameSuffix) {
    if (dbus_message_is_method_call(&call, applicationInterface, "GetApplicationBusAddress")) {
        if (application.endpointAddress.empty()) {
            return unknownMethod(call);
        }
        return methodReturn(
            call, [&](DBusMessageIter& iter) { appendString(iter, application.endpointAddress); });
    }
    const auto node = nodeAt(dbus_message_get_path(&call));
    if (!node || !application.tree.contains(*node)) {
        return errorReply(call, DBUS_ERROR_UNKNOWN_OBJECT, "no such object");
    }
    if (!application.tree.hasWindow() && !readsRootName(call, *node)) {
        return unknownMethod(call);
    }
    AskedObject asked{application, *node, rootNameSuffix};
    for (const Method& method : methods) {
        if (dbus_message_is_method_call(&call, method.interface, method.member)) {
            const bool onProperties = std::strcmp(method.interface, propertiesInterface) == 0;
            return onProperties || asked.has(method.interface) ? method.answer(call, asked)
                                                               : unknownMethod(call);
        }
    }
    return unknownMethod(call);
}

} // namespace orvik::hostile_peer
