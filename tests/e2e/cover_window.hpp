#pragma once

#include <memory>
#include <string>

namespace orvik::e2e {

struct Rectangle {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// A plain window of one colour on top of everything in a rectangle of the
// screen, so that it covers part of another window while it lives. The
// window manager leaves it alone (override-redirect), so it stays exactly
// there and above.
class CoverWindow {
  public:
    CoverWindow(const std::string& display, Rectangle area, unsigned long rgb);
    ~CoverWindow();
    CoverWindow(const CoverWindow&) = delete;
    CoverWindow& operator=(const CoverWindow&) = delete;

  private:
    struct X;
    std::unique_ptr<X> x_;
};

} // namespace orvik::e2e
