/*
 * Drives a real GTK window through the provider and checks that the actions took effect.
 * runSession asks for a first outline, picks three elements from it, acts on them by number, then
 * asks for a second outline and compares each element's value with the one remembered from the
 * first. Every request goes through one Requests object, which numbers it, adds the token and
 * turns a refusal into an empty result that ends the session. The order matters: the numbers come
 * from the first outline, typing depends on the click before it, and the request to terminate
 * comes last.
 */
#include "desktop_demo_session.hpp"

#include "demo_connection.hpp"
#include "demo_host.hpp"
#include "demo_steps.hpp"
#include "outline_elements.hpp"

#include <filesystem>
#include <fstream>
#include <functional>
#include <glib.h>
#include <iostream>
#include <nlohmann/json.hpp>

namespace orvik::demo {

namespace {

using nlohmann::json;

constexpr std::string_view applicationName = "gtk3-widget-factory";
constexpr std::string_view typedText = "Hello from the agent";
// Kept as text because it is compared with the value as the outline prints it: "75" passes, while
// "75.0" would not.
constexpr std::string_view sliderValue = "75";

// An element the demo acts on, found in the first outline by role and name.
struct Target {
    std::string what; // how the demo's output names it
    ElementQuery query;
};

const Target checkBox{"the check box \"checkbutton\"", {"checkbox", "checkbutton"}};
// Without a name, the first text field in the outline that is not disabled is taken; the slider is
// chosen the same way.
const Target textField{"the text field", {"text field", std::nullopt}};
const Target slider{"the slider", {"slider", std::nullopt}};

// An action's answer: only how it was carried out; the acted element's new
// line follows from the caller, as the whole outline would hide it.
void presentActionRecord(const json& reply) {
    // Testing with contains first matters, as reading a missing path from a const value throws. A
    // reply without an action record is printed whole instead.
    const json::json_pointer action("/result/action");
    std::cout << (reply.contains(action) ? "  action    " + reply[action].dump()
                                         : "  received  " + reply.dump())
              << "\n";
}

// Runs one request after another on the sidecar's connection.
class Requests {
  public:
    Requests(DemoConnection& connection, std::string token)
        : connection_(connection), token_(std::move(token)) {}

    // The result of a successful answer; nothing (said why) otherwise.
    std::optional<json> ask(const DemoStep& step) {
        // The id grows before it is used, so the first request carries 1 and no id repeats on this
        // connection.
        auto reply = runStep(connection_, step, ++id_, token_);
        if (!reply)
            return std::nullopt;
        // runStep answers null when the provider ended before it could reply to "terminate". The
        // JSON null returned here still fills the optional, so the caller sees success.
        if (reply->is_null())
            return json();
        if (!reply->is_object() || !reply->value("ok", false)) {
            std::cout << "The provider refused the request; the demo cannot go on.\n";
            return std::nullopt;
        }
        return (*reply)["result"];
    }

  private:
    DemoConnection& connection_;
    std::string token_;
    std::int64_t id_ = 0;
};

// A missing path gives an empty outline, in which no element is found, rather than an exception.
std::string treeText(const json& appState) {
    return appState.value(json::json_pointer("/snapshot/treeText"), std::string());
}

std::optional<OutlineElement> pick(const std::string& outline, const Target& target) {
    auto element = findElement(outline, target.query);
    if (!element) {
        std::cout << "The outline has no " << target.query.role << " that is not disabled"
                  << (target.query.name ? " named \"" + *target.query.name + "\"" : "") << ", so "
                  << target.what << " cannot be picked; the demo cannot go on.\n";
        return std::nullopt;
    }
    std::cout << "  " << target.what << " is element " << element->index << ": "
              << element->description << "\n";
    return element;
}

// Performs an action on an element and shows the element's line after it.
bool act(Requests& requests, DemoStep step, const OutlineElement& element) {
    step.present = presentActionRecord;
    const auto result = requests.ask(step);
    if (!result)
        return false;
    const auto after = elementNumbered(treeText(*result), element.index);
    std::cout << "  element   " << (after ? after->description : "gone from the outline") << "\n";
    return true;
}

// Writes the screenshot of an observation as a PNG file.
bool saveScreenshot(const json& appState, const std::string& path) {
    const auto image = appState.value("screenshot", json());
    if (!image.is_object()) {
        std::cout << "The observation holds no screenshot: "
                  << appState.value("screenshotStatus", json()).dump() << "\n";
        return false;
    }
    gsize length = 0;
    // GLib allocates the decoded bytes, so they are released with g_free once written. Missing
    // image data decodes to length 0, which the check below reports as a failure.
    guchar* bytes = g_base64_decode(image.value("data", std::string()).c_str(), &length);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes), static_cast<std::streamsize>(length));
    g_free(bytes);
    // Closing before the check flushes the buffer, so a write error that shows up only then, such
    // as a full disk, is still noticed.
    file.close();
    if (!file || length == 0) {
        std::cout << "The screenshot could not be written to " << path << "\n";
        return false;
    }
    const auto window = appState.value(json::json_pointer("/snapshot/window"), json::object());
    std::cout << "The window (" << window.value("width", 0) << " x " << window.value("height", 0)
              << " points) is saved as a PNG of " << image.value("width", 0) << " x "
              << image.value("height", 0) << " pixels in "
              << std::filesystem::absolute(path).string() << "\n";
    return true;
}

using ShownValue = std::optional<std::string>;

