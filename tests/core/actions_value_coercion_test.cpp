/*
 * Checks how requested text is converted to the type of the value an attribute already holds, how
 * the value read back is compared with it, and how values are shown. Text that does not fit the
 * existing type is written as text and not refused. Integers are read from their decimal digits
 * and doubles by a separate parser, and number previews are made so that they read back to the
 * same value. Text previews are flattened, shortened and, for secure fields, redacted.
 */
#include "core/actions/attribute_value_coercion.hpp"
#include "core/actions/decimal_number_text.hpp"
#include "core/actions/value_preview.hpp"

#include <gtest/gtest.h>

#include <limits>

namespace orvik::core {
namespace {

using Coercion = AttributeValueCoercion;
using Platform = Coercion::PlatformValue;
using Value = Coercion::Value;
using Kind = Coercion::ReadbackComparison::Kind;

// These four helpers fix the argument type before a Value is built, so a literal 7 becomes the
// 64-bit integer and not whatever alternative an int would select.
Value text(std::string s) {
    return Value{std::move(s)};
}
Value integer(std::int64_t i) {
    return Value{i};
}
Value number(double d) {
    return Value{d};
}
Value boolean(bool b) {
    return Value{b};
}

TEST(AttributeValueCoercion, RequestedTextTakesTheTypeOfTheExistingValue) {
    constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();
    // The existing value only supplies the type; its content matters just for NaN. An exponent
    // shifts the decimal point of the digits: "1.5e1" is the integer 15, but "1.23e1" is 12.3 and
    // stays text. Going through a double would not do for integers, since 9223372036854775807 has
    // no exact double. For doubles, underflow is accepted as zero while overflow stays text.
    const struct {
        const char* label;
        Platform existing;
        std::string requested;
        Value written;
    } cases[] = {
        // Integers.
        {"integer", std::int64_t{3}, "7", integer(7)},
        {"integer with spaces", std::int64_t{3}, " 7 \n", integer(7)},
        {"integer with a zero fraction", std::int64_t{3}, "7.0", integer(7)},
        {"integer with a fraction stays text", std::int64_t{3}, "7.5", text("7.5")},
        {"negative zero", std::int64_t{3}, "-0.00", integer(0)},
        {"exponent", std::int64_t{3}, "12e2", integer(1200)},
        {"exponent and fraction", std::int64_t{3}, "1.5e1", integer(15)},
        {"exponent leaving a fraction", std::int64_t{3}, "1.23e1", text("1.23e1")},
        {"largest", std::int64_t{3}, "9223372036854775807",
         integer(std::numeric_limits<std::int64_t>::max())},
        {"smallest", std::int64_t{3}, "-9223372036854775808",
         integer(std::numeric_limits<std::int64_t>::min())},
        {"one past the largest", std::int64_t{3}, "9223372036854775808",
         text("9223372036854775808")},
        {"1e19 needs 20 digits", std::int64_t{3}, "1e19", text("1e19")},
        {"1e18", std::int64_t{3}, "1e18", integer(1000000000000000000)},
        // Checked before any zero is appended: would need exabytes otherwise.
        {"huge exponent", std::int64_t{3}, "1e9223372036854775807", text("1e9223372036854775807")},
        {"exponent beyond 64 bits", std::int64_t{3}, "1e99999999999999999999",
         text("1e99999999999999999999")},
        {"zero with an exponent beyond 64 bits", std::int64_t{3}, "0e99999999999999999999",
         integer(0)},
        {"hugely negative exponent", std::int64_t{3}, "5e-9223372036854775808",
         text("5e-9223372036854775808")},
        {"plus sign", std::int64_t{3}, "+5", integer(5)},
        {"hexadecimal", std::int64_t{3}, "0x10", text("0x10")},
        {"empty", std::int64_t{3}, "", text("")},
        // Doubles.
        {"double", 0.5, "0.25", number(0.25)},
        {"double from an integer text", 0.5, "3", number(3.0)},
        {"double with spaces and sign", 0.5, " +2.5e1\t", number(25.0)},
        {"double without leading digit", 0.5, ".5", number(0.5)},
        {"double without fraction digits", 0.5, "5.", number(5.0)},
        {"double underflow reads as zero", 0.5, "1e-400", number(0.0)},
        {"double overflow stays text", 0.5, "1e400", text("1e400")},
        {"double infinity stays text", 0.5, "inf", text("inf")},
        {"double nan stays text", 0.5, "nan", text("nan")},
        {"double hexadecimal stays text", 0.5, "0x1p3", text("0x1p3")},
        {"double with a comma stays text", 0.5, "1,5", text("1,5")},
        {"existing NaN does not convert", notANumber, "2", text("2")},
        // Booleans.
        {"boolean one", false, "1", boolean(true)},
        {"boolean TRUE", false, "TRUE", boolean(true)},
        {"boolean False", true, " False ", boolean(false)},
        {"boolean zero", true, "0", boolean(false)},
        {"boolean yes stays text", false, "yes", text("yes")},
        // Texts keep their spaces; no existing value means text.
        {"text keeps spaces", std::string("abc"), "  x  ", text("  x  ")},
        {"text may be empty", std::string("abc"), "", text("")},
        {"no existing value", std::monostate{}, " 7 ", text(" 7 ")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Covers the whole choice at once: trimming, parsing for the existing type and the fall
        // back to text. The monostate rows have no type to follow, so " 7 " keeps its spaces.
        EXPECT_EQ(Coercion(c.existing, c.requested).writeValue(), c.written);
    }
}

TEST(AttributeValueCoercion, IntegerTextEdgeCases) {
    // The limits apply to the final value, not to the length of the text.
    // "10000000000000000000e-1" has 20 digits, too many for 64 bits, yet it equals 10^18 and is
    // accepted. Leading zeros in the number or the exponent do not count either. "100e-2" drops
    // only zeros and gives 1, but "1e-1" would leave a fraction and gives nothing.
    const struct {
        const char* text;
        std::optional<std::int64_t> expected;
    } cases[] = {
        {"100e-2", 1},
        {"0.5e1", 5},
        {"1.e1", 10},
        {"5E+0", 5},
        {"1e0000000000000000000000002", 100},
        {"0000000000000000000000001", 1},
        {"10000000000000000000e-1", 1000000000000000000},
        {"-1.5e1", -15},
        {".", std::nullopt},
        {"1e", std::nullopt},
        {"1e+", std::nullopt},
        {"1e5e2", std::nullopt},
        {"1..0", std::nullopt},
        {"--5", std::nullopt},
        {"+-5", std::nullopt},
        {"1e-1", std::nullopt},
        {"-9223372036854775809", std::nullopt},
        {" 5", std::nullopt}, // trimming is the caller's
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parseIntegerText(c.text), c.expected);
    }
}

TEST(AttributeValueCoercion, ReadbackComparison) {
    // A match needs the same type and the same value. The second part of the result previews what
    // was read back, and it is missing for an absent or infinite value, which cannot be compared.
    const Coercion toInteger(std::int64_t{3}, "7");
    EXPECT_EQ(toInteger.compare(std::int64_t{7}), (Coercion::ReadbackComparison{Kind::match, "7"}));
    EXPECT_EQ(toInteger.compare(std::int64_t{8}),
              (Coercion::ReadbackComparison{Kind::mismatch, "8"}));
    // Another type is another value, even when numerically equal.
    EXPECT_EQ(toInteger.compare(7.0), (Coercion::ReadbackComparison{Kind::mismatch, "7.0"}));
    EXPECT_EQ(toInteger.compare(std::string("7")),
              (Coercion::ReadbackComparison{Kind::mismatch, "7"}));
    EXPECT_EQ(toInteger.compare(std::monostate{}),
              (Coercion::ReadbackComparison{Kind::unsupported, std::nullopt}));
    EXPECT_EQ(toInteger.compare(std::numeric_limits<double>::infinity()),
              (Coercion::ReadbackComparison{Kind::unsupported, std::nullopt}));

    const Coercion toDouble(0.5, "-0");
    // Negative zero and zero are equal as doubles, so this is a match, and the preview shows the
    // 0.0 that was read and not the -0 requested.
    EXPECT_EQ(toDouble.compare(0.0), (Coercion::ReadbackComparison{Kind::match, "0.0"}));
    const Coercion toBoolean(false, "1");
    EXPECT_EQ(toBoolean.compare(true), (Coercion::ReadbackComparison{Kind::match, "true"}));
    const Coercion toText(std::string("abc"), "x y");
    // Texts are compared space by space: one extra blank is already a mismatch.
    EXPECT_EQ(toText.compare(std::string("x  y")),
              (Coercion::ReadbackComparison{Kind::mismatch, "x  y"}));
}

TEST(AttributeValueCoercion, Previews) {
    EXPECT_EQ(integer(-42).preview(), "-42");
    EXPECT_EQ(boolean(false).preview(), "false");
    EXPECT_EQ(text(" a ").preview(), " a ");
    // A whole double keeps ".0" so that it cannot be taken for an integer. Exponents appear at
    // both ends: 0.0001 is still plain and 1e-5 is not, and 2^53 - 1 is plain while 2^53 is not.
    const struct {
        double value;
        const char* preview;
    } doubles[] = {{2, "2.0"},
                   {0.1, "0.1"},
                   {-0.0, "-0.0"},
                   {123456.789, "123456.789"},
                   {1e-4, "0.0001"},
                   {1e-5, "1e-05"},
                   {1e20, "1e+20"},
                   {0x1p53, "9.007199254740992e+15"},
                   {9007199254740991.0, "9007199254740991.0"}};
    for (const auto& d : doubles) {
        EXPECT_EQ(number(d.value).preview(), d.preview);
        // Equality cannot tell -0.0 from 0.0, so for that row only the preview comparison above
        // checks the sign.
        EXPECT_EQ(parseDecimalDouble(d.preview), d.value) << d.preview; // reads back the same
    }
}

TEST(ValuePreview, LineBreaksBecomeSpacesAndLongTextIsCut) {
    // Each line break character becomes its own space, so "\r\n" leaves two.
    EXPECT_EQ(textPreview("a\nb\r\nc"), "a b  c");
    // 120 characters is the longest text shown whole. With two more, the first 120 are kept and
    // the dots come on top, giving 123.
    const std::string exact(120, 'x');
    EXPECT_EQ(textPreview(exact), exact);
    EXPECT_EQ(textPreview(exact + "yz"), exact + "...");
    // Characters as the user sees them: e with a combining accent is one.
    std::string accented;
    // Each round adds one visible character of three bytes, the e and a two-byte accent. Keeping
    // 120 of the 121 means cutting at byte 360; a cut by bytes or code points would end sooner and
    // could part an e from its accent.
    for (int i = 0; i < 121; ++i) {
        accented += "e\xCC\x81";
    }
    EXPECT_EQ(textPreview(accented), accented.substr(0, 120 * 3) + "...");
}

TEST(ValuePreview, SecureTextIsRedacted) {
    // The flag replaces the whole text, so not even its length shows. Without it the text follows
    // the same line break rule as textPreview.
    EXPECT_EQ(shownPreview("hunter2", true), "[redacted]");
    EXPECT_EQ(shownPreview("hunter2", false), "hunter2");
    EXPECT_EQ(shownPreview("a\nb", false), "a b");
}

} // namespace
} // namespace orvik::core
