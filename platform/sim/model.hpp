#pragma once

#include "platform/ax_error.hpp"
#include "platform/events.hpp"
#include "platform/image.hpp"
#include "platform/pasteboard.hpp"
#include "platform/screen_capture.hpp"
#include "platform/screens.hpp"
#include "platform/value.hpp"
#include "platform/workspace.hpp"
#include "sim/element_handle.hpp"
#include "sim/write_readback.hpp"

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <sys/types.h>
#include <vector>

namespace orvik::sim {

// A value in the model. Element references are kept as ids and turned into
// fresh handles whenever the value is read.
struct ElementRefs {
    std::vector<ElementId> ids;
    bool single = false; // one element rather than a list
    bool operator==(const ElementRefs&) const = default;
};

struct SimAttribute {
    platform::Value value;
    std::optional<ElementRefs> elements; // replaces `value` when present
    platform::AXError readError = platform::AXError::success;
    bool settable = false;
    // What setting the attribute answers when it is settable.
    platform::AXError writeError = platform::AXError::success;
    // How an accepted write reads back; absent: as written.
    std::optional<WriteReadBack> readBack;

    // Makes the attribute refer to one element, or have no value (the
    // service's "no value" error) when there is none.
    void referTo(const std::optional<ElementId>& target) {
        if (target) {
            elements = ElementRefs{{*target}, true};
            readError = platform::AXError::success;
        } else {
            elements.reset();
            readError = platform::AXError::noValue;
        }
    }
};

struct SimElement {
    ElementId id;
    pid_t pid = 0;
    std::map<std::string, SimAttribute> attributes;
    // Names the element advertises; absent means every attribute it has.
    std::optional<std::vector<std::string>> advertisedNames;
    platform::AXError attributeNamesError = platform::AXError::success;
    std::vector<std::string> actions;
    platform::AXError actionNamesError = platform::AXError::success;
    // Result of performing an action, by name; success when not listed.
    std::map<std::string, platform::AXError> actionErrors;
    platform::AXError pidError = platform::AXError::success;
    std::optional<std::size_t> forcedHash;
    // The element went away: every call on it answers the invalid-element error.
    bool gone = false;
};

// A permission that the system reports late: the first `deniedChecks`
// checks answer false, later ones true. Absent `deniedChecks` means never granted.
struct Grant {
    std::optional<long> deniedChecks = 0;
    long checks = 0;
    bool check() {
        ++checks;
        return answer();
    }
    // What a check would answer now, without counting as one.
    bool answer() const { return deniedChecks && checks > *deniedChecks; }
};

enum class CaptureBehaviour {
    answers, // completes with a value
    fails,   // completes with an error
    hangs,   // never completes
    empty,   // completes with neither a value nor an error
};

struct ScreenCaptureModel {
    CaptureBehaviour content = CaptureBehaviour::answers;
    CaptureBehaviour image = CaptureBehaviour::answers;
    // Windows offered for capture; absent means every window with an image.
    std::optional<std::vector<std::uint32_t>> shareableWindowIds;
};

// One single-image capture asked of the screen-capture framework.
struct CaptureRequest {
    std::uint32_t windowId = 0;
    platform::StreamConfiguration configuration;
};

// Which kinds of event creation fail, for the paths that must survive it.
struct EventFailures {
    bool source = false;
    // Number of events of each kind created successfully before creation fails.
    std::optional<long> mouseAfter;
    std::optional<long> keyboardAfter;
    std::optional<long> scrollAfter;
    // Number of events posted to processes that reach them before the rest
    // are dropped, as when another process's window comes in front.
    std::optional<long> postsToProcessesAfter;
};

struct PostedEvent {
    std::optional<platform::EventTap> tap; // absent when posted to a process
    std::optional<pid_t> pid;
    platform::Event event;
};

enum class CallKind {
    attributeNames,
    attributeValue,
    isSettable,
    setValue,
    actionNames,
    performAction,
    processIdentifier,
};

struct CallKey {
    ElementId element;
    CallKind kind;
    std::string name;
    auto operator<=>(const CallKey&) const = default;
};

// A question to the window server whether a window is in front and focused.
struct FrontWindowQuery {
    std::uint32_t window = 0;
};

struct PerformedAction {
    ElementId element;
    std::string action;
};

struct AttributeWrite {
    ElementId element;
    std::string attribute;
    platform::Value value;
};

// A process of the scene's own in the process table. An absent field reads
// as the table answers for a process that has gone.
struct SimProcess {
    std::optional<std::string> commandLine;
    std::optional<pid_t> parent;
};

struct WorkspaceCall {
    std::string operation; // "unhide", "activate", "openURL", "openBundle"
    std::string argument;
};

} // namespace orvik::sim
