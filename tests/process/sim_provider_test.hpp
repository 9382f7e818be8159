#pragma once

#include "process/process_support.hpp"
#include "support/sidecar_helper.hpp"

#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <unistd.h>
#include <vector>

namespace orvik::testing {

// orvik-computer-use-sim on a scene, with this test process trusted as the
// host and one connection opened by the sidecar stand-in, so that requests
// with the session token are answered.
class SimProviderTest : public ::testing::Test {
  protected:
    explicit SimProviderTest(std::string token) : token_(std::move(token)) {}

    void startOnScene(const nlohmann::json& scene) {
        writeFile(folder.file("scene.json"), scene.dump());
        writeFile(folder.file("token"), token_ + "\n");
        provider = std::make_unique<ChildProcess>(
            executable("orvik-computer-use-sim"),
            std::vector<std::string>{"--scene", folder.file("scene.json"), "--trust",
                                     std::to_string(::getpid()) + "=app.orviktenzel.desktop", "--",
                                     "--agent", folder.file("agent.sock"), "--token-file",
                                     folder.file("token")});
        ASSERT_TRUE(waitForSocketFile(folder.file("agent.sock")));
        connections = sidecar.connect(folder.file("agent.sock"));
    }

    // The parsed reply to one request with the session token; the text "no
    // reply" when none comes.
    nlohmann::json call(const std::string& method, const nlohmann::json& params) {
        connections[0].send(
            nlohmann::json{{"id", ++id_}, {"method", method}, {"token", token_}, {"params", params}}
                .dump() +
            "\n");
        const auto reply = connections[0].readLine();
        return reply ? nlohmann::json::parse(*reply) : nlohmann::json("no reply");
    }

    TemporaryFolder folder;
    SidecarHelper sidecar;
    std::unique_ptr<ChildProcess> provider;
    std::vector<ClientSocket> connections;

  private:
    std::string token_;
    int id_ = 0;
};

} // namespace orvik::testing
