// Applications that answer their accessibility calls as a buggy or hostile one
// may (the scripted application of tests/desktop/hostile_peer): each tree
// shape and each way of answering gets an answer, an outline that says what
// it lacks or a clear error, and the provider then serves another
// application as before. ORVIK_HOSTILE_SCALE=large runs the large sizes and
// prints each mode's time and the provider's peak memory
// (scripts/hostile-applications.sh).

#include "desktop/hostile_peer_process.hpp"
#include "e2e/end_to_end_test.hpp"

#include <cctype>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <string>
#include <vector>

namespace orvik::e2e {
namespace {

struct HostileMode {
    std::string shape;
    std::string answers = "normal";
    // Whether the whole tree can be read: otherwise the outline must say it
    // is incomplete, or the request must fail.
    bool readable = true;
    // The golden file of the outline of a tree read whole (through the
    // peer's own endpoint); empty where the outline depends on when the
    // answers come or on the machine's speed (a wide tree is read up to the
    // element limit, or less when the read's time runs out first), and at
    // the large sizes.
    std::string golden = {};
};

void PrintTo(const HostileMode& mode, std::ostream* out) {
    *out << mode.shape << " answering " << mode.answers;
}

bool largeScale() {
    const char* scale = std::getenv("ORVIK_HOSTILE_SCALE");
    return scale && std::string(scale) == "large";
}

std::vector<HostileMode> modes() {
    const bool large = largeScale();
    auto sized = [&](const std::string& kind, const std::string& small, const std::string& big) {
        return kind + ":" + (large ? big : small);
    };
    auto golden = [&](const std::string& name) { return large ? "" : "hostile_endpoint_" + name; };
    return {
        {"flat", "normal", true, golden("flat")},
        {"cycle", "normal", true, golden("cycle")},
        {sized("wide", "3000", "100000")},
        {sized("chain", "300", "10000"), "normal", true, golden("chain")},
        {sized("lattice", "20:20", "100:100"), "normal", true, golden("lattice")},
        {sized("names", "200000", "10000000"), "normal", true, golden("names")},
        {"actions", "normal", true, golden("actions")},
        {sized("text", "3000000", "50000000"), "normal", true, golden("text")},
        {"flat", "errors", false},
        {"flat", "silent", false},
        {"flat", "wrong", false},
        {sized("chain", "40", "10000"), sized("late", "300", "500"), false},
        {sized("chain", "40", "10000"), "exit:25", false},
        {"flat", "flood", true, golden("flat")},
    };
}

// A value from /proc/PID/status in kB ("VmHWM", the peak resident memory).
long statusKilobytes(pid_t pid, const std::string& field) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(field + ":", 0) == 0)
            return std::stol(line.substr(field.size() + 1));
    return -1;
}

std::size_t openDescriptors(pid_t pid) {
    const std::filesystem::directory_iterator entries("/proc/" + std::to_string(pid) + "/fd");
    return static_cast<std::size_t>(std::distance(entries, std::filesystem::directory_iterator{}));
}

// Whether the text holds a character that would start a new line or rewrite
// one on a reader's screen.
bool breaksLines(const std::string& text) {
    for (const char* breaking :
         {"\r", "\v", "\f", "\x1b", "\xc2\x85", "\xe2\x80\xa8", "\xe2\x80\xa9"})
        if (text.find(breaking) != std::string::npos)
            return true;
    return false;
}

class HostileApplicationTest : public EndToEndTest,
                               public ::testing::WithParamInterface<HostileMode> {};

TEST_P(HostileApplicationTest, IsAnsweredWithinBoundsAndTheNextApplicationIsServedAsBefore) {
    const auto& mode = GetParam();
    const auto peer = desktop_test::startHostilePeer(
        desktop, {"hostile", "own", "--shape=" + mode.shape, "--answers=" + mode.answers});
    ASSERT_TRUE(peer);
    const pid_t providerPid = provider.process().pid();

    const auto started = std::chrono::steady_clock::now();
    const auto reply =
        provider.call("getAppState", {{"app", pidQuery(peer->pid())}, {"noScreenshot", true}});
    const auto spent = std::chrono::steady_clock::now() - started;
    const auto peak = statusKilobytes(providerPid, "VmHWM");
    std::string outcome = reply.dump().substr(0, 200);
    if (reply.is_object() && reply["ok"] == true) {
        const auto& snapshot = reply["result"]["snapshot"];
        outcome = std::to_string(snapshot["elementCount"].get<std::size_t>()) + " elements" +
                  (snapshot["truncation"]["truncated"] == true ? ", truncated" : "");
    }
    std::cout << "hostile mode " << mode.shape << " " << mode.answers << ": "
              << std::chrono::duration_cast<std::chrono::milliseconds>(spent).count() << " ms, "
              << outcome << ", peak " << peak / 1024 << " MB\n";
    ASSERT_NE(reply, json("no reply"));

    if (reply["ok"] == true) {
        const auto& snapshot = reply["result"]["snapshot"];
        const auto tree = snapshot["treeText"].get<std::string>();
        EXPECT_FALSE(breaksLines(tree)) << tree.substr(0, 2000);
        EXPECT_LE(outlineLines(tree).size(), 1200u);
        if (!mode.readable) {
            EXPECT_EQ(snapshot["truncation"]["truncated"], true) << tree.substr(0, 2000);
        }
        if (!mode.golden.empty())
            expectGoldenOutline(reply["result"], mode.golden);
    } else {
        EXPECT_TRUE(reply["error"]["message"].is_string()) << reply.dump();
        EXPECT_NE(reply["error"]["code"], "permission_denied") << reply.dump();
    }
    EXPECT_LT(openDescriptors(providerPid), 200u);

    const pid_t factory = desktop.startedPid("widget-factory");
    expectGoldenOutline(observe(pidQuery(factory)), "gtk3_widget_factory",
                        Focus::sharedApplication);
}

