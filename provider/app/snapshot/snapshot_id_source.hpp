#pragma once

#include <string>

namespace orvik::app {

// Makes the id of every new snapshot; tests inject predictable ids.
class SnapshotIdSource {
  public:
    virtual ~SnapshotIdSource() = default;
    virtual std::string nextId() = 0;
};

// Random (version 4) UUIDs in their canonical 36-character lowercase form.
class RandomUuidSource final : public SnapshotIdSource {
  public:
    std::string nextId() override;
};

} // namespace orvik::app
