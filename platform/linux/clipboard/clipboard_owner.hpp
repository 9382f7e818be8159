#pragma once

#include "linux/clipboard/selection_targets.hpp"
#include "linux/x11/x_display.hpp"
#include "lowlevel/system/wake_event.hpp"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace orvik::linux_desktop {

// How handing the clipboard to the desktop's clipboard manager ended.
enum class ClipboardHandOver {
    nothingToHandOver, // CLIPBOARD is not ours, or we serve no text
    noManager,         // no clipboard manager runs: nothing was asked or waited for
    saved,             // the manager answered that it saved what we serve
    refused,           // the manager answered without saving it
    unanswered,        // the manager did not answer in time
};

// Owns the CLIPBOARD selection on a thread and connection of its own and
// answers requesters: TARGETS, TIMESTAMP, MULTIPLE and each served target,
// large data incrementally (INCR). The thread sleeps in poll() on the X
// connection and an eventfd that wakes it for work from other threads.
class ClipboardOwner {
  public:
    using Targets = std::vector<SelectionTarget>;

    // `othersChanged` runs on the owner thread whenever another client takes
    // the selection or its owner goes away.
    ClipboardOwner(const std::string& displayName, std::function<void()> othersChanged);
    ~ClipboardOwner();
    ClipboardOwner(const ClipboardOwner&) = delete;
    ClipboardOwner& operator=(const ClipboardOwner&) = delete;

    bool isRunning() const { return thread_.joinable(); }
    Window window() const { return window_; }

    // Owns CLIPBOARD (with a server timestamp) serving `targets`; answers
    // whether the server made us the owner. With `awaitRequest`, the first
    // data request after it ends waitForFirstRequest().
    bool own(Targets targets, bool awaitRequest);
    // What is served while we own the selection.
    std::shared_ptr<const Targets> served() const;
    // Waits until the data awaited by own() has been requested, or the deadline.
    void waitForFirstRequest(std::chrono::steady_clock::time_point deadline);
    // Asks the clipboard manager, when one owns CLIPBOARD_MANAGER, to save the
    // text we serve (SAVE_TARGETS, listing the targets to save) and waits at
    // most `patience` for its answer while the owner thread serves its
    // requests; once it has saved, it serves the clipboard after we are gone.
    ClipboardHandOver handOver(std::chrono::milliseconds patience);

  private:
    struct Transfer;
    void loop();
    void runOnOwnerThread(std::function<void()> job);
    void handle(XEvent& event);
    void answer(const XSelectionRequestEvent& request);
    bool serve(Window requestor, Atom target, Atom property);
    ClipboardHandOver askManagerToSave();
    void takeManagersAnswer(const XSelectionEvent& answer);
    void answerMultiple(Window requestor, Atom property);
    void continueTransfer(Window requestor, Atom property);
    void dropStalledTransfers();
    Time serverTime();

    DisplayPtr display_;
    Window window_ = None;
    int fixesEventBase_ = -1;
    std::size_t largestProperty_ = 0;
    struct Atoms {
        Atom clipboard, targets, timestamp, multiple, atomPair, incr, text, utf8, stamp,
            clipboardManager, saveTargets, saveList;
    } atoms_{};

    // Owner-thread state.
    Time ownedSince_ = CurrentTime;
    std::vector<Transfer> transfers_;

    mutable std::mutex mutex_;
    std::condition_variable requested_;
    std::shared_ptr<const Targets> served_;
    bool awaitingRequest_ = false;
    std::deque<std::function<void()>> jobs_;
    bool stopping_ = false;
    // While handOver() waits: the manager's answer, once it came.
    std::condition_variable managerAnswered_;
    bool handOverPending_ = false;
    std::optional<ClipboardHandOver> managersAnswer_;

    std::function<void()> othersChanged_;
    lowlevel::WakeEvent wake_;
    std::thread thread_;
};

} // namespace orvik::linux_desktop
