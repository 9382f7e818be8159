#pragma once

#include "platform/clock.hpp"
#include "platform/node_facts.hpp"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace orvik::platform {

// Bounds of one node reader's work.
struct NodeReadLimits {
    // At most this many children of one element are read.
    std::size_t mostChildren = 1200;
    // Once `clock` reaches `deadline`, nothing more is asked: facts not yet
    // known stay unknown.
    Clock* clock = nullptr;
    std::optional<Clock::Duration> deadline;
};

// Some facts of one element.
struct NodeRequest {
    Element element;
    NodeFactSet wanted;
};

// What to ask of an element once some of its facts are known, decided from
// those facts alone: a backend may call it on a thread of its own in the
// middle of a read, so it reads nothing itself.
using FollowingFacts = std::function<NodeFactSet(const NodeFacts&)>;

// The reads of one look at a tree (one outline), remembered: each fact of
// each element is asked of the service at most once, and a fact that could
// not be read is remembered as missing, never asked again. Handles of one
// element (equal handles) share what is known. Not safe for concurrent use.
class NodeReader {
  public:
    virtual ~NodeReader() = default;

    // What is known of `element` once the facts of `wanted` not asked yet
    // have been asked. The reference stays valid as long as the reader.
    virtual const NodeFacts& read(const Element& element, NodeFactSet wanted) = 0;
    // Asks each request's facts of its element, for a backend that can ask
    // them together; read() then answers from memory.
    virtual void readAll(std::span<const NodeRequest> requests) {
        for (const auto& request : requests)
            read(request.element, request.wanted);
    }
    // Asks `first` of every element, then of each what `following` names given
    // what `first` found (the facts of a line, once its role is known), for a
    // backend that can ask both steps in one go.
    virtual void readAllThen(std::span<const Element> elements, NodeFactSet first,
                             const FollowingFacts& following) {
        std::vector<NodeRequest> requests;
        requests.reserve(elements.size());
        for (const auto& element : elements)
            requests.push_back({element, first});
        readAll(requests);
        for (auto& request : requests)
            request.wanted = following(read(request.element, first));
        readAll(requests);
    }
    // Whether the deadline has passed, so that nothing more is asked.
    virtual bool outOfTime() = 0;
    // How many reads the application did not answer (no answer in time, or
    // an element gone while being read), as opposed to facts it lacks.
    virtual std::int64_t unansweredReads() const = 0;
};

} // namespace orvik::platform
