/*
 * Fetches selection data from other X clients as a blocking call with a time limit. convert() has
 * the owner write its answer to a property on the reader's window, waits for the notification,
 * then takes the property; a large answer repeats the last two steps for each part. All requests
 * share that one window and property, and events that the current wait does not accept are
 * dropped, so two conversions must not overlap.
 */
#include "linux/clipboard/selection_reader.hpp"

#include <X11/Xatom.h>

#include <poll.h>

namespace orvik::linux_desktop {

namespace {

using SteadyClock = std::chrono::steady_clock;

struct XFreeDeleter {
    void operator()(void* data) const {
        if (data) {
            XFree(data);
        }
    }
};

// The bytes of one item of a property's format, as Xlib hands them over
// (32-bit items arrive as longs).
std::vector<std::uint8_t> propertyBytes(const unsigned char* data, int format,
                                        unsigned long count) {
    // Formats 8 and 16 arrive tightly packed: five 16-bit items are ten bytes.
    if (format != 32) {
        return std::vector<std::uint8_t>(data, data + count * std::size_t(format / 8));
    }
    std::vector<std::uint8_t> bytes;
    const auto* items = reinterpret_cast<const unsigned long*>(data);
    for (unsigned long i = 0; i < count; ++i) {
        // Where a long has eight bytes, only its low 32 bits hold the item, so three atoms arrive
        // as 24 bytes and leave as 12.
        const auto item = std::uint32_t(items[i] & 0xffffffffUL);
        const auto* raw = reinterpret_cast<const std::uint8_t*>(&item);
        bytes.insert(bytes.end(), raw, raw + sizeof item);
    }
    return bytes;
}

} // namespace

SelectionReader::SelectionReader(const std::string& displayName)
    : display_(openDisplay(displayName)) {
    // The window and atoms stay None without a connection. The other methods do not check for
    // this, so callers test isOpen() first.
    if (!display_) {
        return;
    }
    Display* display = display_.get();
    window_ = XCreateSimpleWindow(display, DefaultRootWindow(display), -10, -10, 1, 1, 0, 0, 0);
    // Parts of an incremental transfer are announced by PropertyNotify, which the server sends
    // only to clients that selected it. SelectionNotify needs no mask.
    XSelectInput(display, window_, PropertyChangeMask);
    property_ = internAtom(display, "ORVIK_SELECTION");
    incr_ = internAtom(display, "INCR");
}

SelectionReader::~SelectionReader() {
    if (display_) {
        XDestroyWindow(display_.get(), window_);
    }
}

Window SelectionReader::owner(Atom selection) const {
    return XGetSelectionOwner(display_.get(), selection);
}

template <typename Accept>
std::optional<XEvent> SelectionReader::nextEvent(SteadyClock::time_point deadline, Accept wanted) {
    Display* display = display_.get();
    for (;;) {
        // Xlib may already have read events into its own queue, where poll() cannot see them, so
        // the queue is emptied before sleeping.
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (wanted(event)) {
                return event;
            }
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - SteadyClock::now());
        if (left.count() <= 0) {
            return std::nullopt;
        }
        pollfd connection{ConnectionNumber(display), POLLIN, 0};
        // The milliseconds were rounded down, so one is added to avoid waking early: 2.7 ms left
        // becomes a 3 ms sleep. The result of poll() does not matter, as the loop checks the queue
        // and clock again.
        poll(&connection, 1, int(left.count()) + 1);
    }
}

// Reads and deletes the reader's property (deleting it is what asks an
// incremental transfer for its next part).
std::optional<Conversion> SelectionReader::takeProperty() {
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* raw = nullptr;
    const int status = XGetWindowProperty(display_.get(), window_, property_, 0, ~0L, True,
                                          AnyPropertyType, &type, &format, &count, &after, &raw);
    std::unique_ptr<unsigned char, XFreeDeleter> data(raw);
    // A property that does not exist has type None. One that exists but is empty passes, and
    // convert() needs that difference to see the end of a transfer.
    if (status != Success || type == None) {
        return std::nullopt;
    }
    Conversion conversion;
    conversion.outcome = Conversion::Outcome::delivered;
    conversion.type = type;
    conversion.format = format;
    if (data) {
        conversion.bytes = propertyBytes(data.get(), format, count);
    }
    return conversion;
}

Conversion SelectionReader::convert(Atom selection, Atom target,
                                    std::chrono::milliseconds patience) {
    Display* display = display_.get();
    // Removes what an earlier, abandoned request may have left, so that it is not taken for this
    // answer.
    XDeleteProperty(display, window_, property_);
    XConvertSelection(display, selection, target, property_, window_, CurrentTime);
    XFlush(display);
    const auto notified = nextEvent(SteadyClock::now() + patience, [&](const XEvent& event) {
        return event.type == SelectionNotify && event.xselection.requestor == window_ &&
               event.xselection.selection == selection;
    });
    if (!notified) {
        return {};
    }
    // By convention, an owner that cannot convert to the target answers with no property.
    if (notified->xselection.property == None) {
        return {Conversion::Outcome::refused, None, 8, {}};
    }
    auto first = takeProperty();
    if (!first) {
        return {Conversion::Outcome::refused, None, 8, {}};
    }
    // An INCR property only announces the transfer. takeProperty() has already deleted it, which
    // tells the owner to send the first part.
    if (first->type != incr_) {
        return *first;
    }
    // Incremental: each new value of the property is the next part; an empty one ends it.
    Conversion whole;
    whole.outcome = Conversion::Outcome::delivered;
    for (;;) {
        // Each part gets the full patience: with 1000 ms, parts 900 ms apart all arrive, however
        // long the whole takes. The state test skips the events caused by our own deletions.
        const auto part = nextEvent(SteadyClock::now() + patience, [&](const XEvent& event) {
            return event.type == PropertyNotify && event.xproperty.window == window_ &&
                   event.xproperty.atom == property_ && event.xproperty.state == PropertyNewValue;
        });
        // The parts received so far are dropped, so a caller never gets truncated data.
        if (!part) {
            return {};
        }
        auto piece = takeProperty();
        if (!piece) {
            continue;
        }
        if (piece->bytes.empty()) {
            return whole;
        }
        // Type and format come from the parts, since the first property carried only INCR.
        whole.type = piece->type;
        whole.format = piece->format;
        whole.bytes.insert(whole.bytes.end(), piece->bytes.begin(), piece->bytes.end());
    }
}

} // namespace orvik::linux_desktop
