/*
 * Implements the part of SceneLoader that reads one element and, by recursion, its children. An
 * element is added to the desktop first, and its attributes, errors and actions are then set by
 * id. Children come last, each read completely before it is linked to its parent.
 */
#include "sim/scene_loader_parts.hpp"

#include "common/ax_names.hpp"

namespace orvik::sim {

using platform::AXError;

// Both ends are included: 0 and -25214 pass, while 1 and -25215 fail. The check runs on the wide
// integer, before the cast to the enum.
AXError SceneLoader::errorCode(const SceneNode& node) {
    auto value = node.integer();
    if (value > 0 || value < static_cast<long long>(AXError::notEnoughPrecision))
        node.fail("not an accessibility error code (0 to -25214)");
    return static_cast<AXError>(value);
}

// With fresh set, an id that is already in defined_ is an error. Callers clear it for an id that
// may be registered already. The owner is passed down unchanged, so a whole subtree belongs to one
// process.
void SceneLoader::element(const SceneNode& node, const ElementId& id, pid_t owner, bool fresh) {
    node.requireObject({"id", "role", "attributes", "settable", "advertised", "attributeNamesError",
                        "actions", "actionNamesError", "actionErrors", "errors", "writeErrors",
                        "pidError", "hash", "children"});
    if (fresh && !defined_.insert(id).second)
        node.fail("duplicate element id '" + id + "'");
    desktop_.addElement(id, owner);
    if (node.has("role"))
        desktop_.setAttribute(id, ax_attribute::role, node["role"].string());
    if (node.has("attributes")) {
        auto attributes = node["attributes"];
        attributes.requireMap();
        for (const auto& [name, inner] : attributes.json().items()) {
            // Declared inside the loop so that it starts empty for each attribute; otherwise a
            // plain value after an element reference would be taken for a reference too.
            std::optional<ElementRefs> refs;
            auto v = value(attributes[name.c_str()], refs);
            if (!refs)
                desktop_.setAttribute(id, name, std::move(v));
            else if (refs->single)
                desktop_.setElementAttribute(id, name, refs->ids.front());
            else
                desktop_.setElementListAttribute(id, name, refs->ids);
        }
    }
    // A settable attribute is one whose write error is success. "writeErrors" uses the same setter
    // further down, so for a name in both, its code is set last.
    if (node.has("settable"))
        each(node["settable"], [&](const SceneNode& n) {
            desktop_.setAttributeWriteError(id, n.string(), AXError::success);
        });
    codes(node, "errors", [&](const std::string& name, AXError code) {
        desktop_.setAttributeReadError(id, name, code);
    });
    codes(node, "writeErrors", [&](const std::string& name, AXError code) {
        desktop_.setAttributeWriteError(id, name, code);
    });
    if (node.has("advertised"))
        desktop_.setAdvertisedNames(id, strings(node["advertised"]));
    if (node.has("attributeNamesError"))
        desktop_.setAttributeNamesError(id, errorCode(node["attributeNamesError"]));
    if (node.has("actions"))
        desktop_.setActions(id, strings(node["actions"]));
    if (node.has("actionNamesError"))
        desktop_.setActionNamesError(id, errorCode(node["actionNamesError"]));
    codes(node, "actionErrors",
          [&](const std::string& name, AXError code) { desktop_.setActionError(id, name, code); });
    if (node.has("pidError"))
        desktop_.setProcessIdentifierError(id, errorCode(node["pidError"]));
    if (node.has("hash")) {
        // Checked before the cast, which would turn -1 into the largest size_t. Nothing here
        // demands distinct values, so two elements can be given the same hash.
        auto hash = node["hash"].integer();
        if (hash < 0)
            node["hash"].fail("expected a non-negative integer");
        desktop_.forceHash(id, static_cast<std::size_t>(hash));
    }
    if (node.has("children"))
        each(node["children"], [&](const SceneNode& child) {
            if (!child.json().is_object() || !child.has("id"))
                child.fail("a child needs an \"id\"");
            auto childId = child["id"].string();
            if (childId.empty())
                child["id"].fail("element ids must not be empty");
            // The child must exist before appendChild names it.
            element(child, childId, owner);
            desktop_.appendChild(id, childId);
        });
}

// Keeps the order of the array and any repeated names.
std::vector<std::string> SceneLoader::strings(const SceneNode& node) {
    std::vector<std::string> result;
    each(node, [&](const SceneNode& n) { result.push_back(n.string()); });
    return result;
}

} // namespace orvik::sim
