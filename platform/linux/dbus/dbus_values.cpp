/*
 * Converts between C++ values and the arguments of a D-Bus message through libdbus iterators.
 * Writers end in appendBasic, with appendInVariant wrapping it when the value has to travel inside
 * a variant. Readers step through a variant, then compare the wire type before touching the data.
 * They work on a copy of the iterator, so the caller's stays where it was and the caller advances
 * it. A reader that answers false may already have filled part of a map or structure.
 */
#include "linux/dbus/dbus_values.hpp"

#include <cstring>

namespace orvik::linux_desktop {

namespace {

// libdbus copies as many bytes from the pointer as `type` implies, so `Wire` must be the C type of
// that size: a boolean takes the four bytes of dbus_bool_t, not a C++ bool.
template <typename Wire> bool appendBasic(DBusMessageIter& iter, int type, Wire value) {
    return dbus_message_iter_append_basic(&iter, type, &value);
}

template <typename Wire, typename T> bool readBasic(DBusMessageIter& iter, int type, T& value) {
    DBusMessageIter inner = unwrapVariant(iter);
    // The type must match exactly: a UINT32 is refused where an INT32 is asked for, and `value`
    // then keeps what it had.
    if (dbus_message_iter_get_arg_type(&inner) != type) {
        return false;
    }
    Wire wire{};
    dbus_message_iter_get_basic(&inner, &wire);
    value = static_cast<T>(wire);
    return true;
}

} // namespace

bool appendArgument(DBusMessageIter& iter, std::int32_t value) {
    return appendBasic<dbus_int32_t>(iter, DBUS_TYPE_INT32, value);
}

bool appendArgument(DBusMessageIter& iter, std::uint32_t value) {
    return appendBasic<dbus_uint32_t>(iter, DBUS_TYPE_UINT32, value);
}

bool appendArgument(DBusMessageIter& iter, bool value) {
    return appendBasic<dbus_bool_t>(iter, DBUS_TYPE_BOOLEAN, value ? TRUE : FALSE);
}

bool appendArgument(DBusMessageIter& iter, const std::string& value) {
    return appendArgument(iter, value.c_str());
}

// `value` must be valid UTF-8 and not null, as libdbus requires of strings.
bool appendArgument(DBusMessageIter& iter, const char* value) {
    return appendBasic<const char*>(iter, DBUS_TYPE_STRING, value);
}

namespace {

template <typename Wire>
bool appendInVariant(DBusMessageIter& iter, int type, const char* signature, Wire value) {
    DBusMessageIter variant;
    if (!dbus_message_iter_open_container(&iter, DBUS_TYPE_VARIANT, signature, &variant)) {
        return false;
    }
    const bool appended = appendBasic<Wire>(variant, type, value);
    // Closing stands first in the condition so that a failed append does not skip it.
    return dbus_message_iter_close_container(&iter, &variant) && appended;
}

} // namespace

bool appendArgument(DBusMessageIter& iter, VariantDouble value) {
    return appendInVariant<double>(iter, DBUS_TYPE_DOUBLE, DBUS_TYPE_DOUBLE_AS_STRING, value.value);
}

bool appendArgument(DBusMessageIter& iter, VariantBool value) {
    return appendInVariant<dbus_bool_t>(iter, DBUS_TYPE_BOOLEAN, DBUS_TYPE_BOOLEAN_AS_STRING,
                                        value.value ? TRUE : FALSE);
}

// Steps in one level only: a variant inside a variant comes back as a variant, which readBasic
// then refuses.
DBusMessageIter unwrapVariant(DBusMessageIter& iter) {
    if (dbus_message_iter_get_arg_type(&iter) != DBUS_TYPE_VARIANT) {
        return iter;
    }
    DBusMessageIter inner;
    dbus_message_iter_recurse(&iter, &inner);
    return inner;
}

namespace {

// How many of the first `length` bytes of `text` to keep so that at most
// `limit` remain, ending before a character that would not fit whole.
std::size_t wholeCharactersWithin(const char* text, std::size_t length, std::size_t limit) {
    if (length <= limit) {
        return length;
    }
    length = limit;
    // text[length] is the first byte dropped. If it is a UTF-8 continuation byte (10xxxxxx), the
    // cut falls inside a character, so it moves back to that character's first byte. With the
    // bytes 61 c3 a9 and a limit of 2, a9 moves the cut to 1, where c3 starts a character, and
    // only 61 is kept.
    while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xc0) == 0x80) {
        --length;
    }
    return length;
}

} // namespace

