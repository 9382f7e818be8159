/*
 * Draws synthetic RGBA test images: one laid out like a desktop window with text, the other random
 * noise. The window is painted back to front on a canvas, backgrounds first and glyphs blended
 * over them, and then moved out as an image. The random generators have fixed seeds, so the same
 * size gives the same pixels on every run. Adding or removing a draw from a generator changes
 * everything drawn from it later.
 */
#include "bench_images.hpp"

#include <algorithm>
#include <array>
#include <cstdint>

namespace orvik::bench {

namespace {

// The state must start nonzero: xorshift maps zero to zero and would return it forever.
struct Random {
    std::uint32_t state;
    std::uint32_t next() {
        state ^= state << 13; // xorshift32
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    }
    // The bound must be positive; results run from 0 to bound - 1.
    int below(int bound) { return static_cast<int>(next() % static_cast<std::uint32_t>(bound)); }
};

using Colour = std::array<std::uint8_t, 3>;

class Canvas {
  public:
    Canvas(int width, int height) : image_{width, height, {}} {
        // Filling with 255 makes the canvas opaque white. The drawing methods write three channels
        // only, so alpha stays 255.
        image_.rgba.assign(static_cast<std::size_t>(width) * height * 4, 255);
    }
    // The right and bottom edges are exclusive, and parts outside the image are clipped.
    void fill(int x0, int y0, int x1, int y1, Colour colour) {
        for (int y = std::max(0, y0); y < std::min(y1, image_.height); ++y)
            for (int x = std::max(0, x0); x < std::min(x1, image_.width); ++x)
                set(x, y, colour);
    }
    // Blends `colour` over the pixel with coverage 0-255.
    void blend(int x, int y, Colour colour, int coverage) {
        if (x < 0 || y < 0 || x >= image_.width || y >= image_.height)
            return;
        auto* p = pixel(x, y);
        // A weighted mean per channel: colour 28 at coverage 85 over white gives (28 * 85 + 255 *
        // 170) / 255 = 179.
        for (int c = 0; c < 3; ++c)
            p[c] =
                static_cast<std::uint8_t>((colour[c] * coverage + p[c] * (255 - coverage)) / 255);
    }
    // Does not check bounds; fill clips the coordinates before calling it.
    void set(int x, int y, Colour colour) {
        auto* p = pixel(x, y);
        p[0] = colour[0];
        p[1] = colour[1];
        p[2] = colour[2];
    }
    platform::Image take() { return std::move(image_); }

  private:
    // Widening y first keeps the offset from overflowing int in large images.
    std::uint8_t* pixel(int x, int y) {
        return &image_.rgba[(static_cast<std::size_t>(y) * image_.width + x) * 4];
    }
    platform::Image image_;
};

// Glyphs are 5 x 7 bitmaps drawn at 3 pixels per dot, their edges softened
// with a 3 x 3 box so that text has the grey levels of anti-aliasing.
constexpr int dot = 3;
constexpr int glyphWidth = 5 * dot;
constexpr int glyphHeight = 7 * dot;
constexpr int glyphCount = 64;

using GlyphMask = std::array<std::array<int, glyphWidth + 2>, glyphHeight + 2>;

// Each of the 35 dots of a glyph is set with a chance of 45 percent. The masks are one pixel
// larger on every side, 17 x 23 for a 15 x 21 glyph, so that the softened edge has room.
std::array<GlyphMask, glyphCount> makeGlyphs() {
    std::array<GlyphMask, glyphCount> glyphs{};
    Random random{12345};
    for (auto& glyph : glyphs) {
        std::array<std::array<int, glyphWidth + 2>, glyphHeight + 2> sharp{};
        for (int row = 0; row < 7; ++row)
            for (int column = 0; column < 5; ++column)
                if (random.below(100) < 45)
                    for (int y = 0; y < dot; ++y)
                        for (int x = 0; x < dot; ++x)
                            sharp[1 + row * dot + y][1 + column * dot + x] = 255;
        for (int y = 0; y < glyphHeight + 2; ++y)
            for (int x = 0; x < glyphWidth + 2; ++x) {
                int sum = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int sy = y + dy, sx = x + dx;
                        if (sy >= 0 && sx >= 0 && sy < glyphHeight + 2 && sx < glyphWidth + 2)
                            sum += sharp[sy][sx];
                    }
                // Dividing by 9 even at the border counts pixels outside the mask as blank. Beside
                // a long straight edge, a pixel just outside has three covered neighbours and gets
                // 765 / 9 = 85, while one just inside gets 170.
                glyph[y][x] = sum / 9;
            }
    }
    return glyphs;
}

// Fills the rectangle with lines of random words. The right edge must lie beyond the left, because
// their difference is the bound of a random draw. The order of draws is part of the result, since
// callers pass one generator through several calls.
void drawText(Canvas& canvas, const std::array<GlyphMask, glyphCount>& glyphs, Random& random,
              int left, int top, int right, int bottom, int lineHeight, Colour colour) {
    for (int y = top; y + glyphHeight < bottom; y += lineHeight) {
        // Paragraph ends leave short lines and an empty line now and then.
        const int lineEnd = random.below(8) == 0 ? left + random.below(right - left) : right;
        if (random.below(12) == 0)
            continue;
        int x = left;
        while (x < lineEnd) {
            // Words have 2 to 9 letters at 18 pixels each, so 5 letters advance 90 pixels before
            // the gap of 12. The first word that does not fit ends the line.
            const int letters = 2 + random.below(8);
            if (x + letters * (glyphWidth + 3) > lineEnd)
                break;
            for (int i = 0; i < letters; ++i, x += glyphWidth + 3) {
                const auto& glyph = glyphs[static_cast<std::size_t>(random.below(glyphCount))];
                for (int gy = 0; gy < glyphHeight + 2; ++gy)
                    for (int gx = 0; gx < glyphWidth + 2; ++gx)
                        if (glyph[gy][gx] > 0)
                            canvas.blend(x + gx, y + gy, colour, glyph[gy][gx]);
            }
            x += 12;
        }
    }
}

} // namespace

