#include "linux/clipboard/clipboard_owner.hpp"

#include <X11/Xatom.h>
#include <X11/extensions/Xfixes.h>

#include <algorithm>
#include <array>
#include <future>
#include <poll.h>
#include <unistd.h>

namespace orvik::linux_desktop {

namespace {

using SteadyClock = std::chrono::steady_clock;

// A requester that stops taking the parts of an incremental transfer for this
// long has gone away or given up.
constexpr auto stalledTransfer = std::chrono::seconds(5);

// STRING is Latin-1: UTF-8 text decoded, characters beyond Latin-1 (and
// malformed bytes) as '?'.
std::vector<std::uint8_t> latin1FromUtf8(const std::vector<std::uint8_t>& utf8) {
    std::vector<std::uint8_t> latin1;
    std::size_t i = 0;
    while (i < utf8.size()) {
        const std::uint8_t lead = utf8[i];
        std::size_t length = 1;
        if (lead >= 0xf0) {
            length = 4;
        } else if (lead >= 0xe0) {
            length = 3;
        } else if (lead >= 0xc0) {
            length = 2;
        }
        if (lead < 0x80) {
            latin1.push_back(lead);
        } else if ((lead == 0xc2 || lead == 0xc3) && i + 1 < utf8.size()) {
            latin1.push_back(std::uint8_t(((lead & 0x1f) << 6) | (utf8[i + 1] & 0x3f)));
        } else {
            latin1.push_back('?');
        }
        i += length;
    }
    return latin1;
}

} // namespace

struct ClipboardOwner::Transfer {
    Window requestor = None;
    Atom property = None;
    Atom type = None;
    std::vector<std::uint8_t> data;
    std::size_t sent = 0;
    SteadyClock::time_point lastActivity;
};

ClipboardOwner::ClipboardOwner(const std::string& displayName, std::function<void()> othersChanged)
    : display_(openDisplay(displayName)), othersChanged_(std::move(othersChanged)) {
    if (!display_) {
        return;
    }
    Display* display = display_.get();
    window_ = XCreateSimpleWindow(display, DefaultRootWindow(display), -10, -10, 1, 1, 0, 0, 0);
    XSelectInput(display, window_, PropertyChangeMask);
    atoms_ = {internAtom(display, "CLIPBOARD"),
              internAtom(display, "TARGETS"),
              internAtom(display, "TIMESTAMP"),
              internAtom(display, "MULTIPLE"),
              internAtom(display, "ATOM_PAIR"),
              internAtom(display, "INCR"),
              internAtom(display, "TEXT"),
              internAtom(display, "UTF8_STRING"),
              internAtom(display, "ORVIK_CLIPBOARD_TIME"),
              internAtom(display, "CLIPBOARD_MANAGER"),
              internAtom(display, "SAVE_TARGETS"),
              internAtom(display, "ORVIK_CLIPBOARD_SAVE")};
    int errorBase = 0;
    if (XFixesQueryExtension(display, &fixesEventBase_, &errorBase)) {
        XFixesSelectSelectionInput(display, window_, atoms_.clipboard,
                                   XFixesSetSelectionOwnerNotifyMask |
                                       XFixesSelectionWindowDestroyNotifyMask |
                                       XFixesSelectionClientCloseNotifyMask);
    }
    // Property data above the request size limit goes incrementally (with a
    // margin for the request's own fields).
    largestProperty_ = std::size_t(XMaxRequestSize(display)) * 4 - 100;
    XFlush(display);
    thread_ = std::thread([this] { loop(); });
}

ClipboardOwner::~ClipboardOwner() {
    if (!thread_.joinable()) {
        return;
    }
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.signal();
    thread_.join();
    XDestroyWindow(display_.get(), window_);
    XSync(display_.get(), False);
}

void ClipboardOwner::runOnOwnerThread(std::function<void()> job) {
    std::packaged_task<void()> task(std::move(job));
    auto done = task.get_future();
    {
        std::lock_guard lock(mutex_);
        jobs_.emplace_back([&task] { task(); });
    }
    wake_.signal();
    done.get();
}

bool ClipboardOwner::own(Targets targets, bool awaitRequest) {
    if (!isRunning()) {
        return false;
    }
    auto shared = std::make_shared<const Targets>(std::move(targets));
    bool owned = false;
    runOnOwnerThread([&] {
        Display* display = display_.get();
        const Time time = serverTime();
        XSetSelectionOwner(display, atoms_.clipboard, window_, time);
        owned = XGetSelectionOwner(display, atoms_.clipboard) == window_;
        if (owned) {
            ownedSince_ = time;
            std::lock_guard lock(mutex_);
            served_ = shared;
            awaitingRequest_ = awaitRequest;
        }
    });
    requested_.notify_all();
    return owned;
}

std::shared_ptr<const ClipboardOwner::Targets> ClipboardOwner::served() const {
    std::lock_guard lock(mutex_);
    return served_;
}

void ClipboardOwner::waitForFirstRequest(SteadyClock::time_point deadline) {
    std::unique_lock lock(mutex_);
    requested_.wait_until(lock, deadline, [this] { return !awaitingRequest_; });
    awaitingRequest_ = false;
}

ClipboardHandOver ClipboardOwner::handOver(std::chrono::milliseconds patience) {
    if (!isRunning()) {
        return ClipboardHandOver::nothingToHandOver;
    }
    const auto deadline = SteadyClock::now() + patience;
    auto asked = ClipboardHandOver::nothingToHandOver;
    runOnOwnerThread([&] { asked = askManagerToSave(); });
    if (asked != ClipboardHandOver::unanswered) {
        return asked;
    }
    // The owner thread goes on serving the manager's requests meanwhile.
    std::unique_lock lock(mutex_);
    managerAnswered_.wait_until(lock, deadline, [this] { return managersAnswer_.has_value(); });
    const auto answer = managersAnswer_.value_or(ClipboardHandOver::unanswered);
    handOverPending_ = false;
    managersAnswer_.reset();
    return answer;
}

// On the owner thread: sends SAVE_TARGETS to the clipboard manager, the text
// targets to save listed in the property it names; `unanswered` when asked,
// the answer arriving as a SelectionNotify.
ClipboardHandOver ClipboardOwner::askManagerToSave() {
    Display* display = display_.get();
    const auto targets = served();
    const auto names = targets ? targetsToSave(*targets) : std::vector<std::string>{};
    if (names.empty() || XGetSelectionOwner(display, atoms_.clipboard) != window_) {
        return ClipboardHandOver::nothingToHandOver;
    }
    if (XGetSelectionOwner(display, atoms_.clipboardManager) == None) {
        return ClipboardHandOver::noManager;
    }
    std::vector<long> atoms;
    for (const auto& name : names) {
        atoms.push_back(long(internAtom(display, name.c_str())));
    }
    XChangeProperty(display, window_, atoms_.saveList, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(atoms.data()), int(atoms.size()));
    {
        std::lock_guard lock(mutex_);
        handOverPending_ = true;
        managersAnswer_.reset();
    }
    XConvertSelection(display, atoms_.clipboardManager, atoms_.saveTargets, atoms_.saveList,
                      window_, CurrentTime);
    XFlush(display);
    return ClipboardHandOver::unanswered;
}

// The manager's SelectionNotify for SAVE_TARGETS: no property means it did
// not save.
void ClipboardOwner::takeManagersAnswer(const XSelectionEvent& answer) {
    XDeleteProperty(display_.get(), window_, atoms_.saveList);
    {
        std::lock_guard lock(mutex_);
        if (!handOverPending_) {
            return;
        }
        managersAnswer_ =
            answer.property == None ? ClipboardHandOver::refused : ClipboardHandOver::saved;
    }
    managerAnswered_.notify_all();
}

// The server's time now: the time stamp of a zero-length change to a
// property of our own window.
Time ClipboardOwner::serverTime() {
    Display* display = display_.get();
    XChangeProperty(display, window_, atoms_.stamp, XA_STRING, 8, PropModeAppend, nullptr, 0);
    XEvent event;
    XWindowEvent(display, window_, PropertyChangeMask, &event);
    return event.xproperty.time;
}

void ClipboardOwner::loop() {
    Display* display = display_.get();
    for (;;) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            handle(event);
        }
        std::deque<std::function<void()>> jobs;
        {
            std::lock_guard lock(mutex_);
            if (stopping_) {
                return;
            }
            jobs.swap(jobs_);
        }
        for (auto& job : jobs) {
            job();
        }
        if (!jobs.empty()) {
            continue;
        }
        dropStalledTransfers();
        // Flushing also reads what has arrived into Xlib's queue, where poll()
        // would not see it: such events are handled before sleeping.
        XFlush(display);
        if (XQLength(display) > 0) {
            continue;
        }
        std::array<pollfd, 2> sources{
            {{ConnectionNumber(display), POLLIN, 0}, {wake_.descriptor(), POLLIN, 0}}};
        const int patience = transfers_.empty() ? -1 : 1000;
        poll(sources.data(), sources.size(), patience);
        if (sources[1].revents & POLLIN) {
            wake_.drain();
        }
    }
}

