#include "gtk/gtk_content.hpp"

#include <cstdio>
#include <string>

namespace orvik::gtk {

namespace {

ui::DragItem& dragItemOf(GtkWidget* widget) {
    return *static_cast<ui::DragItem*>(g_object_get_data(G_OBJECT(widget), dragItemKey));
}

// A drop target asks for the item: the file URL, or the path as plain text.
void supplyDragData(GtkWidget* widget, GdkDragContext*, GtkSelectionData* data, guint info, guint,
                    gpointer) {
    const auto& item = dragItemOf(widget);
    if (info == 0) {
        gchar* uris[] = {const_cast<gchar*>(item.fileURL.c_str()), nullptr};
        gtk_selection_data_set_uris(data, uris);
    } else {
        gtk_selection_data_set_text(data, item.plainString.c_str(), -1);
    }
}

// The drag image is the item's icon, centred on the pointer.
void setDragIcon(GtkWidget* widget, GdkDragContext* context, gpointer) {
    const int side = int(dragItemOf(widget).image.width);
    auto theme = gtk_icon_theme_get_default();
    if (auto pixbuf = gtk_icon_theme_load_icon_for_scale(theme, "application-x-executable", side, 1,
                                                         GTK_ICON_LOOKUP_FORCE_SIZE, nullptr)) {
        gtk_drag_set_icon_pixbuf(context, pixbuf, side / 2, side / 2);
        g_object_unref(pixbuf);
    }
}

// Sizes are in points; GTK's CSS pixels are logical pixels, which are the same.
struct Builder {
    ui::Appearance appearance;

    std::string color(const ui::AdaptiveColor& adaptive) const {
        const auto resolved = ui::resolvedColor(adaptive, appearance);
        if (auto white = std::get_if<ui::CalibratedWhite>(&resolved)) {
            char text[64];
            std::snprintf(text, sizeof text, "rgba(%d,%d,%d,%.3f)", int(white->white * 255 + 0.5),
                          int(white->white * 255 + 0.5), int(white->white * 255 + 0.5),
                          white->alpha);
            return text;
        }
        switch (std::get<ui::SystemColor>(resolved)) {
        case ui::SystemColor::label:
            return "@theme_fg_color";
        case ui::SystemColor::secondaryLabel:
            return "alpha(@theme_fg_color, 0.55)";
        case ui::SystemColor::controlAccent:
            return "@theme_selected_bg_color";
        }
        return "@theme_fg_color";
    }

    static std::string font(const ui::Font& font) {
        const int weight = font.weight == ui::FontWeight::bold       ? 700
                           : font.weight == ui::FontWeight::semibold ? 600
                                                                     : 400;
        return "font-family: sans; font-size: " + std::to_string(font.size) +
               "px; font-weight: " + std::to_string(weight) + ";";
    }

