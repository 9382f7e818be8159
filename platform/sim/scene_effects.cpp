/*
 * Reads triggers and write read-backs from a scene. sceneTrigger creates an EffectReader, which
 * turns "when" into one condition and each entry of "then" into one effect. Element ids and typed
 * values go through the SceneParts that the caller passes in, so ids may name elements the scene
 * defines later. Process ids and window numbers are read by free functions instead. Nothing here
 * touches the desktop: the results are returned to the caller.
 */
#include "sim/scene_effects.hpp"

#include <array>
#include <utility>

namespace orvik::sim {

namespace {

// The size is part of the type: an eighth entry needs the 7 raised, and removing an entry without
// lowering it would leave a null name for callKind to compare with. The error text in callKind
// repeats these names by hand and must be kept in step.
constexpr std::array<std::pair<CallKind, const char*>, 7> callKindNames{{
    {CallKind::attributeNames, "attributeNames"},
    {CallKind::attributeValue, "attributeValue"},
    {CallKind::isSettable, "isSettable"},
    {CallKind::setValue, "setValue"},
    {CallKind::actionNames, "actionNames"},
    {CallKind::performAction, "performAction"},
    {CallKind::processIdentifier, "processIdentifier"},
}};

CallKind callKind(const SceneNode& node) {
    auto name = node.string();
    for (const auto& [kind, kindName] : callKindNames)
        if (name == kindName)
            return kind;
    node.fail("unknown call kind '" + name +
              "' (attributeNames, attributeValue, isSettable, setValue, actionNames, "
              "performAction or processIdentifier)");
}

// The only key of an object that must have exactly one.
std::string onlyKey(const SceneNode& node, const char* what) {
    // The size check also makes begin() below valid, since an empty object has no first key to
    // read.
    if (!node.json().is_object() || node.size() != 1)
        node.fail(std::string("expected an object with one key naming the ") + what);
    return node.json().begin().key();
}

// The lists given to requireObject include optional keys, so the presence of a required one is
// checked separately.
void requireKey(const SceneNode& node, const char* key) {
    if (!node.has(key))
        node.fail(std::string("needs \"") + key + "\"");
}

// Keeps only a reference to the parts, which must outlive the reader.
class EffectReader {
  public:
    explicit EffectReader(SceneParts& parts) : parts_(parts) {}

    // The first key found decides the form, in the order call, action, event, frontQuery. Each
    // branch then lists its own keys, so {"call": ..., "event": ...} is read as a call, whose list
    // has no "event".
    TriggerCondition condition(const SceneNode& node) {
        if (!node.json().is_object())
            node.fail("expected an object");
        if (node.has("call")) {
            node.requireObject({"call", "element", "name"});
            // Element and name start empty and stay so unless the scene gives them.
            CallCondition condition{callKind(node["call"]), std::nullopt, std::nullopt};
            if (node.has("element"))
                condition.element = parts_.elementId(node["element"]);
            if (node.has("name"))
                condition.name = node["name"].string();
            return condition;
        }
        if (node.has("action")) {
            node.requireObject({"action", "element"});
            // Unlike a call condition, an action condition must name its element.
            requireKey(node, "element");
            return ActionCondition{parts_.elementId(node["element"]), node["action"].string()};
        }
        if (node.has("event")) {
            node.requireObject({"event"});
            auto name = node["event"].string();
            auto match = eventMatchNamed(name);
            if (!match)
                node["event"].fail("unknown event type '" + name + "'");
            return EventCondition{*match};
        }
        if (node.has("frontQuery")) {
            node.requireObject({"frontQuery"});
            return FrontQueryCondition{sceneWindowNumber(node["frontQuery"])};
        }
        node.fail("expected \"call\", \"action\", \"event\" or \"frontQuery\"");
    }