void ClipboardOwner::handle(XEvent& event) {
    if (event.type == SelectionRequest) {
        answer(event.xselectionrequest);
    } else if (event.type == SelectionClear &&
               event.xselectionclear.selection == atoms_.clipboard) {
        std::lock_guard lock(mutex_);
        served_.reset();
    } else if (event.type == SelectionNotify &&
               event.xselection.selection == atoms_.clipboardManager &&
               event.xselection.target == atoms_.saveTargets) {
        takeManagersAnswer(event.xselection);
    } else if (event.type == PropertyNotify && event.xproperty.state == PropertyDelete) {
        continueTransfer(event.xproperty.window, event.xproperty.atom);
    } else if (fixesEventBase_ >= 0 && event.type == fixesEventBase_ + XFixesSelectionNotify) {
        const auto& notify = reinterpret_cast<const XFixesSelectionNotifyEvent&>(event);
        if (notify.selection == atoms_.clipboard && notify.owner != window_ && othersChanged_) {
            othersChanged_();
        }
    }
}

void ClipboardOwner::answer(const XSelectionRequestEvent& request) {
    XSelectionEvent reply{};
    reply.type = SelectionNotify;
    reply.display = request.display;
    reply.requestor = request.requestor;
    reply.selection = request.selection;
    reply.target = request.target;
    reply.time = request.time;
    // Clients of the oldest protocol name no property: the target stands for it.
    reply.property = request.property == None ? request.target : request.property;
    const bool current = request.selection == atoms_.clipboard &&
                         (request.time == CurrentTime || request.time >= ownedSince_);
    bool served = false;
    if (current && request.target == atoms_.multiple) {
        answerMultiple(request.requestor, reply.property);
        served = request.property != None;
    } else if (current) {
        served = serve(request.requestor, request.target, reply.property);
    }
    if (!served) {
        reply.property = None;
    }
    XSendEvent(display_.get(), request.requestor, False, NoEventMask,
               reinterpret_cast<XEvent*>(&reply));
    XFlush(display_.get());
}

