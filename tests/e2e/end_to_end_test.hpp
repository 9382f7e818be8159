#pragma once

#include "desktop/desktop_session.hpp"
#include "e2e/atspi_probe.hpp"
#include "e2e/provider_session.hpp"
#include "support/child_process.hpp"

#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <source_location>
#include <string>
#include <vector>

namespace orvik::e2e {

// A test on the private desktop with a fresh provider session.
class EndToEndTest : public ::testing::Test {
  protected:
    static std::string pidQuery(pid_t pid) { return "pid:" + std::to_string(pid); }
    static std::string treeOf(const json& result) {
        return result["snapshot"]["treeText"].get<std::string>();
    }

    // "getAppState" without a screenshot.
    json observe(const std::string& app) {
        return provider.result("getAppState", {{"app", app}, {"noScreenshot", true}});
    }
    // An action on `app` that must succeed, without a screenshot.
    json act(const std::string& method, const std::string& app, json params) {
        params["app"] = app;
        params["noScreenshot"] = true;
        return provider.result(method, params);
    }
    // The centre of AT-SPI extents as the "x" and "y" of a click into the
    // window of a snapshot ("snapshot"."window").
    static json centreInWindow(const json& extents, const json& window) {
        return {{"x", extents[0].get<double>() + extents[2].get<double>() / 2 -
                          window["x"].get<double>()},
                {"y", extents[1].get<double>() + extents[3].get<double>() / 2 -
                          window["y"].get<double>()}};
    }
    AtspiProbe probe(pid_t pid) const { return AtspiProbe(desktop, pid); }

    // Which application's focus an outline shows: one the test started, or
    // one of the session's, which every test shares and which keeps the focus
    // an earlier test gave it (or loses it to a window opened since).
    enum class Focus { ownApplication, sharedApplication };
    // Compares the outline of a "getAppState" result with
    // tests/golden/e2e/<window>.outline.txt. What changes between runs and
    // checkouts is masked (maskedOutline): the application's "(pid N)" reads
    // "(pid <pid>)", the session's folder "<session>" and our test pages'
    // folder "<pages>"; for a shared application, the closing sentence that
    // names the focus reads "<focus left by earlier tests>".
    void expectGoldenOutline(const json& result, const std::string& window,
                             Focus focus = Focus::ownApplication,
                             std::source_location caller = std::source_location::current()) const;

    // Starts an application of our own inside the session, `environment`
    // setting variables beyond the session's, and waits until AT-SPI shows
    // an element of `role` in it; its standard output is kept.
    std::unique_ptr<testing::ChildProcess>
    startApplication(const std::vector<std::string>& command, const std::string& role,
                     const std::map<std::string, std::string>& environment = {});

    desktop_test::DesktopSession desktop;
    ProviderSession provider{desktop};
};

} // namespace orvik::e2e
