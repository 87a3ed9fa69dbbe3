// The position field: layouts, texts and the start of an edit.
#include <gtest/gtest.h>

#include <string>

#include "app/editor/dates_control.h"
#include "app/editor/editor.h"
#include "app/editor/latlong_control.h"
#include "app/editor/tests/editor_test_support.h"
#include "core/formatting.h"

namespace mv {
namespace {

// Checks a position field that shows its values as angle texts in a pair of boxes. Each test gets
// a new field tied to its own form, sets a layout or a value in radians, then reads back
// rectangles, strings or painted pixels. Starting an edit writes to editor state outside the
// fixture, so teardown has to end it before the next test runs.
class LatLongTest : public ::testing::Test {
 protected:
  void SetUp() override {
    LOGFONT lf;
    lf.lfHeight = -13;
    lf.lfWeight = 400;
    Set_Face_Name(lf, "Arial");
    font = Font::Create(lf);
    field.FontType(font);
    field.ClassOwner(&form);
    field.ClassOwnerType("Options");
    field.LabelsOffset(10);
  }
  void TearDown() override {
    Edit_Text.clear();
    Edit_End();
  }
  Font font;
  test::Fake_Form form{"Options"};
  cLatLong field;
};

TEST_F(LatLongTest, LayoutsKeepTheirGaps) {
  const RECT caption{10, 20, 90, 38};
  field.MyLatLongPosn(caption);
  const RECT a = field.MyLatRect(), b = field.MyLongtRect();
  // Taken before the later layout calls move the boxes, as the last check compares against this
  // first width.
  const int width = a.Right - a.Left;
  EXPECT_EQ(a.Left, 115);
  EXPECT_EQ(b.Left - a.Right, 25);
  EXPECT_EQ(field.MyLatFrame().Left, a.Left - 3);
  EXPECT_EQ(field.MyLongtFrame().Right, b.Right + 3);
  field.MyShaDecPosn(caption);
  EXPECT_EQ(field.MyLongtRect().Left, 115);  // the SHA comes first
  EXPECT_EQ(field.MyLatRect().Left - field.MyLongtRect().Right, 15);
  field.MyAltAzPosn(caption);
  EXPECT_EQ(field.MyLongtRect().Right - field.MyLongtRect().Left, width - 15);
}

TEST_F(LatLongTest, TextsOfTheValues) {
  // Angles go in as radians: 12 + 30.25 / 60 is 12.504 degrees, and the minus sign gives the S.
  field.Latitude(static_cast<float>(-(12 + 30.25 / 60) / Deg_Per_Rad));
  EXPECT_EQ(field.LatString(), "12° 30'.25 S");
  field.Azimuth(0.785398163397448);  // 45 degrees
  EXPECT_EQ(field.AzString(), "045°.0");
  field.SHA(static_cast<float>(200.5 / Deg_Per_Rad));
  EXPECT_EQ(field.LongtString(), "200° 30'.00");
}

TEST_F(LatLongTest, FewerDecimalsKeepTheLongitudesSide) {
  const float w = static_cast<float>(-(5 + 7.5 / 60) / Deg_Per_Rad);
  field.Longitude(w);
  field.ResetDecPlaces(1);
  EXPECT_EQ(field.LongtString(), Format_Longitude(w, 1, false));
  EXPECT_NE(field.LongtString().find('W'), std::string::npos);
  // An SHA replaces the longitude in the same string, so changing the decimals must now yield no
  // side letter.
  field.SHA(static_cast<float>(10 / Deg_Per_Rad));
  field.ResetDecPlaces(2);
  EXPECT_EQ(field.LongtString(), "10° 00'.00");
}

TEST_F(LatLongTest, ClickOnTheLatitudeStartsAnAngleEdit) {
  field.MyLatLongPosn(RECT{10, 20, 90, 38});
  field.Latitude(static_cast<float>(50.5 / Deg_Per_Rad));
  field.Edit_Lat();
  EXPECT_TRUE(Is_True(Edit_Active));
  EXPECT_EQ(Edit_Field, "Lat");
  EXPECT_EQ(Edit_Kind, "Options");
  EXPECT_EQ(Edit_Rect.Top, 30);  // moved down by the labels' offset
  // The 50.5 degrees are split for editing into 50 whole degrees here and 30 minutes in Index.
  EXPECT_EQ(Edit_Req.Value2, 50);
  EXPECT_FLOAT_EQ(Edit_Req.Index, 30.0F);
}

TEST_F(LatLongTest, DisabledFieldDrawsGreyTextThenBlackAgain) {
  field.MyLatLongPosn(RECT{10, 20, 90, 38});
  field.Latitude(static_cast<float>(50.5 / Deg_Per_Rad));
  form.dc.Select(font);
  field.DrawMe(form.dc, false);
  EXPECT_EQ(form.dc.Text_Colour(), RGB(0, 0, 0));
  const RECT box = field.MyLatRect();
  int grey = 0;
  for (int y = box.Top; y < box.Bottom; ++y)
    for (int x = box.Left; x < box.Right; ++x) {
      COLORREF c = form.surface.Colour_At(x, y);
      // The limits leave out black text at 0 and the form's own background, whose red is 212.
      if (c != RGB(255, 255, 255) && Get_R(c) > 60 && Get_R(c) < 200) ++grey;
    }
  EXPECT_GT(grey, 5);
}

}  // namespace
}  // namespace mv
