#include "app/outline/ancestor_path.hpp"
#include "app/outline/ax_snapshot_reader.hpp"
#include "outline_fixture.hpp"
#include "support/forwarding_accessibility.hpp"

#include <gmock/gmock.h>
#include <memory>
#include <span>
#include <unordered_map>

namespace orvik::app {
namespace {

using platform::AXError;
using platform::NodeFact;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Strings = std::vector<std::string>;

class OutlineReaderTest : public testing::OutlineTreeTest {
  protected:
    std::vector<std::string> ids(const std::vector<platform::Element>& elements) {
        std::vector<std::string> result;
        for (const auto& element : elements)
            result.push_back(sim::elementIdOf(element));
        return result;
    }
    AXSnapshotReader reader{ax()};
};

TEST_F(OutlineReaderTest, EveryProbeAsksEachAttributeAtMostOnceAndNeverAnUnadvertisedOne) {
    add("group", ax_role::group);
    add("text", ax_role::staticText, "group");
    desktop.setAttribute("text", ax_attribute::value, "Hello");
    add("link", ax_role::link, "group");
    add("link-text", ax_role::staticText, "link");
    desktop.setAttribute("link-text", ax_attribute::value, "Docs");
    add("field", ax_role::textField, "group");
    desktop.setAttribute("field", ax_attribute::value, "secret", true);
    desktop.setAttribute("field", ax_attribute::placeholderValue, "Password");
    desktop.setAdvertisedNames(
        "field", Strings{ax_attribute::role, ax_attribute::value, ax_attribute::placeholderValue});
    add("table", ax_role::table, "group");
    frame("table", {0, 0, 100, 100});
    desktop.setAttributeReadError("table", ax_attribute::title, AXError::cannotComplete);
    std::vector<std::string> rows;
    for (int i = 0; i < 3; ++i) {
        rows.push_back(add("row" + std::to_string(i), ax_role::row));
        frame(rows.back(), {0, 30.0 * i, 100, 30});
        add("cell" + std::to_string(i), ax_role::staticText, rows.back(),
            "Row " + std::to_string(i));
    }
    desktop.setElementListAttribute("table", ax_attribute::rows, rows);

    auto sweep = [&] {
        const Rect bounds{0, 0, 800, 600};
        for (const auto& id : {"group", "text", "link", "link-text", "field", "table", "row0",
                               "row1", "row2", "cell0"}) {
            auto element = handle(id);
            auto role = reader.text(element, NodeFact::role).value_or("");
            reader.traitsFor(element, role);
            reader.isSecureTextElement(element, role);
            reader.text(element, NodeFact::title);
            reader.actions(element);
            reader.absoluteFrame(element);
            reader.rowTextSummary(element, role);
            reader.primaryChildren(element, role, bounds);
        }
        reader.descendantTextSnippets(handle("group"), 8, 4);
        reader.isPlainTextSubtree(handle("group"), 4);
    };
    sweep();
    sweep();
    EXPECT_THAT(repeatedCalls(), IsEmpty());
    // Not advertised: never asked, even though the element has it.
    EXPECT_EQ(desktop.callCount("field", sim::CallKind::attributeValue, ax_attribute::title), 0);
    EXPECT_EQ(desktop.callCount("field", sim::CallKind::attributeValue, ax_attribute::subrole), 0);
    EXPECT_TRUE(reader.isSecureTextElement(handle("field"), ax_role::textField));
    EXPECT_EQ(reader.traitsFor(handle("field"), ax_role::textField), Strings{"settable"});
    // Settability is asked only for the roles whose value may be set.
    EXPECT_EQ(desktop.callCount("table", sim::CallKind::isSettable, ax_attribute::value), 0);
    EXPECT_EQ(desktop.callCount("field", sim::CallKind::isSettable, ax_attribute::value), 1);
}

TEST_F(OutlineReaderTest, FailuresAreRememberedAndNeverRetried) {
    add("button", ax_role::button, {}, "OK");
    desktop.setAttributeReadError("button", ax_attribute::title, AXError::cannotComplete);
    desktop.setAttributeNamesError("button", AXError::failure);
    auto element = handle("button");
    EXPECT_EQ(reader.text(element, NodeFact::title), std::nullopt);
    desktop.setAttribute("button", ax_attribute::title, "OK");
    EXPECT_EQ(reader.text(element, NodeFact::title), std::nullopt);
    EXPECT_EQ(valueReads("button", ax_attribute::title), 1);
    // The names request failed, so every attribute is asked directly.
    EXPECT_EQ(reader.text(element, NodeFact::role), ax_role::button);
    EXPECT_EQ(desktop.callCount("button", sim::CallKind::attributeNames), 1);
    // A fresh reader (the next snapshot) sees the new title.
    AXSnapshotReader next(ax());
    EXPECT_EQ(next.text(element, NodeFact::title), "OK");
}

TEST_F(OutlineReaderTest, AbsentValuesAndGoneElementsReadAsNeutralAnswersOnce) {
    add("field", ax_role::textField, {}, "Name");
    desktop.setAttributeReadError("field", ax_attribute::value, AXError::noValue);
    auto field = handle("field");
    EXPECT_EQ(reader.text(field, NodeFact::value), std::nullopt);
    EXPECT_EQ(reader.facts(field, NodeFact::value).value, std::nullopt);

    add("gone", ax_role::checkBox, {}, "Remember me");
    desktop.setActions("gone", {ax_action::press});
    auto gone = handle("gone");
    desktop.removeElement("gone");
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(reader.text(gone, NodeFact::title), std::nullopt);
        EXPECT_THAT(reader.actions(gone), IsEmpty());
        EXPECT_THAT(reader.traitsFor(gone, ax_role::checkBox), IsEmpty());
        EXPECT_THAT(reader.primaryChildren(gone, ax_role::checkBox, {}), IsEmpty());
        EXPECT_EQ(reader.absoluteFrame(gone), std::nullopt);
    }
    EXPECT_THAT(repeatedCalls(), IsEmpty());
    EXPECT_EQ(ax().attributeValue(gone, ax_attribute::title).error(), AXError::invalidUIElement);
}

TEST_F(OutlineReaderTest, CollidingElementsKeepTheirOwnMemoAndTwoHandlesShareOne) {
    add("a", ax_role::button, {}, "First");
    add("b", ax_role::button, {}, "Second");
    desktop.forceHash("a", 7);
    desktop.forceHash("b", 7);
    auto a = handle("a");
    auto b = handle("b");
    EXPECT_EQ(reader.text(a, NodeFact::title), "First");
    EXPECT_EQ(reader.text(b, NodeFact::title), "Second");
    auto again = handle("a");
    ASSERT_NE(again.handle(), a.handle());
    EXPECT_EQ(reader.text(again, NodeFact::title), "First");
    EXPECT_EQ(valueReads("a", ax_attribute::title), 1);
    EXPECT_EQ(valueReads("b", ax_attribute::title), 1);
}

TEST_F(OutlineReaderTest, TextReadsTrimStringsKeepUrlsAndIgnoreOtherTypes) {
    const struct {
        platform::Value value;
        std::optional<std::string> text;
    } cases[] = {
        {" \n\t ", std::nullopt},
        {"  Title\n", "Title"},
        {platform::Url{" https://example.com/a "}, " https://example.com/a "},
        {std::int64_t{5}, std::nullopt},
        {true, std::nullopt},
    };
    int i = 0;
    for (const auto& c : cases) {
        const auto id = "e" + std::to_string(i++);
        add(id, ax_role::staticText);
        desktop.setAttribute(id, ax_attribute::value, c.value);
        EXPECT_EQ(reader.text(handle(id), NodeFact::value), c.text) << id;
    }
}

TEST_F(OutlineReaderTest, TraitsComeInFixedOrderAndSettableOnlyForValueRoles) {
    add("box", ax_role::checkBox);
    desktop.setAttribute("box", ax_attribute::selected, true);
    desktop.setAttribute("box", ax_attribute::expanded, true);
    desktop.setAttribute("box", ax_attribute::enabled, false);
    desktop.setAttribute("box", ax_attribute::value, std::int64_t{1}, true);
    EXPECT_EQ(reader.traitsFor(handle("box"), ax_role::checkBox),
              (Strings{"selected", "expanded", "disabled", "settable"}));

    add("button", ax_role::button);
    desktop.setAttribute("button", ax_attribute::value, "x", true);
    desktop.setAttribute("button", ax_attribute::enabled, "no");
    EXPECT_THAT(reader.traitsFor(handle("button"), ax_role::button), IsEmpty());
    EXPECT_EQ(desktop.callCount("button", sim::CallKind::isSettable, ax_attribute::value), 0);
}

TEST_F(OutlineReaderTest, SecureTextIsFoundInAnyOfTheFiveTexts) {
    const struct {
        const char* role;
        const char* attribute;
        const char* text;
        bool secure;
    } cases[] = {
        {ax_role::textField, ax_attribute::subrole, "AXSecureTextField", true},
        {ax_role::textField, ax_attribute::title, "Enter PASSWORD", true},
        {ax_role::textField, ax_attribute::description, "Verification code", true},
        {ax_role::textField, ax_attribute::placeholder, "One-time code", true},
        {ax_role::textField, ax_attribute::title, "User name", false},
        {ax_role::button, ax_attribute::title, "Show password", false},
    };
    int i = 0;
    for (const auto& c : cases) {
        const auto id = "e" + std::to_string(i++);
        add(id, c.role);
        desktop.setAttribute(id, c.attribute, c.text);
        EXPECT_EQ(reader.isSecureTextElement(handle(id), c.role), c.secure) << c.text;
    }
    // A role that cannot hold text costs no read at all.
    EXPECT_EQ(desktop.callCount("e5", sim::CallKind::attributeValue, ax_attribute::title), 0);
}

TEST_F(OutlineReaderTest, SnippetsAreDistinctOneLineAndCutAtEightyCharacters) {
    add("root", ax_role::group);
    const std::string eighty(80, 'a');
    const std::string long81 = std::string(80, 'b') + "c";
    add("t1", ax_role::staticText, "root");
    desktop.setAttribute("t1", ax_attribute::value, eighty);
    add("inner", ax_role::group, "root");
    add("t2", ax_role::staticText, "inner");
    desktop.setAttribute("t2", ax_attribute::value, long81);
    add("t3", ax_role::staticText, "inner");
    desktop.setAttribute("t3", ax_attribute::value, eighty);
    add("t4", ax_role::link, "root", "two\r\nlines");
    add("t5", ax_role::staticText, "root");
    desktop.setAttribute("t5", ax_attribute::value, "\u00e9\u0301 accent");
    EXPECT_THAT(
        reader.descendantTextSnippets(handle("root"), 10, 3),
        ElementsAre(eighty, std::string(80, 'b') + "...", "two  lines", "\u00e9\u0301 accent"));
    EXPECT_THAT(reader.descendantTextSnippets(handle("root"), 2, 3),
                ElementsAre(eighty, std::string(80, 'b') + "..."));
    EXPECT_EQ(valueReads("t4", ax_attribute::value), 0) << "t4 was not reached with limit 2";
    EXPECT_THAT(reader.descendantTextSnippets(handle("root"), 10, 0), IsEmpty());
}

TEST_F(OutlineReaderTest, PlainTextSubtreesHoldOnlyInertText) {
    add("plain", ax_role::group);
    add("p-img", ax_role::image, "plain");
    add("p-g", ax_role::group, "plain");
    add("p-t", ax_role::staticText, "p-g");
    desktop.setActions("p-t", {ax_action::showMenu});
    EXPECT_TRUE(reader.isPlainTextSubtree(handle("plain"), 4));

    add("no-text", ax_role::group);
    add("n-img", ax_role::image, "no-text");
    EXPECT_FALSE(reader.isPlainTextSubtree(handle("no-text"), 4));

    add("with-button", ax_role::group);
    add("w-t", ax_role::staticText, "with-button");
    add("w-b", ax_role::button, "with-button");
    EXPECT_FALSE(reader.isPlainTextSubtree(handle("with-button"), 4));

    add("pressable", ax_role::group);
    add("x-t", ax_role::staticText, "pressable");
    desktop.setActions("x-t", {"AXCustomAction"});
    EXPECT_FALSE(reader.isPlainTextSubtree(handle("pressable"), 4));

    add("deep", ax_role::group);
    std::string parent = "deep";
    for (int i = 0; i < 5; ++i)
        parent = add("d" + std::to_string(i), ax_role::group, parent);
    add("d-t", ax_role::staticText, parent);
    EXPECT_FALSE(reader.isPlainTextSubtree(handle("deep"), 4));
}

// The desktop's node reads, counting those that ask something no earlier
// read or batch asked (the reads a backend would make one at a time) and the
// batches (each a wait for a backend that batches).
class CountedNodeReads final : public orvik::testing::ForwardingAccessibility {
  public:
    using ForwardingAccessibility::ForwardingAccessibility;

