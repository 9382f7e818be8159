#include "desktop/hostile_peer/misshapen_replies.hpp"

#include <string_view>

namespace orvik::hostile_peer {

namespace {

// Whether the wrong value for a value of signature `expected` is a string
// (for words of bits and numbers) rather than a number.
bool wrongIsString(std::string_view expected) {
    constexpr std::string_view numberTypes = "ybnqiuxtd";
    return expected == "au" ||
           (expected.size() == 1 && numberTypes.find(expected) != std::string_view::npos);
}

void appendWrongValue(DBusMessageIter& iter, std::string_view expected) {
    if (wrongIsString(expected)) {
        appendString(iter, "wrong");
    } else {
        appendInt32(iter, -1);
    }
}

// The signature of the value at `iter`.
std::string signatureAt(DBusMessageIter& iter) {
    char* signature = dbus_message_iter_get_signature(&iter);
    std::string copy = signature ? signature : "";
    dbus_free(signature);
    return copy;
}

} // namespace

MessagePtr misshapen(DBusMessage& call, DBusMessage& answer) {
    if (dbus_message_get_type(&answer) != DBUS_MESSAGE_TYPE_METHOD_RETURN) {
        return MessagePtr(dbus_message_ref(&answer));
    }
    MessagePtr wrong(dbus_message_new_method_return(&call));
    DBusMessageIter write;
    dbus_message_iter_init_append(wrong.get(), &write);
    DBusMessageIter read;
    if (!dbus_message_iter_init(&answer, &read)) {
        appendInt32(write, -1); // an answer of nothing gets a number
    } else if (dbus_message_iter_get_arg_type(&read) == DBUS_TYPE_VARIANT) {
        DBusMessageIter inner;
        dbus_message_iter_recurse(&read, &inner);
        const std::string expected = signatureAt(inner);
        appendContainer(write, DBUS_TYPE_VARIANT, wrongIsString(expected) ? "s" : "i",
                        [&](DBusMessageIter& value) { appendWrongValue(value, expected); });
    } else {
        appendWrongValue(write, signatureAt(read));
    }
    return wrong;
}

} // namespace orvik::hostile_peer
