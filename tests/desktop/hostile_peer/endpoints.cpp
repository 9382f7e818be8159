#include "desktop/hostile_peer/endpoints.hpp"

#include "desktop/hostile_peer/failure.hpp"

#include <csignal>
#include <cstddef>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

namespace orvik::hostile_peer {

namespace {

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
            dbus_connection_add_filter(connection, respond, accept.responder, nullptr);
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
        WatchLoop loop;
        static Peer forged(Tree("forged", {}));
        forged.loop = &loop;
        static Responder responder{&forged, ""};
        const std::string address = serveEndpoint(loop, responder);
        (void)!write(pipeEnds[1], address.c_str(), address.size() + 1);
        loop.runForever();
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

} // namespace

std::optional<EndpointMode> EndpointMode::parse(std::string_view text) {
    using enum Kind;
    constexpr std::pair<std::string_view, Kind> plain[] = {{"none", none},
                                                           {"own", own},
                                                           {"foreign", foreign},
                                                           {"silent", silent},
                                                           {"never-accepts", neverAccepts}};
    for (const auto& [name, kind] : plain) {
        if (text == name) {
            return EndpointMode{kind, {}};
        }
    }
    constexpr std::string_view commandPrefix = "command:";
    if (text.starts_with(commandPrefix) && text.size() > commandPrefix.size()) {
        return EndpointMode{command, std::string(text.substr(commandPrefix.size()))};
    }
    return std::nullopt;
}

std::string openEndpoint(const EndpointMode& mode, WatchLoop& loop, Responder& onEndpoint) {
    switch (mode.kind) {
    case EndpointMode::Kind::none:
        return {};
    case EndpointMode::Kind::own:
        return serveEndpoint(loop, onEndpoint);
    case EndpointMode::Kind::foreign:
        return foreignEndpoint();
    case EndpointMode::Kind::silent:
    case EndpointMode::Kind::neverAccepts:
        return muteEndpoint(mode.kind == EndpointMode::Kind::silent);
    case EndpointMode::Kind::command:
        return "unixexec:path=/usr/bin/touch,argv1=" + mode.file;
    }
    return {};
}

} // namespace orvik::hostile_peer
