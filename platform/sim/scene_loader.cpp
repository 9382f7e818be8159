/*
 * Loads a JSON scene into a SimDesktop. loadSceneFile reads and parses the text, loadScene wraps
 * the JSON in a root SceneNode, and SceneLoader walks the sections in a fixed order and calls the
 * desktop's setters as it goes. Elements may refer to each other before they are defined: each id
 * used is recorded with its place, each id defined goes into a set, and the two are compared once
 * everything has been read. The loader also serves as the SceneParts through which triggers and
 * read-backs read ids and values.
 */
#include "sim/scene_loader.hpp"
#include "sim/desktop.hpp"

#include "common/ax_names.hpp"

#include "sim/scene_devices.hpp"
#include "sim/scene_effects.hpp"
#include "sim/scene_image.hpp"
#include "sim/scene_reader.hpp"
#include "sim/scene_text.hpp"
#include "sim/scene_window.hpp"

#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

namespace orvik::sim {

using platform::AXError;
using platform::Value;

namespace {

// An element id that was used, with the place of its use kept as text so that the error can be
// reported after reading has finished.
struct Reference {
    std::string place;
    ElementId id;
};

// Reads a scene into the desktop; the readers of the parts that effects
// share are its SceneParts.
class SceneLoader final : public SceneParts {
  public:
    // The system-wide element counts as defined from the start, so a scene may refer to it without
    // a "systemWide" section, and no other element can take its id.
    explicit SceneLoader(SimDesktop& desktop) : desktop_(desktop) { defined_.insert(systemWideId); }

    // Sections are applied in the order of this code, not in the order of the file. A failure does
    // not undo what has already been set on the desktop.
    void load(const SceneNode& root) {
        root.requireObject({"applications", "systemWide", "focus", "windows", "windowListAvailable",
                            "frontWindowKnown", "windowImages", "screens", "mainScreen",
                            "mainDisplayBounds", "screenCapture", "accessibility",
                            "screenRecording", "frontmost", "mainBundlePath", "pasteboard",
                            "eventFailures", "triggers"});
        if (root.has("applications"))
            root["applications"].forEach([&](const SceneNode& n) { application(n); });
        // The constructor has already registered this id, so fresh is false; otherwise the element
        // would be reported as a duplicate of itself. Its owner is pid 0.
        if (root.has("systemWide"))
            element(root["systemWide"], systemWideId, 0, false);
        if (root.has("windows"))
            root["windows"].forEach([&](const SceneNode& n) { window(n); });
        if (root.has("windowListAvailable"))
            desktop_.setWindowListAvailable(root["windowListAvailable"].boolean());
        if (root.has("frontWindowKnown"))
            desktop_.setFrontWindowKnown(root["frontWindowKnown"].boolean());
        // Runs after "windows", so for a window that also has an inline "image" the entry here is
        // set last. Both kinds draw on the same pixel budget.
        if (root.has("windowImages"))
            root["windowImages"].forEach([&](const SceneNode& n) {
                n.requireObject({"windowId", "width", "height", "color", "pattern", "seed"});
                const auto window = sceneWindowNumber(n["windowId"]);
                desktop_.setWindowImage(window, sceneImage(n, pixels_));
            });
        // Gets the root rather than the list, because "mainScreen" sits beside "screens".
        if (root.has("screens"))
            loadSceneScreens(desktop_, root);
        if (root.has("mainDisplayBounds"))
            desktop_.setMainDisplayBounds(root["mainDisplayBounds"].rect());
        if (root.has("screenCapture"))
            desktop_.setScreenCapture(sceneScreenCapture(root["screenCapture"]));
        if (root.has("accessibility"))
            desktop_.setAccessibilityGrant(sceneGrant(root["accessibility"]));
        if (root.has("screenRecording"))
            desktop_.setScreenCaptureGrant(sceneGrant(root["screenRecording"]));
        if (root.has("frontmost"))
            desktop_.setFrontmost(scenePid(root["frontmost"]));
        if (root.has("mainBundlePath"))
            desktop_.setMainBundlePath(root["mainBundlePath"].string());
        if (root.has("pasteboard"))
            desktop_.setPasteboardItems(scenePasteboard(root["pasteboard"]));
        if (root.has("eventFailures"))
            desktop_.setEventFailures(sceneEventFailures(root["eventFailures"]));
        if (root.has("focus"))
            focus(root["focus"]);
        // Triggers are added after the calls that set up the initial state.
        if (root.has("triggers"))
            root["triggers"].forEach(
                [&](const SceneNode& n) { desktop_.addTrigger(sceneTrigger(n, *this)); });
        // Only now are all ids known. Uses are checked in the order they were read, so the first
        // unresolved one is reported. The node is made without JSON, just to fail at the recorded
        // place.
        for (const auto& reference : references_)
            if (!defined_.count(reference.id))
                SceneNode(nullptr, reference.place)
                    .fail("no element has the id '" + reference.id + "'");
    }

