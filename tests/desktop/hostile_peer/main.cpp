// A scripted accessibility application for tests: it joins the accessibility
// bus the way a toolkit's bridge does and answers every call itself, as a
// buggy or hostile application may.
//
//   orvik-hostile-peer NAME ENDPOINT [BULK]
//
// NAME is its accessible name. ENDPOINT is what it answers when asked for its
// peer-to-peer address:
//   none           an error (no endpoint)
//   own            a D-Bus server of its own, answering names with " via endpoint"
//   foreign        a D-Bus server of another process, answering "forged"
//   silent         a socket of its own that accepts connections and never speaks
//   never-accepts  a socket of its own whose queue is full and never drains
//   command:FILE   a command address that would create FILE
// BULK "silent" leaves the bulk read of its objects (GetItems) unanswered.
// It prints "ready" once registered, then serves until killed.

#include "desktop/hostile_peer/watch_loop.hpp"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <signal.h>
#include <string>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace orvik::hostile_peer {
namespace {

constexpr const char* rootPath = "/org/a11y/atspi/accessible/root";
constexpr const char* accessibleInterface = "org.a11y.atspi.Accessible";
constexpr const char* applicationInterface = "org.a11y.atspi.Application";
constexpr const char* propertiesInterface = "org.freedesktop.DBus.Properties";
constexpr int blockingCallTimeoutMs = 5000;
constexpr std::chrono::milliseconds pollPatience{200};

[[noreturn]] void fail(const std::string& why) {
    std::fprintf(stderr, "orvik-hostile-peer: %s\n", why.c_str());
    std::exit(1);
}

struct Answers {
    std::string name;
    std::string endpointAddress; // empty: no endpoint
    bool silentBulk = false;
};

void reply(DBusConnection& connection, DBusMessage& call, const char* value, bool inVariant) {
    DBusMessage* answer = dbus_message_new_method_return(&call);
    DBusMessageIter iter, variant;
    dbus_message_iter_init_append(answer, &iter);
    if (inVariant) {
        dbus_message_iter_open_container(&iter, DBUS_TYPE_VARIANT, "s", &variant);
        dbus_message_iter_append_basic(&variant, DBUS_TYPE_STRING, &value);
        dbus_message_iter_close_container(&iter, &variant);
    } else {
        dbus_message_iter_append_basic(&iter, DBUS_TYPE_STRING, &value);
    }
    dbus_connection_send(&connection, answer, nullptr);
    dbus_message_unref(answer);
}

void replyError(DBusConnection& connection, DBusMessage& call) {
    DBusMessage* answer =
        dbus_message_new_error(&call, DBUS_ERROR_UNKNOWN_METHOD, "not answered here");
    dbus_connection_send(&connection, answer, nullptr);
    dbus_message_unref(answer);
}

bool isNameRequest(DBusMessage& message) {
    const char* interface = nullptr;
    const char* property = nullptr;
    return dbus_message_is_method_call(&message, propertiesInterface, "Get") &&
           dbus_message_get_args(&message, nullptr, DBUS_TYPE_STRING, &interface, DBUS_TYPE_STRING,
                                 &property, DBUS_TYPE_INVALID) &&
           std::strcmp(interface, accessibleInterface) == 0 && std::strcmp(property, "Name") == 0;
}

// Answers on the bus or on an endpoint: `suffix` tells the caller which.
struct Responder {
    const Answers* answers;
    std::string suffix;
};

DBusHandlerResult answer(DBusConnection* connection, DBusMessage* message, void* data) {
    const auto& responder = *static_cast<Responder*>(data);
    if (dbus_message_get_type(message) != DBUS_MESSAGE_TYPE_METHOD_CALL) {
        return DBUS_HANDLER_RESULT_NOT_YET_HANDLED;
    }
    if (dbus_message_is_method_call(message, "org.a11y.atspi.Cache", "GetItems") &&
        responder.answers->silentBulk) {
        return DBUS_HANDLER_RESULT_HANDLED; // never answered
    }
    const char* path = dbus_message_get_path(message);
    if (path && std::strcmp(path, rootPath) == 0 && isNameRequest(*message)) {
        reply(*connection, *message, (responder.answers->name + responder.suffix).c_str(), true);
    } else if (dbus_message_is_method_call(message, applicationInterface,
                                           "GetApplicationBusAddress") &&
               !responder.answers->endpointAddress.empty()) {
        reply(*connection, *message, responder.answers->endpointAddress.c_str(), false);
    } else {
        replyError(*connection, *message);
    }
    return DBUS_HANDLER_RESULT_HANDLED;
}

DBusConnection* openBus(const char* address) {
    DBusError error;
    dbus_error_init(&error);
    DBusConnection* connection = dbus_connection_open_private(address, &error);
    if (!connection || !dbus_bus_register(connection, &error)) {
        fail(std::string("cannot join the bus at ") + address + ": " +
             (error.message ? error.message : ""));
    }
    dbus_connection_set_exit_on_disconnect(connection, FALSE);
    return connection;
}

std::string accessibilityBusAddress() {
    const char* session = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (!session) {
        fail("DBUS_SESSION_BUS_ADDRESS is not set");
    }
    DBusConnection* sessionBus = openBus(session);
    DBusMessage* request =
        dbus_message_new_method_call("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress");
    DBusMessage* answer = dbus_connection_send_with_reply_and_block(sessionBus, request,
                                                                    blockingCallTimeoutMs, nullptr);
    const char* address = nullptr;
    if (!answer ||
        !dbus_message_get_args(answer, nullptr, DBUS_TYPE_STRING, &address, DBUS_TYPE_INVALID)) {
        fail("the session bus gave no accessibility bus");
    }
    std::string copy = address;
    dbus_message_unref(answer);
    dbus_message_unref(request);
    dbus_connection_close(sessionBus);
    dbus_connection_unref(sessionBus);
    return copy;
}

// Tells the registry that this application is there, as a toolkit's bridge does.
void embedInRegistry(DBusConnection& bus) {
    DBusMessage* request = dbus_message_new_method_call("org.a11y.atspi.Registry", rootPath,
                                                        "org.a11y.atspi.Socket", "Embed");
    DBusMessageIter iter, structure;
    const char* uniqueName = dbus_bus_get_unique_name(&bus);
    dbus_message_iter_init_append(request, &iter);
    dbus_message_iter_open_container(&iter, DBUS_TYPE_STRUCT, nullptr, &structure);
    dbus_message_iter_append_basic(&structure, DBUS_TYPE_STRING, &uniqueName);
    dbus_message_iter_append_basic(&structure, DBUS_TYPE_OBJECT_PATH, &rootPath);
    dbus_message_iter_close_container(&iter, &structure);
    DBusMessage* answer =
        dbus_connection_send_with_reply_and_block(&bus, request, blockingCallTimeoutMs, nullptr);
    if (!answer) {
        fail("the registry did not take the application");
    }
    dbus_message_unref(answer);
    dbus_message_unref(request);
}

// A D-Bus server whose connections are answered by `responder`, run by `loop`.
std::string serveEndpoint(WatchLoop& loop, Responder& responder) {
    DBusError error;
    dbus_error_init(&error);
    DBusServer* server = dbus_server_listen("unix:tmpdir=/tmp", &error);
    if (!server) {
        fail("cannot listen for peers");
    }
    struct Accepting {
        WatchLoop* loop;
        Responder* responder;
    };
    static Accepting accepting;
    accepting = {&loop, &responder};
    dbus_server_set_new_connection_function(
        server,
        [](DBusServer*, DBusConnection* connection, void* data) {
            const auto& accept = *static_cast<Accepting*>(data);
            dbus_connection_ref(connection);
            dbus_connection_add_filter(connection, answer, accept.responder, nullptr);
            accept.loop->attach(*connection);
        },
        &accepting, nullptr);
    loop.attach(*server);
    char* address = dbus_server_get_address(server);
    std::string copy = address;
    dbus_free(address);
    return copy;
}

// Another process's D-Bus server: its address, and the process serving it
// until this one ends.
std::string foreignEndpoint() {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        fail("no pipe");
    }
    const pid_t child = fork();
    if (child == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        static const Answers forged{"forged", ""};
        static Responder responder{&forged, ""};
        WatchLoop loop;
        const std::string address = serveEndpoint(loop, responder);
        (void)!write(pipeEnds[1], address.c_str(), address.size() + 1);
        for (;;) {
            loop.runOnce(pollPatience);
        }
    }
    close(pipeEnds[1]);
    std::string address;
    char c = 0;
    while (read(pipeEnds[0], &c, 1) == 1 && c != '\0') {
        address += c;
    }
    close(pipeEnds[0]);
    return address;
}

