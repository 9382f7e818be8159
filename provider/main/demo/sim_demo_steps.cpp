#include "sim_demo_steps.hpp"

namespace orvik::demo {

const std::vector<DemoStep>& sidecarSteps() {
    static const std::vector<DemoStep> steps = {
        {"The handshake: what this provider supports", "handshake", nullptr, TokenUse::right},
        {"A request with a wrong token is refused", "handshake", nullptr, TokenUse::wrong},
        {"A request without a token is refused", "handshake", nullptr, TokenUse::none},
        {"A method the provider does not know is refused", "openTheWindow", nullptr,
         TokenUse::right},
        {"listApps: the running regular applications, active first", "listApps", nullptr,
         TokenUse::right},
        {"listWindows: the on-screen windows of one application",
         "listWindows",
         {{"app", "notes"}},
         TokenUse::right},
        {"listWindows: an application nobody runs",
         "listWindows",
         {{"app", "Mail"}},
         TokenUse::right},
        {"getAppState: the numbered outline of a window and its screenshot",
         "getAppState",
         {{"app", "Notes"}},
         TokenUse::right,
         presentAppState},
        {"click: press the New Note button (element 2); the text area starts a new, empty note",
         "click",
         {{"app", "Notes"}, {"elementIndex", 2}, {"noScreenshot", true}},
         TokenUse::right,
         presentAction},
        {"typeText: type into the focused text area; its value is replaced and read back",
         "typeText",
         {{"app", "Notes"}, {"text", "Eggs and honey"}, {"noScreenshot", true}},
         TokenUse::right,
         presentAction},
        {"setValue: tick the Pinned check box (element 4); the text true becomes a boolean",
         "setValue",
         {{"app", "Notes"}, {"elementIndex", 4}, {"value", "true"}, {"noScreenshot", true}},
         TokenUse::right,
         presentAction},
        {"click: an element number the last outline does not have is refused as stale",
         "click",
         {{"app", "Notes"}, {"elementIndex", 99}, {"noScreenshot", true}},
         TokenUse::right},
        {"getAppState without a screenshot, for another application",
         "getAppState",
         {{"app", "Calculator"}, {"noScreenshot", true}},
         TokenUse::right,
         presentAppState},
        {"terminate: the provider ends its session and exits", "terminate", nullptr,
         TokenUse::right},
    };
    return steps;
}

} // namespace orvik::demo
