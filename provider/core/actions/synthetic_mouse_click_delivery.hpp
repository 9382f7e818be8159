#pragma once

#include "core/wire/provider_error.hpp"

#include <chrono>
#include <cstdint>
#include <optional>
#include <type_traits>
#include <vector>

namespace orvik::core {

// Synthetic clicks are fenced: before each press and after it the target
// window must still be the focused window and the topmost one under the
// click point. As soon as it is not, delivery stops, and the failure says how
// many presses may already have gone through.
namespace SyntheticMouseClickDelivery {

inline constexpr std::int64_t maxClickCount = 3;
inline constexpr std::chrono::microseconds interEventPause{50000};

// The process and window-server window that receive a click.
struct Recipient {
    std::int32_t ownerPID = 0;
    std::uint32_t windowID = 0;
    bool operator==(const Recipient&) const = default;
};

// Who receives input right now. `dismissed` means that nothing is focused any
// more in a way a click itself can cause (no focused application, or the
// target application has no focused window); `unavailable` means that the
// state cannot be read or belongs to something else.
struct RecipientObservation {
    enum class Kind { focused, dismissed, unavailable };
    Kind kind = Kind::unavailable;
    std::optional<Recipient> recipient; // set exactly when focused

    static RecipientObservation focused(Recipient r) { return {Kind::focused, r}; }
    static RecipientObservation dismissed() { return {Kind::dismissed, std::nullopt}; }
    static RecipientObservation unavailable() { return {Kind::unavailable, std::nullopt}; }
    bool operator==(const RecipientObservation&) const = default;
};

// One mouse event of a click: the move to the point, or the down or up half of
// a press (presses count from 1).
struct Step {
    enum class Kind { move, buttonDown, buttonUp };
    Kind kind = Kind::move;
    std::int64_t pressIndex = 0;

    static Step move() { return {Kind::move, 0}; }
    static Step buttonDown(std::int64_t press) { return {Kind::buttonDown, press}; }
    static Step buttonUp(std::int64_t press) { return {Kind::buttonUp, press}; }
    bool operator==(const Step&) const = default;
};

// The fence broke: the recipient seen instead of the target (none when
// nothing identifiable was focused) and the presses posted before.
struct FenceFailure {
    Recipient expected;
    std::optional<Recipient> actual;
    std::int64_t deliveredPresses = 0;
    bool operator==(const FenceFailure&) const = default;
};

// The click count clamped to 1 ... maxClickCount.
std::int64_t clampedClickCount(std::int64_t clickCount);

// move, buttonDown(1), buttonUp(1), ..., buttonDown(n), buttonUp(n).
std::vector<Step> steps(std::int64_t clickCount);

// The press index of a button step, the value of the event's click-state
// field; nothing for the move.
std::optional<std::int64_t> clickState(const Step& step);

// A point of delivery at which the recipient is observed and judged.
struct Checkpoint {
    // Presses fully posted before this observation.
    std::int64_t deliveredPresses = 0;
    // Whether `dismissed` passes: only after the last press, which may close
    // the window it clicked.
    bool dismissalAccepted = false;
    bool operator==(const Checkpoint&) const = default;
};

// One instruction of the delivery program.
struct Instruction {
    enum class Kind { post, pause, observe };
    Kind kind = Kind::post;
    Step step;             // for post
    Checkpoint checkpoint; // for observe
    bool operator==(const Instruction&) const = default;
};

// The whole delivery in order: post the move, pause, observe; then per press
// post down, pause, post up, observe, pause, and before a further press
// observe again. Posts occur in the order of steps(clickCount).
std::vector<Instruction> program(std::int64_t clickCount);

// The judgement of one observation: nothing when delivery may go on.
std::optional<FenceFailure> judge(const Checkpoint& checkpoint,
                                  const RecipientObservation& observation, const Recipient& target);

// Runs the program: `makeEvent(step)` creates an event (or throws),
// `post(event)` sends it, `pause(duration)` waits and
// `currentObservation()` observes. Every event is made before the first is
// posted, so an event that cannot be made leaves nothing posted and no button
// held down. Returns the fence failure, if any; after it nothing more is
// posted (button-up events of the presses already made were posted with them).
template <typename Observe, typename MakeEvent, typename Post, typename Pause>
std::optional<FenceFailure> deliver(std::int64_t clickCount, const Recipient& target,
                                    Observe&& currentObservation, MakeEvent&& makeEvent,
                                    Post&& post, Pause&& pause) {
    using Event = std::decay_t<std::invoke_result_t<MakeEvent&, const Step&>>;
    std::vector<Event> events;
    for (const Step& step : steps(clickCount)) {
        events.push_back(makeEvent(step));
    }
    auto nextEvent = events.begin();
    for (const Instruction& instruction : program(clickCount)) {
        switch (instruction.kind) {
        case Instruction::Kind::post:
            post(*nextEvent++);
            break;
        case Instruction::Kind::pause:
            pause(interEventPause);
            break;
        case Instruction::Kind::observe:
            if (auto failure = judge(instruction.checkpoint, currentObservation(), target)) {
                return failure;
            }
            break;
        }
    }
    return std::nullopt;
}

// What the agent is told when the fence broke ("window_not_focused").
ProviderError fenceFailureError(const FenceFailure& failure);

// The observation of one fence check, from the focused recipient and, only
// when that is the target, the recipient under the click point (which must be
// focused, or the state counts as unavailable).
template <typename HitTest>
RecipientObservation compositeObservation(const RecipientObservation& focused, HitTest&& hitTest,
                                          const Recipient& target) {
    if (focused.kind != RecipientObservation::Kind::focused || focused.recipient != target) {
        return focused;
    }
    RecipientObservation underPoint = hitTest();
    if (underPoint.kind != RecipientObservation::Kind::focused) {
        return RecipientObservation::unavailable();
    }
    return underPoint;
}

// The observation when the application `ownerPID` holds focus but has no
// focused window: the target application's last window may have been closed
// by the click itself; any other application's state is not ours to judge.
RecipientObservation withoutFocusedWindow(std::int32_t ownerPID, std::int32_t targetPID);

// The recipient a window of application `ownerPID` stands for: its
// window-server number when it reports one (a whole number in range).
// Without one, only a window of the target application is identified, by
// `windowMatchingFrame()`: the id of the one window-server window of the
// target whose bounds match the window's frame, or nothing.
template <typename MatchByFrame>
RecipientObservation windowRecipient(std::int32_t ownerPID,
                                     std::optional<std::uint32_t> windowNumber,
                                     std::int32_t targetPID, MatchByFrame&& windowMatchingFrame) {
    if (windowNumber) {
        return RecipientObservation::focused({ownerPID, *windowNumber});
    }
    if (ownerPID != targetPID) {
        return RecipientObservation::unavailable();
    }
    if (const std::optional<std::uint32_t> matched = windowMatchingFrame()) {
        return RecipientObservation::focused({targetPID, *matched});
    }
    return RecipientObservation::unavailable();
}

// The only element of `candidates` that satisfies `matches`; nothing when
// none or several do.
template <typename T, typename Predicate>
std::optional<T> uniqueWindowCandidate(const std::vector<T>& candidates, Predicate&& matches) {
    std::optional<T> found;
    for (const T& candidate : candidates) {
        if (matches(candidate)) {
            if (found) {
                return std::nullopt;
            }
            found = candidate;
        }
    }
    return found;
}

} // namespace SyntheticMouseClickDelivery

} // namespace orvik::core
