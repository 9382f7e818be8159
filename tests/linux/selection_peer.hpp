#pragma once

// Another client of the CLIPBOARD selection, written plainly for the tests so
// that what the pasteboard serves and reads is checked by code it does not share.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace orvik::testing {

struct PeerConversion {
    std::string type;  // empty when the owner refused or did not answer
    std::string bytes; // 32-bit items as 4 little-endian bytes each
    bool incremental = false;
};

// Converts CLIPBOARD to `target` on a connection of its own, following INCR.
PeerConversion convertClipboard(const std::string& display, const std::string& target,
                                std::chrono::milliseconds patience = std::chrono::seconds(3));

// Converts CLIPBOARD to several targets at once (MULTIPLE): the data of each,
// nothing for a target the owner refused.
std::vector<std::optional<std::string>> convertMultiple(const std::string& display,
                                                        const std::vector<std::string>& targets);

// The atom names of a TARGETS answer.
std::vector<std::string> targetNames(const std::string& display, const PeerConversion& targets);

// Owns CLIPBOARD on its own thread and serves TARGETS and the given targets
// (data over 64 KiB incrementally, in 64 KiB parts); a silent owner answers nothing.
class PeerOwner {
  public:
    PeerOwner(const std::string& display, std::map<std::string, std::string> targets,
              bool silent = false);
    ~PeerOwner();
    PeerOwner(const PeerOwner&) = delete;
    PeerOwner& operator=(const PeerOwner&) = delete;

  private:
    void serve(void* display, unsigned long window);
    std::map<std::string, std::string> targets_;
    bool silent_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

// How a PeerClipboardManager answers SAVE_TARGETS: by saving, by replying
// that it did not (no property), or never.
enum class ManagerAnswer { saves, refuses, silent };
struct ManagerOptions {
    ManagerAnswer answer = ManagerAnswer::saves;
    // Fetches the targets all in one MULTIPLE request, as some managers do.
    bool viaMultiple = false;
};

// A clipboard manager of the freedesktop convention, on its own thread and
// connection: it owns CLIPBOARD_MANAGER and answers a SAVE_TARGETS request by
// fetching TARGETS, then each target worth saving (the ones the requester
// listed in the request's property, or all when it listed none) from
// CLIPBOARD's owner, one request each or all in one MULTIPLE, following INCR;
// then it replies. Once CLIPBOARD has no owner, it owns CLIPBOARD itself and
// serves what it saved, as PeerOwner does.
class PeerClipboardManager {
  public:
    explicit PeerClipboardManager(const std::string& display, ManagerOptions options = {});
    ~PeerClipboardManager();
    PeerClipboardManager(const PeerClipboardManager&) = delete;
    PeerClipboardManager& operator=(const PeerClipboardManager&) = delete;

    // How many SAVE_TARGETS requests have arrived.
    int saveRequests() const;
    // Waits, at most `patience`, until `count` requests have arrived.
    bool waitForSaveRequests(int count,
                             std::chrono::milliseconds patience = std::chrono::seconds(10)) const;
    // The targets the last request listed in its property (empty when it listed none).
    std::vector<std::string> listedTargets() const;
    // What the last request saved: target name to bytes.
    std::map<std::string, std::string> saved() const;
    // Waits, at most `patience`, until it serves CLIPBOARD itself.
    bool waitUntilOwning(std::chrono::milliseconds patience = std::chrono::seconds(10)) const;

  private:
    void run(void* display, unsigned long window);
    // Answers one SAVE_TARGETS request: whether it saved.
    bool save(void* display, unsigned long window, unsigned long requestor, unsigned long property);

    ManagerOptions options_;
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    int saveRequests_ = 0;
    std::vector<std::string> listed_;
    std::map<std::string, std::string> saved_;
    bool owning_ = false;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

} // namespace orvik::testing
