// Google Test comes before Xlib, whose macros (None, Bool) would rename its identifiers.
#include <gtest/gtest.h>

#include "linux/selection_peer.hpp"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <poll.h>
#include <stdexcept>
#include <vector>

namespace orvik::testing {

namespace {

using SteadyClock = std::chrono::steady_clock;
// Data of exactly this size still goes in one piece; only larger data is split.
constexpr std::size_t partSize = 64 * 1024;
// How long the clipboard manager waits for each answer of the owner it saves
// from: reached only by a fault, or on a machine stalled by other work.
constexpr auto managerPatience = std::chrono::seconds(10);

// Waits for an event the predicate accepts; false when the time is up.
template <typename Accept>
bool waitFor(Display* display, XEvent& event, SteadyClock::time_point deadline, Accept accept) {
    // Events the predicate turns down are removed from the queue and lost, so a caller must not
    // wait for one event while it still needs another kind. The queue is emptied before the clock
    // is read, so an event that has already arrived is found even after the deadline.
    for (;;) {
        while (XPending(display) > 0) {
            XNextEvent(display, &event);
            if (accept(event)) {
                return true;
            }
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - SteadyClock::now());
        if (left.count() <= 0) {
            return false;
        }
        pollfd entry{ConnectionNumber(display), POLLIN, 0};
        // The extra millisecond makes up for the rounding down of the time left. Whatever ends the
        // poll, the loop looks at the queue and the clock again.
        poll(&entry, 1, int(left.count()) + 1);
    }
}

// Reads and deletes a property: its type name and bytes.
std::pair<std::string, std::string> take(Display* display, Window window, Atom property) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    // The length counts 32-bit units, so up to 64 MiB is read at once. The delete flag matters
    // beyond tidiness: in an incremental transfer the deletion is what asks the owner for the next
    // part.
    XGetWindowProperty(display, window, property, 0, 1L << 24, True, AnyPropertyType, &type,
                       &format, &count, &after, &data);
    std::string bytes;
    if (data && format == 8) {
        bytes.assign(reinterpret_cast<char*>(data), count);
    } else if (data && format == 32) {
        // Xlib hands out 32-bit items as longs, which take 8 bytes each on 64-bit systems. They
        // are packed to 4 bytes here, so three atoms give 12 bytes, and callers step through the
        // result by 4.
        for (unsigned long i = 0; i < count; ++i) {
            const auto item = std::uint32_t(reinterpret_cast<unsigned long*>(data)[i]);
            bytes.append(reinterpret_cast<const char*>(&item), 4);
        }
    }
    if (data) {
        XFree(data);
    }
    std::string typeName;
    // A property that doesn't exist has type None and yields an empty name and no bytes.
    if (type != None) {
        char* name = XGetAtomName(display, type);
        typeName = name;
        XFree(name);
    }
    return {typeName, bytes};
}

// The name of an atom.
std::string nameOf(Display* display, Atom atom) {
    char* name = XGetAtomName(display, atom);
    std::string text = name ? name : "";
    if (name) {
        XFree(name);
    }
    return text;
}

// Takes a property that a conversion filled (its type name and bytes),
// following an incremental transfer to its end; absent when the owner stops
// sending parts.
std::optional<std::pair<std::string, std::string>> receiveProperty(Display* display, Window window,
                                                                   Atom property) {
    // When this is the INCR marker, taking it also deletes it, which starts the transfer.
    auto first = take(display, window, property);
    if (first.first != "INCR") {
        return first;
    }
    std::pair<std::string, std::string> whole;
    for (;;) {
        XEvent event;
        // The time allowed starts anew for each part. Only new values count, because our own
        // deletions raise PropertyNotify as well. The event for the marker itself came before
        // SelectionNotify and was dropped during the wait for that one. The window must have
        // PropertyChangeMask selected, or no part is ever noticed.
        const bool more =
            waitFor(display, event, SteadyClock::now() + managerPatience, [&](const XEvent& e) {
                return e.type == PropertyNotify && e.xproperty.window == window &&
                       e.xproperty.atom == property && e.xproperty.state == PropertyNewValue;
            });
        if (!more) {
            return std::nullopt;
        }
        auto part = take(display, window, property);
        // A part of length zero ends the transfer; the type then stays that of the last part with
        // data.
        if (part.second.empty()) {
            return whole;
        }
        whole.first = part.first;
        whole.second += part.second;
    }
}

// Converts a selection into a property of our window and takes it; absent
// when the owner refused or did not answer.
std::optional<std::pair<std::string, std::string>>
receive(Display* display, Window window, Atom selection, Atom target, Atom property) {
    // Clears what an earlier conversion may have left, so that old data can't pass for this
    // answer.
    XDeleteProperty(display, window, property);
    XConvertSelection(display, selection, target, property, window, CurrentTime);
    XFlush(display);
    XEvent event;
    if (!waitFor(display, event, SteadyClock::now() + managerPatience,
                 [](const XEvent& e) { return e.type == SelectionNotify; }) ||
        event.xselection.property == None) {
        return std::nullopt;
    }
    return receiveProperty(display, window, property);
}

// The answer to a request, naming where the data is (None: refused).
XSelectionEvent notification(const XSelectionRequestEvent& request, Atom property) {
    XSelectionEvent reply{};
    // Selection, target and time repeat the request, which lets the requester match the answer to
    // it.
    reply.type = SelectionNotify;
    reply.requestor = request.requestor;
    reply.selection = request.selection;
    reply.target = request.target;
    reply.time = request.time;
    reply.property = property;
    return reply;
}

void refuse(Display* display, const XSelectionRequestEvent& request) {
    XSelectionEvent reply = notification(request, None);
    // With an empty event mask the event goes to the client that created the window, whatever
    // events it selected.
    XSendEvent(display, request.requestor, False, NoEventMask, reinterpret_cast<XEvent*>(&reply));
    XFlush(display);
}

// Serves TARGETS and the given targets to requesters (data over 64 KiB
// incrementally, in 64 KiB parts).
class TargetServer {
  public:
    explicit TargetServer(std::map<std::string, std::string> targets)
        : targets_(std::move(targets)) {}

