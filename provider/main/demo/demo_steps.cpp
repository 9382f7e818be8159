#include "demo_steps.hpp"

#include <iostream>
#include <sstream>

namespace orvik::demo {

namespace {

void printIndentedLines(const std::string& text, const std::string& indent);

// The observation as a person reads it: the outline, the truncation facts and
// the screenshot's status with the PNG's size (not its bytes).
void presentAppState(const nlohmann::json& reply) {
    if (!reply.value("ok", false)) {
        std::cout << "  received  " << reply.dump() << "\n";
        return;
    }
    const auto& result = reply["result"];
    const auto& snapshot = result["snapshot"];
    std::cout << "  received  snapshot " << snapshot["id"].get<std::string>() << " of window "
              << snapshot["window"]["id"] << ", " << snapshot["elementCount"]
              << " numbered elements, focused element " << snapshot["focusedElementId"].dump()
              << "\n  outline:\n";
    printIndentedLines(snapshot["treeText"].get<std::string>(), "    | ");
    const auto& truncation = snapshot["truncation"];
    std::cout << "  truncated: " << truncation["truncated"].dump() << " (limits "
              << truncation["maxNodes"] << " elements, " << truncation["maxDepth"]
              << " levels; depth limit reached: " << truncation["maxDepthReached"].dump() << ")\n";
    const auto& status = result["screenshotStatus"];
    std::cout << "  screenshot: " << status["state"].get<std::string>();
    if (status.contains("message"))
        std::cout << ": " << status["message"].get<std::string>();
    if (const auto& image = result["screenshot"]; image.is_object())
        std::cout << ", " << image["format"].get<std::string>() << " " << image["width"] << " x "
                  << image["height"] << " pixels (scale " << image["scale"] << "), "
                  << image["data"].get<std::string>().size() << " characters of Base64";
    std::cout << "\n";
}

// An action's answer: how the action was carried out ("action") and the
// outline observed after it.
void presentAction(const nlohmann::json& reply) {
    if (!reply.value("ok", false)) {
        std::cout << "  received  " << reply.dump() << "\n";
        return;
    }
    const auto& result = reply["result"];
    std::cout << "  action    " << result["action"].dump() << "\n  outline after it:\n";
    printIndentedLines(result["snapshot"]["treeText"].get<std::string>(), "    | ");
}

} // namespace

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

namespace {

void printIndentedLines(const std::string& text, const std::string& indent) {
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
        std::cout << indent << line << "\n";
}

// Indents every line after the first, so a pretty-printed answer lines up
// under its label.
std::string indented(const std::string& text, const std::string& indent) {
    std::istringstream lines(text);
    std::string line, result;
    bool first = true;
    while (std::getline(lines, line)) {
        result += (first ? "" : "\n" + indent) + line;
        first = false;
    }
    return result;
}

} // namespace

bool runStep(DemoConnection& connection, const DemoStep& step, std::int64_t id,
             const std::string& token) {
    nlohmann::json request = {{"id", id}, {"method", step.method}};
    if (!step.params.is_null())
        request["params"] = step.params;
    // What is printed shows which token was used, never the token itself.
    nlohmann::json shown = request;
    switch (step.token) {
    case TokenUse::right:
        request["token"] = token;
        shown["token"] = "<the session token>";
        break;
    case TokenUse::wrong:
        request["token"] = "not-the-session-token";
        shown["token"] = "not-the-session-token";
        break;
    case TokenUse::none:
        break;
    }
    std::cout << "\n" << step.title << "\n";
    std::cout << "  sent      " << shown.dump() << "\n";
    auto response = connection.exchange(request);
    if (!response) {
        // The answer to "terminate" races with the process ending, by design.
        const bool terminating = step.method == "terminate";
        std::cout << (terminating
                          ? "  received  nothing: the provider ended before its answer\n"
                          : "  received  nothing: the connection ended or no answer came\n");
        return terminating;
    }
    if (step.present) {
        step.present(*response);
        std::cout.flush();
        return true;
    }
    const std::string indent = "            ";
    std::cout << "  received  " << indented(response->dump(2), indent) << "\n";
    std::cout.flush();
    return true;
}

void printSection(const std::string& title) {
    std::cout << "\n== " << title << " ==\n";
    std::cout.flush();
}

} // namespace orvik::demo
