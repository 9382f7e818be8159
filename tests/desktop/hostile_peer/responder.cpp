#include "desktop/hostile_peer/responder.hpp"

#include "desktop/hostile_peer/flood_signals.hpp"
#include "desktop/hostile_peer/misshapen_replies.hpp"
#include "desktop/hostile_peer/object_paths.hpp"

#include <cstdio>
#include <unistd.h>

namespace orvik::hostile_peer {

namespace {

void send(DBusConnection& connection, DBusMessage& message) {
    dbus_connection_send(&connection, &message, nullptr);
}

void trace(DBusMessage& call) {
    const char* interface = dbus_message_get_interface(&call);
    const char* path = dbus_message_get_path(&call);
    std::fprintf(stderr, "%s.%s %s\n", interface ? interface : "", dbus_message_get_member(&call),
                 path ? path : "");
}

// The object below the frame a call is made on, if it is; the answering mode
// applies to those only, so that the window is always found.
std::optional<NodeId> belowFrame(const Peer& peer, DBusMessage& call) {
    if (dbus_message_is_method_call(&call, "org.a11y.atspi.Application",
                                    "GetApplicationBusAddress")) {
        return std::nullopt;
    }
    const auto node = nodeAt(dbus_message_get_path(&call));
    if (!node || *node < firstInnerNode || !peer.application.tree.contains(*node)) {
        return std::nullopt;
    }
    return node;
}

void sendLate(Peer& peer, DBusConnection& connection, MessagePtr answer) {
    dbus_connection_ref(&connection);
    std::shared_ptr<DBusMessage> late(answer.release(), MessageUnref());
    peer.loop->after(peer.answers.delay, [&connection, late] {
        send(connection, *late);
        dbus_connection_unref(&connection);
    });
}

void answerBelowFrame(Peer& peer, DBusConnection& connection, DBusMessage& call, NodeId node,
                      MessagePtr answer) {
    using Kind = AnswerMode::Kind;
    switch (peer.answers.kind) {
    case Kind::normal:
        send(connection, *answer);
        break;
    case Kind::errors:
        send(connection, *errorReply(call, DBUS_ERROR_FAILED, "failed on purpose"));
        break;
    case Kind::silent:
        break;
    case Kind::late:
        sendLate(peer, connection, std::move(answer));
        break;
    case Kind::wrong:
        send(connection, *misshapen(call, *answer));
        break;
    case Kind::exit:
        if (peer.answeredBelowFrame == peer.answers.answersBeforeExit) {
            peer.loop->flush();
            _exit(0);
        }
        send(connection, *answer);
        break;
    case Kind::flood:
        send(connection, *answer);
        sendFlood(connection, call, peer.application, node);
        break;
    }
    ++peer.answeredBelowFrame;
}

} // namespace

DBusHandlerResult respond(DBusConnection* connection, DBusMessage* message, void* data) {
    const auto& responder = *static_cast<Responder*>(data);
    Peer& peer = *responder.peer;
    if (dbus_message_get_type(message) != DBUS_MESSAGE_TYPE_METHOD_CALL) {
        return DBUS_HANDLER_RESULT_NOT_YET_HANDLED;
    }
    if (peer.trace) {
        trace(*message);
    }
    if (dbus_message_is_method_call(message, "org.a11y.atspi.Cache", "GetItems")) {
        if (!peer.silentBulk) {
            send(*connection, *errorReply(*message, DBUS_ERROR_UNKNOWN_METHOD, "no bulk read"));
        }
        return DBUS_HANDLER_RESULT_HANDLED;
    }
    MessagePtr answer = answerTo(peer.application, *message, responder.rootNameSuffix);
    if (const auto node = belowFrame(peer, *message)) {
        answerBelowFrame(peer, *connection, *message, *node, std::move(answer));
    } else {
        send(*connection, *answer);
    }
    return DBUS_HANDLER_RESULT_HANDLED;
}

} // namespace orvik::hostile_peer