bool readValue(DBusMessageIter& iter, std::string& value) {
    DBusMessageIter inner = unwrapVariant(iter);
    const int type = dbus_message_iter_get_arg_type(&inner);
    if (type != DBUS_TYPE_STRING && type != DBUS_TYPE_OBJECT_PATH) {
        return false;
    }
    const char* text = nullptr;
    // `text` points into the message, so it is copied out below. Measuring stops one byte past the
    // limit, which is enough to tell that a text is too long without scanning megabytes of it.
    dbus_message_iter_get_basic(&inner, &text);
    // Only the first bytes of a longer text are copied.
    value.assign(text, wholeCharactersWithin(text, strnlen(text, longestText + 1), longestText));
    return true;
}

// Only ever shortens: a text already within `limit` keeps its length.
void keepLeadingBytes(std::string& text, std::size_t limit) {
    text.resize(wholeCharactersWithin(text.data(), text.size(), limit));
}

bool readValue(DBusMessageIter& iter, std::int32_t& value) {
    return readBasic<dbus_int32_t>(iter, DBUS_TYPE_INT32, value);
}

bool readValue(DBusMessageIter& iter, std::uint32_t& value) {
    return readBasic<dbus_uint32_t>(iter, DBUS_TYPE_UINT32, value);
}

bool readValue(DBusMessageIter& iter, std::vector<std::uint32_t>& values) {
    DBusMessageIter inner = unwrapVariant(iter);
    if (dbus_message_iter_get_arg_type(&inner) != DBUS_TYPE_ARRAY ||
        dbus_message_iter_get_element_type(&inner) != DBUS_TYPE_UINT32) {
        return false;
    }
    DBusMessageIter elements;
    dbus_message_iter_recurse(&inner, &elements);
    const dbus_uint32_t* items = nullptr;
    int count = 0;
    // Gives a pointer into the message instead of visiting each element, which works only for
    // fixed-size types, hence the element check above. The assignment replaces what `values` held,
    // and an empty array leaves it empty.
    dbus_message_iter_get_fixed_array(&elements, &items, &count);
    values.assign(items, items + count);
    return true;
}

bool readValue(DBusMessageIter& iter, bool& value) {
    dbus_bool_t wire = FALSE;
    if (!readBasic<dbus_bool_t>(iter, DBUS_TYPE_BOOLEAN, wire)) {
        return false;
    }
    value = wire != FALSE;
    return true;
}

bool readValue(DBusMessageIter& iter, double& value) {
    return readBasic<double>(iter, DBUS_TYPE_DOUBLE, value);
}

namespace {

// Reads a dictionary (a{s…}), handing each entry's key and value field to
// `entry`, which answers false to refuse the whole dictionary.
template <typename Entry> bool readDictionary(DBusMessageIter& iter, Entry entry) {
    DBusMessageIter inner = unwrapVariant(iter);
    if (dbus_message_iter_get_arg_type(&inner) != DBUS_TYPE_ARRAY) {
        return false;
    }
    DBusMessageIter item;
    dbus_message_iter_recurse(&inner, &item);
    while (dbus_message_iter_get_arg_type(&item) == DBUS_TYPE_DICT_ENTRY) {
        DBusMessageIter field;
        dbus_message_iter_recurse(&item, &field);
        std::string key;
        // An entry is a key followed by its value, so `field` must advance once between them
        // before `entry` sees it.
        if (!readValue(field, key) || !dbus_message_iter_next(&field) || !entry(key, field)) {
            return false;
        }
        // Past the last entry the type becomes invalid and ends the loop; an empty dictionary is
        // therefore a success.
        dbus_message_iter_next(&item);
    }
    return true;
}

} // namespace

bool readValue(DBusMessageIter& iter, std::map<std::string, std::string>& value) {
    return readDictionary(iter, [&](const std::string& key, DBusMessageIter& field) {
        // The entry is created before its value is read, so a refused dictionary leaves that key
        // behind with those before it. A repeated key takes the later value.
        return readValue(field, value[key]);
    });
}

bool readValue(DBusMessageIter& iter, std::map<std::string, double>& value) {
    return readDictionary(iter, [&](const std::string& key, DBusMessageIter& field) {
        // A value of another type is passed over rather than refused: from x = 1.5 and y = "text"
        // only x is kept.
        if (double number = 0; readValue(field, number)) {
            value[key] = number;
        }
        return true;
    });
}

bool readValue(DBusMessageIter& iter, IntegerQuad& value) {
    DBusMessageIter inner = unwrapVariant(iter);
    if (dbus_message_iter_get_arg_type(&inner) != DBUS_TYPE_STRUCT) {
        return false;
    }
    DBusMessageIter field;
    dbus_message_iter_recurse(&inner, &field);
    // The fields are read strictly in order and the chain stops at the first that is missing or
    // not an INT32; fields after the fourth are ignored.
    return readValue(field, value.a) && dbus_message_iter_next(&field) &&
           readValue(field, value.b) && dbus_message_iter_next(&field) &&
           readValue(field, value.c) && dbus_message_iter_next(&field) && readValue(field, value.d);
}

} // namespace orvik::linux_desktop