platform::Image screenshotLikeImage(int width, int height) {
    Canvas canvas(width, height);
    Random random{2024};
    const auto glyphs = makeGlyphs();
    const int titleBar = 104;
    const int sidebar = width / 6;
    // Title bar: a vertical gradient with a hairline below it.
    for (int y = 0; y < titleBar; ++y) {
        // The grey falls from 236 in the top row to 215 in the last, where 103 * 22 / 104 rounds
        // down to 21.
        const auto shade = static_cast<std::uint8_t>(236 - y * 22 / titleBar);
        canvas.fill(0, y, width, y + 1, {shade, shade, shade});
    }
    canvas.fill(0, titleBar - 2, width, titleBar, {190, 190, 190});
    for (int i = 0; i < 3; ++i) // window buttons
        canvas.fill(28 + i * 44, 38, 52 + i * 44, 62,
                    std::array<Colour, 3>{{{255, 95, 87}, {254, 188, 46}, {40, 200, 64}}}[i]);
    for (int i = 0; i < 6; ++i) // toolbar icons
        canvas.fill(sidebar + 40 + i * 80, 30, sidebar + 80 + i * 80, 70, {120, 120, 128});
    // The height leaves room for a single line: 40 + 21 is below 70, but the next line would start
    // at 80.
    drawText(canvas, glyphs, random, width / 2 - 200, 40, width / 2 + 200, 70, 40, {60, 60, 60});
    // Sidebar: tinted, a selected row, grey text.
    canvas.fill(0, titleBar, sidebar, height, {236, 236, 241});
    // The selected row is painted before the sidebar text, so glyph edges that fall on it blend
    // with the blue.
    canvas.fill(12, titleBar + 132, sidebar - 12, titleBar + 176, {0, 99, 225});
    canvas.fill(sidebar, titleBar, sidebar + 2, height, {210, 210, 210});
    drawText(canvas, glyphs, random, 40, titleBar + 40, sidebar - 30, height - 40, 44,
             {70, 70, 80});
    // Content: dark text on white.
    drawText(canvas, glyphs, random, sidebar + 60, titleBar + 50, width - 80, height - 60, 40,
             {28, 28, 30});
    return canvas.take();
}

platform::Image noiseImage(int width, int height) {
    platform::Image image{width, height, {}};
    image.rgba.resize(static_cast<std::size_t>(width) * height * 4);
    Random random{99};
    for (std::size_t i = 0; i < image.rgba.size(); i += 4) {
        // One draw supplies all three colour channels from its lower 24 bits; alpha is fixed at
        // opaque.
        const std::uint32_t bits = random.next();
        image.rgba[i] = static_cast<std::uint8_t>(bits);
        image.rgba[i + 1] = static_cast<std::uint8_t>(bits >> 8);
        image.rgba[i + 2] = static_cast<std::uint8_t>(bits >> 16);
        image.rgba[i + 3] = 255;
    }
    return image;
}

} // namespace orvik::bench
