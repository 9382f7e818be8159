// Saves the whole screen of the current X display as a PNG file, for the
// permission-window demo: orvik-screenshot <file.png>
#include <gtk/gtk.h>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: orvik-screenshot <file.png>\n", stderr);
        return 2;
    }
    if (!gtk_init_check(nullptr, nullptr)) {
        std::fputs("orvik-screenshot: no display is reachable\n", stderr);
        return 1;
    }
    auto root = gdk_get_default_root_window();
    auto pixbuf = gdk_pixbuf_get_from_window(root, 0, 0, gdk_window_get_width(root),
                                             gdk_window_get_height(root));
    GError* error = nullptr;
    if (!pixbuf || !gdk_pixbuf_save(pixbuf, argv[1], "png", &error, nullptr)) {
        std::fprintf(stderr, "orvik-screenshot: %s\n", error ? error->message : "no image");
        return 1;
    }
    g_object_unref(pixbuf);
    return 0;
}
