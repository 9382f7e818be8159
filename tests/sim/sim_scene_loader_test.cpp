/*
 * Loads JSON scenes into a SimDesktop and reads the outcome back through the platform interfaces
 * the desktop hands out. Scenes that must be refused end in a SceneError whose text is the JSON
 * Pointer of the offending place, a colon and the problem, so the tests pin down where a fault is
 * reported as well as that it is. The table-driven cases build a fresh desktop per scene, which
 * keeps a half-loaded one from influencing the next. String helpers wrap a fragment in a small
 * scene around it. The file tests go through loadSceneFile, which puts the file's path in front of
 * the message.
 */
#include "common/ax_names.hpp"
#include "sim/desktop.hpp"
#include "sim/element_handle.hpp"
#include "sim/scene_loader.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>

namespace orvik::sim {
namespace {

// The sections refer to one another, so they have to agree: "focus" names the element "win", whose
// AXWindowNumber 11 is also the id of the first window entry, and "AXDefault" points at "ok", an
// element described further down as a child of the same window. Changing an id or number here
// means changing its counterpart and the assertions below.
const char* const notesScene = R"({
  "applications": [
    {"pid": 100, "name": "Notes", "bundleId": "com.example.notes", "active": true,
     "element": {"role": "AXApplication", "children": [
        {"id": "win", "role": "AXWindow",
         "attributes": {"AXTitle": "Draft", "AXPosition": {"point": [0, 0]},
                        "AXSize": {"size": [400, 300]}, "AXWindowNumber": 11,
                        "AXURL": {"url": "file:///tmp/a"}, "AXMain": true,
                        "AXDefault": {"element": "ok"}},
         "errors": {"AXDescription": -25212},
         "advertised": ["AXRole", "AXTitle"],
         "actions": ["AXRaise"],
         "children": [{"id": "ok", "role": "AXButton", "hash": 5, "settable": ["AXValue"]}]}
     ]}},
    {"pid": 200, "name": "Menu Extra", "activationPolicy": "accessory", "alive": false}
  ],
  "windows": [
    {"id": 11, "pid": 100, "bounds": [0, 0, 400, 300], "title": "Draft",
     "image": {"width": 8, "height": 6, "color": [0, 128, 255, 255], "pattern": "checker"}},
    {"raw": {"kCGWindowOwnerPID": "100", "kCGWindowBounds": {"dictionary": {"X": 1}}}}
  ],
  "focus": {"pid": 100, "window": "win"},
  "frontWindowKnown": false,
  "accessibility": {"deniedChecks": 1},
  "screenRecording": false,
  "screens": [{"frame": [0, 0, 1440, 900], "scale": 2, "number": 1}],
  "screenCapture": {"content": "hangs"}
})";

