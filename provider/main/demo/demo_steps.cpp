#include "demo_steps.hpp"

#include <iostream>
#include <sstream>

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
        {"terminate: the provider ends its session and exits", "terminate", nullptr,
         TokenUse::right},
    };
    return steps;
}

namespace {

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