    // Answers a request, or sends the next part of a transfer when its
    // requester deleted the last one; other events are let go.
    void handle(Display* display, const XEvent& event) {
        // Our own writes to the requester's window come back as PropertyNotify too, but with
        // PropertyNewValue, and must not trigger another part.
        if (event.type == PropertyNotify && event.xproperty.state == PropertyDelete) {
            continueTransfer(display, event.xproperty);
        } else if (event.type == SelectionRequest) {
            answer(display, event.xselectionrequest);
        }
    }

  private:
    // A transfer under way, identified by its requester window and property together. It holds its
    // own copy of the data, and sent is the offset of the next part.
    struct Transfer {
        Window requestor;
        Atom property;
        Atom type;
        std::string data;
        std::size_t sent;
    };

    // Each deletion by the requester releases one part. For 150 KiB the deletion of the marker
    // brings 64 KiB, the next ones 64 and 22 KiB, and the fourth an empty part that ends the
    // transfer. Deletions that belong to no transfer are ignored.
    void continueTransfer(Display* display, const XPropertyEvent& deleted) {
        for (auto t = transfers_.begin(); t != transfers_.end(); ++t) {
            if (t->requestor == deleted.window && t->property == deleted.atom) {
                const std::size_t part = std::min(partSize, t->data.size() - t->sent);
                XChangeProperty(display, t->requestor, t->property, t->type, 8, PropModeReplace,
                                reinterpret_cast<const unsigned char*>(t->data.data() + t->sent),
                                int(part));
                XFlush(display);
                t->sent += part;
                // The entry goes only after the empty part has been written, since the requester
                // waits for that part to know the data is complete. The erased iterator isn't used
                // again, as the function returns here.
                if (part == 0) {
                    transfers_.erase(t);
                }
                return;
            }
        }
    }