TEST(SceneLoaderTest, BuildsTheDesktopTheSceneDescribes) {
    SimDesktop desktop;
    loadScene(desktop, nlohmann::json::parse(notesScene));
    auto p = desktop.platform();

    auto apps = p.workspace.runningApplications();
    // A fatal assertion, because the lines after it index the list; with fewer than two
    // applications they would read past its end.
    ASSERT_EQ(apps.size(), 2u);
    EXPECT_EQ(apps[0].bundleIdentifier, "com.example.notes");
    EXPECT_TRUE(apps[0].isActive);
    EXPECT_EQ(apps[1].activationPolicy, platform::ActivationPolicy::accessory);
    EXPECT_FALSE(apps[1].isAlive);

    // Asked of the system-wide element rather than the application, so the answer has to come from
    // the scene's "focus" section: pid 100, window "win".
    auto window = p.accessibility.attributeValue(p.accessibility.systemWideElement(),
                                                 ax_attribute::focusedWindow);
    ASSERT_TRUE(window.succeeded());
    auto win = *window.value()->element();
    EXPECT_EQ(elementIdOf(win), "win");
    EXPECT_EQ(*p.accessibility.attributeValue(win, ax_attribute::windowNumber)
                   .value()
                   ->get<std::int64_t>(),
              11);
    EXPECT_EQ(p.accessibility.attributeValue(win, ax_attribute::url).value()->url()->absoluteString,
              "file:///tmp/a");
    // The scene's "errors" entry gives AXDescription the code -25212, which comes back as noValue.
    EXPECT_EQ(p.accessibility.attributeValue(win, ax_attribute::description).error(),
              platform::AXError::noValue);
    // The names come from "advertised", which lists two, and not from the seven attributes the
    // window holds.
    EXPECT_EQ(p.accessibility.attributeNames(win).value()->size(), 2u);
    // "AXDefault" was written as {"element": "ok"}, so reading it must give the button itself and
    // not the text of its id.
    auto button = *p.accessibility.attributeValue(win, "AXDefault").value()->element();
    EXPECT_EQ(button.hash(), 5u);
    // The button has "AXValue" in its "settable" list but no such attribute, so being settable
    // does not depend on having a value.
    EXPECT_TRUE(*p.accessibility.isAttributeSettable(button, ax_attribute::value).value());
    // The button's own description has no pid; it takes 100 from the application it is nested
    // under.
    EXPECT_EQ(*p.accessibility.processIdentifier(button).value(), 100);

    auto list = p.windowServer.onScreenWindowList();
    ASSERT_EQ(list->size(), 2u);
    // The well-formed entry with its defaults; the raw one's owner is text and
    // its bounds lack three sides, so nothing of it is known.
    EXPECT_EQ(list->at(0), (platform::WindowInfo{.ownerPid = 100,
                                                 .number = 11,
                                                 .layer = 0,
                                                 .bounds = Rect{0, 0, 400, 300},
                                                 .alpha = 1.0,
                                                 .sharingState = 1,
                                                 .isOnScreen = true,
                                                 .name = "Draft"}));
    EXPECT_EQ(list->at(1), platform::WindowInfo{});
    EXPECT_EQ(p.windowServer.windowImage(11)->width, 8);
    // Window 11 belongs to the focused application, yet "frontWindowKnown": false makes the answer
    // neither true nor false but absent.
    EXPECT_EQ(p.windowServer.isInFrontAndFocused(11), std::nullopt);

    // "deniedChecks": 1 refuses one trust check and grants the next, so these two calls must stay
    // in this order with no other check before them. The attribute reads above succeeded while the
    // refusal was still pending, so they neither use it up nor are blocked by it.
    EXPECT_FALSE(p.accessibility.isProcessTrusted());
    EXPECT_TRUE(p.accessibility.isProcessTrusted());
    EXPECT_FALSE(p.windowServer.preflightScreenCaptureAccess());
    EXPECT_EQ(p.screens.mainScreen()->backingScaleFactor, 2);
}

// Covers elements that exist in the tree but do not answer normally, and the per-element call
// counts. Both children stay in the application's list, including the one marked "gone".
TEST(SceneLoaderTest, ElementsMayLackAValueGoAwayAndBeCounted) {
    SimDesktop desktop;
    loadScene(desktop, nlohmann::json::parse(R"({"applications": [{"pid": 100, "name": "A",
        "element": {"children": [
          {"id": "field", "role": "AXTextField", "attributes": {"AXTitle": "Name"},
           "readsWithoutValue": ["AXValue"]},
          {"id": "closed", "role": "AXWindow", "gone": true, "actions": ["AXRaise"]}]}}]})"));
    auto& ax = desktop.platform().accessibility;
    auto children = ax.attributeValue(ax.applicationElement(100), ax_attribute::children);
    // A reference, not a copy: children is kept as a named local so that what the list refers to
    // outlives the lines below.
    const auto& list = *children.value()->elements();
    auto empty = ax.attributeValue(list[0], ax_attribute::value);
    // An attribute under "readsWithoutValue" fails with the general error, not with noValue, and
    // its result carries no value. The title read afterwards shows that the element's other
    // attributes are unaffected.
    EXPECT_EQ(empty.error(), platform::AXError::failure);
    EXPECT_FALSE(empty.value().has_value());
    EXPECT_EQ(*ax.attributeValue(list[0], ax_attribute::title).value()->string(), "Name");
    // "gone" outranks what the scene says about the element: its role and its AXRaise action are
    // both described, yet reading, listing and performing all answer invalidUIElement.
    EXPECT_EQ(ax.attributeValue(list[1], ax_attribute::role).error(),
              platform::AXError::invalidUIElement);
    EXPECT_EQ(ax.actionNames(list[1]).error(), platform::AXError::invalidUIElement);
    EXPECT_EQ(ax.performAction(list[1], ax_action::raise), platform::AXError::invalidUIElement);
    // Counts are keyed by element id, kind of call and attribute or action name. Calls that failed
    // are counted as well, as the entries for "field" and "closed" show.
    const auto calls = desktop.calls();
    EXPECT_EQ(calls.at(CallKey{"field", CallKind::attributeValue, ax_attribute::value}), 1);
    EXPECT_EQ(calls.at(CallKey{"closed", CallKind::attributeValue, ax_attribute::role}), 1);
    // Six different keys: the application's children, the value and title of "field", and the
    // role, action names and raise of "closed". Another accessibility call added above with a new
    // key changes this number.
    EXPECT_EQ(calls.size(), 6u);
}

