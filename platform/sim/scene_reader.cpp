#include "sim/scene_reader.hpp"

#include <algorithm>
#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>

namespace orvik::sim {

namespace {
// JSON pointer escaping of one reference token.
std::string pointerToken(const std::string& key) {
    std::string token;
    for (char c : key) {
        if (c == '~')
            token += "~0";
        else if (c == '/')
            token += "~1";
        else
            token += c;
    }
    return token;
}
} // namespace

void SceneNode::fail(const std::string& problem) const {
    throw SceneError((place_.empty() ? std::string("/") : place_) + ": " + problem);
}

SceneNode SceneNode::child(const nlohmann::json& json, const std::string& token) const {
    if (depth_ >= maxSceneDepth)
        fail("nested deeper than " + std::to_string(maxSceneDepth) + " levels");
    return SceneNode(json, place_ + "/" + token, depth_ + 1);
}

SceneNode SceneNode::operator[](const std::string& key) const {
    if (!json_.is_object())
        fail("expected an object");
    const auto found = json_.find(key);
    if (found == json_.end())
        fail("missing \"" + key + "\"");
    return child(*found, pointerToken(key));
}

SceneNode SceneNode::at(std::size_t index) const {
    return child(json_.at(index), std::to_string(index));
}

void SceneNode::requireObject(std::initializer_list<const char*> allowed) const {
    if (!json_.is_object())
        fail("expected an object");
    for (const auto& item : json_.items()) {
        // A named reference rather than a structured binding: clang 14 cannot capture those.
        const std::string& key = item.key();
        bool known = std::any_of(allowed.begin(), allowed.end(),
                                 [&](const char* name) { return key == name; });
        if (!known)
            fail("unknown key '" + key + "'");
    }
}

void SceneNode::requireMap() const {
    if (!json_.is_object())
        fail("expected an object");
}

void SceneNode::requireArray() const {
    if (!json_.is_array())
        fail("expected an array");
}

std::string SceneNode::string() const {
    if (!json_.is_string())
        fail("expected a string");
    return json_.get<std::string>();
}

long long SceneNode::integer() const {
    if (!json_.is_number_integer())
        fail("expected an integer");
    if (json_.is_number_unsigned() && json_.get<unsigned long long>() > 0x7fffffffffffffffULL)
        fail("integer out of range");
    return json_.get<long long>();
}

double SceneNode::number() const {
    if (!json_.is_number())
        fail("expected a number");
    return json_.get<double>();
}

bool SceneNode::boolean() const {
    if (!json_.is_boolean())
        fail("expected true or false");
    return json_.get<bool>();
}

std::vector<double> SceneNode::numbers(std::size_t count) const {
    if (!json_.is_array() || json_.size() != count)
        fail("expected an array of " + std::to_string(count) + " numbers");
    std::vector<double> result;
    for (std::size_t i = 0; i < count; ++i)
        result.push_back(at(i).number());
    return result;
}

Rect SceneNode::rect() const {
    auto n = numbers(4);
    return {n[0], n[1], n[2], n[3]};
}

pid_t scenePid(const SceneNode& node) {
    const auto value = node.integer();
    if (value < std::numeric_limits<pid_t>::min() || value > std::numeric_limits<pid_t>::max())
        node.fail("process identifier out of range");
    return static_cast<pid_t>(value);
}

std::uint32_t sceneWindowNumber(const SceneNode& node) {
    const auto value = node.integer();
    if (value < 0 || value > std::numeric_limits<std::uint32_t>::max())
        node.fail("window number out of range");
    return static_cast<std::uint32_t>(value);
}

} // namespace orvik::sim
