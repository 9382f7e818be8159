#pragma once

#include "sim/desktop.hpp"
#include "sim/state.hpp"

namespace orvik::sim {

// One accessibility call: holds the desktop's lock, counts the call, and when
// the call is done (the answer is made) fires the triggers that count it.
class SimDesktop::CallScope {
  public:
    CallScope(SimDesktop& desktop, const platform::Element& element, CallKind kind,
              const std::string& name)
        : desktop_(desktop), lock_(desktop.mutex_),
          element_(desktop.countedElementLocked(element, kind, name)), key_{elementIdOf(element),
                                                                            kind, name} {}
    ~CallScope() { desktop_.fireTriggersLocked(key_); }
    CallScope(const CallScope&) = delete;
    CallScope& operator=(const CallScope&) = delete;

    // The element called on; null when the simulation has no such element or
    // the call ran past the calls' deadline.
    SimElement* element() const { return element_; }

  private:
    SimDesktop& desktop_;
    std::lock_guard<std::mutex> lock_;
    SimElement* element_;
    CallKey key_;
};

} // namespace orvik::sim