    // Styles exactly this widget: its own provider with a selector matching any node.
    static void style(GtkWidget* widget, const std::string& declarations) {
        auto provider = gtk_css_provider_new();
        const std::string css = "* { " + declarations + " }";
        gtk_css_provider_load_from_data(provider, css.c_str(), -1, nullptr);
        gtk_style_context_add_provider(gtk_widget_get_style_context(widget),
                                       GTK_STYLE_PROVIDER(provider),
                                       GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
        g_object_unref(provider);
    }

    std::string decoration(const ui::Decoration& d) const {
        return "background-color: " + color(d.background) +
               "; border: " + std::to_string(d.borderWidth) + "px solid " + color(d.borderColor) +
               "; border-radius: " + std::to_string(d.cornerRadius) + "px;";
    }

    static GtkWidget* sized(GtkWidget* widget, double width, double height) {
        gtk_widget_set_size_request(widget, width > 0 ? int(width) : -1,
                                    height > 0 ? int(height) : -1);
        return widget;
    }

    GtkWidget* label(const ui::Label& model, double availableWidth) const {
        auto widget = gtk_label_new(model.text.c_str());
        auto label = GTK_LABEL(widget);
        gtk_label_set_line_wrap(label, model.wordWrapping);
        gtk_label_set_line_wrap_mode(label, PANGO_WRAP_WORD);
        if (model.maxLines > 0) {
            gtk_label_set_lines(label, model.maxLines);
            gtk_label_set_ellipsize(label, PANGO_ELLIPSIZE_END);
        }
        const bool centred = model.alignment == ui::TextAlignment::center;
        gtk_label_set_justify(label, centred ? GTK_JUSTIFY_CENTER : GTK_JUSTIFY_LEFT);
        gtk_label_set_xalign(label, centred ? 0.5f : 0.0f);
        if (model.widthInset) {
            gtk_widget_set_size_request(widget, int(availableWidth - *model.widthInset), -1);
            gtk_label_set_max_width_chars(label, 1); // wrap at the allotted width, not at a guess
        }
        style(widget, font(model.font) + " color: " + color(model.color) + ";");
        return widget;
    }

    GtkWidget* image(const ui::Image& model) const {
        GtkWidget* widget;
        if (auto file = std::get_if<ui::FileIcon>(&model.source)) {
            GIcon* icon = nullptr;
            auto gfile = g_file_new_for_path(file->path.c_str());
            if (auto info = g_file_query_info(gfile, G_FILE_ATTRIBUTE_STANDARD_ICON,
                                              G_FILE_QUERY_INFO_NONE, nullptr, nullptr)) {
                icon = G_ICON(g_object_ref(g_file_info_get_icon(info)));
                g_object_unref(info);
            }
            g_object_unref(gfile);
            if (!icon)
                icon = g_themed_icon_new("application-x-executable");
            widget = gtk_image_new_from_gicon(icon, GTK_ICON_SIZE_DIALOG);
            g_object_unref(icon);
        } else {
            widget = gtk_image_new_from_icon_name(
                symbolIcon(std::get<ui::Symbol>(model.source).name), GTK_ICON_SIZE_DIALOG);
            auto accessible = gtk_widget_get_accessible(widget);
            atk_object_set_description(
                accessible, std::get<ui::Symbol>(model.source).accessibilityDescription.c_str());
        }
        gtk_image_set_pixel_size(GTK_IMAGE(widget), int(std::min(model.width, model.height)));
        if (model.tint)
            style(widget, "color: " + color(*model.tint) + ";");
        return sized(widget, model.width, model.height);
    }

    // The desktop's named symbols, drawn with this desktop's nearest icons;
    // an unknown name draws nothing.
    static const char* symbolIcon(const std::string& name) {
        if (name == "figure")
            return "preferences-desktop-accessibility-symbolic";
        if (name == "camera.viewfinder")
            return "camera-photo-symbolic";
        if (name == "xmark")
            return "window-close-symbolic";
        return "";
    }

    GtkWidget* button(const ui::Button& model) const {
        GtkWidget* widget;
        if (model.style == ui::ButtonStyle::symbolOnly && model.image) {
            widget = gtk_button_new();
            gtk_button_set_image(GTK_BUTTON(widget), image(*model.image));
            gtk_button_set_relief(GTK_BUTTON(widget), GTK_RELIEF_NONE);
            style(
                widget,
                "padding: 0; min-width: 0; min-height: 0; border: none; background: none; color: " +
                    color(model.contentTint) + ";");
        } else {
            widget = gtk_button_new_with_label(model.title.c_str());
            std::string css = font(model.font) + " color: " + color(model.contentTint) +
                              "; border-radius: 6px; padding: 0 12px; min-height: 0;";
            if (model.bezelColor)
                css += " background: " + color(*model.bezelColor) + "; border-color: transparent;";
            style(widget, css);
            if (auto child = gtk_bin_get_child(GTK_BIN(widget)))
                style(child, font(model.font) + " color: " + color(model.contentTint) + ";");
        }
        gtk_widget_set_size_request(
            widget, model.minWidth > 0 ? int(model.minWidth) : -1,
            int(model.height.value_or(model.minHeight > 0 ? model.minHeight : -1)));
        gtk_widget_set_valign(widget, GTK_ALIGN_CENTER);
        if (model.target) {
            g_object_set_data_full(
                G_OBJECT(widget), ui::buttonTargetKey, new ui::ButtonTargetRef(model.target),
                [](gpointer data) { delete static_cast<ui::ButtonTargetRef*>(data); });
            g_signal_connect(widget, "clicked", G_CALLBACK(+[](GtkButton* b, gpointer) {
                                 auto target = static_cast<ui::ButtonTargetRef*>(
                                     g_object_get_data(G_OBJECT(b), ui::buttonTargetKey));
                                 if (target && *target)
                                     (*target)->run();
                             }),
                             nullptr);
        }
        return widget;
    }

    GtkWidget* card(const ui::Card& model) const {
        auto box = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 0);
        style(box, decoration(model.decoration));
        gtk_widget_set_size_request(box, -1, int(model.height));
        auto picture = image(model.image);
        gtk_widget_set_margin_start(picture, int(model.imageLeading));
        gtk_widget_set_valign(picture, GTK_ALIGN_CENTER);
        gtk_box_pack_start(GTK_BOX(box), picture, false, false, 0);
        auto text = gtk_box_new(GTK_ORIENTATION_VERTICAL, int(model.textSpacing));
        gtk_box_pack_start(GTK_BOX(text), label(model.title, 0), false, false, 0);
        gtk_box_pack_start(GTK_BOX(text), label(model.detail, 0), false, false, 0);
        gtk_widget_set_margin_start(text, int(model.textLeading));
        gtk_widget_set_margin_end(text, int(model.minTextTrailing));
        gtk_widget_set_valign(text, GTK_ALIGN_CENTER);
        gtk_box_pack_start(GTK_BOX(box), text, true, true, 0);
        auto action = button(model.button);
        gtk_widget_set_margin_end(action, int(model.buttonTrailing));
        gtk_box_pack_end(GTK_BOX(box), action, false, false, 0);
        return box;
    }