// A scene that must be refused and the complete text of the resulting error, place included.
struct BadScene {
    const char* json;
    const char* message;
};

class SceneLoaderRefusal : public ::testing::TestWithParam<BadScene> {};

TEST_P(SceneLoaderRefusal, NamesThePlaceAndTheProblem) {
    SimDesktop desktop;
    try {
        // Parsing happens inside the try on purpose of the same statement, but a syntax error
        // throws the JSON library's own exception, which the handler below does not catch. A
        // mistyped row therefore fails its case instead of passing for a refusal.
        loadScene(desktop, nlohmann::json::parse(GetParam().json));
        FAIL() << "accepted a bad scene";
    } catch (const SceneError& error) {
        EXPECT_EQ(std::string(error.what()), GetParam().message);
    }
}

// Faults of the whole document are reported at "/". An array of the wrong length is reported at
// the array, a wrong item at its index: "range": [0] ends in /range, [0, 1.5] in /range/1. 1e300
// has no fraction but does not fit an integer, so it gets the same message as 1.5. A missing key
// is reported at the object that lacks it. In the image row 20000 x 5001 is 100020000 pixels, just
// over the limit of 100000000.
INSTANTIATE_TEST_SUITE_P(
    BadShapes, SceneLoaderRefusal,
    ::testing::Values(
        BadScene{R"([])", "/: expected an object"},
        BadScene{R"({"apps": []})", "/: unknown key 'apps'"},
        BadScene{R"({"applications": [{"pid": "1"}]})", "/applications/0/pid: expected an integer"},
        BadScene{R"({"applications": [{"name": "x"}]})",
                 "/applications/0: an application needs a \"pid\""},
        BadScene{
            R"({"applications": [{"pid": 1, "element": {"children": [{"role": "AXButton"}]}}]})",
            "/applications/0/element/children/0: a child needs an \"id\""},
        BadScene{
            R"({"applications": [{"pid": 1, "element": {"attributes": {"AXSize": {"size": [1]}}}}]})",
            "/applications/0/element/attributes/AXSize/size: expected an array of 2 numbers"},
        BadScene{
            R"({"applications": [{"pid": 1, "element": {"attributes": {"AXR": {"range": [1e300, 0]}}}}]})",
            "/applications/0/element/attributes/AXR/range/0: expected an integer"},
        BadScene{
            R"({"applications": [{"pid": 1, "element": {"attributes": {"AXR": {"range": [0, 1.5]}}}}]})",
            "/applications/0/element/attributes/AXR/range/1: expected an integer"},
        BadScene{
            R"({"applications": [{"pid": 1, "element": {"attributes": {"AXR": {"range": [0]}}}}]})",
            "/applications/0/element/attributes/AXR/range: expected an array of 2 integers"},
        BadScene{
            R"({"applications": [{"pid": 1, "element": {"attributes": {"AXX": {"color": 1}}}}]})",
            "/applications/0/element/attributes/AXX: unknown value type 'color'"},
        BadScene{R"({"applications": [{"pid": 1, "element": {"errors": {"AXTitle": 5}}}]})",
                 "/applications/0/element/errors/AXTitle: not an accessibility error code (0 to "
                 "-25214)"},
        BadScene{R"({"focus": {"pid": 1, "window": "missing"}})",
                 "/focus/window: no element has the id 'missing'"},
        BadScene{R"({"windows": [{"id": 1, "pid": 1}]})", "/windows/0: a window needs \"bounds\""},
        BadScene{R"({"windows": [{"id": -1, "pid": 1, "bounds": [0, 0, 1, 1]}]})",
                 "/windows/0/id: window number out of range"},
        BadScene{R"({"windowImages": [{"pattern": "noise"}]})",
                 "/windowImages/0: missing \"windowId\""},
        BadScene{R"({"windowImages": [{"windowId": 1, "width": 20000, "height": 5001}]})",
                 "/windowImages/0: the scene's images exceed 100000000 pixels in total"},
        BadScene{R"({"screenCapture": {"image": "slow"}})",
                 "/screenCapture/image: expected \"answers\", \"fails\", \"hangs\" or \"empty\""},
        BadScene{
            R"({"applications": [{"pid": 1, "element": {"children": [{"id": "a"}, {"id": "a"}]}}]})",
            "/applications/0/element/children/1: duplicate element id 'a'"}));

