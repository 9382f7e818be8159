// A scripted accessibility application for tests: it joins the accessibility
// bus the way a toolkit's bridge does and answers every call itself, as a
// buggy or hostile application may.
//
//   orvik-hostile-peer NAME ENDPOINT [--shape=SHAPE] [--answers=BEHAVIOUR]
//                      [--bulk=silent] [--application-id=ID]
//                      [--window-role=frame|filler] [--trace]
//
// NAME is its accessible name (its root's and its frame's) and its window's
// title. ENDPOINT is what it answers when asked for its peer-to-peer address:
//   none           an error (no endpoint)
//   own            a D-Bus server of its own, answering its root's name with
//                  " via endpoint" added
//   foreign        a D-Bus server of another process, answering "forged"
//   silent         a socket of its own that accepts connections and never speaks
//   never-accepts  a socket of its own whose queue is full and never drains
//   command:FILE   a command address that would create FILE
//
// Without --shape it has no window, and answers only its root's name and its
// endpoint. With one, it opens a 400x300 X window on $DISPLAY (titled NAME,
// _NET_WM_PID its pid, WM_CLASS "orvik-hostile"), and its root (role
// application) holds one frame (role frame, named NAME, active) whose extents
// are the window's frame on the screen, with the window manager's decorations
// (_NET_FRAME_EXTENTS) as toolkits report it. Below the frame, SHAPE lays out:
//   flat           push buttons "One", "Two", "Three" (action "click") and a
//                  focused single-line entry holding "hello"
//   cycle          a panel whose children are itself and a push button
//                  "Inside", whose child is the frame again
//   wide:N         N push buttons "Button 0" ... "Button N-1"
//   chain:N        panels 1 ... N, each the only child of the one before,
//                  and a push button "Bottom" in the last
//   lattice:W:D    D layers of W panels; each panel holds every panel of the
//                  next layer, the first layer is the frame's
//   names:BYTES    five push buttons with names of BYTES bytes of UTF-8 and a
//                  label with a description of BYTES bytes
//   actions        a push button "Many" with 2147483647 actions, each named
//                  and described in 1 MiB, that refuses to list them at once
//   text:BYTES     a focused multi-line entry of BYTES bytes, in lines of 80
// Controls lie on a grid of 80x30 cells in the client area; panels fill it.
//
// BEHAVIOUR is how calls on the objects below the frame are answered (the
// root and the frame always answer, so that the window is found):
//   normal         as a well-behaved bridge (the default)
//   errors         with org.freedesktop.DBus.Error.Failed
//   silent         never
//   late:MS        each answer MS milliseconds after its call, in order
//   wrong          with values of the wrong type
//   exit:N         N answers, then the program exits without answering
//   flood          normally, each answer with 200 signals: events broadcast
//                  about the object, and signals to the caller alone that each
//                  carry a descriptor of /dev/null
// What the tree does not model is answered with
// org.freedesktop.DBus.Error.UnknownMethod; so is the bulk read of its
// objects (GetItems), unless --bulk=silent leaves it unanswered.
// --application-id=ID sets the window's _GTK_APPLICATION_ID. --window-role=filler
// gives the object that stands for the window the role a toolkit gives a
// window made of a plain widget (Qt) instead of a frame. --trace writes
// each call received ("interface.member path") to standard error.
//
// It prints "ready" once registered and, with a window, once that is mapped,
// then serves until killed. A bad command line prints the usage and exits 2.

#include "desktop/hostile_peer/command_line.hpp"
#include "desktop/hostile_peer/registry_join.hpp"
#include "desktop/hostile_peer/responder.hpp"
#include "desktop/hostile_peer/x_window.hpp"

#include <cstdio>
#include <memory>

namespace orvik::hostile_peer {
namespace {

[[noreturn]] void run(const Options& options) {
    WatchLoop loop;
    Peer peer(Tree(options.name, options.shape, options.windowRole));
    peer.answers = options.answers;
    peer.silentBulk = options.silentBulk;
    peer.trace = options.trace;
    peer.loop = &loop;
    Responder onBus{&peer, ""};
    Responder onEndpoint{&peer, " via endpoint"};
    // Before the window: another process's endpoint is forked off here.
    peer.application.endpointAddress = openEndpoint(options.endpoint, loop, onEndpoint);
    std::unique_ptr<XWindow> window;
    if (peer.application.tree.hasWindow()) {
        window =
            std::make_unique<XWindow>(XWindow::Properties{options.name, options.applicationId});
        peer.application.window = [&window] { return window->place(); };
        loop.watchReadable(window->connectionFd(), [&window] { window->handleEvents(); });
    }
    DBusConnection& bus = joinAccessibilityBus();
    peer.application.busName = dbus_bus_get_unique_name(&bus);
    dbus_connection_add_filter(&bus, respond, &onBus, nullptr);
    embedInRegistry(bus);
    loop.attach(bus);
    std::printf("ready\n");
    std::fflush(stdout);
    loop.runForever();
}

} // namespace
} // namespace orvik::hostile_peer

int main(int argc, char** argv) {
    using namespace orvik::hostile_peer;
    const auto options = parseCommandLine(
        std::span<const char* const>(argv + 1, static_cast<std::size_t>(argc - 1)));
    if (!options) {
        std::fprintf(stderr, "%s\n", usage);
        return 2;
    }
    run(*options);
}