    GtkWidget* tile(const ui::DragTile& model) const {
        auto source = gtk_event_box_new();
        auto box = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 0);
        style(box, decoration(model.decoration));
        gtk_widget_set_size_request(box, -1, int(model.height));
        auto icon = image(model.icon);
        gtk_widget_set_margin_start(icon, int(model.iconLeading));
        gtk_widget_set_valign(icon, GTK_ALIGN_CENTER);
        gtk_box_pack_start(GTK_BOX(box), icon, false, false, 0);
        auto name = label(model.label, 0);
        gtk_widget_set_margin_start(name, int(model.labelLeading));
        gtk_widget_set_margin_end(name, int(model.minLabelTrailing));
        gtk_box_pack_start(GTK_BOX(box), name, false, false, 0);
        gtk_container_add(GTK_CONTAINER(source), box);
        makeDragSource(source, model.item);
        return source;
    }

    static void makeDragSource(GtkWidget* source, const ui::DragItem& item) {
        g_object_set_data_full(G_OBJECT(source), dragItemKey, new ui::DragItem(item),
                               [](gpointer data) { delete static_cast<ui::DragItem*>(data); });
        static GtkTargetEntry targets[] = {
            {const_cast<gchar*>("text/uri-list"), 0, 0},
            {const_cast<gchar*>("text/plain;charset=utf-8"), 0, 1},
            {const_cast<gchar*>("UTF8_STRING"), 0, 1},
        };
        // Copy is the only operation offered.
        gtk_drag_source_set(source, GDK_BUTTON1_MASK, targets, G_N_ELEMENTS(targets),
                            GDK_ACTION_COPY);
        g_signal_connect(source, "drag-data-get", G_CALLBACK(supplyDragData), nullptr);
        g_signal_connect(source, "drag-begin", G_CALLBACK(setDragIcon), nullptr);
    }

