// Google Test comes before Xlib, whose macros (None, Bool) would rename its identifiers.
#include <gtest/gtest.h>

#include "linux/selection_peer.hpp"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstring>
#include <poll.h>
#include <vector>

namespace orvik::testing {

namespace {

using SteadyClock = std::chrono::steady_clock;
constexpr std::size_t partSize = 64 * 1024;

// Waits for an event the predicate accepts; false when the time is up.
template <typename Accept>
bool waitFor(Display* display, XEvent& event, SteadyClock::time_point deadline, Accept accept) {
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
    XGetWindowProperty(display, window, property, 0, 1L << 24, True, AnyPropertyType, &type,
                       &format, &count, &after, &data);
    std::string bytes;
    if (data && format == 8) {
        bytes.assign(reinterpret_cast<char*>(data), count);
    } else if (data && format == 32) {
        for (unsigned long i = 0; i < count; ++i) {
            const auto item = std::uint32_t(reinterpret_cast<unsigned long*>(data)[i]);
            bytes.append(reinterpret_cast<const char*>(&item), 4);
        }
    }
    if (data) {
        XFree(data);
    }
    std::string typeName;
    if (type != None) {
        char* name = XGetAtomName(display, type);
        typeName = name;
        XFree(name);
    }
    return {typeName, bytes};
}

} // namespace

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
            type.clear();
            bytes.clear();
            for (;;) {
                const bool more =
                    waitFor(display, event, SteadyClock::now() + patience, [&](const XEvent& e) {
                        return e.type == PropertyNotify && e.xproperty.atom == property &&
                               e.xproperty.state == PropertyNewValue;
                    });
                if (!more) {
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
    std::vector<long> pairs;
    for (std::size_t i = 0; i < targets.size(); ++i) {
        pairs.push_back(long(XInternAtom(display, targets[i].c_str(), False)));
        pairs.push_back(
            long(XInternAtom(display, ("PEER_PART_" + std::to_string(i)).c_str(), False)));
    }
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

std::vector<std::string> targetNames(const std::string& displayName,
                                     const PeerConversion& targets) {
    Display* display = XOpenDisplay(displayName.c_str());
    std::vector<std::string> names;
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
    XSync(display, False);
    thread_ = std::thread([this, display, window] { serve(display, window); });
}

PeerOwner::~PeerOwner() {
    stop_ = true;
    thread_.join();
}

void PeerOwner::serve(void* opaque, unsigned long window) {
    auto* display = static_cast<Display*>(opaque);
    struct Transfer {
        Window requestor;
        Atom property;
        Atom type;
        std::string data;
        std::size_t sent;
    };
    std::vector<Transfer> transfers;
    while (!stop_) {
        XEvent event;
        if (!waitFor(display, event, SteadyClock::now() + std::chrono::milliseconds(20),
                     [](const XEvent&) { return true; })) {
            continue;
        }
        if (event.type == PropertyNotify && event.xproperty.state == PropertyDelete) {
            for (auto t = transfers.begin(); t != transfers.end(); ++t) {
                if (t->requestor == event.xproperty.window && t->property == event.xproperty.atom) {
                    const std::size_t part = std::min(partSize, t->data.size() - t->sent);
                    XChangeProperty(
                        display, t->requestor, t->property, t->type, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(t->data.data() + t->sent),
                        int(part));
                    XFlush(display);
                    t->sent += part;
                    if (part == 0) {
                        transfers.erase(t);
                    }
                    break;
                }
            }
            continue;
        }
        if (event.type != SelectionRequest || silent_) {
            continue;
        }
        const auto& request = event.xselectionrequest;
        XSelectionEvent reply{};
        reply.type = SelectionNotify;
        reply.requestor = request.requestor;
        reply.selection = request.selection;
        reply.target = request.target;
        reply.time = request.time;
        reply.property = request.property;
        char* targetName = XGetAtomName(display, request.target);
        const std::string name = targetName;
        XFree(targetName);
        if (name == "TARGETS") {
            std::vector<long> atoms{long(XInternAtom(display, "TARGETS", False))};
            for (const auto& [offered, data] : targets_) {
                atoms.push_back(long(XInternAtom(display, offered.c_str(), False)));
            }
            XChangeProperty(display, request.requestor, request.property, XA_ATOM, 32,
                            PropModeReplace, reinterpret_cast<unsigned char*>(atoms.data()),
                            int(atoms.size()));
        } else if (auto found = targets_.find(name); found != targets_.end()) {
            if (found->second.size() > partSize) {
                XSelectInput(display, request.requestor, PropertyChangeMask);
                long size = long(found->second.size());
                XChangeProperty(display, request.requestor, request.property,
                                XInternAtom(display, "INCR", False), 32, PropModeReplace,
                                reinterpret_cast<unsigned char*>(&size), 1);
                transfers.push_back(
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
        XSendEvent(display, request.requestor, False, NoEventMask,
                   reinterpret_cast<XEvent*>(&reply));
        XFlush(display);
    }
    XDestroyWindow(display, window);
    XCloseDisplay(display);
}

} // namespace orvik::testing
