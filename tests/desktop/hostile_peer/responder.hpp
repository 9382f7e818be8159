#pragma once

#include "desktop/hostile_peer/answer_mode.hpp"
#include "desktop/hostile_peer/replies.hpp"
#include "desktop/hostile_peer/watch_loop.hpp"

#include <dbus/dbus.h>

#include <cstdint>
#include <string>
#include <utility>

namespace orvik::hostile_peer {

// The application as it serves: what it answers and how.
struct Peer {
    explicit Peer(Tree tree) : application(std::move(tree)) {}

    ServedApplication application;
    AnswerMode answers;
    // The bulk read of its objects (GetItems) is never answered.
    bool silentBulk = false;
    // Each call received is written to standard error.
    bool trace = false;
    // Runs the answers sent late.
    WatchLoop* loop = nullptr;
    std::uint64_t answeredBelowFrame = 0;
};

// Answers on the bus or on an endpoint; `rootNameSuffix` tells the caller which.
struct Responder {
    Peer* peer;
    std::string rootNameSuffix;
};

// The message filter of every connection the application answers on; its
// data is a Responder.
DBusHandlerResult respond(DBusConnection* connection, DBusMessage* message, void* responder);

} // namespace orvik::hostile_peer
