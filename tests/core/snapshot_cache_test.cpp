/*
 * Exercises the path from a request to a cached snapshot. snapshotStoreKeys spreads one snapshot
 * over many keys, snapshotLookupKeys turns a decoded request into an ordered list of keys, and
 * SnapshotStore returns what it finds under them. The first tests check the key lists alone; the
 * fixture tests then store and look up through both functions, so a key spelled differently on the
 * two sides shows up as a miss. Timestamps are passed in by hand, so expiry and eviction are
 * tested without waiting.
 */
#include "core/params/snapshot_scope.hpp"
#include "core/requests/observation_requests.hpp"
#include "core/snapshot/snapshot_cache_keys.hpp"
#include "core/snapshot/snapshot_store.hpp"
#include "params_test_support.hpp"

#include <gmock/gmock.h>

namespace orvik::core {
namespace {

using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::StartsWith;
using namespace std::chrono_literals;
using testing::paramsFrom;

struct FakeSnapshot {
    std::string id;
};

// The positions can be read off the keys below: 123 becomes pid:123 and 456 becomes window-id:456.
// The name stands twice because two fields of the subject each give their own set of keys.
SnapshotKeySubject safari(std::optional<std::int64_t> windowIndex = std::nullopt) {
    return {"Safari", "Safari", "com.apple.Safari", 123, 456, windowIndex};
}

TEST(SnapshotCacheKeys, StoresTheExampleUnderEighteenKeysInOrder) {
    const std::vector<std::string> fourFor[] = {
        {"safari", "safari#window:456", "default:safari", "default:safari#window:456"},
        {"com.apple.safari", "com.apple.safari#window:456", "default:com.apple.safari",
         "default:com.apple.safari#window:456"},
        {"pid:123", "pid:123#window:456", "default:pid:123", "default:pid:123#window:456"},
    };
    // Two window keys plus four spellings for each of four identifiers give 2 + 4 * 4 = 18.
    // fourFor[0] is used twice because both leading fields are "Safari", and the repeated keys are
    // kept, not merged.
    std::vector<std::string> expected = {"window-id:456", "default:window-id:456"};
    for (const auto* four : {&fourFor[0], &fourFor[0], &fourFor[1], &fourFor[2]})
        expected.insert(expected.end(), four->begin(), four->end());
    EXPECT_EQ(snapshotStoreKeys("default", safari()), expected);
    EXPECT_EQ(expected.size(), 18u);
}

TEST(SnapshotCacheKeys, WindowIndexKeysKeepTheCapitalOnlyOutsideTheNamespace) {
    // Without a bundle id three identifiers remain, but the index adds two window keys and two
    // spellings to each identifier: 4 + 3 * 6 = 22 keys.
    SnapshotKeySubject subject{"Ünïcode", "Ünïcode", std::nullopt, 9, 4, 2};
    EXPECT_THAT(snapshotStoreKeys("default", subject),
                ElementsAre("window-id:4", "default:window-id:4", "window-index:2",
                            "default:window-index:2", "ünïcode", "ünïcode#window:4",
                            "ünïcode#windowIndex:2", "default:ünïcode", "default:ünïcode#window:4",
                            "default:ünïcode#windowindex:2", "ünïcode", "ünïcode#window:4",
                            "ünïcode#windowIndex:2", "default:ünïcode", "default:ünïcode#window:4",
                            "default:ünïcode#windowindex:2", "pid:9", "pid:9#window:4",
                            "pid:9#windowIndex:2", "default:pid:9", "default:pid:9#window:4",
                            "default:pid:9#windowindex:2"));
    // A session namespace gets no unprefixed keys, which keeps its snapshots out of lookups made
    // without a session.
    EXPECT_THAT(snapshotStoreKeys("session:Run1", subject), Each(StartsWith("session:Run1:")));
}

TEST(SnapshotCacheKeys, LookupTriesWindowIdThenIndexThenApplication) {
    // In the first case windowId takes over completely, so windowIndex 1 produces no key. The
    // worktree case has a single prefixed key and no unprefixed fallback.
    const struct {
        const char* params;
        std::vector<std::string> keys;
    } cases[] = {
        {R"({"app": "SAFARI", "windowId": 456, "windowIndex": 1})",
         {"default:window-id:456", "window-id:456", "default:safari#window:456",
          "safari#window:456"}},
        {R"({"app": "Safari", "windowIndex": 2})",
         {"default:window-index:2", "window-index:2", "default:safari#windowindex:2",
          "safari#windowIndex:2"}},
        {R"({"app": "Safari", "worktree": "W"})", {"worktree:W:safari"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(snapshotLookupKeys(decodeAppStateRequest(paramsFrom(c.params))), c.keys)
            << c.params;
    // A request without an application is refused before its window is read.
    for (const char* params : {R"({"app": ""})", R"({"app": 3, "windowId": -1})"})
        testing::expectInvalidArgument([&] { decodeAppStateRequest(paramsFrom(params)); },
                                       "missing app");
    testing::expectInvalidArgument(
        [] { decodeAppStateRequest(paramsFrom(R"({"app": "Safari", "windowId": -1})")); },
        "windowId is out of range");
}

// Drives a store the way requests do: observe takes the namespace from the params and stores under
// the subject's keys, while lookup decodes an app state request and returns the id found, or
// nullopt on a miss. gtest constructs the fixture anew for each test, so each starts with an empty
// store.
class SnapshotStoreTest : public ::testing::Test {
  protected:
    void observe(const std::string& id, const char* params, SnapshotKeySubject subject,
                 SnapshotTimestamp at) {
        const auto p = paramsFrom(params);
        store.store(snapshotStoreKeys(snapshotNamespace(p), subject), {id}, at);
    }
    std::optional<std::string> lookup(const char* params) {
        auto found = store.find(snapshotLookupKeys(decodeAppStateRequest(paramsFrom(params))));
        return found ? std::optional(found->id) : std::nullopt;
    }
    SnapshotStore<FakeSnapshot> store;
};

TEST_F(SnapshotStoreTest, NamespacesNeverSeeEachOther) {
    observe("s1", R"({"session": "Run1"})", safari(), 0s);
    EXPECT_EQ(lookup(R"({"app": "safari"})"), std::nullopt);
    EXPECT_EQ(lookup(R"({"app": "SAFARI", "session": "Run1"})"), "s1");
    observe("d1", "{}", safari(), 1s);
    EXPECT_EQ(lookup(R"({"app": "Safari"})"), "d1");
    EXPECT_EQ(lookup(R"({"app": "safari", "session": "Run1"})"), "s1");
}

TEST_F(SnapshotStoreTest, WindowSelectorsFindTheNewestSnapshotOfAnyApplication) {
    observe("safari", "{}", safari(2), 0s);
    observe("notes", "{}", {"Notes", "Notes", std::nullopt, 77, 900, 2}, 1s);
    // Both snapshots have window index 2, so the shared window-index:2 key belongs to the later
    // one. It is tried before the application's keys, so a request for Safari returns "notes".
    EXPECT_EQ(lookup(R"({"app": "Safari", "windowIndex": 2})"), "notes");
    EXPECT_EQ(lookup(R"({"app": "Notes", "windowId": 456})"), "safari");
    EXPECT_EQ(lookup(R"({"app": "com.apple.safari"})"), "safari");
    EXPECT_EQ(lookup(R"({"app": "pid:77"})"), "notes");
}

TEST_F(SnapshotStoreTest, EntriesExpireAfterStrictlyMoreThanTwoMinutes) {
    observe("old", "{}", safari(), 0s);
    // An age of exactly 120 seconds is still kept; the entry and its keys go only once it is
    // exceeded.
    store.prune(120s);
    EXPECT_EQ(lookup(R"({"app": "Safari"})"), "old");
    store.prune(121s);
    EXPECT_EQ(lookup(R"({"app": "Safari"})"), std::nullopt);
    EXPECT_TRUE(store.entries().empty());
    EXPECT_EQ(store.keyCount(), 0u);
}

TEST_F(SnapshotStoreTest, TheThirtyThirdStoreEvictsTheOldestAndSparesOverwrittenKeys) {
    observe("first", "{}", safari(), 0s);
    // With "first", these 31 distinct windows fill the store to 32 entries, so the next store is
    // the first to go over.
    for (int i = 1; i < 32; ++i)
        observe("s" + std::to_string(i), "{}",
                {"App" + std::to_string(i), "App" + std::to_string(i), std::nullopt, 1000 + i,
                 static_cast<std::uint32_t>(i), std::nullopt},
                1s);
    // The same window again: the keys of "first" now hold "again".
    observe("again", R"({})", {"Safari", "Safari", std::nullopt, 123, 456, std::nullopt}, 1s);
    EXPECT_EQ(store.entries().size(), 32u);
    EXPECT_EQ(store.entries().front().snapshotId, "s1");
    // Evicting "first" has to leave alone the keys that "again" took over, or these two lookups
    // would miss.
    EXPECT_EQ(lookup(R"({"app": "Safari"})"), "again");
    EXPECT_EQ(lookup(R"({"app": "x", "windowId": 456})"), "again");
    // Only "first" kept the bundle id key, and it went with it.
    EXPECT_EQ(lookup(R"({"app": "com.apple.safari"})"), std::nullopt);
    EXPECT_EQ(lookup(R"({"app": "app1"})"), "s1");
}

TEST(SnapshotCachePolicy, PrunesBeyondThirtyTwoOrOnceExpired) {
    using namespace ComputerSnapshotCachePolicy;
    EXPECT_FALSE(shouldPrune(32, 0s, 120s));
    // Count and age are separate grounds: 33 entries are too many even when both times are equal,
    // and a single entry goes once they lie a nanosecond more than 120 seconds apart.
    EXPECT_TRUE(shouldPrune(33, 0s, 0s));
    EXPECT_TRUE(shouldPrune(1, 0s, 120s + 1ns));
}

} // namespace
} // namespace orvik::core
