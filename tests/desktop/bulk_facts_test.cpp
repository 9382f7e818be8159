#include <gtest/gtest.h>

#include "desktop/desktop_session.hpp"
#include "desktop/hostile_peer_process.hpp"
#include "linux/atspi/accessible_object.hpp"
#include "linux/atspi/application_directory.hpp"
#include "linux/atspi/bulk_facts.hpp"
#include "linux/dbus/accessibility_thread.hpp"

#include <atspi/atspi-constants.h>

#include <chrono>
#include <vector>

namespace orvik::linux_desktop {
namespace {

using namespace std::chrono_literals;

// Every object of the application's tree, depth first, by live children.
void collect(AccessibilityBus& bus, const AccessibleRef& object, std::vector<AccessibleRef>& all) {
    all.push_back(object);
    for (const auto& child : children(bus, object).value().value_or(std::vector<AccessibleRef>{}))
        collect(bus, child, all);
}

// What the outline asks of an object besides values: its role names (which
// need its states, and for some roles its parent or children), name,
// description, interfaces, extents (its position and its size) and children.
void readTableFacts(AccessibleObject object) {
    object.roleNames();
    object.name();
    object.description();
    object.interfaces();
    object.screenExtents();
    object.children();
}

// One snapshot asks each object for each of these facts once, however many
// platform calls ask: those the widget factory's bulk reply holds come from
// it, those of objects it leaves out (the cells of its tree views) and the
// role names of combo boxes (which look at their children) are kept with it.
// A later table reads them again.
TEST(BulkFactsOnDesktop, EachObjectsFactsAreAskedOncePerTable) {
    desktop_test::DesktopSession session;
    AccessibilityThread thread(session.variable("DBUS_SESSION_BUS_ADDRESS"));
    thread
        .submit([&](AccessibilityBus& bus) {
            ApplicationDirectory directory;
            const auto busName = directory.busNameOf(bus, session.startedPid("widget-factory"));
            ASSERT_TRUE(busName);
            std::vector<AccessibleRef> objects;
            collect(bus, applicationRoot(*busName), objects);

            BulkFacts table;
            const auto now = BulkFacts::Clock::now();
            const BulkFactsView view{table, 0, now};
            std::vector<AccessibleRef> leftOut;
            std::size_t comboBoxes = 0;
            for (const auto& object : objects) {
                const auto facts = view.facts(bus, object);
                if (!facts->role)
                    leftOut.push_back(object);
                else if (facts->role->value() == ATSPI_ROLE_COMBO_BOX)
                    ++comboBoxes;
            }
            ASSERT_FALSE(leftOut.empty());
            ASSERT_LT(leftOut.size(), objects.size());
            ASSERT_GT(comboBoxes, 0u);

            for (const auto& object : objects)
                readTableFacts(AccessibleObject(bus, object, &view));
            const auto afterFirstReads = bus.callsSent();
            // Later platform calls of the same snapshot.
            for (const auto& object : objects)
                readTableFacts(AccessibleObject(bus, object, &view));
            // Only the application's windows are asked again: they show
            // whether it still answers.
            EXPECT_EQ(bus.callsSent(), afterFirstReads + 1);
            const auto afterSecondReads = bus.callsSent();
            // Outside a snapshot (writes, live reads) every read asks again.
            AccessibleObject(bus, objects.back()).screenExtents();
            AccessibleObject(bus, objects.back()).screenExtents();
            EXPECT_EQ(bus.callsSent(), afterSecondReads + 2);

            // A table past its age is read afresh, and so are the objects it lacks.
            const BulkFactsView later{table, 0, now + BulkFacts::maximumAge + 1ms};
            AccessibleObject(bus, leftOut.front(), &later).role();
            EXPECT_EQ(bus.callsSent(), afterSecondReads + 4); // the bulk call and the role
            // So is one of another generation.
            const BulkFactsView next{table, 1, later.now};
            AccessibleObject(bus, leftOut.front(), &next).role();
            EXPECT_EQ(bus.callsSent(), afterSecondReads + 6);
        })
        .get();
}

// A bulk read the application leaves unanswered costs one call timeout, not
// one per platform call of the snapshot; it is tried again in a later
// generation, or once its pause is over.
TEST(BulkFactsOfASilentApplication, AnUnansweredBulkReadIsNotRepeatedInItsGeneration) {
    desktop_test::DesktopSession session;
    const auto peer = desktop_test::startHostilePeer(session, {"hostile", "none", "--bulk=silent"});
    ASSERT_TRUE(peer);
    AccessibilityThread thread(session.variable("DBUS_SESSION_BUS_ADDRESS"));
    const auto pid = peer->pid();
    const auto bulkReads = thread
                               .submit([pid](AccessibilityBus& bus) {
                                   ApplicationDirectory directory;
                                   const auto busName = directory.busNameOf(bus, pid);
                                   EXPECT_TRUE(busName);
                                   const AccessibleRef root = applicationRoot(busName.value_or(""));
                                   BulkFacts table;
                                   const auto start = BulkFacts::Clock::now();
                                   std::vector<std::uint64_t> sent;
                                   const auto factsAt = [&](std::uint64_t generation,
                                                            std::chrono::milliseconds after) {
                                       // An answered call in between: no fail-fast pause
                                       // hides a repeated bulk read.
                                       EXPECT_EQ(name(bus, root).value(), "hostile");
                                       const auto before = bus.callsSent();
                                       table.facts(bus, root, generation, start + after);
                                       sent.push_back(bus.callsSent() - before);
                                   };
                                   factsAt(1, 0ms);
                                   factsAt(1, 300ms);
                                   factsAt(1, 5s);
                                   factsAt(2, 5300ms);
                                   factsAt(2, 5600ms);
                                   factsAt(2, 5300ms + BulkFacts::unansweredBulkPause);
                                   return sent;
                               })
                               .get();
    EXPECT_EQ(bulkReads, (std::vector<std::uint64_t>{1, 0, 0, 1, 0, 1}));
}

} // namespace
} // namespace orvik::linux_desktop
