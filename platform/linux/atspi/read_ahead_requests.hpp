#pragma once

#include "linux/atspi/service_context.hpp"
#include "platform/node_facts.hpp"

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

// What finding any attribute of an object asks first: the facts above and
// its description (which some roles' names derive from). Objects the table
// leaves out (a view's cells) otherwise cost a wait per fact.
void readAttributeFactsAheadOf(ServiceContext& context, std::span<const AccessibleRef> objects);

// What a node read of `wanted` is about to ask of the object: its name and
// description where the table lacks them, its children, extents, actions,
// value and attributes, as far as `wanted` needs them.
void readFactsAheadOf(ServiceContext& context, const AccessibleRef& object,
                      platform::NodeFactSet wanted);

// The names of each object's actions past the first, once the count sent
// ahead with the first (readFactsAheadOf) has come: a batch then waits once
// for all its objects' names, not once per object.
void readActionNamesAheadOf(ServiceContext& context, std::span<const AccessibleRef> objects);

// The children of each showing object, for a search that goes down through
// the showing ones.
void readChildrenAheadOf(ServiceContext& context, std::span<const AccessibleRef> objects);

} // namespace orvik::linux_desktop
