/*
 * Plans a synthetic click as data and decides at each observation whether it may go on. steps
 * lists the mouse events, program interleaves them with pauses and checkpoints, and judge compares
 * what was observed with the target. The deliver template creates its events from steps and
 * consumes them one by one at the post instructions of program, so both must yield the same events
 * in the same order. A failure from judge carries the press count from which fenceFailureError
 * chooses its advice.
 */
#include "core/actions/synthetic_mouse_click_delivery.hpp"

#include <algorithm>
#include <string>

namespace orvik::core::SyntheticMouseClickDelivery {

namespace {

Instruction posting(Step step) {
    return {Instruction::Kind::post, step, {}};
}
Instruction pausing() {
    return {Instruction::Kind::pause, {}, {}};
}
Instruction observing(Checkpoint checkpoint) {
    return {Instruction::Kind::observe, {}, checkpoint};
}

std::string describe(const Recipient& recipient) {
    return "pid " + std::to_string(recipient.ownerPID) + " window " +
           std::to_string(recipient.windowID);
}

} // namespace

std::int64_t clampedClickCount(std::int64_t clickCount) {
    return std::clamp<std::int64_t>(clickCount, 1, maxClickCount);
}

std::vector<Step> steps(std::int64_t clickCount) {
    std::vector<Step> result{Step::move()};
    // Uses the same clamped count as program: a request for 5 gives three presses, and 0 gives
    // one.
    for (std::int64_t press = 1; press <= clampedClickCount(clickCount); ++press) {
        result.push_back(Step::buttonDown(press));
        result.push_back(Step::buttonUp(press));
    }
    return result;
}

std::optional<std::int64_t> clickState(const Step& step) {
    if (step.kind == Step::Kind::move) {
        return std::nullopt;
    }
    return step.pressIndex;
}

std::vector<Instruction> program(std::int64_t clickCount) {
    const std::int64_t presses = clampedClickCount(clickCount);
    // Before a press the target must be focused; the observation after the
    // move serves the first press.
    std::vector<Instruction> result{posting(Step::move()), pausing(), observing({0, false})};
    // Two presses yield down 1, pause, up 1, observe, pause, observe, then down 2, pause, up 2,
    // observe, pause. The second observation after press 1 is the fence for press 2, because focus
    // can change during the pause between them.
    for (std::int64_t press = 1; press <= presses; ++press) {
        const bool last = press == presses;
        result.push_back(posting(Step::buttonDown(press)));
        result.push_back(pausing());
        result.push_back(posting(Step::buttonUp(press)));
        result.push_back(observing({press, last}));
        result.push_back(pausing());
        if (!last) {
            result.push_back(observing({press, false}));
        }
    }
    return result;
}

std::optional<FenceFailure> judge(const Checkpoint& checkpoint,
                                  const RecipientObservation& observation,
                                  const Recipient& target) {
    switch (observation.kind) {
    case RecipientObservation::Kind::focused:
        if (observation.recipient == target) {
            return std::nullopt;
        }
        return FenceFailure{target, observation.recipient, checkpoint.deliveredPresses};
    case RecipientObservation::Kind::dismissed:
        if (checkpoint.dismissalAccepted) {
            return std::nullopt;
        }
        // A dismissal before the last press ends in a failure without an actual recipient, just
        // like an unavailable state, which no checkpoint accepts.
        break;
    case RecipientObservation::Kind::unavailable:
        break;
    }
    return FenceFailure{target, std::nullopt, checkpoint.deliveredPresses};
}

RecipientObservation withoutFocusedWindow(std::int32_t ownerPID, std::int32_t targetPID) {
    return ownerPID == targetPID ? RecipientObservation::dismissed()
                                 : RecipientObservation::unavailable();
}

ProviderError fenceFailureError(const FenceFailure& failure) {
    const std::string current = failure.actual ? describe(*failure.actual) : "no focused window";
    // With zero presses only the move was posted, so a retry cannot repeat a click. From one press
    // on, the target may already have reacted, hence the advice to verify first.
    const std::string advice =
        failure.deliveredPresses > 0
            ? std::to_string(failure.deliveredPresses) +
                  " press(es) may already have been delivered; run get-app-state and verify "
                  "state before retrying"
            : "bring the target window forward, run get-app-state again, and retry";
    return ProviderError::coded(
        ErrorCode::windowNotFocused,
        "coordinate click aborted because target " + describe(failure.expected) +
            " is no longer the focused topmost recipient (current: " + current + "); " + advice);
}

} // namespace orvik::core::SyntheticMouseClickDelivery