// What one action should have changed, checked on the final outline.
struct ExpectedChange {
    // A reference, so the target has to outlive this object; the targets used here are constants
    // of this file.
    const Target& target;
    std::int64_t index;
    ShownValue valueBefore;
    // Decides from both values whether the wanted state is reached. An element that shows no value
    // is passed as an empty optional, which differs from an empty string.
    std::function<bool(const ShownValue& before, const ShownValue& after)> holds;
    std::string claim; // what the change is, as the output states it
};

bool reportChange(const std::string& finalOutline, const ExpectedChange& change) {
    // The outline keeps its numbers while its shape stays; the role shows it did.
    auto after = elementNumbered(finalOutline, change.index);
    // The query also rejects disabled elements, so an element that became disabled counts as
    // missing, like one whose number now belongs to another role.
    if (after && !matches(*after, change.target.query))
        after.reset();
    const auto value = after ? shownValue(*after) : std::nullopt;
    const bool holds = after && change.holds(change.valueBefore, value);
    // On a desktop that an earlier run left so, the state holds without a change.
    const char* outcome =
        !holds ? "Not changed: " : (value != change.valueBefore ? "Changed: " : "Already so: ");
    std::cout << outcome << change.target.what << " (element " << change.index << ") "
              << change.claim << ", value " << change.valueBefore.value_or("(none)") << " -> "
              << value.value_or("(none)") << "\n";
    return holds;
}

bool runSession(Requests& requests, const std::string& pngPath) {
    const auto apps =
        requests.ask({"listApps: the running applications, active first", "listApps", nullptr});
    if (!apps)
        return false;
    // An answer without "apps" is treated as an empty list and ends in the message that the
    // application is not running.
    const auto list = apps->value("apps", json::array());
    const auto listed = std::ranges::find_if(list, [](const json& app) {
        return app.is_object() && app.value("name", "") == applicationName;
    });
    if (listed == list.end()) {
        std::cout << applicationName << " is not among the running applications.\n";
        return false;
    }
    const json app = {{"app", std::string(applicationName)}};
    if (!requests.ask({"listWindows: the widget factory's windows", "listWindows", app}))
        return false;
    const auto first = requests.ask({"getAppState: the widget factory's window as a numbered "
                                     "outline, with its screenshot",
                                     "getAppState", app, TokenUse::right, presentAppState});
    if (!first)
        return false;

    printSection("The elements to act on, picked from the outline by role and name");
    const auto outline = treeText(*first);
    const auto box = pick(outline, checkBox);
    const auto field = pick(outline, textField);
    const auto scale = pick(outline, slider);
    if (!box || !field || !scale)
        return false;

    printSection("Actions");
    // Takes the parameters by value and adds the application, the element's number and the wish
    // for no screenshot. For the slider, {"value": "75"} becomes an object with four keys.
    const auto on = [&app](const OutlineElement& element, json params) {
        params.update(app);
        params["elementIndex"] = element.index;
        params["noScreenshot"] = true;
        return params;
    };
    // The || chain runs the actions strictly in order and stops at the first that fails. typeText
    // names no element, so its text goes to whatever has the focus, which is why the click into
    // the text field has to come directly before it.
    if (!act(requests, {"click: toggle " + checkBox.what, "click", on(*box, json::object())},
             *box) ||
        !act(requests,
             {"click: put the keyboard focus into " + textField.what, "click",
              on(*field, json::object())},
             *field) ||
        !act(requests,
             {"typeText: type into the focused text field",
              "typeText",
              {{"app", app["app"]}, {"text", typedText}, {"noScreenshot", true}}},
             *field) ||
        !act(requests,
             {"setValue: set " + slider.what + " to " + std::string(sliderValue), "setValue",
              on(*scale, {{"value", sliderValue}})},
             *scale))
        return false;

    const auto last = requests.ask({"getAppState: the window again, showing the changes",
                                    "getAppState", app, TokenUse::right, presentAppState});
    if (!last)
        return false;

    printSection("What changed");
    const auto finalOutline = treeText(*last);
    // The values before come from the elements picked in the first outline, so they predate every
    // action.
    const ExpectedChange changes[] = {
        {checkBox, box->index, shownValue(*box),
         [](const ShownValue& before, const ShownValue& after) { return after != before; },
         "toggled"},
        {textField, field->index, shownValue(*field),
         [](const ShownValue&, const ShownValue& after) {
             // Searches for the text instead of comparing the whole value, as the field may
             // already hold other text around it.
             return after && after->find(typedText) != std::string::npos;
         },
         "has the typed text \"" + std::string(typedText) + "\""},
        {slider, scale->index, shownValue(*scale),
         [](const ShownValue&, const ShownValue& after) { return after == sliderValue; },
         "is set to " + std::string(sliderValue)},
    };
    bool allChanged = true;
    // reportChange stands on the left of && so that each change is reported even after one has
    // failed.
    for (const auto& change : changes)
        allChanged = reportChange(finalOutline, change) && allChanged;
    const bool saved = saveScreenshot(*last, pngPath);
    // The request is the first operand, so the provider is told to end even when a change is
    // missing or the screenshot was not saved.
    return requests.ask(
               {"terminate: the provider ends its session and exits", "terminate", nullptr}) &&
           allChanged && saved;
}

} // namespace

int runDesktopSidecar(const std::string& socketPath, const std::string& tokenPath,
                      const std::string& pngPath) {
    auto connection = DemoConnection::open(socketPath, connectPatience);
    if (!connection) {
        std::cout << "The sidecar could not connect to " << socketPath << "\n";
        return 1;
    }
    // Requests keeps a reference to the connection, which therefore has to live until runSession
    // returns.
    Requests requests(*connection, readToken(tokenPath));
    return runSession(requests, pngPath) ? 0 : 1;
}

} // namespace orvik::demo
