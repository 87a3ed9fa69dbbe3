// What the table framework draws on.
//
// The shared drawing objects (Mem_DC, pens, brushes, fonts, metrics) are
// those of app/drawing_objects.h.
//
// Table_Window: the main window as the framework sees it: a persistent
// drawing surface with its device context (tints, the resize line and the
// focus frame are drawn straight on it, outside painting), invalidation,
// the cursor, the caret and the pop-up menu. The platform's window backs it
// in the program; Surface_Window keeps the same contract over a plain bitmap
// so the framework runs and is tested without a display.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "app/drawing/drawing_objects.h"
#include "magvar/records.h"
#include "platform/gdi.h"

namespace mv {

enum class Table_Cursor { Arrow, Size_WE, IBeam };

class Table_Window {
 public:
  virtual ~Table_Window() = default;
  // The device context on the window's persistent surface.
  virtual Dc& Get_Dc() = 0;
  virtual void Invalidate(const RECT& r) = 0;
  virtual void Invalidate_All() = 0;
  // Runs a pending paint at once.
  virtual void Update_Now() = 0;
  // While locked, invalidations gather and no paint runs.
  virtual void Lock_Update(bool locked) = 0;
  virtual int Client_Width() const = 0;
  virtual int Client_Height() const = 0;
  virtual void Set_Cursor(Table_Cursor c) = 0;
  virtual Table_Cursor Current_Cursor() const = 0;
  virtual void Beep() {}
  // The pointer in client coordinates.
  virtual POINTAPI Mouse_Pos() const { return {}; }
  // The editing caret (one per window).
  virtual void Create_Caret(int /*width*/, int /*height*/) {}
  virtual void Set_Caret_Pos(int /*x*/, int /*y*/) {}
  virtual void Show_Caret() {}
  virtual void Destroy_Caret() {}
};

// A Table_Window over an off-screen surface. Paint handlers are called by
// Update_Now with the bounding rectangle of what was invalidated.
class Surface_Window : public Table_Window {
 public:
  Surface_Window(int width, int height);
  Dc& Get_Dc() override { return dc_; }
  void Invalidate(const RECT& r) override;
  void Invalidate_All() override;
  void Update_Now() override;
  void Lock_Update(bool locked) override;
  int Client_Width() const override { return width_; }
  int Client_Height() const override { return height_; }
  void Set_Cursor(Table_Cursor c) override { cursor_ = c; }
  Table_Cursor Current_Cursor() const override { return cursor_; }
  void Beep() override { ++beeps; }
  POINTAPI Mouse_Pos() const override { return mouse; }
  void Resize(int width, int height);

  const Bitmap& Surface() const { return surface_; }
  const RECT& Pending() const { return pending_; }

  std::function<void(const RECT& update)> On_Paint;
  int paints = 0, beeps = 0;
  POINTAPI mouse{};

 private:
  int width_, height_;
  Bitmap surface_;
  Dc dc_;
  RECT pending_{};
  bool locked_ = false;
  Table_Cursor cursor_ = Table_Cursor::Arrow;
};

// Rectangle helpers that return a new rectangle (the platform's change
// theirs in place), and a point test by coordinates.
RECT Rect_Union(const RECT& a, const RECT& b);
bool Pt_In_Rect(const RECT& r, long x, long y);
RECT Moved_Rect(RECT r, long dx, long dy);
RECT Grown_Rect(RECT r, long dx, long dy);

}  // namespace mv
