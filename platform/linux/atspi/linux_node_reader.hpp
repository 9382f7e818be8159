#pragma once

#include "nodes/attribute_node_reader.hpp"
#include "platform/node_reader.hpp"

namespace orvik::linux_desktop {

class LinuxAccessibility;
class ThreadCalls;

// Reads elements' facts with one job on the accessibility thread per read,
// and one for a whole batch of elements, instead of one per attribute: the
// request thread hands over once, and the job asks the applications from
// where the bus is. Facts already known are answered without a job.
class LinuxNodeReader final : public platform::NodeReader {
  public:
    LinuxNodeReader(LinuxAccessibility& service, platform::NodeReadLimits limits)
        : service_(service), memo_(limits) {}

    const platform::NodeFacts& read(const platform::Element& element,
                                    platform::NodeFactSet wanted) override;
    void readAll(std::span<const platform::NodeRequest> requests) override;
    // Both steps in one job: the facts that decide what follows are known
    // there, most of them from the bulk table without a call.
    void readAllThen(std::span<const platform::Element> elements, platform::NodeFactSet first,
                     const platform::FollowingFacts& following) override;
    bool outOfTime() override { return memo_.outOfTime(); }
    std::int64_t unansweredReads() const override { return memo_.unansweredReads(); }

  private:
    // Whether every request is answered from what is known.
    bool allAnswered(std::span<const platform::NodeRequest> requests);
    // The requests not answered yet, asked together, inside a job.
    void readBatch(ThreadCalls& calls, std::span<const platform::NodeRequest> requests);

    LinuxAccessibility& service_;
    // Touched by the jobs, while the reader's thread waits for them.
    platform::AttributeNodeMemo memo_;
};

} // namespace orvik::linux_desktop
