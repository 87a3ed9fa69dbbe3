#include "sights/sight_cells.h"

#include "app/drawing/drawing_objects.h"
#include "core/formatting.h"
#include "platform/number_format.h"
#include "sights/reduce_sights.h"

namespace mv {

Sight_AltAz_Texts Sight_AltAz_Cell_Texts(const Sight_Data& sight) {
  Sight_AltAz_Texts t;
  if (!Is_True(sight.HasData)) return t;
  if (Is_True(sight.AltSet)) t.Alt = Format_Angle_DM(sight.SextantAlt, 1, false);
  if (Is_True(sight.AzSet)) t.Az = Format_Number(Round_Even(sight.ObsAz, 1), "000°.0");
  return t;
}

Sight_Result_Texts Sight_Result_Cell_Texts(const Sight_Set& set, std::int32_t column) {
  Sight_Result_Texts t;
  if (column < 0 || static_cast<std::size_t>(column) >= set.Sights.size()) return t;
  if (!Is_True(set.Sights[static_cast<std::size_t>(column)].InUse)) return t;
  const Sight_Candidate* c = Chosen_Candidate(set, column);
  if (!c) return t;
  t.Intercept = c->sIntercept;
  t.Bearing = c->sCol4;
  t.PosLine = c->sCol5;
  return t;
}

namespace {

// Columns first..last of a request, cut to the columns there are.
struct Column_Range {
  std::size_t first = 0, last = 0;
  bool empty = true;
};
Column_Range Range_Of(std::int32_t column, bool all, std::size_t count) {
  Column_Range r;
  if (count == 0) return r;
  if (all) {
    r.last = count - 1;
    r.empty = false;
  } else if (column >= 0 && static_cast<std::size_t>(column) < count) {
    r.first = r.last = static_cast<std::size_t>(column);
    r.empty = false;
  }
  return r;
}

RECT Cell_At(const std::vector<RECT>& rects, std::size_t i) { return i < rects.size() ? rects[i] : RECT{}; }

void Text_In(const std::string& text, RECT cell) {
  if (text.empty()) return;
  Inflate_Rect(cell, -3, -3);
  Mem_DC.Draw_Text(text, cell, DT_RIGHT | DT_SINGLELINE | DT_VCENTER);
}

}  // namespace

void Paint_AltAz(Sight_Cells_Layout& layout, const Sight_Set& set, std::int32_t column, bool all) {
  const Column_Range range = Range_Of(column, all, set.Sights.size());
  if (range.empty) return;
  Mem_DC.Select(layout.Grid_Bitmap);
  Mem_DC.Select(Font_Bold);
  Mem_DC.Set_Text_Colour(RGB(0, 0, 0));
  for (std::size_t r = range.first; r <= range.last; ++r) {
    RECT alt = Cell_At(layout.Alt_Rects, r), az = Cell_At(layout.Az_Rects, r);
    for (RECT* cell : {&alt, &az}) {
      Mem_DC.Fill_Rect(*cell, Brush_White);
      RECT edge = *cell;
      Mem_DC.Draw_Edge(edge, EDGE_SUNKEN, BF_RECT);
    }
    const Sight_AltAz_Texts t = Sight_AltAz_Cell_Texts(set.Sights[r]);
    Text_In(t.Alt, alt);
    Text_In(t.Az, az);
  }
  Mem_DC.Select(Mem_DC_Org_Bitmap);
}

void Paint_ITP_Labels(Sight_Cells_Layout& layout, const Sight_Set& set, std::int32_t column, bool all) {
  const Column_Range range = Range_Of(column, all, set.Sights.size());
  if (range.empty) return;
  Mem_DC.Select(layout.Result_Bitmap);
  Mem_DC.Select(Font_Current);
  Mem_DC.Set_Text_Colour(RGB(0, 0, 0));
  std::vector<RECT> dirty;
  for (std::size_t r = range.first; r <= range.last; ++r) {
    const RECT cells[3] = {Cell_At(layout.Intercept_Rects, r), Cell_At(layout.Bearing_Rects, r),
                           Cell_At(layout.PosLine_Rects, r)};
    // All three cells are cleared, so that a sight that falls out of use
    // shows none of its old texts.
    for (const RECT& c : cells) {
      Mem_DC.Fill_Rect(c, Brush_White);
      dirty.push_back(c);
    }
    const Sight_Result_Texts t = Sight_Result_Cell_Texts(set, static_cast<std::int32_t>(r));
    Text_In(t.Intercept, cells[0]);
    Text_In(t.Bearing, cells[1]);
    Text_In(t.PosLine, cells[2]);
  }
  Mem_DC.Select(Mem_DC_Org_Bitmap);
  if (!layout.Invalidate) return;
  for (RECT c : dirty) {
    Offset_Rect(c, -layout.HScroll, layout.Result_Band.Top - layout.VScroll);
    layout.Invalidate(c);
  }
}

void Paint_Fix_Kind(Sight_Cells_Layout& layout, const Sight_Set& set) {
  Type_Of_Fix = Fix_Kind(set);
  Mem_DC.Select(layout.Fix_Label_Bitmap);
  Mem_DC.Select(Font_Bold);
  Mem_DC.Set_Text_Colour(RGB(0, 0, 0));
  Mem_DC.Fill_Rect(layout.Fix_Kind_Rect, Brush_White);
  RECT text = layout.Fix_Kind_Rect;
  Mem_DC.Draw_Text(Type_Of_Fix, text, DT_LEFT | DT_SINGLELINE | DT_VCENTER);
  Mem_DC.Select(Mem_DC_Org_Bitmap);
  Mem_DC.Select(Font_Current);
  if (layout.Invalidate) {
    RECT r = layout.Fix_Kind_Rect;
    Offset_Rect(r, 0, layout.Fix_Label_Rect.Top);
    layout.Invalidate(r);
  }
}

}  // namespace mv
