#pragma once

#include "desktop/hostile_peer/message_values.hpp"

namespace orvik::hostile_peer {

// `answer` to `call` with a value of the wrong type in place of its first
// one (inside the variant of a property): a string where a uint32 array is
// expected, a number where a string, array or structure is, a string where a
// number is. Errors are returned as they are.
MessagePtr misshapen(DBusMessage& call, DBusMessage& answer);

} // namespace orvik::hostile_peer