    void answer(Display* display, const XSelectionRequestEvent& request) {
        // Starts out as a success; only an unknown target changes the property to None.
        XSelectionEvent reply = notification(request, request.property);
        const std::string name = nameOf(display, request.target);
        if (name == "TARGETS") {
            // Format 32 data must be passed to Xlib as an array of longs, whatever their size.
            // TARGETS lists itself along with the offered names.
            std::vector<long> atoms{long(XInternAtom(display, "TARGETS", False))};
            for (const auto& [offered, data] : targets_) {
                atoms.push_back(long(XInternAtom(display, offered.c_str(), False)));
            }
            XChangeProperty(display, request.requestor, request.property, XA_ATOM, 32,
                            PropModeReplace, reinterpret_cast<unsigned char*>(atoms.data()),
                            int(atoms.size()));
        } else if (auto found = targets_.find(name); found != targets_.end()) {
            if (found->second.size() > partSize) {
                // Needed to hear of the requester's deletions, and done before the reply so that
                // the first one can't be missed. Event masks are kept for each client, so the
                // requester's own selection on this window is unaffected.
                XSelectInput(display, request.requestor, PropertyChangeMask);
                // The marker carries the total size as one 32-bit item, again passed as a long.
                long size = long(found->second.size());
                XChangeProperty(display, request.requestor, request.property,
                                XInternAtom(display, "INCR", False), 32, PropModeReplace,
                                reinterpret_cast<unsigned char*>(&size), 1);
                // From here continueTransfer does the work; the data itself is not sent with this
                // reply.
                transfers_.push_back(
                    {request.requestor, request.property, request.target, found->second, 0});
            } else {
                XChangeProperty(display, request.requestor, request.property, request.target, 8,
                                PropModeReplace,
                                reinterpret_cast<const unsigned char*>(found->second.data()),
                                int(found->second.size()));
            }
        } else {
            reply.property = None;
        }
        // Sent after the property is filled, because the requester reads it as soon as it is
        // notified.
        XSendEvent(display, request.requestor, False, NoEventMask,
                   reinterpret_cast<XEvent*>(&reply));
        XFlush(display);
    }

    std::map<std::string, std::string> targets_;
    std::vector<Transfer> transfers_;
};

} // namespace

// Reads the clipboard as a separate client with its own connection. The patience applies to each
// wait, so an incremental transfer may take longer in all. A refusal or no answer gives a result
// with empty type and bytes.
PeerConversion convertClipboard(const std::string& displayName, const std::string& target,
                                std::chrono::milliseconds patience) {
    Display* display = XOpenDisplay(displayName.c_str());
    EXPECT_NE(display, nullptr);
    PeerConversion result;
    if (!display) {
        return result;
    }
    const Window window =
        XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    // Without this mask the parts of an incremental transfer would go unnoticed.
    XSelectInput(display, window, PropertyChangeMask);
    const Atom property = XInternAtom(display, "PEER_READ", False);
    XConvertSelection(display, XInternAtom(display, "CLIPBOARD", False),
                      XInternAtom(display, target.c_str(), False), property, window, CurrentTime);
    XFlush(display);
    XEvent event;
    const auto notified = waitFor(display, event, SteadyClock::now() + patience,
                                  [](const XEvent& e) { return e.type == SelectionNotify; });
    if (notified && event.xselection.property != None) {
        auto [type, bytes] = take(display, window, property);
        if (type == "INCR") {
            result.incremental = true;
            // Drops the marker's type and its size item, so that only real data is collected
            // below.
            type.clear();
            bytes.clear();
            for (;;) {
                const bool more =
                    waitFor(display, event, SteadyClock::now() + patience, [&](const XEvent& e) {
                        return e.type == PropertyNotify && e.xproperty.atom == property &&
                               e.xproperty.state == PropertyNewValue;
                    });
                if (!more) {
                    // An owner that stops midway leaves an empty type beside the bytes received so
                    // far.
                    type.clear();
                    break;
                }
                auto [partType, part] = take(display, window, property);
                if (part.empty()) {
                    break;
                }
                type = partType;
                bytes += part;
            }
        }
        result.type = type;
        result.bytes = bytes;
    }
    XDestroyWindow(display, window);
    XCloseDisplay(display);
    return result;
}