bool ClipboardOwner::serve(Window requestor, Atom target, Atom property) {
    Display* display = display_.get();
    const auto targets = served();
    if (!targets) {
        return false;
    }
    if (target == atoms_.targets) {
        std::vector<long> names{long(atoms_.targets), long(atoms_.timestamp),
                                long(atoms_.multiple)};
        for (const auto& served : *targets) {
            names.push_back(long(internAtom(display, served.name.c_str())));
        }
        XChangeProperty(display, requestor, property, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(names.data()), int(names.size()));
        return true;
    }
    if (target == atoms_.timestamp) {
        const long time = long(ownedSince_);
        XChangeProperty(display, requestor, property, XA_INTEGER, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(&time), 1);
        return true;
    }
    const std::string name = atomName(display, target);
    const auto found = std::find_if(targets->begin(), targets->end(),
                                    [&](const SelectionTarget& t) { return t.name == name; });
    if (found == targets->end() || !found->data) {
        return false;
    }
    Atom type = target == atoms_.text ? atoms_.utf8 : target;
    std::vector<std::uint8_t> data =
        target == XA_STRING ? latin1FromUtf8(*found->data) : *found->data;
    {
        std::lock_guard lock(mutex_);
        awaitingRequest_ = false;
    }
    requested_.notify_all();
    if (data.size() > largestProperty_) {
        // Announces the size, then hands a part over each time the requester
        // deletes the property (each property of a MULTIPLE request on its own).
        XSelectInput(display, requestor, PropertyChangeMask);
        const long size = long(data.size());
        XChangeProperty(display, requestor, property, atoms_.incr, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(&size), 1);
        transfers_.push_back({requestor, property, type, std::move(data), 0, SteadyClock::now()});
        return true;
    }
    XChangeProperty(display, requestor, property, type, 8, PropModeReplace, data.data(),
                    int(data.size()));
    return true;
}

// MULTIPLE: the requester's property lists (target, property) pairs; each is
// served in place (large data incrementally, as a clipboard manager saving
// the clipboard asks for it), and refused pairs get no property.
void ClipboardOwner::answerMultiple(Window requestor, Atom property) {
    Display* display = display_.get();
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* raw = nullptr;
    if (XGetWindowProperty(display, requestor, property, 0, ~0L, False, atoms_.atomPair, &type,
                           &format, &count, &after, &raw) != Success ||
        !raw) {
        return;
    }
    std::vector<long> pairs(reinterpret_cast<long*>(raw), reinterpret_cast<long*>(raw) + count);
    XFree(raw);
    for (std::size_t i = 0; i + 1 < pairs.size(); i += 2) {
        if (!serve(requestor, Atom(pairs[i]), Atom(pairs[i + 1]))) {
            pairs[i + 1] = None;
        }
    }
    XChangeProperty(display, requestor, property, atoms_.atomPair, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(pairs.data()), int(pairs.size()));
}

void ClipboardOwner::continueTransfer(Window requestor, Atom property) {
    const auto transfer =
        std::find_if(transfers_.begin(), transfers_.end(), [&](const Transfer& t) {
            return t.requestor == requestor && t.property == property;
        });
    if (transfer == transfers_.end()) {
        return;
    }
    const std::size_t part = std::min(largestProperty_, transfer->data.size() - transfer->sent);
    XChangeProperty(display_.get(), requestor, property, transfer->type, 8, PropModeReplace,
                    transfer->data.data() + transfer->sent, int(part));
    XFlush(display_.get());
    transfer->sent += part;
    transfer->lastActivity = SteadyClock::now();
    // The empty part that ends the transfer has been written.
    if (part == 0) {
        transfers_.erase(transfer);
    }
}

void ClipboardOwner::dropStalledTransfers() {
    const auto now = SteadyClock::now();
    std::erase_if(transfers_,
                  [&](const Transfer& t) { return now - t.lastActivity > stalledTransfer; });
}

} // namespace orvik::linux_desktop
