/*
 * Checks how optional numbers and words given to an action become usable values or a refusal with
 * a fixed message. A validator's result holds either the value or an error, and the tests compare
 * it with either side directly; orThrow turns the error into an exception. The click rules add a
 * default of one and a cap of three to the same positive-integer check, and decide when a click
 * may use an accessibility action. The conversions from double at the end return nothing where a
 * plain cast would be undefined.
 */
#include "core/actions/action_argument_validation.hpp"
#include "core/actions/click_rules.hpp"
#include "core/wire/bounded_integer.hpp"
#include "params_test_support.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace orvik::core {
namespace {

namespace V = ActionArgumentValidation;
constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();
constexpr double infinity = std::numeric_limits<double>::infinity();

TEST(ActionArgumentValidation, PositiveIntegerTruncatesOrRefuses) {
    // The sign is tested before truncation, so 0.5 passes as positive and yields 0, while a plain
    // 0 is refused. 9223372036854774784 is 2^63 - 1024, the largest double below 2^63 and so the
    // last one that fits.
    const struct {
        std::optional<double> value;
        std::optional<std::int64_t> expected; // nothing: refused
    } cases[] = {
        {std::nullopt, 7}, // the default
        {2.9, 2},
        {1, 1},
        {0.5, 0}, // above zero, truncated afterwards
        {9223372036854774784.0, 9223372036854774784},
        {0, std::nullopt},
        {-1, std::nullopt},
        {-0.0, std::nullopt},
        {notANumber, std::nullopt},
        {infinity, std::nullopt},
        {1e19, std::nullopt}, // positive but beyond 64 bits
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value ? std::to_string(*c.value) : "absent");
        const auto result = V::positiveInteger(c.value, 7, "clickCount");
        if (c.expected) {
            // ASSERT leaves the test here, before the next line dereferences a value that a
            // refusal does not have.
            ASSERT_TRUE(result.ok());
            EXPECT_EQ(*result.value(), *c.expected);
        } else {
            ASSERT_FALSE(result.ok());
            EXPECT_EQ(result.error()->message, "clickCount must be a positive integer");
        }
    }
}

TEST(ActionArgumentValidation, PositiveNumberKeepsTheValueOrRefuses) {
    // Nothing is truncated or capped here, unlike positiveInteger: 0.01 and 1e300 come back
    // unchanged, so an upper bound is left to whoever uses the number.
    EXPECT_EQ(*V::positiveNumber(std::nullopt, 1.0, "pages").value(), 1.0);
    EXPECT_EQ(*V::positiveNumber(0.01, 1.0, "pages").value(), 0.01);
    EXPECT_EQ(*V::positiveNumber(1e300, 1.0, "pages").value(), 1e300);
    // NaN makes every ordered comparison false, so a test for "not above zero" written as value <=
    // 0 would let it through. Positive infinity is above zero and has to be refused for not being
    // finite.
    for (const double refused : {0.0, -0.0, -2.0, notANumber, infinity, -infinity}) {
        SCOPED_TRACE(refused);
        EXPECT_EQ(V::positiveNumber(refused, 1.0, "pages"),
                  ActionArgumentValidationError{"pages must be a positive number"});
    }
}

TEST(ActionArgumentValidation, MouseButtonIsExactAndDefaultsToLeft) {
    EXPECT_EQ(V::mouseButton(std::nullopt), MouseButtonSelection::left);
    EXPECT_EQ(V::mouseButton("left"), MouseButtonSelection::left);
    EXPECT_EQ(V::mouseButton("right"), MouseButtonSelection::right);
    EXPECT_EQ(V::mouseButton("middle"), MouseButtonSelection::middle);
    // Case matters, and an empty string is not the same as an absent argument: it is refused, with
    // empty quotes in the message, instead of becoming left.
    EXPECT_EQ(V::mouseButton("Left"),
              ActionArgumentValidationError{"unsupported mouse button 'Left'"});
    EXPECT_EQ(V::mouseButton(""), ActionArgumentValidationError{"unsupported mouse button ''"});
    EXPECT_EQ(V::mouseButton("center"),
              ActionArgumentValidationError{"unsupported mouse button 'center'"});
}

TEST(ActionArgumentValidation, MouseButtonsAndTheirAccessibilityActions) {
    EXPECT_EQ(allMouseButtons[0], MouseButtonSelection::left);
    EXPECT_EQ(allMouseButtons[2], MouseButtonSelection::middle);
    EXPECT_EQ(rawValue(MouseButtonSelection::right), "right");
    EXPECT_TRUE(hasAccessibilityAction(MouseButtonSelection::left));
    EXPECT_TRUE(hasAccessibilityAction(MouseButtonSelection::right));
    EXPECT_FALSE(hasAccessibilityAction(MouseButtonSelection::middle));
}

