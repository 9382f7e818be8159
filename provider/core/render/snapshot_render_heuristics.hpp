#pragma once

#include "core/render/snapshot_render_node.hpp"
#include "core/render/snapshot_tab_strip_compaction.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace orvik::core {

// The rules that turn one accessibility element into one outline line: how it is named, which
// role words and actions describe it, whether it gets a line at all, and whether its children
// are worth walking. Stateless; every function is a pure function of its arguments.
class SnapshotRenderHeuristics {
  public:
    SnapshotRenderHeuristics() = delete;

    // At most this many characters of one text from an application stand on a line.
    static constexpr std::size_t segmentCharacterLimit = 5000;

    // Text from an application made one line of the outline, whatever it holds: every control
    // character but the tab (line breaks, escapes, NUL, DEL, C1 controls with NEL among them),
    // the Unicode line and paragraph separators and the bidirectional embeddings, overrides and
    // isolates, which could break, restyle or reorder what follows them, and the object
    // replacement character, which stands for an embedded object and reads as nothing, become
    // spaces. A text
    // longer than `segmentCharacterLimit` characters is cut there and ends in "…". Nothing else
    // changes (no trimming).
    static std::string sanitize(std::string_view text);

    // The role words shown after the index ("button", "scroll area", "container"); may be empty.
    // Text derived from the role itself is not sanitized: the line sanitizes it when showing it.
    static std::string roleText(const SnapshotRenderNode& node);

    // The element's name: its title, a Markdown link, a web area's description or address, a
    // row's text, or its description. Absent when none of these has any text.
    static std::optional<std::string> displayName(const SnapshotRenderNode& node);

    // The actions worth offering as secondary actions, in their order: default activation and
    // housekeeping actions are dropped, and so are actions that only repeat what the role
    // implies.
    static std::vector<std::string> meaningfulActions(const std::vector<std::string>& actions,
                                                      std::string_view role);

    // The words the outline shows for an action ("AXScrollUpByPage" reads "scroll up").
    static std::string prettyAction(std::string_view action);

    // The element's outline line, starting with its index. Never contains a line break.
    static std::string line(std::int64_t index, const SnapshotRenderNode& node);

    // Whether an anonymous, inert wrapper gets no line of its own (its children take its place).
    static bool shouldElide(const SnapshotRenderNode& node);
    // Whether an element of the role can be elided at all (a wrapper's role).
    static bool mayElide(std::string_view role);

    // Whether the element's children are not walked because the element already says enough.
    static bool shouldSuppressChildren(const SnapshotRenderNode& node);
    // Whether the element is a text whose line says what its text children
    // would: those take no line, any other child (a check box inside its
    // label) does.
    static bool hidesTextChildren(const SnapshotRenderNode& node);
    // The same decision for an element known only by its role and title.
    static bool shouldSuppressChildren(std::string_view role,
                                       const std::optional<std::string>& name);
    // Whether an element of the role may have its children left unwalked,
    // or walked as text it says itself (so that they are not read ahead).
    static bool mayPassOverChildren(std::string_view role);

    // Whether the role may belong to a text entry that hides its contents.
    static bool shouldProbeSecureTextMetadata(std::string_view role);

    // Whether an attribute may be read: an element that did not list its attributes is asked
    // for every one.
    static bool
    supportsAttribute(const std::string& name,
                      const std::optional<std::unordered_set<std::string>>& advertisedAttributes);

    // For a browser tab strip with at least ten tabs and a selected one: the children still
    // worth rendering. Absent when nothing would be left out.
    static std::optional<SnapshotTabStripCompaction>
    tabStripCompaction(const SnapshotRenderNode& parent,
                       const std::vector<SnapshotRenderNode>& children);

  private:
    // Puts a space before every uppercase character except a leading one ("ScrollArea" reads
    // "Scroll Area", "URL" reads "U R L").
    static std::string splitCamelCase(std::string_view text);

    // The value's part of the line, with its separator; absent when the value adds nothing.
    static std::optional<std::string>
    formattedValueSegment(std::string_view roleText, const std::optional<std::string>& name,
                          const std::optional<std::string>& value);

    static bool isBrowserTabStripContainer(const SnapshotRenderNode& node);
};

} // namespace orvik::core
