#include "gtk/gtk_main_loop.hpp"

#include <gtk/gtk.h>

namespace orvik::gtk {

namespace {

using Work = std::function<void()>;

gboolean runWorkOnce(gpointer data) {
    (*static_cast<Work*>(data))();
    return G_SOURCE_REMOVE;
}

void deleteWork(gpointer data) {
    delete static_cast<Work*>(data);
}

} // namespace

bool openDisplay() {
    return gtk_init_check(nullptr, nullptr);
}

// The window that is presented becomes active by itself, which reports it.
void GtkMainLoop::activateIgnoringOtherApps() {}

void GtkMainLoop::windowBecameActive() {
    if (auto d = delegate())
        d->didBecomeActive();
}

int GtkMainLoop::run() {
    if (auto d = delegate())
        d->didFinishLaunching();
    if (!terminated_)
        gtk_main();
    return 0;
}

// GLib's sources may be added from any thread.
void GtkMainLoop::postToMain(std::function<void()> work) {
    g_idle_add_full(G_PRIORITY_DEFAULT, runWorkOnce, new Work(std::move(work)), deleteWork);
}

void GtkMainLoop::scheduleOnMain(std::shared_ptr<platform::WorkItem> item,
                                 std::chrono::nanoseconds delay) {
    const auto ms = std::chrono::ceil<std::chrono::milliseconds>(delay).count();
    g_timeout_add_full(G_PRIORITY_DEFAULT, static_cast<guint>(std::max<long long>(ms, 0)),
                       runWorkOnce, new Work([item] { item->perform(); }), deleteWork);
}

void GtkMainLoop::terminate() {
    if (terminated_)
        return;
    if (auto d = delegate())
        d->willTerminate();
    terminated_ = true;
    if (gtk_main_level() > 0)
        gtk_main_quit();
}

} // namespace orvik::gtk
