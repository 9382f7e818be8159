#include "linux/input/spare_keycodes.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace orvik::linux_desktop {
namespace {

using namespace std::chrono_literals;
using Loan = SpareKeycodes::Loan;
using ::testing::ElementsAre;
using Keysyms = std::vector<std::optional<std::uint32_t>>;

constexpr auto settle = 100ms;
const SpareKeycodes::Time start{std::chrono::seconds(1000)};

// Lends what the plan asks and marks every loan used at `when`.
SpareKeycodes::Chunk lendAndUse(SpareKeycodes& spares, const Keysyms& keysyms,
                                SpareKeycodes::Time when) {
    auto chunk = spares.plan(keysyms);
    spares.lend(chunk);
    for (const auto& loan : chunk.loans) {
        spares.markUsed(loan.keycode, when);
    }
    return chunk;
}

TEST(SpareKeycodesTest, LendsFreeKeycodesLowestFirstAndReusesLoansForRepeatedCharacters) {
    SpareKeycodes spares(settle);
    spares.setSpares({120, 97, 98});
    // Characters on the keymap (nothing) are part of the chunk but take no keycode.
    const auto chunk = lendAndUse(spares, {1, std::nullopt, 2, 1, std::nullopt}, start);
    EXPECT_EQ(chunk.length, 5u);
    EXPECT_THAT(chunk.loans, ElementsAre(Loan{97, 1}, Loan{98, 2}));
    EXPECT_EQ(chunk.notBefore, SpareKeycodes::Time{});
    // Lent keysyms are served without a new loan.
    const auto again = spares.plan(Keysyms{2, 1});
    EXPECT_EQ(again.length, 2u);
    EXPECT_TRUE(again.loans.empty());
    EXPECT_EQ(spares.keycodeFor(2), 98u);
}

TEST(SpareKeycodesTest, MoreDistinctCharactersThanKeycodesGoInChunksThatSettle) {
    SpareKeycodes spares(settle);
    spares.setSpares({97, 98});
    const Keysyms text{1, 2, 3, 1, 4};
    const auto first = lendAndUse(spares, text, start);
    // The third distinct character needs a keycode that the first two still hold.
    EXPECT_EQ(first.length, 2u);
    // The next chunk takes back the least recently used loan, once it has settled.
    spares.markUsed(98, start + 10ms);
    const auto second = spares.plan(std::span(text).subspan(2));
    EXPECT_THAT(second.loans, ElementsAre(Loan{97, 3}));
    EXPECT_EQ(second.notBefore, start + settle);
    // Character 1 was on the keycode this chunk takes back: the chunk ends before it.
    EXPECT_EQ(second.length, 1u);
}

TEST(SpareKeycodesTest, NoSpareKeycodeGivesAnEmptyChunkAndEveryLoanIsReturned) {
    SpareKeycodes none(settle);
    none.setSpares({});
    EXPECT_EQ(none.plan(Keysyms{1}).length, 0u);
    EXPECT_EQ(none.plan(Keysyms{std::nullopt, 1}).length, 1u);

    SpareKeycodes spares(settle);
    spares.setSpares({97, 98});
    EXPECT_EQ(spares.settledAt(), std::nullopt);
    lendAndUse(spares, {1, 2}, start);
    spares.markUsed(98, start + 30ms);
    EXPECT_EQ(spares.settledAt(), start + 30ms + settle);
    EXPECT_THAT(spares.returnAll(), ElementsAre(97, 98));
    EXPECT_EQ(spares.settledAt(), std::nullopt);
    EXPECT_EQ(spares.keycodeFor(1), std::nullopt);
}

} // namespace
} // namespace orvik::linux_desktop