  private:
    // Success is 0 and errors are negative, so 0 to -25214 is accepted and a positive number is
    // refused.
    static AXError errorCode(const SceneNode& node) {
        auto value = node.integer();
        if (value > 0 || value < static_cast<long long>(AXError::notEnoughPrecision))
            node.fail("not an accessibility error code (0 to -25214)");
        return static_cast<AXError>(value);
    }

    // Records the use without checking that the element exists, which is what makes forward
    // references work. Any id that must resolve has to come through here; the "id" of a child is a
    // definition and is read directly instead.
    ElementId elementId(const SceneNode& node) override {
        auto id = node.string();
        if (id.empty())
            node.fail("element ids must not be empty");
        references_.push_back({node.place(), id});
        return id;
    }

    // A typed value; element references come back through `refs`.
    Value value(const SceneNode& node, std::optional<ElementRefs>& refs) override {
        const auto& json = node.json();
        if (json.is_string())
            return json.get<std::string>();
        if (json.is_boolean())
            return json.get<bool>();
        // The way a number is written decides its type: 3 becomes a 64-bit integer and 3.0 a
        // double. The "float" tag below takes {"float": 3} through number() instead.
        if (json.is_number_integer())
            return static_cast<std::int64_t>(node.integer());
        if (json.is_number_float())
            return json.get<double>();
        // Having exactly one key makes the first item below valid and leaves no doubt about which
        // type is meant.
        if (!json.is_object() || json.size() != 1)
            node.fail("expected a string, number, boolean or an object with one type key");
        auto [tag, inner] = *json.items().begin();
        SceneNode payload = node[tag];
        if (tag == "url")
            return platform::Url{payload.string()};
        if (tag == "float")
            return payload.number();
        if (tag == "point") {
            auto n = payload.numbers(2);
            return Point{n[0], n[1]};
        }
        if (tag == "size") {
            auto n = payload.numbers(2);
            return Size{n[0], n[1]};
        }
        if (tag == "rect")
            return payload.rect();
        if (tag == "range") {
            // Location and length are whole numbers; converting a fraction or a number beyond
            // 64 bits would silently change it (or be undefined).
            if (!payload.json().is_array() || payload.size() != 2)
                payload.fail("expected an array of 2 integers");
            return platform::Range{payload.at(0).integer(), payload.at(1).integer()};
        }
        if (tag == "other")
            return platform::OtherValue{payload.string()};
        if (tag == "element") {
            // The returned value is empty and the id travels in refs, so callers must look at refs
            // before they use the value.
            refs = ElementRefs{{elementId(payload)}, true};
            return {};
        }
        if (tag == "elements") {
            payload.requireArray();
            // The false marks a list, so {"elements": ["a"]} stays a list of one and is not
            // mistaken for a single element. An empty array gives an empty list.
            refs = ElementRefs{{}, false};
            for (std::size_t i = 0; i < payload.size(); ++i)
                refs->ids.push_back(elementId(payload.at(i)));
            return {};
        }
        if (tag == "dictionary")
            return dictionary(payload);
        if (tag == "list") {
            payload.requireArray();
            platform::ValueList list;
            for (std::size_t i = 0; i < payload.size(); ++i)
                list.push_back(plainValue(payload.at(i)));
            return list;
        }
        node.fail("unknown value type '" + tag + "'");
    }

    // A value that may not hold element references (inside dictionaries and lists).
    Value plainValue(const SceneNode& node) {
        // Lists and dictionaries come back through here for each member, so the ban holds at any
        // depth: in {"list": [{"list": [{"element": "a"}]}]} the innermost call fails.
        std::optional<ElementRefs> refs;
        auto result = value(node, refs);
        if (refs)
            node.fail("element references are allowed only as attribute values");
        return result;
    }

    // Serves both "dictionary" values and the "raw" form of a window. Members are read through
    // node[key] rather than the bare JSON, so that errors name the member's place.
    platform::Dictionary dictionary(const SceneNode& node) {
        if (!node.json().is_object())
            node.fail("expected an object");
        platform::Dictionary result;
        for (const auto& [key, inner] : node.json().items())
            result[key] = plainValue(node[key]);
        return result;
    }

