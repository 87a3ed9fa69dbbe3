// The value cells of a sight column: their texts, and the drawing into the
// window's band bitmaps (seen through the bitmaps' pixels).
#include <gtest/gtest.h>

#include "app/drawing/drawing_objects.h"
#include "platform/environment.h"
#include "sights/reduce_sights.h"
#include "sights/sight_cells.h"

namespace mv {
namespace {

// Radians in one arcminute. The tests build altitudes in arcminutes and multiply by this, because
// SextantAlt holds radians while ObsAz is given in degrees.
constexpr double Arcmin = 1.0 / ArcMin_Per_Rad;

TEST(Sight_Cells, AltitudeAndAzimuthTexts) {
  Sight_Data s;
  // 30 * 60 + 12.3 = 1812.3 arcminutes, which must read back as 30° 12'.3 despite the narrowing to
  // float.
  s.SextantAlt = static_cast<float>((30 * 60 + 12.3) * Arcmin);
  s.ObsAz = 359.96F;
  s.AltSet = s.AzSet = VB_TRUE;
  EXPECT_EQ(Sight_AltAz_Cell_Texts(s).Alt, "");  // no data: empty whatever the flags say
  EXPECT_EQ(Sight_AltAz_Cell_Texts(s).Az, "");
  s.HasData = VB_TRUE;
  EXPECT_EQ(Sight_AltAz_Cell_Texts(s).Alt, "30° 12'.3");
  EXPECT_EQ(Sight_AltAz_Cell_Texts(s).Az, "360°.0");  // rounded, not folded to 0
  s.AzSet = VB_FALSE;
  EXPECT_EQ(Sight_AltAz_Cell_Texts(s).Az, "");
}

TEST(Sight_Cells, ResultTextsOnlyWhileInUse) {
  // Program_Sights is a global shared by the tests, so each test starts from fresh records instead
  // of relying on what an earlier one left.
  Init_Sight_Records(Program_Sights, 6);
  auto& items = Program_Sights.Candidates[2].Items;
  items.assign(3, Sight_Candidate{});
  items[1].sIntercept = "2'.5 away";
  items[1].sCol4 = "123°.0 T";
  items[1].sCol5 = "033°/ 213°";
  // Choice is a zero-based index into Items, so 1 picks the middle of the three candidates, the
  // only one with texts. Its sCol4 feeds Bearing and its sCol5 feeds PosLine.
  Program_Sights.Sights[2].Choice = 1;
  Program_Sights.Sights[2].InUse = VB_TRUE;
  EXPECT_EQ(Sight_Result_Cell_Texts(Program_Sights, 2).Intercept, "2'.5 away");
  EXPECT_EQ(Sight_Result_Cell_Texts(Program_Sights, 2).PosLine, "033°/ 213°");
  // The candidates and the choice stay in place; clearing the flag alone must empty the text.
  Program_Sights.Sights[2].InUse = VB_FALSE;
  EXPECT_EQ(Sight_Result_Cell_Texts(Program_Sights, 2).Intercept, "");
  // A choice past the list, or a column that does not exist, gives nothing.
  Program_Sights.Sights[2].InUse = VB_TRUE;
  // Items holds three entries, so the valid choices are 0 to 2.
  Program_Sights.Sights[2].Choice = 7;
  EXPECT_EQ(Sight_Result_Cell_Texts(Program_Sights, 2).Bearing, "");
  EXPECT_EQ(Sight_Result_Cell_Texts(Program_Sights, 40).Bearing, "");
}

class Sight_Cells_Drawing : public ::testing::Test {
 protected:
  void SetUp() override {
    env.Bits = 32;
    // Only the address of env is handed over, so TearDown must reset it before the fixture and its
    // env are destroyed.
    Set_Environment(&env);
    main_dc = Dc::Create_Memory();
    main_dc.Select(Bitmap::Create_Rgb(10, 10));
    Create_Drawing_Objects_On(main_dc);
    Init_Sight_Records(Program_Sights, 6);
    layout.Grid_Bitmap = Bitmap::Create_Rgb(7 * 160, 60);
    layout.Result_Bitmap = Bitmap::Create_Rgb(7 * 160, 90);
    layout.Fix_Label_Bitmap = Bitmap::Create_Rgb(400, 30);
    for (int i = 0; i < 7; ++i) {
      // Cells are 150 wide on a 160 pitch, leaving a gap of 10. Column 1 runs from 260 to 410.
      const int x = 100 + 160 * i;
      layout.Alt_Rects.push_back({x, 5, x + 150, 25});
      layout.Az_Rects.push_back({x, 30, x + 150, 50});
      layout.Intercept_Rects.push_back({x, 5, x + 150, 25});
      layout.Bearing_Rects.push_back({x, 30, x + 150, 50});
      layout.PosLine_Rects.push_back({x, 55, x + 150, 75});
    }
    layout.Result_Band = {0, 300, 1200, 390};
    layout.Fix_Label_Rect = {0, 40, 400, 70};
    layout.Fix_Kind_Rect = {200, 2, 320, 28};
    // Both scroll offsets are non-zero so that a missing or swapped offset shows up in the
    // invalidated rectangles.
    layout.HScroll = 160;
    layout.VScroll = 20;
    // Records the rectangles in call order, which lets the tests check both their number and their
    // position.
    layout.Invalidate = [this](const RECT& r) { invalidated.push_back(r); };
  }
  void TearDown() override {
    Delete_GDI_Objects(main_dc);
    Set_Environment(nullptr);
  }
  // Pixels darker than light grey inside a rectangle of a bitmap.
  static int Dark_Pixels(const Bitmap& b, RECT r) {
    int n = 0;
    for (int y = r.Top; y < r.Bottom; ++y)
      for (int x = r.Left; x < r.Right; ++x) {
        const COLORREF c = b.Colour_At(x, y);
        // The channel sum runs from 0 to 765. Mid grey (3 * 128 = 384) is not counted, but black
        // text is.
        if (Get_R(c) + Get_G(c) + Get_B(c) < 300) ++n;
      }
    return n;
  }
  static RECT Inside(RECT r) {
    // Trims three pixels from each side so that the cell's frame is not counted as text. The
    // rectangle is a copy, so the layout keeps its own.
    Inflate_Rect(r, -3, -3);
    return r;
  }
  Fixed_Environment env;
  Dc main_dc;
  Sight_Cells_Layout layout;
  std::vector<RECT> invalidated;
};

TEST_F(Sight_Cells_Drawing, ResultCellsClearWhenTheSightFallsOutOfUse) {
  auto& items = Program_Sights.Candidates[1].Items;
  items.assign(2, Sight_Candidate{});
  items[0].sIntercept = "12'.3 towards";
  items[0].sCol4 = "045°.0 T";
  items[0].sCol5 = "135°/ 315°";
  Program_Sights.Sights[1].Choice = 0;
  Program_Sights.Sights[1].InUse = VB_TRUE;
  Paint_ITP_Labels(layout, Program_Sights, 1, false);
  for (const auto* rects : {&layout.Intercept_Rects, &layout.Bearing_Rects, &layout.PosLine_Rects})
    EXPECT_GT(Dark_Pixels(layout.Result_Bitmap, Inside((*rects)[1])), 10);
  // The three cells of column 1 are invalidated where the window shows them.
  ASSERT_EQ(invalidated.size(), 3u);
  // Bitmap to window: x loses HScroll, giving 100; y gains the band's top and loses VScroll,
  // giving 55 + 300 - 20 = 335. Index 2 is the position line cell, drawn last.
  EXPECT_EQ(invalidated[2].Left, 260 - 160);
  EXPECT_EQ(invalidated[2].Top, 55 + 300 - 20);

  Program_Sights.Sights[1].InUse = VB_FALSE;
  Paint_ITP_Labels(layout, Program_Sights, 1, false);
  // The bitmap keeps its pixels between paints, so zero dark pixels proves that the repaint erased
  // the old text.
  for (const auto* rects : {&layout.Intercept_Rects, &layout.Bearing_Rects, &layout.PosLine_Rects})
    EXPECT_EQ(Dark_Pixels(layout.Result_Bitmap, Inside((*rects)[1])), 0);
  // Nothing is checked afterwards; the call only has to return without touching a cell that does
  // not exist.
  Paint_ITP_Labels(layout, Program_Sights, 99, false);  // no such column
}

TEST_F(Sight_Cells_Drawing, AltAzCellsAndTheFixKind) {
  Program_Sights.Sights[3].HasData = Program_Sights.Sights[3].AltSet = VB_TRUE;
  Program_Sights.Sights[3].SextantAlt = static_cast<float>(40.0 * 60 * Arcmin);
  // With true the painting goes on past the given column: starting from 0, it must also reach
  // columns 2 and 3.
  Paint_AltAz(layout, Program_Sights, 0, true);
  EXPECT_GT(Dark_Pixels(layout.Grid_Bitmap, Inside(layout.Alt_Rects[3])), 10);
  // AzSet was left unset, so the azimuth stays blank beside a drawn altitude. Column 2 has no data
  // at all.
  EXPECT_EQ(Dark_Pixels(layout.Grid_Bitmap, Inside(layout.Az_Rects[3])), 0);
  EXPECT_EQ(Dark_Pixels(layout.Grid_Bitmap, Inside(layout.Alt_Rects[2])), 0);
  // The sunken frame shades the cell's top edge.
  const RECT cell = layout.Alt_Rects[2];
  int shaded = 0;
  // Each comparison adds 0 or 1, counting the non-white pixels among the 150 along the top edge.
  for (int x = cell.Left; x < cell.Right; ++x) shaded += layout.Grid_Bitmap.Colour_At(x, cell.Top) != RGB(255, 255, 255);
  EXPECT_GT(shaded, 100);

  Paint_Fix_Kind(layout, Program_Sights);
  EXPECT_EQ(Type_Of_Fix, "DR");
  EXPECT_GT(Dark_Pixels(layout.Fix_Label_Bitmap, layout.Fix_Kind_Rect), 10);
  // A count of one also shows that the Paint_AltAz call above invalidated nothing.
  ASSERT_EQ(invalidated.size(), 1u);
  // The label's own top is added, but VScroll is not subtracted: 42, not 22, so this label does
  // not scroll with the results.
  EXPECT_EQ(invalidated[0].Top, 2 + 40);
}

}  // namespace
}  // namespace mv