    std::unique_ptr<platform::NodeReader>
    openNodeReader(const platform::NodeReadLimits& limits) override {
        return std::make_unique<Reader>(*this, real_.openNodeReader(limits));
    }

    int singleReads = 0;
    int batches = 0;

  private:
    class Reader final : public platform::NodeReader {
      public:
        Reader(CountedNodeReads& counts, std::unique_ptr<platform::NodeReader> real)
            : counts_(counts), real_(std::move(real)) {}
        const platform::NodeFacts& read(const platform::Element& element,
                                        platform::NodeFactSet wanted) override {
            auto& asked = asked_[element];
            if (!asked.containsAll(wanted))
                ++counts_.singleReads;
            asked |= wanted;
            return real_->read(element, wanted);
        }
        void readAll(std::span<const platform::NodeRequest> requests) override {
            ++counts_.batches;
            for (const auto& request : requests)
                asked_[request.element] |= request.wanted;
            real_->readAll(requests);
        }
        void readAllThen(std::span<const platform::Element> elements, platform::NodeFactSet first,
                         const platform::FollowingFacts& following) override {
            ++counts_.batches;
            real_->readAllThen(elements, first, following);
            // What followed from each element's first facts, which are known now.
            for (const auto& element : elements)
                asked_[element] |= first | following(real_->read(element, first));
        }
        bool outOfTime() override { return real_->outOfTime(); }
        std::int64_t unansweredReads() const override { return real_->unansweredReads(); }

