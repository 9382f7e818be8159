#include "core/permissions/drag_assistant_content.hpp"

#include "core/permissions/permission_palette.hpp"

#include <cstdio>

namespace orvik::core {

namespace {

namespace palette = PermissionPalette;

std::string instruction(PermissionKind permission) {
    const char* name =
        permission == PermissionKind::accessibility ? "Accessibility" : "Screenshots";
    return std::string("Drag OrvikTenzel Computer Use into the list above to allow ") + name + ".";
}

ui::Image fileIcon(const std::string& path, double side) {
    ui::Image image;
    image.source = ui::FileIcon{path};
    image.width = side;
    image.height = side;
    return image;
}

ui::DragTile tile(const std::string& bundlePath) {
    ui::DragTile tile;
    tile.decoration = {palette::card, palette::border, 1, 12};
    tile.height = 42;
    tile.icon = fileIcon(bundlePath, 34);
    tile.iconLeading = 16;
    tile.label.text = "OrvikTenzel Computer Use";
    tile.label.font = {15, ui::FontWeight::semibold};
    tile.label.color = palette::primaryText;
    tile.labelLeading = 14;
    tile.minLabelTrailing = 20;
    tile.item.fileURL = folderURLString(bundlePath);
    tile.item.plainString = bundlePath;
    tile.item.image = fileIcon(bundlePath, 64);
    tile.item.operations = {ui::DragOperation::copy};
    return tile;
}

bool isAllowedInPath(unsigned char c) {
    static const std::string allowed = "-._~!$&'()*+,;=:@/";
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           allowed.find(static_cast<char>(c)) != std::string::npos;
}

} // namespace

std::string folderURLString(const std::string& path) {
    std::string url = "file://";
    for (unsigned char c : path) {
        if (isAllowedInPath(c)) {
            url += static_cast<char>(c);
        } else {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            url += escaped;
        }
    }
    if (url.back() != '/')
        url += '/';
    return url;
}

ui::Content dragAssistantContent(PermissionKind permission, const std::string& bundlePath,
                                 std::function<void()> close) {
    ui::AssistantBar bar;
    bar.close.style = ui::ButtonStyle::symbolOnly;
    ui::Image xmark;
    xmark.source = ui::Symbol{"xmark", "Close", 0, ui::FontWeight::regular};
    xmark.width = 18;
    xmark.height = 18;
    xmark.tint = palette::secondaryText;
    bar.close.image = xmark;
    bar.close.contentTint = palette::secondaryText;
    bar.close.target = ui::makeButtonTarget(std::move(close));
    bar.closeLeading = 10;
    bar.closeTop = 10;
    bar.closeSize = 18;

    bar.instruction.text = instruction(permission);
    bar.instruction.font = {12, ui::FontWeight::semibold};
    bar.instruction.color = palette::primaryText;
    bar.instruction.maxLines = 2;
    bar.instructionLeading = 36;
    bar.instructionTrailing = 16;

    bar.tile = tile(bundlePath);
    bar.tileLeading = 16;
    bar.tileTrailing = 16;
    bar.tileSpacingBelowInstruction = 8;

    ui::Content content;
    content.decoration = {palette::background, palette::border, 1, 14};
    content.root = std::move(bar);
    return content;
}

} // namespace orvik::core
