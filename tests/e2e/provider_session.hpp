#pragma once

// The provider on the private desktop, driven through its socket as the host's
// sidecar drives it.

#include "desktop/desktop_session.hpp"
#include "support/child_process.hpp"
#include "support/sidecar_helper.hpp"
#include "support/temporary_folder.hpp"

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace orvik::e2e {

using nlohmann::json;

// The session's environment for a child process started inside it.
testing::ChildOptions insideSession(const desktop_test::DesktopSession& desktop);

// orvik-computer-use-linux on the session's display and bus, with one
// connection opened by a sidecar stand-in whose parent is this test process.
// The tests run as an application launched from the trusted host's desktop
// file, so that the stand-in passes the host check through its parent.
class ProviderSession {
  public:
    explicit ProviderSession(const desktop_test::DesktopSession& desktop);
    // Hangs up, which ends the provider; a provider that does not end is killed.
    ~ProviderSession();
    ProviderSession(const ProviderSession&) = delete;
    ProviderSession& operator=(const ProviderSession&) = delete;

    // The parsed reply to one request with the session token; the text "no
    // reply" when none comes in time.
    json call(const std::string& method, const json& params = json::object());
    // The "result" of a request that must succeed (a failed expectation otherwise).
    json result(const std::string& method, const json& params = json::object());

    const std::string& socketPath() const { return socketPath_; }
    const std::string& token() const { return token_; }
    testing::ChildProcess& process() { return *provider_; }

  private:
    testing::TemporaryFolder folder_;
    std::string socketPath_;
    std::string token_;
    std::unique_ptr<testing::ChildProcess> provider_;
    testing::SidecarHelper sidecar_;
    std::vector<testing::ClientSocket> connections_;
    int id_ = 0;
};

// One numbered line of an outline: its element index and its text without
// the indentation.
struct OutlineLine {
    long index = -1;
    std::string text;
};

// The numbered lines of a snapshot's "treeText", in order.
std::vector<OutlineLine> outlineLines(const std::string& treeText);
// The first numbered line whose text matches the regular expression.
std::optional<OutlineLine> findLine(const std::string& treeText, const std::string& pattern);
// How many numbered lines match the regular expression.
std::size_t countLines(const std::string& treeText, const std::string& pattern);

} // namespace orvik::e2e
