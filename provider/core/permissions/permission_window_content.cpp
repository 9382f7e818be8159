#include "core/permissions/permission_window_content.hpp"

#include "core/permissions/permission_buttons.hpp"
#include "core/permissions/permission_palette.hpp"

namespace orvik::core {

namespace {

namespace palette = PermissionPalette;

struct CardText {
    const char* symbol;
    const char* symbolDescription;
    const char* title;
    const char* detail;
};

CardText cardText(PermissionKind kind) {
    switch (kind) {
    case PermissionKind::accessibility:
        return {"figure", "Accessibility", "Accessibility", "Read and control app interfaces"};
    case PermissionKind::screenshots:
        return {"camera.viewfinder", "Screen Recording", "Screenshots",
                "Capture windows for visual state"};
    }
    return {};
}

struct Headings {
    const char* heading;
    const char* subheading;
};

Headings headings(const std::optional<PermissionStatusSnapshot>& status) {
    if (!status)
        return {"Checking Computer Use", "Checking Accessibility and Screenshots."};
    if (!missingPermissions(*status).empty())
        return {"Enable OrvikTenzel Computer Use",
                "Grant permissions so Orvik Tenzel can use apps when you ask."};
    return {"Computer Use is Ready", "Orvik Tenzel can use local apps when you ask."};
}

ui::Label label(const std::string& text, ui::Font font, ui::AdaptiveColor color) {
    ui::Label result;
    result.text = text;
    result.font = font;
    result.color = color;
    return result;
}

ui::Node header(const std::optional<PermissionStatusSnapshot>& status,
                const std::string& bundlePath) {
    const auto texts = headings(status);
    ui::Image icon;
    icon.source = ui::FileIcon{bundlePath};
    icon.width = 58;
    icon.height = 58;

    auto subheading =
        label(texts.subheading, {12, ui::FontWeight::regular}, palette::secondaryText);
    subheading.alignment = ui::TextAlignment::center;
    subheading.maxLines = 3;
    subheading.widthInset = 10;

    ui::Stack stack;
    stack.axis = ui::Axis::vertical;
    stack.alignment = ui::StackAlignment::center;
    stack.spacing = 6;
    stack.widthInset = 0;
    stack.children = {icon, label(texts.heading, {22, ui::FontWeight::bold}, palette::primaryText),
                      subheading};
    return stack;
}

ui::Card card(PermissionKind kind, const PermissionViewActions& actions) {
    const auto text = cardText(kind);
    ui::Card result;
    result.decoration = {palette::card, palette::border, 1, 14};
    result.height = 62;
    result.image.source =
        ui::Symbol{text.symbol, text.symbolDescription, 30, ui::FontWeight::regular};
    result.image.width = 34;
    result.image.height = 34;
    result.image.tint = ui::fixedColor(ui::SystemColor::controlAccent);
    result.imageLeading = 12;
    result.title = label(text.title, {13, ui::FontWeight::bold}, palette::primaryText);
    result.detail = label(text.detail, {11, ui::FontWeight::regular}, palette::secondaryText);
    result.textSpacing = 4;
    result.textLeading = 10;
    result.button = permissionPushButton("Allow", [allow = actions.allow, kind] { allow(kind); });
    result.button.minWidth = 52;
    result.button.minHeight = 30;
    result.buttonTrailing = 12;
    result.minTextTrailing = 12;
    return result;
}

} // namespace

std::vector<PermissionKind> missingPermissions(const PermissionStatusSnapshot& status) {
    std::vector<PermissionKind> missing;
    if (!status.accessibilityGranted)
        missing.push_back(PermissionKind::accessibility);
    if (!status.screenshotsGranted)
        missing.push_back(PermissionKind::screenshots);
    return missing;
}

ui::Content permissionWindowContent(const std::optional<PermissionStatusSnapshot>& status,
                                    const std::string& bundlePath,
                                    const PermissionViewActions& actions) {
    ui::Stack stack;
    stack.axis = ui::Axis::vertical;
    stack.alignment = ui::StackAlignment::leading;
    stack.spacing = 10;
    stack.children.push_back(header(status, bundlePath));

    if (!status) {
        stack.children.push_back(ui::Spinner{});
    } else if (const auto missing = missingPermissions(*status); missing.empty()) {
        auto done = permissionPushButton("Done", actions.done);
        done.minWidth = 82;
        done.height = 32;
        stack.children.push_back(done);
    } else {
        for (const auto kind : missing)
            stack.children.push_back(card(kind, actions));
    }

    ui::Content content;
    content.decoration.background = palette::background;
    content.insets = {22, 18, 20, 18};
    content.bottomInsetIsMinimum = true;
    content.root = std::move(stack);
    return content;
}

} // namespace orvik::core
