// A GTK 3 window of a fixed size that is slow to read through accessibility:
// a tree view of 5,000 rows of 4 text columns ("Row 17 col 2") in one
// scrolled pane and 300 buttons ("Button 17") in a flow box in another. Its
// content is the same on every start. The window is titled "Big Tree".
#include <gtk/gtk.h>

#include <string>

namespace {

constexpr int rows = 5000;
constexpr int columns = 4;
constexpr int buttons = 300;
constexpr int windowWidth = 1200;
constexpr int windowHeight = 800;

GtkWidget* scrolled(GtkWidget* content) {
    GtkWidget* pane = gtk_scrolled_window_new(nullptr, nullptr);
    gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(pane), GTK_POLICY_AUTOMATIC,
                                   GTK_POLICY_AUTOMATIC);
    gtk_widget_set_hexpand(pane, TRUE);
    gtk_widget_set_vexpand(pane, TRUE);
    gtk_container_add(GTK_CONTAINER(pane), content);
    return pane;
}

GtkWidget* treeView() {
    GType types[columns];
    for (GType& type : types)
        type = G_TYPE_STRING;
    GtkListStore* store = gtk_list_store_newv(columns, types);
    for (int row = 1; row <= rows; ++row) {
        GtkTreeIter iter;
        gtk_list_store_append(store, &iter);
        for (int column = 1; column <= columns; ++column) {
            const auto text = "Row " + std::to_string(row) + " col " + std::to_string(column);
            gtk_list_store_set(store, &iter, column - 1, text.c_str(), -1);
        }
    }
    GtkWidget* view = gtk_tree_view_new_with_model(GTK_TREE_MODEL(store));
    g_object_unref(store);
    for (int column = 1; column <= columns; ++column) {
        const auto title = "Column " + std::to_string(column);
        gtk_tree_view_insert_column_with_attributes(GTK_TREE_VIEW(view), -1, title.c_str(),
                                                    gtk_cell_renderer_text_new(), "text",
                                                    column - 1, nullptr);
    }
    return view;
}

GtkWidget* buttonBox() {
    GtkWidget* box = gtk_flow_box_new();
    gtk_flow_box_set_selection_mode(GTK_FLOW_BOX(box), GTK_SELECTION_NONE);
    for (int button = 1; button <= buttons; ++button) {
        const auto label = "Button " + std::to_string(button);
        gtk_container_add(GTK_CONTAINER(box), gtk_button_new_with_label(label.c_str()));
    }
    return box;
}

} // namespace

int main(int argc, char** argv) {
    gtk_init(&argc, &argv);
    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_title(GTK_WINDOW(window), "Big Tree");
    // A window that cannot be resized takes the size it asks for.
    gtk_widget_set_size_request(window, windowWidth, windowHeight);
    gtk_window_set_resizable(GTK_WINDOW(window), FALSE);
    g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);

    GtkWidget* panes = gtk_paned_new(GTK_ORIENTATION_HORIZONTAL);
    gtk_paned_pack1(GTK_PANED(panes), scrolled(treeView()), TRUE, FALSE);
    gtk_paned_pack2(GTK_PANED(panes), scrolled(buttonBox()), TRUE, FALSE);
    gtk_paned_set_position(GTK_PANED(panes), windowWidth * 2 / 3);
    gtk_container_add(GTK_CONTAINER(window), panes);

    gtk_widget_show_all(window);
    gtk_main();
    return 0;
}
