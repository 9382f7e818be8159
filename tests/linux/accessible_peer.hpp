#pragma once

#include "support/child_process.hpp"

#include <atspi/atspi-constants.h>

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace orvik::linux_desktop {

// One object of a scripted accessible tree, as its toolkit's bridge reports it.
struct PeerObject {
    // The last part of its object path; "root" is the application itself.
    std::string id = {};
    AtspiRole role = ATSPI_ROLE_FILLER;
    std::string name = {};
    std::string description = {};
    std::vector<AtspiStateType> states = {};
    // Besides org.a11y.atspi.Accessible, which every object has.
    std::vector<std::string> interfaces = {};
    std::map<std::string, std::string> attributes = {};
    std::string text = {};
    // The Value interface's current value and range.
    double value = 0;
    double minimum = 0;
    double maximum = 0;
    double increment = 0;
    std::vector<std::string> actions = {};
    // On the screen: x, y, width, height.
    std::int32_t extents[4] = {0, 0, 0, 0};
    // By id, in order; a child may be listed below several objects (a cycle).
    std::vector<std::string> children = {};
};

// A call the script answers otherwise: on object `id`, method `member`
// (GetChildren, or a property's name), an error of that name, or no answer
// ever when `error` is empty.
struct PeerFault {
    std::string id = {};
    std::string member = {};
    std::string error = {};
};

struct PeerScript {
    std::vector<PeerObject> objects = {};
    std::vector<PeerFault> faults = {};
    // Whether the bridge answers the bulk read of every object (GetItems);
    // without it, every fact is a call of its own.
    bool answersBulk = true;
};

// A private message bus (its own dbus-daemon) on which one scripted
// application serves the tree of a table, registered as the accessibility
// stack registers applications: the bus is its own accessibility bus, the
// registry's desktop lists the application, and the application has no
// endpoint of its own, so every call goes through the bus. Needs no X server.
class AccessiblePeer {
  public:
    explicit AccessiblePeer(PeerScript script);
    ~AccessiblePeer();
    AccessiblePeer(const AccessiblePeer&) = delete;
    AccessiblePeer& operator=(const AccessiblePeer&) = delete;

    // The bus's address, empty when the daemon or the application did not start.
    const std::string& address() const { return address_; }
    // The application's process: this one, which serves it on a thread.
    pid_t pid() const;
    // How many calls reached the application's objects so far, answered or not.
    std::uint64_t callsReceived() const { return calls_.load(); }
    // How many of them were the bulk call (GetItems).
    std::uint64_t bulkCallsReceived() const { return bulkCalls_.load(); }
    // From now on the application answers nothing, as a hung process does.
    void hang() { hung_ = true; }

  private:
    std::unique_ptr<testing::ChildProcess> daemon_;
    std::string address_;
    PeerScript script_;
    std::atomic<bool> stopping_{false};
    std::atomic<std::uint64_t> calls_{0};
    std::atomic<std::uint64_t> bulkCalls_{0};
    std::atomic<bool> hung_{false};
    std::thread thread_;
};

} // namespace orvik::linux_desktop