// Triggers and read-back behaviour, each after `then` of one trigger or on one element.
std::string withTrigger(const std::string& trigger) {
    // The scene has one element, "a", so a row can name a real element with "a" and a missing one
    // with any other id. The trigger is the only one, which is why the expected places begin with
    // /triggers/0.
    return R"({"applications": [{"pid": 1, "element": {"children": [{"id": "a"}]}}], "triggers": [)" +
           trigger + "]}";
}
std::string withEffect(const std::string& effect) {
    // The trigger around the effect is valid and the effect is its only one, so a refusal must
    // point at /triggers/0/then/0 or below.
    return withTrigger(R"({"when": {"event": "any"}, "then": [)" + effect + "]}");
}
std::string withReadBack(const std::string& readBack) {
    // The read-back is set on the application's own element, and this scene has no element "a".
    // The row that reads back as {"element": "a"} is thus refused for being an element at all, not
    // for naming an unknown one.
    return R"({"applications": [{"pid": 1, "element": {"readBack": {"AXValue": )" + readBack +
           "}}}]}";
}

// Pairs of scene and expected message. The key that selects the kind of trigger also decides which
// others are allowed: with "call" present, "event" is reported as an unknown key. An effect object
// must have exactly one key, so two valid effects side by side are refused too.
const std::string triggerScenes[][2] = {
    {R"({"triggers": {}})", "/triggers: expected an array"},
    {withTrigger(R"({"then": []})"), "/triggers/0: needs \"when\""},
    {withTrigger(R"({"when": {"event": "any"}})"), "/triggers/0: needs \"then\""},
    {withTrigger(R"({"when": {"event": "any"}, "then": [], "after": 2})"),
     "/triggers/0: unknown key 'after'"},
    {withTrigger(R"({"when": {}, "then": []})"),
     "/triggers/0/when: expected \"call\", \"action\", \"event\" or \"frontQuery\""},
    {withTrigger(R"({"when": {"frontQuery": -1}, "then": []})"),
     "/triggers/0/when/frontQuery: window number out of range"},
    {withTrigger(R"({"when": {"event": "click"}, "then": []})"),
     "/triggers/0/when/event: unknown event type 'click'"},
    {withTrigger(R"({"when": {"call": "read"}, "then": []})"),
     "/triggers/0/when/call: unknown call kind 'read' (attributeNames, attributeValue, "
     "isSettable, setValue, actionNames, performAction or processIdentifier)"},
    {withTrigger(R"({"when": {"call": "setValue", "event": "any"}, "then": []})"),
     "/triggers/0/when: unknown key 'event'"},
    {withTrigger(R"({"when": {"action": "AXPress"}, "then": []})"),
     "/triggers/0/when: needs \"element\""},
    {withTrigger(R"({"when": {"action": "AXPress", "element": "b"}, "then": []})"),
     "/triggers/0/when/element: no element has the id 'b'"},
    {withTrigger(R"({"when": {"event": "any"}, "then": [], "nth": 0})"),
     "/triggers/0/nth: expected an integer from 1"},
    {withTrigger(R"({"when": {"event": "any"}, "then": [], "repeat": 1})"),
     "/triggers/0/repeat: expected true or false"},
    {withEffect(R"({"explode": "a"})"),
     "/triggers/0/then/0: unknown effect 'explode' (setAttribute, focusElement, focusWindow, "
     "removeElement, removeWindow, raiseWindow or frontmost)"},
    {withEffect(R"({"frontmost": 1, "removeElement": "a"})"),
     "/triggers/0/then/0: expected an object with one key naming the effect"},
    {withEffect(R"({"setAttribute": {"element": "a", "attribute": "AXValue"}})"),
     "/triggers/0/then/0/setAttribute: needs \"value\""},
    {withEffect(R"({"setAttribute": {"element": "a", "attribute": "AXValue", "value": {"x": 1}}})"),
     "/triggers/0/then/0/setAttribute/value: unknown value type 'x'"},
    {withEffect(R"({"focusWindow": {"pid": "1"}})"),
     "/triggers/0/then/0/focusWindow/pid: expected an integer"},
    {withEffect(R"({"focusElement": {"element": "a"}})"),
     "/triggers/0/then/0/focusElement: needs \"pid\""},
    {withEffect(R"({"raiseWindow": {}})"),
     "/triggers/0/then/0/raiseWindow: needs \"window\", \"number\" or both"},
    {withEffect(R"({"removeWindow": {"number": -1}})"),
     "/triggers/0/then/0/removeWindow/number: window number out of range"},
    {withEffect(R"({"removeElement": "gone"})"),
     "/triggers/0/then/0/removeElement: no element has the id 'gone'"},
    {withReadBack(R"("reverse")"), "/applications/0/element/readBack/AXValue: unknown read-back "
                                   "'reverse' (unchanged, dropLastCharacter or {\"value\": ...})"},
    {withReadBack(R"({"value": {"element": "a"}})"),
     "/applications/0/element/readBack/AXValue/value: a write reads back as a plain value, not an "
     "element"},
    {withReadBack(R"({"fixed": 1})"),
     "/applications/0/element/readBack/AXValue: unknown key 'fixed'"},
    {withReadBack("[]"), "/applications/0/element/readBack/AXValue: expected an object"},
};