// Asks for several targets in one MULTIPLE request. The results follow the order of the targets,
// with an absent entry for each one refused; the whole list is empty when the request failed or
// went unanswered for three seconds.
std::vector<std::optional<std::string>> convertMultiple(const std::string& displayName,
                                                        const std::vector<std::string>& targets) {
    Display* display = XOpenDisplay(displayName.c_str());
    EXPECT_NE(display, nullptr);
    std::vector<std::optional<std::string>> results;
    if (!display) {
        return results;
    }
    const Window window =
        XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    const Atom pairsProperty = XInternAtom(display, "PEER_PAIRS", False);
    const Atom atomPair = XInternAtom(display, "ATOM_PAIR", False);
    // Alternates target and destination property, so two targets make four items. Each target has
    // a property of its own, or the answers would overwrite each other.
    std::vector<long> pairs;
    for (std::size_t i = 0; i < targets.size(); ++i) {
        pairs.push_back(long(XInternAtom(display, targets[i].c_str(), False)));
        pairs.push_back(
            long(XInternAtom(display, ("PEER_PART_" + std::to_string(i)).c_str(), False)));
    }
    // Must be in place before the conversion is requested, because the owner reads the pairs from
    // this property.
    XChangeProperty(display, window, pairsProperty, atomPair, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(pairs.data()), int(pairs.size()));
    XConvertSelection(display, XInternAtom(display, "CLIPBOARD", False),
                      XInternAtom(display, "MULTIPLE", False), pairsProperty, window, CurrentTime);
    XFlush(display);
    XEvent event;
    const bool notified = waitFor(display, event, SteadyClock::now() + std::chrono::seconds(3),
                                  [](const XEvent& e) { return e.type == SelectionNotify; });
    if (notified && event.xselection.property == pairsProperty) {
        const auto answered = take(display, window, pairsProperty).second;
        // A pair takes 8 bytes once packed, and its second half, at offset 4, names the property.
        // The owner replaces that half with None for a target it couldn't convert. An incomplete
        // pair at the end is skipped.
        for (std::size_t i = 0; i + 8 <= answered.size(); i += 8) {
            std::uint32_t property = 0;
            std::memcpy(&property, answered.data() + i + 4, 4);
            if (property == None) {
                results.emplace_back(std::nullopt);
            } else {
                results.emplace_back(take(display, window, property).second);
            }
        }
    }
    XDestroyWindow(display, window);
    XCloseDisplay(display);
    return results;
}

// Atoms belong to the X server rather than to a connection, so a new connection to the same
// display can name those that another one read. Without a connection the list is empty.
std::vector<std::string> targetNames(const std::string& displayName,
                                     const PeerConversion& targets) {
    Display* display = XOpenDisplay(displayName.c_str());
    std::vector<std::string> names;
    // Expects the packed form that take produces, 4 bytes an atom; a shorter rest is ignored.
    for (std::size_t i = 0; display && i + 4 <= targets.bytes.size(); i += 4) {
        std::uint32_t atom = 0;
        std::memcpy(&atom, targets.bytes.data() + i, 4);
        char* name = XGetAtomName(display, atom);
        names.emplace_back(name ? name : "");
        if (name) {
            XFree(name);
        }
    }
    if (display) {
        XCloseDisplay(display);
    }
    return names;
}

