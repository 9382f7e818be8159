#pragma once

// Another client of the CLIPBOARD selection, written plainly for the tests so
// that what the pasteboard serves and reads is checked by code it does not share.

#include <atomic>
#include <chrono>
#include <map>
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

} // namespace orvik::testing
