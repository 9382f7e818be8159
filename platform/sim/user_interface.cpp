/*
 * Gives the program window objects that hold nothing but a desktop reference and an id. Calls on
 * them go to the desktop, which changes or copies the record under its mutex, so the record
 * remains for inspection after the object is gone. Creating a window adds the record first, and
 * destroying the object marks that record as released.
 */
#include "sim/desktop.hpp"
#include "sim/services.hpp"
#include "sim/state.hpp"

#include <algorithm>

namespace orvik::sim {

namespace {

double overlapArea(const Rect& a, const Rect& b) {
    const double w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
    const double h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
    // Both sides need the check: two negative gaps would multiply to a positive area. Spans 0 to
    // 100 and 60 to 160 overlap by 100 - 60 = 40.
    return w > 0 && h > 0 ? w * h : 0;
}

// A window handed to the program: a view of its record in the desktop.
class SimWindow final : public platform::Window {
  public:
    SimWindow(SimDesktop& desktop, std::uint64_t id) : desktop_(desktop), id_(id) {}
    // Destruction is not a close: it leaves closeCount alone and does not trigger the last-window
    // handler.
    ~SimWindow() override { desktop_.releaseWindow(id_); }

    Rect frame() override { return desktop_.windowRecord(id_).frame; }
    void setFrameOrigin(Point origin) override {
        // Capturing by reference works because updateWindow runs the function before it returns.
        desktop_.updateWindow(id_, "setFrameOrigin", [&](SimWindowRecord& r) {
            r.frame.x = origin.x;
            r.frame.y = origin.y;
        });
    }
    void center() override { desktop_.centerWindow(id_); }
    // Picks the screen that shares the largest area with the window. On a tie the earlier screen
    // stays, and a window that touches none gives no screen.
    std::optional<platform::Screen> screen() override {
        const auto frame = this->frame();
        std::optional<platform::Screen> best;
        double bestArea = 0;
        for (const auto& s : desktop_.platform().screens.screens()) {
            const double area = overlapArea(frame, s.frame);
            if (area > bestArea) {
                best = s;
                bestArea = area;
            }
        }
        return best;
    }
    bool isVisible() override { return desktop_.windowRecord(id_).visible; }
    void makeKeyAndOrderFront() override { desktop_.orderFront(id_, true, "makeKeyAndOrderFront"); }
    void orderFrontRegardless() override {
        desktop_.orderFront(id_, false, "orderFrontRegardless");
    }
    // Hides without closing, so a titled window still counts as open when another one closes.
    void orderOut() override {
        desktop_.updateWindow(id_, "orderOut", [](SimWindowRecord& r) {
            r.visible = false;
            r.key = false;
        });
    }
    void close() override { desktop_.closeWindow(id_); }
    void setContent(ui::Content content) override {
        auto shared = std::make_shared<const ui::Content>(std::move(content));
        std::shared_ptr<const ui::Content> old;
        desktop_.updateWindow(id_, "setContent", [&](SimWindowRecord& r) {
            // Moved out under the lock, so that replacing r.content does not destroy the old
            // content there.
            old = std::move(r.content);
            r.content = shared;
            ++r.contentSets;
        });
        // The old content (and its button targets) goes outside the desktop's lock.
    }

  private:
    SimDesktop& desktop_;
    std::uint64_t id_;
};

} // namespace

std::shared_ptr<platform::Window>
SimUserInterface::createWindow(const platform::WindowOptions& options) {
    return std::make_shared<SimWindow>(desktop_, desktop_.addWindowRecord(options));
}

// Replaces the earlier handler; an empty function turns the notification off.
void SimUserInterface::setLastWindowClosedHandler(std::function<void()> handler) {
    std::lock_guard lock(desktop_.mutex_);
    desktop_.state_->lastWindowClosed = std::move(handler);
}

ui::Appearance SimUserInterface::appearance() {
    std::lock_guard lock(desktop_.mutex_);
    return desktop_.state_->appearance;
}

} // namespace orvik::sim