    // Adds the element, applies its settings by id and then reads its children with the same
    // owner. The default for fresh suits children, whose ids must be new; the system-wide and
    // application elements pass false, as their ids are registered beforehand.
    void element(const SceneNode& node, const ElementId& id, pid_t owner, bool fresh = true) {
        node.requireObject({"id", "role", "attributes", "settable", "advertised",
                            "attributeNamesError", "actions", "actionNamesError", "actionErrors",
                            "errors", "writeErrors", "readsWithoutValue", "pidError", "hash",
                            "gone", "children", "readBack"});
        if (fresh && !defined_.insert(id).second)
            node.fail("duplicate element id '" + id + "'");
        desktop_.addElement(id, owner);
        if (node.has("role"))
            desktop_.setAttribute(id, ax_attribute::role, node["role"].string());
        if (node.has("attributes")) {
            auto attributes = node["attributes"];
            attributes.requireMap();
            for (const auto& [name, inner] : attributes.json().items()) {
                // Must start empty for each attribute, since value() only ever fills it and the
                // branches below take a filled refs as an element reference.
                std::optional<ElementRefs> refs;
                auto v = value(attributes[name], refs);
                if (!refs)
                    desktop_.setAttribute(id, name, std::move(v));
                else if (refs->single)
                    desktop_.setElementAttribute(id, name, refs->ids.front());
                else
                    desktop_.setElementListAttribute(id, name, refs->ids);
            }
        }
        // Write error success marks the attribute as settable. "writeErrors" follows and uses the
        // same setter, so its code is the last one set for a name in both.
        if (node.has("settable"))
            node["settable"].forEach([&](const SceneNode& n) {
                desktop_.setAttributeWriteError(id, n.string(), AXError::success);
            });
        codes(node, "errors", [&](const std::string& name, AXError code) {
            desktop_.setAttributeReadError(id, name, code);
        });
        codes(node, "writeErrors", [&](const std::string& name, AXError code) {
            desktop_.setAttributeWriteError(id, name, code);
        });
        if (node.has("readBack")) {
            auto readBacks = node["readBack"];
            readBacks.requireMap();
            // The loader passes itself as the SceneParts, so a read-back value has the same typed
            // forms as an attribute value.
            for (const auto& [name, inner] : readBacks.json().items())
                desktop_.setWriteReadBack(id, name, sceneReadBack(readBacks[name], *this));
        }
        // The platform layer's results never succeed without a value: a read
        // the service answers that way reaches the program as a plain failure,
        // which every reader takes as it takes the service's answer.
        if (node.has("readsWithoutValue"))
            node["readsWithoutValue"].forEach([&](const SceneNode& n) {
                // Comes after "errors", so for a name in both lists failure is set last.
                desktop_.setAttributeReadError(id, n.string(), AXError::failure);
            });
        // The id stays in defined_, so a trigger or another element may still refer to an element
        // that is gone.
        if (node.has("gone") && node["gone"].boolean())
            desktop_.removeElement(id);
        if (node.has("advertised"))
            desktop_.setAdvertisedNames(id, strings(node["advertised"]));
        if (node.has("attributeNamesError"))
            desktop_.setAttributeNamesError(id, errorCode(node["attributeNamesError"]));
        if (node.has("actions"))
            desktop_.setActions(id, strings(node["actions"]));
        if (node.has("actionNamesError"))
            desktop_.setActionNamesError(id, errorCode(node["actionNamesError"]));
        codes(node, "actionErrors", [&](const std::string& name, AXError code) {
            desktop_.setActionError(id, name, code);
        });
        if (node.has("pidError"))
            desktop_.setProcessIdentifierError(id, errorCode(node["pidError"]));
        if (node.has("hash")) {
            // Refused while still signed; the cast would turn -1 into a huge hash.
            auto hash = node["hash"].integer();
            if (hash < 0)
                node["hash"].fail("expected a non-negative integer");
            desktop_.forceHash(id, static_cast<std::size_t>(hash));
        }
        if (node.has("children"))
            node["children"].forEach([&](const SceneNode& child) {
                if (!child.json().is_object() || !child.has("id"))
                    child.fail("a child needs an \"id\"");
                auto childId = child["id"].string();
                if (childId.empty())
                    child["id"].fail("element ids must not be empty");
                // The subtree is built before it is linked. Because each child id must be new, an
                // element cannot appear under two parents or below itself.
                element(child, childId, owner);
                desktop_.appendChild(id, childId);
            });
    }

    // Calls apply with each name and its checked code from the map under key, and does nothing
    // when the key is absent. Reading through map[name] lets a bad code fail at its own place.
    template <typename F> void codes(const SceneNode& node, const char* key, F&& apply) {
        if (!node.has(key))
            return;
        auto map = node[key];
        map.requireMap();
        for (const auto& [name, inner] : map.json().items())
            apply(name, errorCode(map[name]));
    }