// A listening socket in the abstract namespace that accepts and never speaks,
// or never accepts with its queue full.
std::string muteEndpoint(bool accepts) {
    const std::string name = "orvik-hostile-" + std::to_string(getpid());
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    name.copy(address.sun_path + 1, name.size());
    const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
    const int listener = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (bind(listener, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        listen(listener, 0) != 0) {
        fail("cannot listen on " + name);
    }
    if (accepts) {
        std::thread([listener] {
            static std::vector<int> held;
            for (int connection; (connection = accept(listener, nullptr, nullptr)) >= 0;) {
                held.push_back(connection);
            }
        }).detach();
    } else {
        const int filler = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (connect(filler, reinterpret_cast<sockaddr*>(&address), length) != 0) {
            fail("cannot fill the queue of " + name);
        }
    }
    return "unix:abstract=" + name;
}

int run(const std::string& name, const std::string& endpoint, bool silentBulk) {
    Answers answers{name, "", silentBulk};
    Responder onBus{&answers, ""};
    Responder onEndpoint{&answers, " via endpoint"};
    WatchLoop loop;
    const std::string commandPrefix = "command:";
    if (endpoint == "own") {
        answers.endpointAddress = serveEndpoint(loop, onEndpoint);
    } else if (endpoint == "foreign") {
        answers.endpointAddress = foreignEndpoint();
    } else if (endpoint == "silent" || endpoint == "never-accepts") {
        answers.endpointAddress = muteEndpoint(endpoint == "silent");
    } else if (endpoint.rfind(commandPrefix, 0) == 0) {
        answers.endpointAddress =
            "unixexec:path=/usr/bin/touch,argv1=" + endpoint.substr(commandPrefix.size());
    } else if (endpoint != "none") {
        fail("unknown endpoint mode " + endpoint);
    }
    DBusConnection* bus = openBus(accessibilityBusAddress().c_str());
    dbus_connection_add_filter(bus, answer, &onBus, nullptr);
    embedInRegistry(*bus);
    loop.attach(*bus);
    std::printf("ready\n");
    std::fflush(stdout);
    for (;;) {
        loop.runOnce(pollPatience);
    }
}

} // namespace
} // namespace orvik::hostile_peer

int main(int argc, char** argv) {
    if (argc != 3 && !(argc == 4 && std::string(argv[3]) == "silent")) {
        std::fprintf(stderr, "usage: orvik-hostile-peer NAME ENDPOINT [silent]\n");
        return 2;
    }
    return orvik::hostile_peer::run(argv[1], argv[2], argc == 4);
}
