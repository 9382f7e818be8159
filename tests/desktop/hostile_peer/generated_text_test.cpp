#include "desktop/hostile_peer/generated_text.hpp"

#include <dbus/dbus.h>
#include <gtest/gtest.h>

namespace orvik::hostile_peer {
namespace {

// Every length, including those that end inside a two- or three-byte character.
TEST(RepeatedToLength, HasExactlyTheLengthAndStaysValidText) {
    const std::string words = "grüße € ";
    const std::string repeated = words + words + words + words;
    for (std::size_t bytes = 0; bytes <= 3 * words.size(); ++bytes) {
        const std::string text = repeatedToLength(words, bytes);
        EXPECT_EQ(text.size(), bytes);
        EXPECT_TRUE(dbus_validate_utf8(text.c_str(), nullptr)) << bytes;
        // The words repeated, then at most a character's bytes of padding.
        const auto kept = text.find_last_not_of(' ') + 1;
        EXPECT_EQ(repeated.substr(0, kept), text.substr(0, kept)) << bytes;
        EXPECT_LE(bytes - kept, 4u) << bytes;
    }
}

TEST(MultiLineSlice, IsLinesOfEightyBytesWhereverItStarts) {
    const std::string whole = multiLineSlice(0, 400);
    ASSERT_EQ(whole.size(), 400u);
    for (std::size_t offset = 0; offset < whole.size(); ++offset) {
        EXPECT_EQ(whole[offset] == '\n', offset % 80 == 79) << offset;
    }
    EXPECT_EQ(multiLineSlice(150, 260), whole.substr(150, 110));
    EXPECT_EQ(multiLineSlice(1'000'000'079, 1'000'000'081), "\nT");
    EXPECT_EQ(multiLineSlice(7, 7), "");
}

} // namespace
} // namespace orvik::hostile_peer