TEST(ActionArgumentValidation, ScrollDirectionIsExact) {
    // An accepted word comes back unchanged. The match neither trims nor folds case, so " up" and
    // "Up" are refused.
    for (const char* direction : {"up", "down", "left", "right"}) {
        EXPECT_EQ(V::scrollDirection(direction), std::string(direction));
    }
    for (const char* refused : {"Up", "", "sideways", " up"}) {
        EXPECT_EQ(
            V::scrollDirection(refused),
            ActionArgumentValidationError{std::string("unsupported scroll direction: ") + refused});
    }
}

TEST(ActionArgumentValidation, RefusalBecomesInvalidArgumentWithTheSameMessage) {
    testing::expectInvalidArgument([] { V::mouseButton("Left").orThrow(); },
                                   "unsupported mouse button 'Left'");
    EXPECT_EQ(V::mouseButton("right").orThrow(), MouseButtonSelection::right);
}

TEST(ClickRules, ClickCountIsAPositiveIntegerUpToThree) {
    EXPECT_EQ(clickCountArgument(std::nullopt), std::int64_t{1});
    // The two limits have their own messages: 4 is a positive integer and fails at the cap,
    // whereas 0 already fails the positive check.
    EXPECT_EQ(clickCountArgument(2.5), std::int64_t{2});
    EXPECT_EQ(clickCountArgument(3), std::int64_t{3});
    EXPECT_EQ(clickCountArgument(4), ActionArgumentValidationError{"clickCount must be at most 3"});
    EXPECT_EQ(clickCountArgument(0),
              ActionArgumentValidationError{"clickCount must be a positive integer"});
}

TEST(ClickRules, OnlyASingleUnmodifiedLeftOrRightClickMayUseAnAction) {
    EXPECT_TRUE(clickMayUseAccessibilityAction(false, 1, MouseButtonSelection::left));
    EXPECT_TRUE(clickMayUseAccessibilityAction(false, 1, MouseButtonSelection::right));
    // Each refusal differs from the accepted left click in one argument, the button, the flag or
    // the count, so a single condition is enough to forbid the action.
    EXPECT_FALSE(clickMayUseAccessibilityAction(false, 1, MouseButtonSelection::middle));
    EXPECT_FALSE(clickMayUseAccessibilityAction(true, 1, MouseButtonSelection::left));
    EXPECT_FALSE(clickMayUseAccessibilityAction(false, 2, MouseButtonSelection::left));
}

TEST(BoundedInteger, TruncatesTowardZeroWithinTheTargetType) {
    EXPECT_EQ(boundedInteger<std::int64_t>(3.9), 3);
    EXPECT_EQ(boundedInteger<std::int64_t>(-2.7), -2);
    // -2^63 is exactly the smallest 64-bit value. The largest, 2^63 - 1, has no double of its own
    // and rounds up to 2^63, so a check against it with <= would wrongly admit 2^63.
    EXPECT_EQ(boundedInteger<std::int64_t>(-0x1p63), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(boundedInteger<std::int64_t>(0x1p63), std::nullopt);
    // The range applies to the truncated value: 4294967295.9 lies above the 32-bit maximum but
    // truncates to 4294967295 and fits.
    EXPECT_EQ(boundedInteger<std::uint32_t>(4294967295.9), 4294967295u);
    EXPECT_EQ(boundedInteger<std::uint32_t>(4294967296.0), std::nullopt);
    EXPECT_EQ(boundedInteger<std::uint32_t>(-0.5), 0u); // truncates to zero first
    EXPECT_EQ(boundedInteger<std::uint32_t>(-1.0), std::nullopt);
    EXPECT_EQ(boundedInteger<std::int32_t>(-2147483648.5), -2147483648);
    EXPECT_EQ(boundedInteger<std::int32_t>(2147483648.0), std::nullopt);
    EXPECT_EQ(boundedInteger<std::uint16_t>(65535.0), 65535);
    EXPECT_EQ(boundedInteger<std::uint16_t>(65536.0), std::nullopt);
    for (const double never : {notANumber, infinity, -infinity}) {
        EXPECT_EQ(boundedInteger<std::int64_t>(never), std::nullopt);
        EXPECT_EQ(boundedInteger<std::uint8_t>(never), std::nullopt);
    }
}

TEST(BoundedInteger, WholeIntegerRefusesFractions) {
    EXPECT_EQ(wholeInteger<std::uint32_t>(42.0), 42u);
    // boundedInteger would turn 42.5 into 42; this variant refuses it, and keeps the range limits
    // of the target type as well.
    EXPECT_EQ(wholeInteger<std::uint32_t>(42.5), std::nullopt);
    EXPECT_EQ(wholeInteger<std::uint32_t>(-1.0), std::nullopt);
    EXPECT_EQ(wholeInteger<std::uint32_t>(4294967296.0), std::nullopt);
    EXPECT_EQ(wholeInteger<std::int32_t>(-7.0), -7);
    EXPECT_EQ(wholeInteger<std::int64_t>(notANumber), std::nullopt);
    EXPECT_EQ(wholeInteger<std::int64_t>(infinity), std::nullopt);
}

} // namespace
} // namespace orvik::core
