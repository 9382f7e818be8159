// A drag from the assistant's tile, made with the real pointer (XTest) on a
// private X server, onto a drop target that accepts copies and moves.
#include "core/permissions/drag_assistant_content.hpp"
#include "gtk/gtk_main_loop.hpp"
#include "gtk/gtk_test_support.hpp"
#include "gtk/gtk_user_interface.hpp"

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <chrono>
#include <string>
#include <vector>

namespace orvik::gtk::testing {
namespace {

// What the drop target saw.
struct Drop {
    // Filled last by the receiving handler, so once this is non-empty both actions below are set
    // as well.
    std::vector<std::string> uris;
    GdkDragAction offered = GdkDragAction(0);
    GdkDragAction chosen = GdkDragAction(0);
    bool motionSeen = false;
};

// A toplevel at `origin` (top-left, root coordinates) taking URI lists.
GtkWidget* dropTarget(GdkPoint origin, Drop& drop) {
    auto window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_title(GTK_WINDOW(window), "Drop target");
    gtk_window_set_default_size(GTK_WINDOW(window), 200, 200);
    gtk_window_move(GTK_WINDOW(window), origin.x, origin.y);
    static GtkTargetEntry uriList[] = {{const_cast<gchar*>("text/uri-list"), 0, 0}};
    // With GTK_DEST_DEFAULT_ALL, GTK itself answers the motion, requests the data and finishes the
    // drag; the two handlers below only record.
    gtk_drag_dest_set(window, GTK_DEST_DEFAULT_ALL, uriList, G_N_ELEMENTS(uriList),
                      GdkDragAction(GDK_ACTION_COPY | GDK_ACTION_MOVE));
    g_signal_connect(
        window, "drag-motion",
        G_CALLBACK(+[](GtkWidget*, GdkDragContext*, gint, gint, guint, gpointer data) -> gboolean {
            static_cast<Drop*>(data)->motionSeen = true;
            // False does not turn the drag away here, since GTK's default motion handling has
            // already set the status.
            return false;
        }),
        &drop);
    g_signal_connect(window, "drag-data-received",
                     G_CALLBACK(+[](GtkWidget*, GdkDragContext* context, gint, gint,
                                    GtkSelectionData* data, guint, guint, gpointer target) {
                         auto& drop = *static_cast<Drop*>(target);
                         drop.offered = gdk_drag_context_get_actions(context);
                         drop.chosen = gdk_drag_context_get_selected_action(context);
                         gchar** uris = gtk_selection_data_get_uris(data);
                         // The array is null when the data holds no URIs; the loop then adds
                         // nothing, and g_strfreev accepts null.
                         for (gchar** uri = uris; uri && *uri; ++uri)
                             drop.uris.emplace_back(*uri);
                         g_strfreev(uris);
                     }),
                     &drop);
    gtk_widget_show_all(window);
    return window;
}

TEST(GtkDrag, TheTileDeliversTheBundleFileURLAsACopy) {
    openPrivateDisplay();
    GtkMainLoop loop;
    GtkUserInterface interface(loop);
    auto panel = interface.createWindow(
        windowOptions(platform::WindowKind::floatingPanel, core::dragAssistantTitle, 390, 92));
    panel->setContent(core::dragAssistantContent(core::PermissionKind::screenshots,
                                                 "/opt/Orvik Tenzel/Computer Use.app", [] {}));
    panel->setFrameOrigin({50, 500});
    panel->orderFrontRegardless();
    Drop drop;
    // The target starts at x 600, clear of the 390 wide panel placed at x 50, so neither covers
    // the other.
    auto target = dropTarget({600, 100}, drop);
    auto panelWidget = toplevelTitled(core::dragAssistantTitle);
    ASSERT_TRUE(panelWidget);
    auto tile = findWidget(panelWidget, GTK_TYPE_EVENT_BOX);
    ASSERT_TRUE(tile);
    // Both widgets must be mapped before their centres on the screen are worked out for the
    // pointer.
    ASSERT_TRUE(
        pumpUntil([&] { return gtk_widget_get_mapped(tile) && gtk_widget_get_mapped(target); }));

    bool dragBegan = false;
    // Connected before the button goes down, so that the start of the drag cannot be missed.
    g_signal_connect(tile, "drag-begin",
                     G_CALLBACK(+[](GtkWidget*, GdkDragContext*, gpointer began) {
                         *static_cast<bool*>(began) = true;
                     }),
                     &dragBegan);

    SyntheticPointer pointer;
    const GdkPoint start = centreOnScreen(tile);
    pointer.moveTo(start);
    pointer.press();
    // Beyond the drag threshold, step by step, until the tile starts the drag.
    for (int step = 1; step <= 10 && !dragBegan; ++step) {
        // Moves 6 pixels further right each time, at most 60: with GTK's default threshold of 8,
        // the first step falls short and the second, at 12, passes it. Pumping in between lets GTK
        // handle each motion.
        pointer.moveTo({start.x + 6 * step, start.y});
        pumpUntil([&] { return dragBegan; }, std::chrono::milliseconds(300));
    }
    ASSERT_TRUE(dragBegan);
    // Over the target until it hears of the drag, then drop.
    const GdkPoint end = centreOnScreen(target);
    for (int step = 0; step < 10 && !drop.motionSeen; ++step) {
        // Alternates between two neighbouring pixels, because moving the pointer to where it
        // already is would produce no new motion event.
        pointer.moveTo({end.x + step % 2, end.y});
        pumpUntil([&] { return drop.motionSeen; }, std::chrono::milliseconds(300));
    }
    ASSERT_TRUE(drop.motionSeen);
    // Released only once the target has seen the drag; letting go earlier could end it with no
    // destination.
    pointer.release();
    ASSERT_TRUE(pumpUntil([&] { return !drop.uris.empty(); }));

    // Exactly one URI is expected, with each space escaped as %20 and a slash closing the bundle's
    // path, which was passed in without one.
    EXPECT_EQ(drop.uris,
              std::vector<std::string>{"file:///opt/Orvik%20Tenzel/Computer%20Use.app/"});
    // The target accepts moves too, so a tile that also offered a move would show it in this mask.
    EXPECT_EQ(drop.offered, GDK_ACTION_COPY); // copy is the only operation offered
    EXPECT_EQ(drop.chosen, GDK_ACTION_COPY);
    gtk_widget_destroy(target);
}

} // namespace
} // namespace orvik::gtk::testing
