// The plotting sheet's arithmetic and the candidate list's texts: the
// graticule steps by scale, the fix beyond a pole, the clipping of position
// lines, the list's intercept texts and its movement and picks.
#include <gtest/gtest.h>

#include <cmath>

#include "sights/candidate_list.h"
#include "sights/plotting_sheet.h"

namespace mv {
namespace {

TEST(Plotting_Sheet, GraticuleStepFollowsTheScale) {
  // 100 pixels cover 100 / scale / 60 minutes of arc: 1.46' at the initial
  // scale, 0.09' at the largest, 46.9' at the smallest.
  struct Case {
    float scale, step;
    int decimals;
  } cases[] = {{Initial_Plot_Scale, 1.0F, 1}, {Plot_Scale_Max, 0.1F, 2}, {Plot_Scale_Min, 60.0F, 1},
               {2 * Initial_Plot_Scale, 0.5F, 2}, {Initial_Plot_Scale / 2, 5.0F, 1},
               {Initial_Plot_Scale / 8, 10.0F, 1}, {Initial_Plot_Scale / 16, 30.0F, 1}};
  for (const auto& c : cases) {
    std::int32_t d = 0;
    EXPECT_FLOAT_EQ(Calc_Graticule_Scale(c.scale, d), c.step) << c.scale;
    EXPECT_EQ(d, c.decimals) << c.scale;
  }
}

TEST(Plotting_Sheet, FixBeyondAPoleIsReflected) {
  float lat = 0, lon = 0;
  const float d89 = static_cast<float>(89 / Deg_Per_Rad), d2 = static_cast<float>(2 / Deg_Per_Rad);
  Calc_Final_Position(d89, 0, d2, 0, lat, lon);
  EXPECT_NEAR(lat * Deg_Per_Rad, 89.0, 1e-4);  // 91 N is 180 - 91
  Calc_Final_Position(-d89, 0, -d2, 0, lat, lon);
  EXPECT_NEAR(lat * Deg_Per_Rad, -89.0, 1e-4);
  // Departure east across the 180th meridian wraps to the west.
  Calc_Final_Position(0, static_cast<float>(179.9 / Deg_Per_Rad), 0, static_cast<float>(0.2 / Deg_Per_Rad), lat, lon);
  EXPECT_NEAR(lon * Deg_Per_Rad, -179.9, 1e-3);
}

TEST(Plotting_Sheet, PositionLinesClippedToTheMargins) {
  POINTAPI p1{}, p2{};
  Position_Line_Ends(400, 300, 200, 150, 3 * Pi / 2, p1, p2);  // east-west
  EXPECT_EQ(p1.X, 10);
  EXPECT_EQ(p1.Y, 150);
  EXPECT_EQ(p2.X, 390);
  Position_Line_Ends(400, 300, 200, 150, Pi, p1, p2);  // north-south
  EXPECT_EQ(p1.Y, 10);
  EXPECT_EQ(p2.Y, 290);
  EXPECT_EQ(p2.X, 200);
  // A line at 45 degrees through the centre meets the top and bottom margins.
  Position_Line_Ends(400, 300, 200, 150, 5 * Pi / 4, p1, p2);
  EXPECT_EQ(p1.Y, 290);
  EXPECT_EQ(p1.X, 60);
  EXPECT_EQ(p2.Y, 10);
  EXPECT_EQ(p2.X, 340);
  // Nearly north-south: the tangent's huge values count as beyond the margins.
  Position_Line_Ends(400, 300, 200, 150, Pi + 1e-12, p1, p2);
  EXPECT_NEAR(p1.X, 200, 1);
  EXPECT_EQ(p2.Y, 10);
}

TEST(Candidate_List, InterceptTexts) {
  EXPECT_EQ(List_Intercept_Text("5'.3 towards"), "  +5'.3");
  EXPECT_EQ(List_Intercept_Text("12'.0 away"), "- 12'.0");
  EXPECT_EQ(List_Intercept_Text("Nil "), "  Nil");
}

TEST(Candidate_List, LimbNamesMovesAndPicks) {
  Init_Sight_Records(Program_Sights, 6);
  auto& items = Program_Sights.Candidates[1].Items;
  items.assign(3, Sight_Candidate{});
  items[0].BodyID = 0;
  items[0].Zn = 100;
  items[1].BodyID = 1;
  items[1].Zn = 101;
  items[2].BodyID = -1;  // the spare entry that stands for "Disable"
  Program_Sights.Sights[1].Choice = 0;
  Program_Sights.Sights[1].HasData = VB_TRUE;
  const std::int32_t no_desig = Compile_List_Entries(items, 1, 7, 100);
  EXPECT_EQ(items[0].Name, "Sun UL");
  EXPECT_EQ(items[1].Name, "Sun  LL");
  EXPECT_EQ(no_desig, 7);  // one character wide without designations
  myCombo box;
  box.SetIndex(Program_Sights, 1);
  box.SetList(0);
  EXPECT_TRUE(box.Has_List());
  std::int32_t step = -5;
  box.Move_through_List(step);
  EXPECT_EQ(step, 0);
  step = 9;
  box.Move_through_List(step);
  EXPECT_EQ(step, 2);  // the "Disable" line
  // A pick below the last line commits "Disable".
  box.ChangeSelection(1000);
  EXPECT_EQ(Program_Sights.Sights[1].BodyID, -1);
  EXPECT_FALSE(Is_True(Program_Sights.Sights[1].InUse));
  box.ChangeSelection(2 + box.Line_Height());
  EXPECT_EQ(Program_Sights.Sights[1].BodyID, 1);
  EXPECT_FLOAT_EQ(Program_Sights.Sights[1].Zn, 101);
  EXPECT_TRUE(Is_True(Program_Sights.Sights[1].InUse));
}

}  // namespace
}  // namespace mv