PeerOwner::PeerOwner(const std::string& displayName, std::map<std::string, std::string> targets,
                     bool silent)
    : targets_(std::move(targets)), silent_(silent) {
    Display* display = XOpenDisplay(displayName.c_str());
    if (!display) {
        throw std::runtime_error("cannot open " + displayName);
    }
    const Window window =
        XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    XSetSelectionOwner(display, XInternAtom(display, "CLIPBOARD", False), window, CurrentTime);
    // Waits until the server has processed the ownership request, so that a test can use the
    // clipboard as soon as the constructor returns.
    XSync(display, False);
    // The connection now belongs to the thread, which also closes it; no other thread may use it
    // from here on.
    thread_ = std::thread([this, display, window] { serve(display, window); });
}

PeerOwner::~PeerOwner() {
    // The thread sees the flag after its current wait of about 20 ms. It must be joined before the
    // members it uses are destroyed.
    stop_ = true;
    thread_.join();
}

// Takes the Display pointer and window made by the constructor and releases both at the end.
// Destroying the window also gives up the clipboard, which then has no owner unless another client
// took it before.
void PeerOwner::serve(void* opaque, unsigned long window) {
    auto* display = static_cast<Display*>(opaque);
    TargetServer server(targets_);
    while (!stop_) {
        XEvent event;
        // Accepts any event, but waits only briefly so that the stop flag is checked often.
        if (!waitFor(display, event, SteadyClock::now() + std::chrono::milliseconds(20),
                     [](const XEvent&) { return true; })) {
            continue;
        }
        // Drops the request without even a refusal, so the requester has to run into its own time
        // limit.
        if (event.type == SelectionRequest && silent_) {
            continue;
        }
        server.handle(display, event);
    }
    XDestroyWindow(display, window);
    XCloseDisplay(display);
}

PeerClipboardManager::PeerClipboardManager(const std::string& displayName, ManagerOptions options)
    : options_(options) {
    Display* display = XOpenDisplay(displayName.c_str());
    if (!display) {
        throw std::runtime_error("cannot open " + displayName);
    }
    const Window window =
        XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    // Saving receives data through this same window, and incremental parts are noticed only with
    // this mask.
    XSelectInput(display, window, PropertyChangeMask);
    XSetSelectionOwner(display, XInternAtom(display, "CLIPBOARD_MANAGER", False), window,
                       CurrentTime);
    XSync(display, False);
    thread_ = std::thread([this, display, window] { run(display, window); });
}

PeerClipboardManager::~PeerClipboardManager() {
    // Stopping can take much longer than a loop turn while a save is under way, since its waits
    // for the clipboard owner don't look at the flag.
    stop_ = true;
    thread_.join();
}

int PeerClipboardManager::saveRequests() const {
    std::lock_guard lock(mutex_);
    return saveRequests_;
}

// Returns at once when the count has already been reached, and false when the time runs out first.
// Requests are counted on arrival, so a true result doesn't mean that the save has finished.
bool PeerClipboardManager::waitForSaveRequests(int count,
                                               std::chrono::milliseconds patience) const {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, patience, [&] { return saveRequests_ >= count; });
}

// Empty when the requester named no targets, and also before a save has got as far as storing its
// results.
std::vector<std::string> PeerClipboardManager::listedTargets() const {
    std::lock_guard lock(mutex_);
    return listed_;
}

// Returns a copy, since the thread may replace the contents at the next save.
std::map<std::string, std::string> PeerClipboardManager::saved() const {
    std::lock_guard lock(mutex_);
    return saved_;
}

bool PeerClipboardManager::waitUntilOwning(std::chrono::milliseconds patience) const {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, patience, [this] { return owning_; });
}

