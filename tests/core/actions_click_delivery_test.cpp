/*
 * Checks a synthetic click that is fenced by observations of which window would receive it.
 * Delivery first makes the events for its steps, then posts them with pauses, observing the
 * recipient before a press and again after its release. An observation other than the target ends
 * the click with a failure that holds the target, the recipient seen and the number of presses
 * posted; a window dismissed by the final press is the one exception. The scripted tests replace
 * observing, event making, posting and pausing with lambdas that write to a journal, so the exact
 * order can be compared. The remaining tests cover the helpers that build steps, messages and
 * observations.
 */
#include "core/actions/synthetic_mouse_click_delivery.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <vector>

namespace orvik::core {
namespace {

namespace D = SyntheticMouseClickDelivery;
using D::FenceFailure;
using D::Recipient;
using D::RecipientObservation;
using D::Step;
using Journal = std::vector<std::string>;

// The process id comes first, then the window number, as the failure message prints them. The
// sibling shares pid 100 with the target, so a fence that compared only process ids would miss it.
const Recipient targetWindow{100, 7};
const Recipient siblingWindow{100, 8}; // another window of the target application
const Recipient foreignWindow{200, 9};
const RecipientObservation T = RecipientObservation::focused(targetWindow);
const RecipientObservation S = RecipientObservation::focused(siblingWindow);
const RecipientObservation F = RecipientObservation::focused(foreignWindow);
// Neither of these two names a recipient, so a failure records nothing for both. They still differ
// after the final press, where Dismissed is accepted and Unavailable is not.
const RecipientObservation Dismissed = RecipientObservation::dismissed();
const RecipientObservation Unavailable = RecipientObservation::unavailable();

// Spells a step as it appears in the journals, with the press number attached: the second press
// gives "down2" and "up2". The last return is reached only by a value outside the three kinds.
std::string name(const Step& step) {
    switch (step.kind) {
    case Step::Kind::move:
        return "move";
    case Step::Kind::buttonDown:
        return "down" + std::to_string(step.pressIndex);
    case Step::Kind::buttonUp:
        return "up" + std::to_string(step.pressIndex);
    }
    return "?";
}

// The journal shows how far delivery came; the failure is empty when the click ran to its end.
struct Outcome {
    Journal journal;
    std::optional<FenceFailure> failure;
};

// Delivers a click against a scripted sequence of observations and records
// every post, pause and observation in order.
Outcome deliverScripted(std::int64_t clickCount, const std::vector<RecipientObservation>& script) {
    Outcome outcome;
    std::size_t next = 0;
    outcome.failure = D::deliver(
        clickCount, targetWindow,
        [&] {
            outcome.journal.push_back("observe");
            // Going past the script marks the test as failed but still returns an observation, so
            // the index stays within the vector. Unavailable is the one to return because it ends
            // delivery both before and after a press.
            if (next == script.size()) {
                ADD_FAILURE() << "observed more often than the script allows";
                return Unavailable;
            }
            return script[next++];
        },
        [](const Step& step) { return name(step); },
        [&](const std::string& event) { outcome.journal.push_back(event); },
        [&](std::chrono::microseconds duration) {
            // The duration arrives in microseconds and chrono converts before comparing, so 50
            // milliseconds equals 50000 microseconds here.
            EXPECT_EQ(duration, std::chrono::milliseconds(50));
            outcome.journal.push_back("pause");
        });
    // Catches a delivery that observes too seldom. A completed click takes two observations per
    // press, so three presses use up a script of six.
    EXPECT_EQ(next, script.size()) << "the script was not used up";
    return outcome;
}

// Splits a journal written as one line into its entries. The space appended to the text flushes
// the last word, and the check for an empty word keeps doubled spaces or an empty text from adding
// entries.
Journal words(const std::string& text) {
    Journal result;
    std::string word;
    for (const char c : text + " ") {
        if (c == ' ') {
            if (!word.empty())
                result.push_back(word);
            word.clear();
        } else {
            word += c;
        }
    }
    return result;
}

TEST(SyntheticMouseClickDelivery, ObservationScriptDecidesWhatIsPostedAndWhereItStops) {
    // In the journals a release follows its press before the next observation, so a failing fence
    // never leaves the button down. A failure ends the journal at "observe" without a further
    // pause. The last number of the failure counts presses already posted: a sibling found before
    // the second press gives 1, a foreign window found after the second press gives 2.
    const struct {
        const char* label;
        std::int64_t clickCount;
        std::vector<RecipientObservation> script;
        const char* journal;
        std::optional<FenceFailure> failure;
    } cases[] = {
        {"single click, stable target",
         1,
         {T, T},
         "move pause observe down1 pause up1 observe pause",
         std::nullopt},
        {"double click, stable target",
         2,
         {T, T, T, T},
         "move pause observe down1 pause up1 observe pause observe down2 pause up2 observe pause",
         std::nullopt},
        {"triple click, stable target",
         3,
         {T, T, T, T, T, T},
         "move pause observe down1 pause up1 observe pause observe down2 pause up2 observe pause "
         "observe down3 pause up3 observe pause",
         std::nullopt},
        {"count clamped up to one",
         0,
         {T, T},
         "move pause observe down1 pause up1 observe pause",
         std::nullopt},
        {"another application in front before the first press",
         1,
         {F},
         "move pause observe",
         FenceFailure{targetWindow, foreignWindow, 0}},
        {"nothing focused before the first press",
         2,
         {Dismissed},
         "move pause observe",
         FenceFailure{targetWindow, std::nullopt, 0}},
        {"state unreadable before the first press",
         1,
         {Unavailable},
         "move pause observe",
         FenceFailure{targetWindow, std::nullopt, 0}},
        {"first press brings a sibling window forward",
         2,
         {T, S},
         "move pause observe down1 pause up1 observe",
         FenceFailure{targetWindow, siblingWindow, 1}},
        {"first press of two closes the window",
         2,
         {T, Dismissed},
         "move pause observe down1 pause up1 observe",
         FenceFailure{targetWindow, std::nullopt, 1}},
        {"last press closes the window",
         1,
         {T, Dismissed},
         "move pause observe down1 pause up1 observe pause",
         std::nullopt},
        {"last press of two closes the window",
         2,
         {T, T, T, Dismissed},
         "move pause observe down1 pause up1 observe pause observe down2 pause up2 observe pause",
         std::nullopt},
        {"state unreadable after the last press",
         1,
         {T, Unavailable},
         "move pause observe down1 pause up1 observe",
         FenceFailure{targetWindow, std::nullopt, 1}},
        {"another window in front after the last press",
         2,
         {T, T, T, F},
         "move pause observe down1 pause up1 observe pause observe down2 pause up2 observe",
         FenceFailure{targetWindow, foreignWindow, 2}},
        {"sibling in front before the second press",
         2,
         {T, T, S},
         "move pause observe down1 pause up1 observe pause observe",
         FenceFailure{targetWindow, siblingWindow, 1}},
        {"nothing focused before the second press",
         3,
         {T, T, Dismissed},
         "move pause observe down1 pause up1 observe pause observe",
         FenceFailure{targetWindow, std::nullopt, 1}},
        {"third press finds another window in front",
         3,
         {T, T, T, T, F},
         "move pause observe down1 pause up1 observe pause observe down2 pause up2 observe pause "
         "observe",
         FenceFailure{targetWindow, foreignWindow, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const Outcome outcome = deliverScripted(c.clickCount, c.script);
        EXPECT_EQ(outcome.journal, words(c.journal));
        // The place of a Dismissed observation decides its meaning. After the first of two presses
        // it fails with count 1, because another press is still due. After the final press it is
        // no failure and the closing pause is still made, since a click may well close its own
        // window.
        EXPECT_EQ(outcome.failure, c.failure);
    }
}

TEST(SyntheticMouseClickDelivery, EveryEventIsMadeBeforeTheFirstIsPosted) {
    Journal journal;
    EXPECT_THROW(D::deliver(
                     2, targetWindow,
                     [&] {
                         journal.push_back("observe");
                         return T;
                     },
                     [&](const Step& step) {
                         journal.push_back("make " + name(step));
                         // Throws at the last of the five steps, the latest point at which making
                         // events can fail. If events were posted as soon as they were made,
                         // "move" and "down1" would already stand in the journal by then.
                         if (step == Step::buttonUp(2)) {
                             throw std::runtime_error("failed to create mouse event");
                         }
                         return name(step);
                     },
                     [&](const std::string& event) { journal.push_back(event); },
                     [&](std::chrono::microseconds) { journal.push_back("pause"); }),
                 std::runtime_error);
    // Nothing posted, nothing observed: no button can be left down.
    EXPECT_EQ(journal, (Journal{"make move", "make down1", "make up1", "make down2", "make up2"}));
}

TEST(SyntheticMouseClickDelivery, StepsAndClickStates) {
    // One move is followed by a down and an up per press, so n presses give 1 + 2n steps: 5 for
    // two. A count of 7 is clamped to three and gives 7 steps, while -1 is clamped to one and
    // gives 3.
    EXPECT_EQ(D::steps(2), (std::vector<Step>{Step::move(), Step::buttonDown(1), Step::buttonUp(1),
                                              Step::buttonDown(2), Step::buttonUp(2)}));
    EXPECT_EQ(D::steps(7).size(), 7u); // clamped to three presses
    EXPECT_EQ(D::steps(-1).size(), 3u);
    EXPECT_EQ(D::clickState(Step::move()), std::nullopt);
    // The click state is the number of the press and is the same for its down and up, which is how
    // the second press of a double click is told from a new single click. A move carries none.
    EXPECT_EQ(D::clickState(Step::buttonDown(3)), 3);
    EXPECT_EQ(D::clickState(Step::buttonUp(2)), 2);
}

TEST(SyntheticMouseClickDelivery, FailureMessageNamesTheRecipientAndThePressesDelivered) {
    // With no press posted the advice is to bring the window forward and retry. Once a press may
    // have arrived, a blind retry could click twice, so the second message asks to verify the
    // state first.
    const auto before = D::fenceFailureError({targetWindow, foreignWindow, 0});
    EXPECT_EQ(before.code(), ErrorCode::windowNotFocused);
    EXPECT_EQ(before.message(),
              "coordinate click aborted because target pid 100 window 7 is no longer the focused "
              "topmost recipient (current: pid 200 window 9); bring the target window forward, "
              "run get-app-state again, and retry");
    // The failure does not keep why no recipient was seen, so an unreadable state is also reported
    // as "no focused window".
    const auto after = D::fenceFailureError({targetWindow, std::nullopt, 1});
    EXPECT_EQ(after.message(),
              "coordinate click aborted because target pid 100 window 7 is no longer the focused "
              "topmost recipient (current: no focused window); 1 press(es) may already have been "
              "delivered; run get-app-state and verify state before retrying");
}

TEST(SyntheticMouseClickDelivery, CompositeObservationAsksTheHitTestOnlyForTheTarget) {
    int hitTests = 0;
    // Builds a hit test that counts when it is called, not when it is made. The result is captured
    // by value because the parameter is gone by the time the inner lambda runs.
    const auto hitTest = [&](RecipientObservation result) {
        return [&hitTests, result] {
            ++hitTests;
            return result;
        };
    };
    // The hit test would answer T in these three calls, so returning the focus observation
    // unchanged shows that it was not consulted; the count of 0 confirms it.
    EXPECT_EQ(D::compositeObservation(Dismissed, hitTest(T), targetWindow), Dismissed);
    EXPECT_EQ(D::compositeObservation(Unavailable, hitTest(T), targetWindow), Unavailable);
    EXPECT_EQ(D::compositeObservation(F, hitTest(T), targetWindow), F);
    EXPECT_EQ(hitTests, 0);
    EXPECT_EQ(D::compositeObservation(T, hitTest(T), targetWindow), T);
    // A window of another application on top of the point wins.
    EXPECT_EQ(D::compositeObservation(T, hitTest(F), targetWindow), F);
    // Nothing identifiable under the point: the target cannot be confirmed.
    EXPECT_EQ(D::compositeObservation(T, hitTest(Dismissed), targetWindow), Unavailable);
    EXPECT_EQ(D::compositeObservation(T, hitTest(Unavailable), targetWindow), Unavailable);
    // One hit test for each of the four calls whose focus observation was the target.
    EXPECT_EQ(hitTests, 4);
}

TEST(SyntheticMouseClickDelivery, WindowsIdentifyTheirRecipient) {
    int frameLookups = 0;
    // Stands in for the lookup of a window number by frame and counts its calls in the same way.
    const auto matching = [&](std::optional<std::uint32_t> id) {
        return [&frameLookups, id] {
            ++frameLookups;
            return id;
        };
    };
    // The arguments are the window's process id, its number if known, the target's process id and
    // the lookup. A known number wins: in the second call the lookup offers 8, which would have
    // given the sibling.
    EXPECT_EQ(D::windowRecipient(200, 9, 100, matching(7)), F); // by its number
    EXPECT_EQ(D::windowRecipient(100, 7, 100, matching(8)), T);
    EXPECT_EQ(frameLookups, 0);
    // Without a number only the target's windows are matched by frame.
    EXPECT_EQ(D::windowRecipient(200, std::nullopt, 100, matching(7)), Unavailable);
    EXPECT_EQ(frameLookups, 0);
    // The missing number is filled in by the lookup, so 100 and 7 make the target. If the lookup
    // finds nothing, the window stays unidentified and the answer is Unavailable.
    EXPECT_EQ(D::windowRecipient(100, std::nullopt, 100, matching(7)), T);
    EXPECT_EQ(D::windowRecipient(100, std::nullopt, 100, matching(std::nullopt)), Unavailable);
    EXPECT_EQ(frameLookups, 2);

    // With equal process ids a missing focused window counts as dismissed; with different ones
    // nothing can be concluded about the target.
    EXPECT_EQ(D::withoutFocusedWindow(100, 100), Dismissed);
    EXPECT_EQ(D::withoutFocusedWindow(200, 100), Unavailable);
}

TEST(SyntheticMouseClickDelivery, UniqueWindowCandidate) {
    const std::vector<int> candidates{1, 2, 3, 4};
    EXPECT_EQ(D::uniqueWindowCandidate(candidates, [](int c) { return c == 3; }), 3);
    // Both 2 and 4 match, and the answer is nothing instead of the first hit. The caller cannot
    // tell this from no match at all, as in the next line.
    EXPECT_EQ(D::uniqueWindowCandidate(candidates, [](int c) { return c % 2 == 0; }), std::nullopt);
    EXPECT_EQ(D::uniqueWindowCandidate(candidates, [](int c) { return c > 4; }), std::nullopt);
}

} // namespace
} // namespace orvik::core
