/*
 * Runs the provider as a child process, exchanges one line of JSON per request and reply with it
 * over a socket, and picks numbered lines out of the outlines it returns. Construction has a fixed
 * order: token file, process, socket, connection. Every later request goes over that one
 * connection and carries the same token. The outline functions need no session; both searches
 * build on the same line parser.
 */
#include "e2e/provider_session.hpp"

#include <fstream>
#include <gtest/gtest.h>
#include <regex>
#include <sstream>

namespace orvik::e2e {

testing::ChildOptions insideSession(const desktop_test::DesktopSession& desktop) {
    testing::ChildOptions options;
    options.environment.insert(desktop.variables().begin(), desktop.variables().end());
    return options;
}

ProviderSession::ProviderSession(const desktop_test::DesktopSession& desktop)
    : socketPath_(folder_.file("agent.sock")), token_("E2e-Session-Token") {
    // The temporary stream closes at the end of this statement, so the token is on disk before the
    // provider starts.
    std::ofstream(folder_.file("token")) << token_ << "\n";
    provider_ = std::make_unique<testing::ChildProcess>(
        ORVIK_LINUX_PROVIDER_PROGRAM,
        std::vector<std::string>{"--", "--agent", socketPath_, "--token-file",
                                 folder_.file("token")},
        insideSession(desktop));
    // Connecting has to wait until the socket file exists; if it never appears, the provider's
    // error output goes into the exception.
    if (!testing::waitForSocketFile(socketPath_))
        throw std::runtime_error("the provider opened no socket: " + provider_->standardError());
    connections_ = sidecar_.connect(socketPath_);
}

ProviderSession::~ProviderSession() {
    // Hanging up comes first because it is what makes the provider end; waiting with the
    // connection open would wait for nothing.
    connections_.clear();
    // Problems are recorded as test failures, not thrown, since an exception leaving a destructor
    // would terminate the test program.
    const auto status = provider_->waitForExit();
    if (!status)
        ADD_FAILURE() << "the provider did not end when its sidecar hung up";
    else if (*status != 0)
        ADD_FAILURE() << "the provider ended with status " << *status << ": "
                      << provider_->standardError();
}

json ProviderSession::call(const std::string& method, const json& params) {
    // The id is raised before use, so the first request has id 1. dump() without indentation
    // escapes line breaks inside strings, which keeps the request on one line and lets "\n" mark
    // its end.
    const json request{{"id", ++id_}, {"method", method}, {"token", token_}, {"params", params}};
    connections_.at(0).send(request.dump() + "\n");
    const auto reply = connections_.at(0).readLine();
    return reply ? json::parse(*reply) : json("no reply");
}

json ProviderSession::result(const std::string& method, const json& params) {
    const auto reply = call(method, params);
    EXPECT_EQ(reply.value("ok", false), true)
        << method << " " << params.dump() << ": " << reply.dump().substr(0, 2000);
    // A failed expectation does not stop the test, so a reply without "result" yields a null
    // value.
    return reply.contains("result") ? reply["result"] : json();
}

// Parsed by hand: the library's regular expressions recurse per character and
// overflow the stack on the long lines a hostile application can cause.
std::vector<OutlineLine> outlineLines(const std::string& treeText) {
    std::vector<OutlineLine> lines;
    std::istringstream stream(treeText);
    for (std::string line; std::getline(stream, line);) {
        // For "\t\t12 button OK" digits is 2 and space is 4, giving index 12 and text "button OK".
        // Lines that are blank, have no space, or do not start with a number after their tabs are
        // skipped.
        const auto digits = line.find_first_not_of('\t');
        const auto space = line.find(' ', digits);
        if (digits == std::string::npos || space == std::string::npos || space == digits ||
            line.find_first_not_of("0123456789", digits) != space)
            continue;
        lines.push_back({std::stol(line.substr(digits, space - digits)), line.substr(space + 1)});
    }
    return lines;
}

// The pattern is searched for anywhere in the text, after index and tabs are removed, so a caller
// who wants the whole line must write ^ and $.
std::optional<OutlineLine> findLine(const std::string& treeText, const std::string& pattern) {
    const std::regex wanted(pattern);
    for (auto& line : outlineLines(treeText))
        if (std::regex_search(line.text, wanted))
            return line;
    return std::nullopt;
}

// Counts lines, not matches: a line where the pattern occurs twice adds one.
std::size_t countLines(const std::string& treeText, const std::string& pattern) {
    const std::regex wanted(pattern);
    std::size_t count = 0;
    for (const auto& line : outlineLines(treeText))
        count += std::regex_search(line.text, wanted) ? 1 : 0;
    return count;
}

} // namespace orvik::e2e