// Answers save requests and later stands in for the owner that made them. A successful save fills
// server; once the clipboard has no owner, the thread takes it and serves the copy until another
// client claims it. The local owning flag steers the loop, and owning_ repeats it under the lock
// for waiting tests.
void PeerClipboardManager::run(void* opaque, unsigned long window) {
    auto* display = static_cast<Display*>(opaque);
    const Atom clipboard = XInternAtom(display, "CLIPBOARD", False);
    const Atom manager = XInternAtom(display, "CLIPBOARD_MANAGER", False);
    const Atom saveTargets = XInternAtom(display, "SAVE_TARGETS", False);
    std::optional<TargetServer> server;
    bool owning = false;
    while (!stop_) {
        // The owner whose contents were saved has gone: serve them from now on.
        if (!owning && server && XGetSelectionOwner(display, clipboard) == None) {
            XSetSelectionOwner(display, clipboard, window, CurrentTime);
            // Asks the server who owns the clipboard instead of assuming success, as another
            // client may have claimed it in between.
            owning = XGetSelectionOwner(display, clipboard) == window;
            {
                std::lock_guard lock(mutex_);
                owning_ = owning;
            }
            changed_.notify_all();
        }
        XEvent event;
        if (!waitFor(display, event, SteadyClock::now() + std::chrono::milliseconds(20),
                     [](const XEvent&) { return true; })) {
            continue;
        }
        if (event.type == SelectionClear && event.xselectionclear.selection == clipboard) {
            owning = false;
            // Another client has copied something newer. The saved contents are dropped, so they
            // can't reappear when that client goes.
            server.reset();
            std::lock_guard lock(mutex_);
            owning_ = false;
            continue;
        }
        if (event.type != SelectionRequest || event.xselectionrequest.selection != manager) {
            // While owning, every other event goes to the server object, since property deletions
            // drive its incremental transfers as much as requests do. Before that, requests are
            // refused so that nobody waits in vain.
            if (owning && server) {
                server->handle(display, event);
            } else if (event.type == SelectionRequest) {
                refuse(display, event.xselectionrequest);
            }
            continue;
        }
        // Refers into event, which must stay untouched until the answer is sent; save uses event
        // variables of its own.
        const auto& request = event.xselectionrequest;
        if (request.target != saveTargets) {
            refuse(display, request);
            continue;
        }
        {
            // Counted before the answer is chosen, so requests that are refused or left unanswered
            // count as well.
            std::lock_guard lock(mutex_);
            ++saveRequests_;
        }
        changed_.notify_all();
        if (options_.answer == ManagerAnswer::silent) {
            continue;
        }
        bool saved = false;
        if (options_.answer == ManagerAnswer::saves) {
            saved = save(display, window, request.requestor, request.property);
            if (saved) {
                // The prefix is needed because the local flag hides the method of the same name.
                // The method locks the mutex, so it must not be held here.
                server.emplace(this->saved());
            }
        }
        if (saved) {
            // Sent only after the contents are stored and ready to serve, because the requester
            // may exit as soon as it gets this answer.
            XSelectionEvent reply = notification(request, request.property);
            XSendEvent(display, request.requestor, False, NoEventMask,
                       reinterpret_cast<XEvent*>(&reply));
            XFlush(display);
        } else {
            refuse(display, request);
        }
    }
    XDestroyWindow(display, window);
    XCloseDisplay(display);
}

