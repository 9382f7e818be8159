#pragma once

#include "common/ui/button_target.hpp"
#include "common/ui/color.hpp"

#include <optional>
#include <string>
#include <variant>
#include <vector>

// A window's content described as plain data: what is shown, with every size,
// inset, spacing, font and colour as a value. An interface backend builds its
// widgets from it; tests read the values directly. Lengths are in points.
namespace orvik::ui {

enum class FontWeight { regular, semibold, bold };

// The system font at a size and weight.
struct Font {
    double size = 13;
    FontWeight weight = FontWeight::regular;
    bool operator==(const Font&) const = default;
};

enum class TextAlignment { natural, center };

struct Label {
    std::string text;
    Font font;
    AdaptiveColor color;
    TextAlignment alignment = TextAlignment::natural;
    bool wordWrapping = true;
    int maxLines = 0; // 0: as many as the text needs
    // When present, the label is as wide as the enclosing content stack minus this.
    std::optional<double> widthInset;
};

// The icon the workspace shows for a file or bundle.
struct FileIcon {
    std::string path;
    bool operator==(const FileIcon&) const = default;
};

// A named symbol image of the desktop; an unknown name draws an empty image.
struct Symbol {
    std::string name;
    std::string accessibilityDescription;
    double pointSize = 0; // 0: the size of its control
    FontWeight weight = FontWeight::regular;
    bool operator==(const Symbol&) const = default;
};

struct Image {
    std::variant<FileIcon, Symbol> source;
    double width = 0;
    double height = 0;
    std::optional<AdaptiveColor> tint;
    bool scalesProportionally = true; // up or down, keeping the aspect ratio
};

// A small spinning progress indicator.
struct Spinner {
    bool animating = true;
    double horizontalHuggingPriority = 1000;
    bool centredHorizontally = true;
};

enum class ButtonStyle {
    push,       // rounded bezel, regular control size, title drawn in `contentTint`
    symbolOnly, // no bezel, no border, no title: the image only, small control size
};

struct Button {
    ButtonStyle style = ButtonStyle::push;
    std::string title;
    std::optional<Image> image;
    Font font;
    AdaptiveColor contentTint = white;
    std::optional<AdaptiveColor> bezelColor;
    double minWidth = 0;
    double minHeight = 0;
    std::optional<double> height; // exact height, when fixed
    ButtonTargetRef target;
};

// The layer under a view: its fill, border and rounded corners.
struct Decoration {
    AdaptiveColor background = clear;
    AdaptiveColor borderColor = clear;
    double borderWidth = 0;
    double cornerRadius = 0;
};

// One permission: an image, a title over a detail, and a button at the trailing edge.
struct Card {
    Decoration decoration;
    double height = 0;
    Image image;
    double imageLeading = 0; // from the card's leading edge; vertically centred
    Label title;
    Label detail;
    double textSpacing = 0;
    double textLeading = 0; // after the image; vertically centred
    Button button;
    double buttonTrailing = 0;  // inside the card's trailing edge; vertically centred
    double minTextTrailing = 0; // at least this before the button
};

enum class DragOperation { copy };

// What a drag from a tile offers to drop targets.
struct DragItem {
    std::string fileURL;     // the file-URL type
    std::string plainString; // the plain-string type
    Image image;             // centred on the pointer
    std::vector<DragOperation> operations;
};

// A tile that the user drags out of its window; pressing it never moves the window.
struct DragTile {
    Decoration decoration;
    double height = 0;
    Image icon;
    double iconLeading = 0; // from the tile's leading edge; vertically centred
    Label label;
    double labelLeading = 0;     // after the icon; vertically centred
    double minLabelTrailing = 0; // at least this before the tile's trailing edge
    DragItem item;
};

// The bar of a floating assistant: a close button in the top-leading corner,
// an instruction beside it and a drag tile below. Offsets are from the
// content's edges unless named otherwise.
struct AssistantBar {
    Button close;
    double closeLeading = 0;
    double closeTop = 0;
    double closeSize = 0; // width and height
    Label instruction;    // vertically centred on the close button
    double instructionLeading = 0;
    double instructionTrailing = 0;
    DragTile tile;
    double tileLeading = 0;
    double tileTrailing = 0;
    double tileSpacingBelowInstruction = 0;
};

enum class Axis { vertical, horizontal };
enum class StackAlignment { leading, center };

struct Node;

// Children one after the other along an axis, with gravity-area distribution.
struct Stack {
    Axis axis = Axis::vertical;
    StackAlignment alignment = StackAlignment::leading;
    double spacing = 0;
    std::vector<Node> children;
    // When present, the stack is as wide as the enclosing content stack minus this.
    std::optional<double> widthInset;
};

struct Node : std::variant<Stack, Label, Image, Spinner, Button, Card, DragTile, AssistantBar> {
    using variant::variant;
};

struct Edges {
    double top = 0;
    double leading = 0;
    double bottom = 0;
    double trailing = 0;
    bool operator==(const Edges&) const = default;
};

// The whole content of a window: a decorated view holding `root` inside
// `insets`; the bottom inset is a minimum when `bottomInsetIsMinimum`.
struct Content {
    Decoration decoration;
    Edges insets;
    bool bottomInsetIsMinimum = false;
    Node root;
};

} // namespace orvik::ui
