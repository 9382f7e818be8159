#pragma once

#include "demo_connection.hpp"

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace orvik::demo {

// Which token a demo request carries.
enum class TokenUse { right, wrong, none };

// One request of a demo and what it shows.
struct DemoStep {
    std::string title;
    std::string method;
    nlohmann::json params; // null: no parameters
    TokenUse token = TokenUse::right;
    // Prints the reply for a person; null: the reply is printed as JSON.
    void (*present)(const nlohmann::json& reply) = nullptr;
};

// Sends the step's request and prints the exchange. Answers the response;
// null when "terminate" ended the provider before its answer (as it may);
// nothing when no answer came.
std::optional<nlohmann::json> runStep(DemoConnection& connection, const DemoStep& step,
                                      std::int64_t id, const std::string& token);

// The observation of "getAppState" as a person reads it: the outline, the
// truncation facts and the screenshot's status with the PNG's size.
void presentAppState(const nlohmann::json& reply);

// An action's answer: how the action was carried out and the outline
// observed after it.
void presentAction(const nlohmann::json& reply);

// A heading line for a part of a demo.
void printSection(const std::string& title);

} // namespace orvik::demo
