#include "linux/atspi/embedded_objects.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace orvik::linux_desktop {
namespace {

struct ReadingCase {
    const char* name;
    std::string text;
    std::vector<std::string> objectNames;
    std::string reading;
};

class EmbeddedObjects : public ::testing::TestWithParam<ReadingCase> {};

TEST_P(EmbeddedObjects, ReadInPlaceByName) {
    EXPECT_EQ(withEmbeddedObjectNames(GetParam().text, GetParam().objectNames), GetParam().reading);
}

const std::string object(embeddedObjectCharacter);

INSTANTIATE_TEST_SUITE_P(
    Cases, EmbeddedObjects,
    ::testing::Values(
        ReadingCase{"NoObjects", "Plain words.", {}, "Plain words."},
        ReadingCase{"LinksInOrder",
                    "Read the " + object + " or the " + object + ".",
                    {"prose page", "long list"},
                    "Read the prose page or the long list."},
        ReadingCase{"AtBothEnds", object + " and " + object, {"one", "two"}, "one and two"},
        ReadingCase{"NamelessObjectLeftOut", "a" + object + "b", {""}, "ab"},
        ReadingCase{"MoreObjectsThanNames", object + "x" + object, {"first"}, "firstx"},
        ReadingCase{"OnlyObjects", object + object, {}, ""},
        // The character's bytes are matched whole, never inside other characters.
        ReadingCase{"OtherSpecialsKept", "\xEF\xBF\xBD" + object, {"n"}, "\xEF\xBF\xBDn"}),
    [](const auto& info) { return info.param.name; });

} // namespace
} // namespace orvik::linux_desktop
