#include "linux/atspi/linux_node_reader.hpp"

#include "linux/atspi/linux_accessibility.hpp"
#include "linux/atspi/read_ahead_requests.hpp"
#include "linux/atspi/thread_calls.hpp"

#include <algorithm>
#include <vector>

namespace orvik::linux_desktop {

const platform::NodeFacts& LinuxNodeReader::read(const platform::Element& element,
                                                 platform::NodeFactSet wanted) {
    if (const auto* known = memo_.answered(element, wanted)) {
        return *known;
    }
    const platform::NodeFacts* facts = nullptr;
    service_.runReads([&](ThreadCalls& calls) { facts = &memo_.read(calls, element, wanted); });
    return *facts;
}

bool LinuxNodeReader::allAnswered(std::span<const platform::NodeRequest> requests) {
    return std::all_of(requests.begin(), requests.end(), [&](const auto& request) {
        return memo_.answered(request.element, request.wanted) != nullptr;
    });
}

void LinuxNodeReader::readAll(std::span<const platform::NodeRequest> requests) {
    if (allAnswered(requests)) {
        return;
    }
    service_.runReads([&](ThreadCalls& calls) { readBatch(calls, requests); });
}

void LinuxNodeReader::readAllThen(std::span<const platform::Element> elements,
                                  platform::NodeFactSet first,
                                  const platform::FollowingFacts& following) {
    std::vector<platform::NodeRequest> requests;
    requests.reserve(elements.size());
    for (const auto& element : elements) {
        requests.push_back({element, first});
    }
    // Once `first` has been asked of an element, what is known of it answers
    // (failures and a spent deadline included).
    const auto decideFollowing = [&] {
        for (auto& request : requests) {
            request.wanted = following(*memo_.answered(request.element, first));
        }
    };
    if (allAnswered(requests)) {
        decideFollowing();
        readAll(requests);
        return;
    }
    service_.runReads([&](ThreadCalls& calls) {
        readBatch(calls, requests);
        decideFollowing();
        readBatch(calls, requests);
    });
}

void LinuxNodeReader::readBatch(ThreadCalls& calls,
                                std::span<const platform::NodeRequest> requests) {
    std::vector<const platform::NodeRequest*> unknown;
    for (const auto& request : requests) {
        if (!memo_.answered(request.element, request.wanted)) {
            unknown.push_back(&request);
        }
    }
    if (unknown.empty()) {
        return;
    }
    // Everything the batch is about to ask goes out first, so that the
    // applications answer while the reads work through earlier answers:
    // what every read asks first, then what each request wants.
    std::vector<AccessibleRef> objects;
    std::vector<const platform::NodeRequest*> ofObjects;
    for (const auto* request : unknown) {
        if (const auto ref = objectOf(request->element); ref.succeeded()) {
            objects.push_back(*ref.value());
            ofObjects.push_back(request);
        }
    }
    readAttributeFactsAheadOf(calls.context(), objects);
    std::vector<AccessibleRef> withActions;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const auto& request = *ofObjects[i];
        const auto wanted = request.wanted.without(memo_.asked(request.element));
        readFactsAheadOf(calls.context(), objects[i], wanted);
        if (wanted.contains(platform::NodeFact::actions)) {
            withActions.push_back(objects[i]);
        }
    }
    readActionNamesAheadOf(calls.context(), withActions);
    for (const auto* request : unknown) {
        memo_.read(calls, request->element, request->wanted);
    }
}

} // namespace orvik::linux_desktop
