#pragma once

#include "common/ui/content.hpp"

#include <gtk/gtk.h>

namespace orvik::gtk {

// Key under which a tile keeps the item it offers for dragging.
inline constexpr const char* dragItemKey = "orvik-drag-item";

// Builds the widgets of a window's content for a window `width` × `height`
// points large. Each button carries its action object under the button
// target key, so the object goes when the button is destroyed.
GtkWidget* buildContent(const ui::Content& content, double width, double height,
                        ui::Appearance appearance);

} // namespace orvik::gtk