    // The single key names the effect and its value is the body. The body's shape depends on the
    // effect: an object for setAttribute, a bare id for removeElement, a bare pid for frontmost.
    TriggerEffect effect(const SceneNode& node) {
        auto name = onlyKey(node, "effect");
        auto body = node[name];
        if (name == "setAttribute") {
            body.requireObject({"element", "attribute", "value"});
            for (const char* key : {"element", "attribute", "value"})
                requireKey(body, key);
            // The effect is built with an empty value first, so that value() can write element
            // references straight into its elements member. For {"element": "b"} the references
            // then hold "b" and the value itself stays empty.
            SetAttributeEffect effect{
                parts_.elementId(body["element"]), body["attribute"].string(), {}, std::nullopt};
            effect.value = parts_.value(body["value"], effect.elements);
            return effect;
        }
        if (name == "focusElement") {
            body.requireObject({"pid", "element"});
            requireKey(body, "pid");
            // The pid is required, but the element may be absent or null, and both give an empty
            // optional.
            return FocusElementEffect{scenePid(body["pid"]), optionalElement(body, "element")};
        }
        if (name == "focusWindow") {
            body.requireObject({"pid", "window"});
            requireKey(body, "pid");
            return FocusWindowEffect{scenePid(body["pid"]), optionalElement(body, "window")};
        }
        if (name == "removeElement")
            return RemoveElementEffect{parts_.elementId(body)};
        if (name == "removeWindow")
            return RemoveWindowEffect{window(body)};
        if (name == "raiseWindow")
            return RaiseWindowEffect{window(body)};
        if (name == "frontmost")
            return FrontmostEffect{scenePid(body)};
        node.fail("unknown effect '" + name +
                  "' (setAttribute, focusElement, focusWindow, removeElement, removeWindow, "
                  "raiseWindow or frontmost)");
    }

  private:
    // An element id, or none when the key is absent or null.
    std::optional<ElementId> optionalElement(const SceneNode& node, const char* key) {
        // The has test must come first, because json()[key] may only be asked for a key that
        // exists.
        if (!node.has(key) || node.json()[key].is_null())
            return std::nullopt;
        return parts_.elementId(node[key]);
    }

    // A window can be given by its element, its number or both; a part that is not given keeps its
    // default.
    WindowRef window(const SceneNode& node) {
        node.requireObject({"window", "number"});
        if (!node.has("window") && !node.has("number"))
            node.fail("needs \"window\", \"number\" or both");
        WindowRef ref;
        if (node.has("window"))
            ref.element = parts_.elementId(node["window"]);
        if (node.has("number"))
            ref.number = sceneWindowNumber(node["number"]);
        return ref;
    }

    SceneParts& parts_;
};

} // namespace

// Effects keep the order of the "then" array. "nth" counts from 1, so 0 is refused; when "nth" or
// "repeat" is absent, the default in Trigger stands.
Trigger sceneTrigger(const SceneNode& node, SceneParts& parts) {
    node.requireObject({"when", "then", "nth", "repeat"});
    requireKey(node, "when");
    requireKey(node, "then");
    EffectReader reader(parts);
    Trigger trigger;
    trigger.when = reader.condition(node["when"]);
    auto effects = node["then"];
    effects.requireArray();
    for (std::size_t i = 0; i < effects.size(); ++i)
        trigger.effects.push_back(reader.effect(effects.at(i)));
    if (node.has("nth")) {
        auto nth = node["nth"].integer();
        if (nth < 1)
            node["nth"].fail("expected an integer from 1");
        trigger.nth = static_cast<long>(nth);
    }
    if (node.has("repeat"))
        trigger.repeat = node["repeat"].boolean();
    return trigger;
}

// A bare string selects a mode and an object gives a fixed result. So "unchanged" is the mode,
// while {"value": "unchanged"} reads back that very text.
WriteReadBack sceneReadBack(const SceneNode& node, SceneParts& parts) {
    if (node.json().is_string()) {
        auto mode = node.string();
        if (mode == "unchanged")
            return {WriteReadBack::Mode::unchanged, {}};
        if (mode == "dropLastCharacter")
            return {WriteReadBack::Mode::dropLastCharacter, {}};
        node.fail("unknown read-back '" + mode +
                  "' (unchanged, dropLastCharacter or {\"value\": ...})");
    }
    node.requireObject({"value"});
    requireKey(node, "value");
    // value() reports element references only through refs, so a filled refs is the sign that the
    // value was an element or a list of elements.
    std::optional<ElementRefs> refs;
    auto value = parts.value(node["value"], refs);
    if (refs)
        node["value"].fail("a write reads back as a plain value, not an element");
    return {WriteReadBack::Mode::fixed, std::move(value)};
}

} // namespace orvik::sim
