#pragma once

#include "linux/atspi/service_context.hpp"

#include <span>

namespace orvik::linux_desktop {

// Within a snapshot, these send ahead requests the snapshot is about to make,
// for the facts the snapshot table does not hold yet, so that the application
// answers them while the snapshot works through earlier answers (see
// ReadAhead). Outside a snapshot they send nothing: live reads are asked when
// needed.

// What a list of children is filtered by: each child's states, role and
// interfaces (known from the table for most objects).
void readFilterFactsAheadOf(ServiceContext& context, std::span<const AccessibleRef> objects);

// What a snapshot reads of each child it keeps once it reaches it: its name
// and description where the table lacks them, its children, extents, actions
// and value.
void readAheadOf(ServiceContext& context, std::span<const AccessibleRef> objects);

// The children of each showing object, for a search that goes down through
// the showing ones.
void readChildrenAheadOf(ServiceContext& context, std::span<const AccessibleRef> objects);

} // namespace orvik::linux_desktop