// Finds out what the requester wants saved, asks the clipboard owner what it offers, and fetches
// the targets found in both. Returns false when nothing could be fetched, which the caller turns
// into a refusal. The waits in here discard unrelated events, including requests from other
// clients.
bool PeerClipboardManager::save(void* opaque, unsigned long window, unsigned long requestor,
                                unsigned long property) {
    auto* display = static_cast<Display*>(opaque);
    const Atom clipboard = XInternAtom(display, "CLIPBOARD", False);
    // The requester may list the targets to save in the request's property.
    std::vector<std::string> listed;
    if (property != None) {
        Atom type = None;
        int format = 0;
        unsigned long count = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        // Accepts only a list of atoms. A property of another type gives no items, and the empty
        // list then means that everything is wanted.
        XGetWindowProperty(display, requestor, property, 0, 1L << 16, True, XA_ATOM, &type, &format,
                           &count, &after, &data);
        if (data && type == XA_ATOM && format == 32) {
            for (unsigned long i = 0; i < count; ++i) {
                listed.push_back(nameOf(display, Atom(reinterpret_cast<unsigned long*>(data)[i])));
            }
        }
        if (data) {
            XFree(data);
        }
    }
    const Atom into = XInternAtom(display, "PEER_SAVE", False);
    const auto offered =
        receive(display, window, clipboard, XInternAtom(display, "TARGETS", False), into);
    // Without a proper list of targets there is nothing to choose from, and earlier results stay
    // as they are.
    if (!offered || offered->first != "ATOM") {
        return false;
    }
    std::vector<std::string> wanted;
    for (std::size_t i = 0; i + 4 <= offered->second.size(); i += 4) {
        std::uint32_t atom = 0;
        std::memcpy(&atom, offered->second.data() + i, 4);
        const std::string name = nameOf(display, atom);
        // These targets describe the selection or make the owner act; they hold no contents to
        // keep.
        const bool meta = name == "TARGETS" || name == "TIMESTAMP" || name == "MULTIPLE" ||
                          name == "SAVE_TARGETS" || name == "DELETE";
        const bool isListed =
            listed.empty() || std::find(listed.begin(), listed.end(), name) != listed.end();
        // If the owner offers TARGETS, text/plain and text/html, a list with only text/html leaves
        // that one; with no list both text targets are wanted.
        if (!meta && isListed) {
            wanted.push_back(name);
        }
    }
    std::map<std::string, std::string> contents;
    if (options_.viaMultiple) {
        std::vector<long> pairs;
        // Pair i belongs to wanted[i], which is how the answers are matched to names below.
        for (std::size_t i = 0; i < wanted.size(); ++i) {
            pairs.push_back(long(XInternAtom(display, wanted[i].c_str(), False)));
            pairs.push_back(
                long(XInternAtom(display, ("PEER_SAVE_" + std::to_string(i)).c_str(), False)));
        }
        const Atom pairsProperty = XInternAtom(display, "PEER_SAVE_PAIRS", False);
        XChangeProperty(display, window, pairsProperty, XInternAtom(display, "ATOM_PAIR", False),
                        32, PropModeReplace, reinterpret_cast<unsigned char*>(pairs.data()),
                        int(pairs.size()));
        XConvertSelection(display, clipboard, XInternAtom(display, "MULTIPLE", False),
                          pairsProperty, window, CurrentTime);
        XFlush(display);
        XEvent event;
        if (!waitFor(display, event, SteadyClock::now() + managerPatience,
                     [](const XEvent& e) { return e.type == SelectionNotify; }) ||
            event.xselection.property == None) {
            return false;
        }
        const auto answered = take(display, window, pairsProperty).second;
        // Dividing by the pair size gives the index, so offset 16 is wanted[2]. The second
        // condition guards against an answer with more pairs than were requested.
        for (std::size_t i = 0; i + 8 <= answered.size() && i / 8 < wanted.size(); i += 8) {
            std::uint32_t part = 0;
            std::memcpy(&part, answered.data() + i + 4, 4);
            if (part == None) {
                continue;
            }
            // Each part may itself be incremental. One that stalls is left out, and the others are
            // still saved.
            if (auto data = receiveProperty(display, window, part)) {
                contents[wanted[i / 8]] = data->second;
            }
        }
    } else {
        for (const auto& name : wanted) {
            // All targets share one property, which works because each is received in full before
            // the next is requested. A refused target is just missing from the result.
            if (auto data = receive(display, window, clipboard,
                                    XInternAtom(display, name.c_str(), False), into)) {
                contents[name] = data->second;
            }
        }
    }
    // Both results are replaced under one lock, and only now that all waiting is over, so readers
    // aren't held up by a slow owner.
    std::lock_guard lock(mutex_);
    listed_ = listed;
    saved_ = contents;
    return !contents.empty();
}

} // namespace orvik::testing
