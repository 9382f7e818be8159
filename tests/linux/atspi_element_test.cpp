#include "linux/atspi/atspi_element.hpp"

#include <gtest/gtest.h>

namespace orvik::linux_desktop {
namespace {

using platform::Element;

struct IdentityCase {
    const char* name;
    Element first;
    Element second;
    bool same;
};

class ElementIdentity : public ::testing::TestWithParam<IdentityCase> {};

TEST_P(ElementIdentity, EqualHandlesHashAlike) {
    const auto& c = GetParam();
    EXPECT_EQ(c.first == c.second, c.same);
    EXPECT_EQ(c.second == c.first, c.same);
    if (c.same) {
        EXPECT_EQ(c.first.hash(), c.second.hash());
    }
}

const AccessibleRef button{":1.7", "/org/a11y/atspi/accessible/12"};

INSTANTIATE_TEST_SUITE_P(
    Cases, ElementIdentity,
    ::testing::Values(
        IdentityCase{"SameObject", AtspiElement::object(button, 40),
                     AtspiElement::object(button, 40), true},
        // The pid is a cached fact about the object, not part of its identity.
        IdentityCase{"PidNotYetKnown", AtspiElement::object(button, 40),
                     AtspiElement::object(button, 0), true},
        IdentityCase{"OtherPath", AtspiElement::object(button, 40),
                     AtspiElement::object({":1.7", "/org/a11y/atspi/accessible/13"}, 40), false},
        IdentityCase{"SamePathOtherApplication", AtspiElement::object(button, 40),
                     AtspiElement::object({":1.8", button.path}, 41), false},
        IdentityCase{"SystemWide", AtspiElement::systemWide(), AtspiElement::systemWide(), true},
        IdentityCase{"SystemWideIsNoObject", AtspiElement::systemWide(),
                     AtspiElement::object({}, 0), false},
        IdentityCase{"AbsentApplicationsByPid", AtspiElement::missing(5), AtspiElement::missing(6),
                     false},
        IdentityCase{"AbsentApplicationItself", AtspiElement::missing(5), AtspiElement::missing(5),
                     true},
        IdentityCase{"NullElement", Element(), AtspiElement::systemWide(), false}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace orvik::linux_desktop