    GtkWidget* bar(const ui::AssistantBar& model, double width) const {
        auto fixed = gtk_fixed_new();
        gtk_fixed_put(GTK_FIXED(fixed),
                      sized(button(model.close), model.closeSize, model.closeSize),
                      int(model.closeLeading), int(model.closeTop));
        auto instruction = label(model.instruction, 0);
        const double instructionWidth =
            width - model.instructionLeading - model.instructionTrailing;
        gtk_widget_set_size_request(instruction, int(instructionWidth), -1);
        int instructionHeight = 0;
        gtk_widget_get_preferred_height_for_width(instruction, int(instructionWidth), nullptr,
                                                  &instructionHeight);
        const double closeCentre = model.closeTop + model.closeSize / 2;
        const double instructionTop = closeCentre - instructionHeight / 2.0;
        gtk_fixed_put(GTK_FIXED(fixed), instruction, int(model.instructionLeading),
                      int(instructionTop));
        auto dragTile = tile(model.tile);
        gtk_widget_set_size_request(dragTile, int(width - model.tileLeading - model.tileTrailing),
                                    int(model.tile.height));
        gtk_fixed_put(GTK_FIXED(fixed), dragTile, int(model.tileLeading),
                      int(instructionTop + instructionHeight + model.tileSpacingBelowInstruction));
        return fixed;
    }

    GtkWidget* stack(const ui::Stack& model, double availableWidth) const {
        auto box = gtk_box_new(model.axis == ui::Axis::vertical ? GTK_ORIENTATION_VERTICAL
                                                                : GTK_ORIENTATION_HORIZONTAL,
                               int(model.spacing));
        const double width = availableWidth - model.widthInset.value_or(0);
        for (const auto& child : model.children) {
            auto widget = node(child, width);
            if (!std::holds_alternative<ui::Card>(child) &&
                !std::holds_alternative<ui::Stack>(child))
                gtk_widget_set_halign(widget, model.alignment == ui::StackAlignment::center
                                                  ? GTK_ALIGN_CENTER
                                                  : GTK_ALIGN_START);
            gtk_box_pack_start(GTK_BOX(box), widget, false, false, 0);
        }
        return box;
    }

    GtkWidget* node(const ui::Node& model, double availableWidth) const {
        return std::visit(
            [&](const auto& value) -> GtkWidget* {
                using T = std::decay_t<decltype(value)>;
                if constexpr (std::is_same_v<T, ui::Stack>)
                    return stack(value, availableWidth);
                else if constexpr (std::is_same_v<T, ui::Label>)
                    return label(value, availableWidth);
                else if constexpr (std::is_same_v<T, ui::Image>)
                    return image(value);
                else if constexpr (std::is_same_v<T, ui::Spinner>) {
                    auto spinner = gtk_spinner_new();
                    if (value.animating)
                        gtk_spinner_start(GTK_SPINNER(spinner));
                    gtk_widget_set_halign(spinner, GTK_ALIGN_CENTER);
                    return spinner;
                } else if constexpr (std::is_same_v<T, ui::Button>)
                    return button(value);
                else if constexpr (std::is_same_v<T, ui::Card>)
                    return card(value);
                else if constexpr (std::is_same_v<T, ui::DragTile>)
                    return tile(value);
                else
                    return bar(value, availableWidth);
            },
            static_cast<const ui::Node::variant&>(model));
    }
};

} // namespace

GtkWidget* buildContent(const ui::Content& content, double width, double height,
                        ui::Appearance appearance) {
    Builder builder{appearance};
    auto frame = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
    Builder::style(frame, builder.decoration(content.decoration));
    gtk_widget_set_size_request(frame, int(width), int(height));
    const auto& insets = content.insets;
    auto root = builder.node(content.root, width - insets.leading - insets.trailing);
    gtk_widget_set_margin_top(root, int(insets.top));
    gtk_widget_set_margin_start(root, int(insets.leading));
    gtk_widget_set_margin_end(root, int(insets.trailing));
    gtk_widget_set_margin_bottom(root, int(insets.bottom));
    gtk_box_pack_start(GTK_BOX(frame), root, !content.bottomInsetIsMinimum, true, 0);
    return frame;
}

} // namespace orvik::gtk