    std::vector<std::string> strings(const SceneNode& node) {
        std::vector<std::string> result;
        node.forEach([&](const SceneNode& n) { result.push_back(n.string()); });
        return result;
    }

    // Only the pid is required; other absent keys keep the defaults of RunningApplication.
    void application(const SceneNode& node) {
        node.requireObject({"pid", "name", "bundleId", "terminated", "activationPolicy", "active",
                            "alive", "element"});
        if (!node.has("pid"))
            node.fail("an application needs a \"pid\"");
        platform::RunningApplication app;
        app.pid = scenePid(node["pid"]);
        if (node.has("name"))
            app.localizedName = node["name"].string();
        if (node.has("bundleId"))
            app.bundleIdentifier = node["bundleId"].string();
        if (node.has("terminated"))
            app.isTerminated = node["terminated"].boolean();
        if (node.has("active"))
            app.isActive = node["active"].boolean();
        if (node.has("alive"))
            app.isAlive = node["alive"].boolean();
        if (node.has("activationPolicy")) {
            auto policy = node["activationPolicy"].string();
            if (policy == "regular")
                app.activationPolicy = platform::ActivationPolicy::regular;
            else if (policy == "accessory")
                app.activationPolicy = platform::ActivationPolicy::accessory;
            else if (policy == "prohibited")
                app.activationPolicy = platform::ActivationPolicy::prohibited;
            else
                node["activationPolicy"].fail(
                    "expected \"regular\", \"accessory\" or \"prohibited\"");
        }
        desktop_.addApplication(app);
        // The id is derived from the pid and registered even without an "element" section, so
        // focus and triggers can name the application's element. If two entries have pid 42, the
        // second insert changes nothing and no duplicate is reported, which is why element() is
        // called with fresh false.
        auto id = applicationElementId(app.pid);
        bool fresh = defined_.insert(id).second;
        if (node.has("element"))
            element(node["element"], id, app.pid, false);
        (void)fresh; // a second instance with the same pid shares the element
    }

    void window(const SceneNode& node) {
        // A raw entry is a dictionary handed to rawWindow and allows no other key. An image for
        // such a window therefore has to come from "windowImages".
        if (node.has("raw")) {
            node.requireObject({"raw"});
            desktop_.addWindowEntry(rawWindow(dictionary(node["raw"])));
            return;
        }
        auto window = sceneWindow(node);
        desktop_.addWindowEntry(window);
        if (node.has("image")) {
            auto imageNode = node["image"];
            // The number comes from the window itself, so "windowId" is not among the keys here,
            // unlike in "windowImages".
            imageNode.requireObject({"width", "height", "color", "pattern", "seed"});
            desktop_.setWindowImage(*window.number, sceneImage(imageNode, pixels_));
        }
    }

    // An absent window or element is passed on as an empty optional. Ids that are given are
    // recorded like any other and checked at the end of load.
    void focus(const SceneNode& node) {
        node.requireObject({"pid", "window", "element"});
        if (!node.has("pid"))
            node.fail("focus needs a \"pid\"");
        std::optional<ElementId> window, element;
        if (node.has("window"))
            window = elementId(node["window"]);
        if (node.has("element"))
            element = elementId(node["element"]);
        desktop_.setFocus(scenePid(node["pid"]), window, element);
    }

    SimDesktop& desktop_;
    // One budget for the whole load, shared by inline window images and "windowImages".
    ScenePixelBudget pixels_;
    // Ids that exist: the system-wide one, those of applications and those of children. Besides
    // catching duplicates, it is what references_ is checked against.
    std::set<ElementId> defined_;
    std::vector<Reference> references_;
};

} // namespace

// Each call makes a new loader, so the pixel budget starts full and ids from an earlier load into
// the same desktop are not known to the reference check. The empty place is the JSON pointer of
// the root.
void loadScene(SimDesktop& desktop, const nlohmann::json& scene) {
    SceneLoader(desktop).load(SceneNode(scene, ""));
}

void loadSceneFile(SimDesktop& desktop, const std::string& path) {
    // Binary mode keeps line endings as they are in the file.
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw SceneError(path + ": cannot be read");
    std::stringstream content;
    // An empty file only sets the fail state of content; str() then returns empty text, which goes
    // to the parser like any other.
    content << file.rdbuf();
    try {
        // Parsing happens inside the try as well, so a SceneError from the parser gets the path in
        // front just like one from loading. The error for an unreadable file is thrown before the
        // try and already has it, so the path never appears twice. Other exception types pass
        // through unchanged.
        loadScene(desktop, parseSceneText(content.str()));
    } catch (const SceneError& error) {
        throw SceneError(path + ": " + error.what());
    }
}

} // namespace orvik::sim
