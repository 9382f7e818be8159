/*
 * Sends one demo request at a time and prints both sides of the exchange. runStep builds the JSON
 * from a step, adds the kind of token the step asks for, passes it to the connection and hands the
 * answer to the step's own printing function, or prints it as indented JSON. The two present
 * functions serve as such printers: they show an unsuccessful answer whole and otherwise pick out
 * the parts worth reading. Nothing is kept between calls, so the caller supplies the id and the
 * token.
 */
#include "demo_steps.hpp"

#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace orvik::demo {

namespace {
// Declared ahead because the present functions use it before its definition further down.
void printIndentedLines(const std::string& text, const std::string& indent);
} // namespace

// The observation as a person reads it: the outline, the truncation facts and
// the screenshot's status with the PNG's size (not its bytes).
void presentAppState(const nlohmann::json& reply) {
    if (!reply.value("ok", false)) {
        std::cout << "  received  " << reply.dump() << "\n";
        return;
    }
    // The reply is const, so operator[] cannot add a missing key: the keys read this way have to
    // exist in a successful answer.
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
    // The length printed is that of the Base64 text, which has 4 characters for every 3 bytes: a
    // PNG of 3000 bytes shows up as 4000 characters.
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

namespace {

void printIndentedLines(const std::string& text, const std::string& indent) {
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
        std::cout << indent << line << "\n";
}

// Indents every line after the first, so a pretty-printed answer lines up
// under its label.
std::string indented(const std::string& text, const std::string& indent) {
    // Puts the newline and the indent before each later line, not after each line, so the result
    // never ends in a newline: the lines "a" and "b" become "a", a newline, the indent and "b".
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

std::optional<nlohmann::json> runStep(DemoConnection& connection, const DemoStep& step,
                                      std::int64_t id, const std::string& token) {
    nlohmann::json request = {{"id", id}, {"method", step.method}};
    if (!step.params.is_null())
        request["params"] = step.params;
    // What is printed shows which token was used, never the token itself.
    nlohmann::json shown = request;
    switch (step.token) {
    case TokenUse::right:
        // Only the request gets the real token; the printed copy was made before this point and
        // receives a placeholder.
        request["token"] = token;
        shown["token"] = "<the session token>";
        break;
    case TokenUse::wrong:
        request["token"] = "not-the-session-token";
        shown["token"] = "not-the-session-token";
        break;
    case TokenUse::none:
        // The request then has no "token" key at all, which differs from sending a wrong one.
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
        // A JSON null inside the optional still counts as an answer, so a caller that tests only
        // for a value goes on, while the empty optional makes it stop.
        return terminating ? std::optional<nlohmann::json>(nullptr) : std::nullopt;
    }
    if (step.present) {
        step.present(*response);
    } else {
        const std::string indent = "            ";
        std::cout << "  received  " << indented(response->dump(2), indent) << "\n";
    }
    std::cout.flush();
    return response;
}

void printSection(const std::string& title) {
    std::cout << "\n== " << title << " ==\n";
    // The host calls this right before it starts the sidecar, so flushing gets its heading out
    // ahead of the child's output.
    std::cout.flush();
}

} // namespace orvik::demo
