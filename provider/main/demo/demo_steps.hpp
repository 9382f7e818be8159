#pragma once

#include "demo_connection.hpp"

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace orvik::demo {

// Which token a demo request carries.
enum class TokenUse { right, wrong, none };

// One request of the demo and what it shows. To show another method, add a
// step to sidecarSteps().
struct DemoStep {
    std::string title;
    std::string method;
    nlohmann::json params; // null: no parameters
    TokenUse token = TokenUse::right;
    // Prints the reply for a person; null: the reply is printed as JSON.
    void (*present)(const nlohmann::json& reply) = nullptr;
};

// What the authorized sidecar asks, in order; the last step is "terminate".
const std::vector<DemoStep>& sidecarSteps();

// Sends the step's request and prints the exchange; false when no answer came.
bool runStep(DemoConnection& connection, const DemoStep& step, std::int64_t id,
             const std::string& token);

// A heading line for a part of the demo.
void printSection(const std::string& title);

} // namespace orvik::demo
