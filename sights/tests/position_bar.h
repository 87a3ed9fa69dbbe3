// The Sights window's position bar as the window shows it, against the
// words that say there is no position: drawn bold, right-aligned across
// the latitude and longitude boxes on white, and nothing else there.
#pragma once

#include <string>

#include "app/drawing/drawing_objects.h"
#include "platform/gdi.h"
#include "sights/sights_window.h"

namespace mv::testing {

// The pixels of the boxes' span, as the window shows it after a paint,
// that differ from the words `words` drawn there.
inline int Bar_Pixels_Unlike(cSights& form, const std::string& words) {
  form.window().Paint_Now();
  const Bitmap shown = form.window().Surface();
  RECT box{form.MyLatLong.MyLatRect().Left, form.MyLatLong.MyLatRect().Top, form.MyLatLong.MyLongtRect().Right,
           form.MyLatLong.MyLongtRect().Bottom};
  box = RECT{box.Left - form.Scroll_X(), box.Top + form.Fix_Label_Rect.Top - form.Scroll_Y(),
             box.Right - form.Scroll_X(), box.Bottom + form.Fix_Label_Rect.Top - form.Scroll_Y()};
  Bitmap expected = Bitmap::Create_Rgb(shown.Width(), shown.Height());
  {
    Dc dc = Dc::On_Bitmap(expected);
    dc.Fill_Rect(box, Brush_White);
    dc.Select(Font_Bold);
    dc.Set_Bk_Mode(TRANSPARENT);
    dc.Set_Text_Colour(RGB(0, 0, 0));
    dc.Draw_Text(words, box, DT_RIGHT);
  }
  int differing = 0;
  for (int y = box.Top; y < box.Bottom; ++y)
    for (int x = box.Left; x < box.Right; ++x) differing += shown.Colour_At(x, y) != expected.Colour_At(x, y);
  return differing;
}

}  // namespace mv::testing
