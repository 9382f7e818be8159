#pragma once

#include <dbus/dbus.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace orvik::linux_desktop {

// Method arguments and reply values in D-Bus's wire types. Readers answer false
// when the reply does not have the expected shape; each reader looks through a
// variant first, so that property values read like plain ones.

// Values sent inside a variant (a property's new value).
struct VariantDouble {
    double value = 0;
};
struct VariantBool {
    bool value = false;
};

bool appendArgument(DBusMessageIter& iter, std::int32_t value);
bool appendArgument(DBusMessageIter& iter, std::uint32_t value);
bool appendArgument(DBusMessageIter& iter, bool value);
bool appendArgument(DBusMessageIter& iter, const std::string& value);
bool appendArgument(DBusMessageIter& iter, const char* value);
bool appendArgument(DBusMessageIter& iter, VariantDouble value);
bool appendArgument(DBusMessageIter& iter, VariantBool value);

// Appends every argument in order.
template <typename... Args> bool appendArguments(DBusMessage& message, const Args&... args) {
    DBusMessageIter iter;
    dbus_message_iter_init_append(&message, &iter);
    return (appendArgument(iter, args) && ...);
}

// Steps into a variant, if the iterator is on one.
DBusMessageIter unwrapVariant(DBusMessageIter& iter);

// Texts come from applications, some of which send megabytes as a name: at
// most this many bytes of one are read, far more than any label or field an
// outline can show.
inline constexpr std::size_t longestText = 1 << 20;

// Cuts `text` to at most `limit` bytes, ending before a character that would
// not fit whole.
void keepLeadingBytes(std::string& text, std::size_t limit);

bool readValue(DBusMessageIter& iter, std::string& value);
bool readValue(DBusMessageIter& iter, std::int32_t& value);
bool readValue(DBusMessageIter& iter, std::uint32_t& value);
bool readValue(DBusMessageIter& iter, bool& value);
bool readValue(DBusMessageIter& iter, double& value);
bool readValue(DBusMessageIter& iter, std::map<std::string, std::string>& value);
// A dictionary of variants (a{sv}), keeping the entries that hold doubles.
bool readValue(DBusMessageIter& iter, std::map<std::string, double>& value);

// An array of 32-bit unsigned numbers (states), read in one piece.
bool readValue(DBusMessageIter& iter, std::vector<std::uint32_t>& values);

template <typename T> bool readValue(DBusMessageIter& iter, std::vector<T>& values) {
    DBusMessageIter inner = unwrapVariant(iter);
    if (dbus_message_iter_get_arg_type(&inner) != DBUS_TYPE_ARRAY) {
        return false;
    }
    DBusMessageIter element;
    dbus_message_iter_recurse(&inner, &element);
    while (dbus_message_iter_get_arg_type(&element) != DBUS_TYPE_INVALID) {
        T value{};
        if (!readValue(element, value)) {
            return false;
        }
        values.push_back(std::move(value));
        dbus_message_iter_next(&element);
    }
    return true;
}

// Two values: the fields of a structure, or two consecutive arguments of a reply.
template <typename A, typename B> bool readValue(DBusMessageIter& iter, std::pair<A, B>& value) {
    DBusMessageIter inner = unwrapVariant(iter);
    if (dbus_message_iter_get_arg_type(&inner) == DBUS_TYPE_STRUCT) {
        DBusMessageIter field;
        dbus_message_iter_recurse(&inner, &field);
        return readValue(field, value.first) && dbus_message_iter_next(&field) &&
               readValue(field, value.second);
    }
    return readValue(inner, value.first) && dbus_message_iter_next(&inner) &&
           readValue(inner, value.second);
}

// Four 32-bit integers in a structure (a rectangle).
struct IntegerQuad {
    std::int32_t a = 0, b = 0, c = 0, d = 0;
};
bool readValue(DBusMessageIter& iter, IntegerQuad& value);

} // namespace orvik::linux_desktop