      private:
        CountedNodeReads& counts_;
        std::unique_ptr<platform::NodeReader> real_;
        std::unordered_map<platform::Element, platform::NodeFactSet, platform::ElementHash> asked_;
    };
};

// The probes below a line read their subtree a level at a time, so a
// backend that batches waits once per level, not once per element and fact.
TEST_F(OutlineReaderTest, ProbesReadTheirSubtreeALevelAtATime) {
    add("root", ax_role::group);
    for (int i = 0; i < 3; ++i) {
        const auto group = add("g" + std::to_string(i), ax_role::group, "root");
        for (int j = 0; j < 3; ++j) {
            const auto id = add(group + "t" + std::to_string(j), ax_role::staticText, group);
            desktop.setAttribute(id, ax_attribute::value, id);
        }
    }
    // Three levels: three batches, and no read on its own.
    CountedNodeReads counted(ax());
    AXSnapshotReader batched(counted);
    EXPECT_TRUE(batched.isPlainTextSubtree(handle("root"), 4));
    EXPECT_EQ(counted.singleReads, 0);
    EXPECT_EQ(counted.batches, 3);

    counted.singleReads = counted.batches = 0;
    AXSnapshotReader snippets(counted);
    EXPECT_THAT(snippets.descendantTextSnippets(handle("root"), 4, 4),
                ElementsAre("g0t0", "g0t1", "g0t2", "g1t0"));
    EXPECT_EQ(counted.singleReads, 0);
    EXPECT_EQ(counted.batches, 3);
}

TEST_F(OutlineReaderTest, TablesWalkAtMostTwentyRowsPreferringVisibleOnes) {
    const Rect window{100, 50, 800, 600};
    auto table = [&](const std::string& id, int count, std::optional<Rect> frameRect,
                     double firstY) {
        add(id, ax_role::table);
        if (frameRect)
            frame(id, *frameRect);
        std::vector<std::string> rows;
        for (int i = 0; i < count; ++i) {
            rows.push_back(add(id + "-r" + std::to_string(i), ax_role::row));
            frame(rows.back(), {100, firstY + 20.0 * i, 400, 20});
        }
        desktop.setElementListAttribute(id, ax_attribute::rows, rows);
        return reader.primaryChildren(handle(id), ax_role::table, window);
    };
    // Rows 100 to 129 intersect the frame (y from 2050 to 2650).
    auto visible = ids(table("t", 500, Rect{100, 2050, 400, 600}, 50));
    ASSERT_EQ(visible.size(), 20u);
    EXPECT_EQ(visible.front(), "t-r100");
    EXPECT_EQ(visible.back(), "t-r119");
    // Rows past the twentieth visible one are not asked for their frames.
    EXPECT_EQ(desktop.callCount("t-r499", sim::CallKind::attributeValue, ax_attribute::position),
              0);
    EXPECT_EQ(ids(table("u", 30, std::nullopt, 50)).back(), "u-r19");
    EXPECT_EQ(ids(table("v", 30, Rect{100, 5000, 400, 100}, 50)).front(), "v-r0");

    add("list", ax_role::list);
    desktop.setElementListAttribute("list", ax_attribute::rows, {});
    for (int i = 0; i < 25; ++i)
        add("list-c" + std::to_string(i), ax_role::staticText, "list");
    EXPECT_EQ(reader.primaryChildren(handle("list"), ax_role::list, window).size(), 25u);
}

TEST_F(OutlineReaderTest, RowSummariesJoinUpToSixSnippets) {
    add("row", ax_role::row);
    for (int i = 0; i < 8; ++i)
        add("c" + std::to_string(i), ax_role::staticText, "row", "t" + std::to_string(i));
    EXPECT_EQ(reader.rowTextSummary(handle("row"), ax_role::row), "t0 t1 t2 t3 t4 t5");
    EXPECT_EQ(reader.rowTextSummary(handle("row"), ax_role::group), std::nullopt);
    add("empty-row", ax_role::row);
    EXPECT_EQ(reader.rowTextSummary(handle("empty-row"), ax_role::row), std::nullopt);
}

TEST_F(OutlineReaderTest, WebAreaDepthCountsFromTheOutermostWebArea) {
    AncestorPath path;
    path.push(ax_role::window);
    path.push(ax_role::group);
    EXPECT_EQ(webAreaDepth(ax_role::button, path), std::nullopt);
    path.push(ax_role::webArea);
    path.push(ax_role::group);
    EXPECT_EQ(webAreaDepth(ax_role::button, path), 2);
    path.push(ax_role::webArea);
    EXPECT_EQ(webAreaDepth(ax_role::button, path), 3);
    EXPECT_EQ(webAreaDepth(ax_role::webArea, path), 0);
    path.pop();
    path.pop();
    path.pop();
    EXPECT_EQ(webAreaDepth(ax_role::button, path), std::nullopt);
}

} // namespace
} // namespace orvik::app
