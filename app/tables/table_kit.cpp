/*
 * Keeps an off-screen window surface whose invalidated areas merge into one bounding rectangle
 * until Update_Now hands it to the paint handler, and supplies the rectangle arithmetic that the
 * table layout is built on.
 */
#include "app/tables/table_kit.h"

#include <algorithm>

#include "platform/conventions.h"
#include "platform/environment.h"

namespace mv {

// ---------------------------------------------------------------- Surface_Window

Surface_Window::Surface_Window(int width, int height)
    : width_(width), height_(height), surface_(Bitmap::Create_Rgb(width, height)),
      dc_(Dc::On_Bitmap(surface_)) {}

void Surface_Window::Resize(int width, int height) {
  // The surface only grows: 100 x 50 resized to 80 x 70 gives a 100 x 70 bitmap with the old
  // pixels copied in, while the client size reads 80 x 70.
  if (width > surface_.Width() || height > surface_.Height()) {
    Bitmap bigger = Bitmap::Create_Rgb(std::max(width, surface_.Width()),
                                       std::max(height, surface_.Height()));
    Dc d = Dc::On_Bitmap(bigger);
    Dc old = Dc::On_Bitmap(surface_);
    d.Bit_Blt(0, 0, surface_.Width(), surface_.Height(), old, 0, 0, SRCCOPY);
    surface_ = bigger;
    dc_ = Dc::On_Bitmap(surface_);
  }
  width_ = width;
  height_ = height;
}

void Surface_Window::Invalidate(const RECT& r) {
  RECT c{};
  // Clipped to the client area; a rectangle wholly outside leaves the pending one as it was.
  if (!Intersect_Rect(c, r, RECT{0, 0, width_, height_})) return;
  pending_ = Rect_Union(pending_, c);
}

void Surface_Window::Invalidate_All() { Invalidate(RECT{0, 0, width_, height_}); }

void Surface_Window::Update_Now() {
  if (locked_ || Is_Rect_Empty(pending_)) return;
  RECT u = pending_;
  // Cleared before the handler runs, so that what the handler invalidates waits for the next
  // Update_Now.
  pending_ = RECT{};
  ++paints;
  if (On_Paint) On_Paint(u);
}

void Surface_Window::Lock_Update(bool locked) { locked_ = locked; }

// ---------------------------------------------------------------- rectangles

RECT Rect_Union(const RECT& a, const RECT& b) {
  RECT out{};
  Union_Rect(out, a, b);
  return out;
}

bool Pt_In_Rect(const RECT& r, long x, long y) {
  // The right and bottom edges lie outside, so adjoining rectangles share no point.
  return x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom;
}

RECT Moved_Rect(RECT r, long dx, long dy) {
  r.Left += dx;
  r.Right += dx;
  r.Top += dy;
  r.Bottom += dy;
  return r;
}

RECT Grown_Rect(RECT r, long dx, long dy) {
  r.Left -= dx;
  r.Right += dx;
  r.Top -= dy;
  r.Bottom += dy;
  return r;
}

}  // namespace mv
