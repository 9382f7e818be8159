#pragma once

#include "platform/element.hpp"

#include <cstdint>
#include <string>

namespace orvik::sim {

using ElementId = std::string;

// A handle on a simulated element. Every read hands out a fresh handle object,
// so two handles of one element are distinct objects that compare equal. The
// hash is the id's hash unless the scene forces one (to make unequal elements
// collide).
class SimElementHandle final : public platform::ElementHandle {
  public:
    SimElementHandle(ElementId id, std::size_t hash, std::uint64_t serial)
        : id_(std::move(id)), hash_(hash), serial_(serial) {}

    std::size_t hash() const override { return hash_; }
    bool equals(const platform::ElementHandle& other) const override {
        auto sim = dynamic_cast<const SimElementHandle*>(&other);
        return sim && sim->id_ == id_;
    }
    const ElementId& id() const { return id_; }
    // Which handle object this is; distinct for every handle handed out.
    std::uint64_t serial() const { return serial_; }

  private:
    ElementId id_;
    std::size_t hash_;
    std::uint64_t serial_;
};

// The id behind a handle, or empty for a handle the simulation did not make.
inline ElementId elementIdOf(const platform::Element& element) {
    auto sim = dynamic_cast<const SimElementHandle*>(element.handle());
    return sim ? sim->id() : ElementId{};
}

} // namespace orvik::sim