INSTANTIATE_TEST_SUITE_P(Modes, HostileApplicationTest, ::testing::ValuesIn(modes()),
                         [](const auto& info) {
                             std::string name = info.param.shape + "_" + info.param.answers;
                             for (auto& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name;
                         });

// The modes a reading cannot defeat show what they hold: the cycle's button
// once, the first of a wide list's buttons, the text cut with an ellipsis;
// read through the bus, whole outlines as in their golden files (not the
// wide list's, which is cut where the read's time runs out on a slow machine).
using HostileTreeTest = EndToEndTest;

TEST_F(HostileTreeTest, ShowsWhatItHolds) {
    struct Expected {
        std::string shape;
        std::string line;
        std::size_t count;
        std::string golden = {};
    };
    for (const auto& expected : std::vector<Expected>{
             {"cycle", "^button Inside", 1, "hostile_cycle"},
             {"wide:1500", "^button Button 0$", 1},
             {"text:3000000", "…", 1, "hostile_text"},
             {"actions", "^button Many", 1, "hostile_actions"},
         }) {
        SCOPED_TRACE(expected.shape);
        const auto peer = desktop_test::startHostilePeer(
            desktop, {"hostile", "none", "--shape=" + expected.shape});
        ASSERT_TRUE(peer);
        const auto state = observe(pidQuery(peer->pid()));
        if (!expected.golden.empty())
            expectGoldenOutline(state, expected.golden);
        const auto tree = treeOf(state);
        EXPECT_EQ(countLines(tree, expected.line), expected.count) << tree.substr(0, 3000);
    }
}

// An application that names itself as another and declares its identifier
// hides nothing: both are listed, and the name and the identifier reach the
// one the desktop vouches for (an installed desktop file starts its program).
TEST_F(HostileTreeTest, AnImpostorHidesNoApplicationAndIsNeverChosenForItsName) {
    const pid_t mousepad = desktop.startedPid("mousepad");
    const auto impostor = desktop_test::startHostilePeer(
        desktop, {"mousepad", "none", "--shape=flat", "--application-id=org.xfce.mousepad"});
    ASSERT_TRUE(impostor);
    std::set<pid_t> named;
    const auto apps = provider.result("listApps")["apps"];
    for (const auto& app : apps)
        if (app["name"] == "mousepad")
            named.insert(app["pid"].get<pid_t>());
    EXPECT_EQ(named, (std::set<pid_t>{mousepad, impostor->pid()}));
    for (const char* query : {"mousepad", "org.xfce.mousepad"}) {
        SCOPED_TRACE(query);
        const auto state = observe(query);
        EXPECT_EQ(state["snapshot"]["app"]["pid"], mousepad);
        expectGoldenOutline(state, "mousepad_note", Focus::sharedApplication);
    }
}

// A window whose object is not a frame (Qt gives a window made of a plain
// widget the role "filler") is found and read like any other.
TEST_F(HostileTreeTest, AWindowWhoseObjectIsAFillerIsFoundAndRead) {
    const auto peer = desktop_test::startHostilePeer(
        desktop, {"Plain", "none", "--shape=flat", "--window-role=filler"});
    ASSERT_TRUE(peer);
    const auto windows = provider.result("listWindows", {{"app", pidQuery(peer->pid())}});
    ASSERT_EQ(windows["windows"].size(), 1u) << windows.dump();
    const auto state = observe(pidQuery(peer->pid()));
    expectGoldenOutline(state, "hostile_filler_window");
    const auto tree = treeOf(state);
    EXPECT_TRUE(findLine(tree, "^standard window Plain$")) << tree;
    EXPECT_TRUE(findLine(tree, "^button One$")) << tree;
}

} // namespace
} // namespace orvik::e2e