TEST(SceneLoaderTest, RefusesBadTriggersAndReadBacksNamingThePlace) {
    for (const auto& [json, message] : triggerScenes) {
        // Names the scene in a failure's output, since all rows share one test.
        SCOPED_TRACE(json);
        SimDesktop desktop;
        try {
            loadScene(desktop, nlohmann::json::parse(json));
            // ADD_FAILURE records the failure and carries on, where FAIL would return from the
            // test and leave the remaining rows untried.
            ADD_FAILURE() << "accepted a bad scene";
        } catch (const SceneError& error) {
            EXPECT_EQ(std::string(error.what()), message);
        }
    }
}

// Had the key been cut at its NUL, "a\0b" would become "a" and collide with the second attribute.
// Their different values, 1 and 2, show which one was found.
TEST(SceneLoaderTest, KeysHoldingANulCharacterAreKeptWhole) {
    SimDesktop desktop;
    // The literal is raw, so the backslash escapes reach the JSON parser as written and it is the
    // parser that turns them into NUL characters.
    loadScene(desktop, nlohmann::json::parse(R"({"applications": [{"pid": 1, "element":
        {"attributes": {"a\u0000b": 1, "a": 2}, "errors": {"x\u0000": -25212}}}]})"));
    auto p = desktop.platform();
    const auto app = p.accessibility.applicationElement(1);
    // The length is passed explicitly because a string built from the bare literal would end at
    // the NUL and ask for "a".
    const auto nul = p.accessibility.attributeValue(app, std::string("a\0b", 3));
    ASSERT_TRUE(nul.succeeded());
    EXPECT_EQ(*nul.value()->get<std::int64_t>(), 1);
    EXPECT_EQ(*p.accessibility.attributeValue(app, "a").value()->get<std::int64_t>(), 2);
    EXPECT_EQ(p.accessibility.attributeValue(app, std::string("x\0", 2)).error(),
              platform::AXError::noValue);
}

