#pragma once

#include "linux/clipboard/clipboard_owner.hpp"
#include "linux/clipboard/selection_reader.hpp"
#include "linux/clipboard/selection_targets.hpp"
#include "linux/desktop_generation.hpp"
#include "platform/pasteboard.hpp"

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>

namespace orvik::linux_desktop {

struct PasteboardTiming {
    // An owner that does not answer a request within this time is silent.
    std::chrono::milliseconds ownerPatience{1000};
    // A clear or write this soon after setString first waits for the first
    // request of that text, so that a paste key posted just before still
    // receives it (applications ask only once they handle the key).
    std::chrono::milliseconds handOver{500};
    // At exit, how long the desktop's clipboard manager may take to save the
    // clipboard we own (toolkits wait a second or two).
    std::chrono::milliseconds clipboardManagerPatience{2000};
};

// The general pasteboard as the CLIPBOARD selection. A thread of its own owns
// the selection on its own connection and serves what was written for as long
// as nobody else takes it; reading asks the current owner on another connection.
// A selection dies with its owner: at the end, the text we serve is handed to
// the desktop's clipboard manager, where one runs, which serves it from then on.
class LinuxPasteboard final : public platform::Pasteboard {
  public:
    explicit LinuxPasteboard(DesktopGeneration& generation, const std::string& displayName = {},
                             PasteboardTiming timing = {});
    ~LinuxPasteboard() override;
    LinuxPasteboard(const LinuxPasteboard&) = delete;
    LinuxPasteboard& operator=(const LinuxPasteboard&) = delete;

    std::optional<std::vector<platform::PasteboardItem>> items() override;
    long clearContents() override;
    bool setString(const std::string& text, const std::string& type) override;
    bool writeItems(const std::vector<platform::PasteboardItem>& items) override;

    // Advanced by every write of ours and every change of owner by others.
    long changeCount() const { return changeCount_.load(); }

    // Hands the clipboard we own to the desktop's clipboard manager, waiting
    // at most the timing's clipboardManagerPatience for it to save the text;
    // without a manager nothing waits. The process calls it before it ends
    // (no destructor runs then); the destructor calls it unless it was called
    // since the last write.
    ClipboardHandOver handOverClipboard();

  private:
    using Targets = std::vector<SelectionTarget>;
    // Owns CLIPBOARD serving `targets`, counting the change; answers whether it did.
    bool ownLocked(Targets targets, bool isNewText);
    void waitForHandOverLocked();
    std::optional<std::vector<SelectionTarget>> readOthers();

    DesktopGeneration& generation_;
    PasteboardTiming timing_;
    std::atomic<long> changeCount_{0};

    std::mutex readMutex_;
    SelectionReader reader_;
    Atom clipboard_ = None;
    Atom targetsAtom_ = None;

    // Writes one at a time; the time of the last setString, for the hand-over;
    // whether the clipboard was handed to the manager since the last write.
    std::mutex writeMutex_;
    std::optional<std::chrono::steady_clock::time_point> textSetAt_;
    bool handedToManager_ = false;

    std::unique_ptr<ClipboardOwner> owner_;
};

} // namespace orvik::linux_desktop
