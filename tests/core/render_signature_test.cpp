#include "core/render/element_signature.hpp"

#include <gtest/gtest.h>

namespace orvik::core {
namespace {

TEST(ElementSignature, NamesTheElementNotItsState) {
    SnapshotRenderNode box{.role = "AXCheckBox",
                           .title = "Remember me",
                           .value = "0",
                           .traits = {"settable"},
                           .rawActions = {"AXPress", "AXShowMenu", "AXCustom"}};
    EXPECT_EQ(elementSignature(box), "AXCheckBox\x1f\x1fRemember me\x1f\x1f\x1f\x1f"
                                     "AXCustom");
    auto toggled = box;
    toggled.value = "1";
    toggled.traits = {"selected", "settable"};
    toggled.placeholder = "x";
    toggled.summary = "y";
    EXPECT_EQ(elementSignature(toggled), elementSignature(box));

    SnapshotRenderNode link{.role = "AXLink",
                            .roleDescription = "link",
                            .label = "Docs",
                            .linkText = "Read",
                            .url = "https://a/",
                            .rawActions = {"A", "B"}};
    EXPECT_EQ(elementSignature(link), "AXLink\x1flink\x1f\x1f"
                                      "Docs\x1fRead\x1fhttps://a/\x1f"
                                      "A,B");
    auto renamed = box;
    renamed.title = "Forget me";
    EXPECT_NE(elementSignature(renamed), elementSignature(box));
}

} // namespace
} // namespace orvik::core