// A scene of one application whose attribute "AXDeep" holds lists nested `levels` deep.
nlohmann::json sceneWithNestedLists(int levels) {
    // Builds from the inside out in a loop, so the helper does not recurse itself. Two levels give
    // {"list": [{"list": [1]}]}.
    nlohmann::json value = 1;
    for (int i = 0; i < levels; ++i) {
        nlohmann::json list = nlohmann::json::object();
        list["list"] = nlohmann::json::array();
        // Moved, because a copy would walk the entire nest on each pass and recurse once per
        // level, which could exhaust the stack here before the loader is even reached.
        list["list"].push_back(std::move(value));
        value = std::move(list);
    }
    nlohmann::json scene;
    scene["applications"][0]["pid"] = 1;
    scene["applications"][0]["element"]["attributes"]["AXDeep"] = std::move(value);
    return scene;
}

TEST(SceneLoaderTest, RefusesNestingTooDeepToLoadInsteadOfExhaustingTheStack) {
    SimDesktop desktop;
    // Each level is an object holding an array, so 400 levels already mean 800 nested JSON
    // containers, and these must still load.
    EXPECT_NO_THROW(loadScene(desktop, sceneWithNestedLists(400)));
    try {
        loadScene(desktop, sceneWithNestedLists(100000));
        FAIL() << "accepted a scene nested 100000 levels deep";
    } catch (const SceneError& error) {
        // Checks just the ending, as the place in front of it is a very long pointer into the
        // nest. The failure output is cut to 200 characters for the same reason.
        EXPECT_TRUE(std::string(error.what()).ends_with(": nested deeper than 1000 levels"))
            << std::string(error.what()).substr(0, 200);
    }
}

TEST(SceneLoaderFileTest, PrefixesErrorsWithThePathAndReportsJsonSyntaxErrors) {
    auto path = ::testing::TempDir() + "/scene-syntax.json";
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // loadSceneFile opens the file.
    std::ofstream(path) << "{\"applications\": [";
    SimDesktop desktop;
    try {
        loadSceneFile(desktop, path);
        FAIL();
    } catch (const SceneError& error) {
        // Searching backwards from position 0 can match at the start alone, so this is a prefix
        // test. The byte offset and the parser's own wording are left open.
        EXPECT_EQ(std::string(error.what()).rfind(path + ": not valid JSON at byte", 0), 0u)
            << error.what();
    }
    // A file that cannot be opened is reported with the same exception type as a bad scene, so
    // callers need one handler.
    EXPECT_THROW(loadSceneFile(desktop, path + ".missing"), SceneError);
}

TEST(SceneLoaderFileTest, ANumberBeyondADoubleIsRefusedWithItsPlace) {
    const auto path = ::testing::TempDir() + "/scene-overflow.json";
    // A double ends near 1.8e308, so each of these numbers overflows. The message repeats the
    // number as the file spells it, capital E and plus sign included. Places follow JSON Pointer
    // escaping, where "~" becomes "~0" and "/" becomes "~1", so the key "a/b~c" reads a~1b~0c.
    // That key is also unknown to the loader, yet the number is what gets reported. In [[1],
    // 2e308] the index is 1, so the inner array must have been left again when the place is worked
    // out.
    const struct {
        const char* text;
        std::string message;
    } cases[] = {
        {R"({"screens": [{"frame": [0, 0, 1e400, 900]}]})",
         "/screens/0/frame/2: number out of range: 1e400"},
        {R"({"applications": [{"pid": 1}, {"pid": -1E+999}]})",
         "/applications/1/pid: number out of range: -1E+999"},
        {R"({"windows": [], "a/b~c": {"x": [[1], 2e308]}})",
         "/a~1b~0c/x/1: number out of range: 2e308"},
        {"1e400", "/: number out of range: 1e400"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Opening for output truncates, so one path serves all cases in turn.
        std::ofstream(path) << c.text;
        SimDesktop desktop;
        try {
            loadSceneFile(desktop, path);
            ADD_FAILURE() << "loaded";
        } catch (const SceneError& error) {
            EXPECT_EQ(error.what(), path + ": " + c.message);
        }
    }
}

} // namespace
} // namespace orvik::sim
