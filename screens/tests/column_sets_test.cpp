#include "screens/column_sets.h"

#include <gtest/gtest.h>

#include <numeric>

namespace mv {
namespace {

// Titles 7 pixels a character, cell texts 6.
Text_Measure Stub() {
  return Text_Measure{[](const std::string& s) { return static_cast<std::int32_t>(7 * s.size()); },
                      [](const std::string& s) { return static_cast<std::int32_t>(6 * s.size()); }};
}

Column_Arrays Set(const std::string& kind, std::int32_t U, const User_Data& s = User_Data{}) {
  return Columns_Set_Text(kind, Stub(), U, s);
}

TEST(ColumnSets, NewAltAzShowsFourQuarterColumns) {
  Column_Arrays a = Set("AltAz", 1002);
  EXPECT_EQ(a.ColmsInUse, 3);
  EXPECT_EQ(a.Ptr, (std::vector<std::int32_t>{2, 3, 4, 9, 0, 1, 5, 6, 7, 8, 10, 11, 12, 13, 14, 15, 16, 17}));
  // 1002 / 4 = 250.5: to nearest, halves to even.
  for (std::int32_t j = 0; j <= 3; ++j) EXPECT_EQ(a.Widths[j], 250);
  EXPECT_EQ(a.Titles[0][3], "Apparent Altitude");
  EXPECT_EQ(a.Titles[1][3], "App. Alt.");
  EXPECT_EQ(a.Titles[0][4], "Azimuth");
  EXPECT_EQ(a.Format[0], 2);
  EXPECT_EQ(a.Format[1], 0);
  EXPECT_EQ(a.Format[3], 1);
  EXPECT_EQ(a.MinWidth[0][2], 7 * 4 + 10);
}

TEST(ColumnSets, AltitudeTitleFollowsTheObserverSettings) {
  User_Data s;
  s.IE = 1.5F;
  s.HtEye = 3;
  EXPECT_EQ(Set("AltAz", 1000, s).Titles[1][3], "Sex. Alt.");
  EXPECT_EQ(Set("Planets", 1000, s).Titles[0][5], "Sextant Altitude");
  s.IE = 0;
  EXPECT_EQ(Set("Planets", 1000, s).Titles[0][5], "Observed Altitude");
  EXPECT_EQ(Set("Planets", 1000, s).Titles[1][5], "Obs. Alt.");
}

TEST(ColumnSets, NewSolarBodiesShowsEightColumns) {
  Column_Arrays a = Set("Planets", 1000);
  EXPECT_EQ(a.ColmsInUse, 7);
  EXPECT_EQ(a.Ptr, (std::vector<std::int32_t>{0, 1, 2, 3, 5, 6, 8, 10, 4, 7, 9, 11, 12, 13, 14, 15}));
  // Date at its sample width "00 May '00 ", the other seven share the rest.
  const std::int32_t date = 6 * 11 + 10;
  EXPECT_EQ(a.MinWidth[0][0], date);
  EXPECT_EQ(a.Widths[0], date);
  for (std::int32_t j = 1; j <= 7; ++j) EXPECT_EQ(a.Widths[j], 132);  // (1000 - 76) / 7
  EXPECT_EQ(a.Titles[1][2], "Lat");
  EXPECT_EQ(a.Titles[1][3], "Long");
  EXPECT_EQ(a.Titles[1][10], "Dec");
  EXPECT_EQ(a.Titles[1][13], "Mag");
  EXPECT_EQ(a.MinWidth[1][1], 6 * 10 + 10);  // " 00:00:00 "
}

TEST(ColumnSets, ClocksHideByPositionMode) {
  User_Data s;
  Column_Arrays fixed = Set("Clox", 1000, s);
  EXPECT_FALSE(fixed.Visible[1]);
  EXPECT_FALSE(fixed.Visible[11]);
  EXPECT_TRUE(fixed.Visible[2]);
  EXPECT_EQ(fixed.ColmsInUse, 9);
  // The sample position text, measured in the table font.
  EXPECT_EQ(fixed.MinWidth[0][1], static_cast<std::int32_t>(6 * std::string(" 41° 23' N/   12° 20' W ").size() + 10));
  // Widths by display position: the second shown column gets the position width.
  EXPECT_EQ(fixed.Widths[1], fixed.MinWidth[0][1]);
  EXPECT_EQ(fixed.Widths[0], To_Long((1000.0 - fixed.MinWidth[0][1]) / 9));
  EXPECT_EQ(fixed.Titles[1][2], "Astro");
  EXPECT_EQ(fixed.Titles[1][3], "Naut");
  s.DRMode = 2;
  Column_Arrays moving = Set("Clox", 1000, s);
  EXPECT_TRUE(moving.Visible[1]);
  EXPECT_TRUE(moving.Visible[11]);
  EXPECT_FALSE(moving.Visible[2]);
  EXPECT_FALSE(moving.Visible[10]);
}

TEST(ColumnSets, MainAndMoonPhases) {
  Column_Arrays m = Set("Splash", 1000);
  EXPECT_EQ(m.Widths, (std::vector<std::int32_t>{30, 200, 100, 200, 100, 100}));
  EXPECT_EQ(m.ColmsInUse, 5);
  for (const auto& t : m.Titles[0]) EXPECT_EQ(t, "");

  // Wide: Month and Eclipses exactly twice their long-title widths.
  Column_Arrays wide = Set("Lunations", 5000);
  EXPECT_EQ(wide.Widths[0], 2 * wide.MinWidth[0][0]);
  EXPECT_EQ(wide.Widths[9], 2 * wide.MinWidth[0][9]);
  EXPECT_EQ(wide.Widths[1], wide.MinWidth[0][1]);
  // A small spare goes to the Eclipses column.
  std::int32_t T = 0;
  for (auto w : wide.MinWidth[0]) T += w;
  Column_Arrays narrow = Set("Lunations", T + 20);
  EXPECT_EQ(narrow.Widths[0], narrow.MinWidth[0][0]);
  EXPECT_EQ(narrow.Widths[9], narrow.MinWidth[0][9] + 20);
  EXPECT_EQ(narrow.Format[1], 2);
}

TEST(ColumnSets, UnknownKindHasOneColumn) {
  Column_Arrays a = Set("Nothing", 1000);
  EXPECT_EQ(Kind_All_Columns("Nothing"), 0);
  EXPECT_EQ(a.Format.size(), 1u);
}

std::vector<std::vector<std::int32_t>> Min_Long(std::vector<std::int32_t> long_titles) {
  return {long_titles, std::vector<std::int32_t>(long_titles.size(), 20)};
}

TEST(ColumnSets, ResetAllWidthsOnAWideWindowSharesItEqually) {
  std::vector<std::int32_t> w{50, 60, 70};
  const std::int32_t U = 1000;
  Spread_Auto_Widths(w, 2, Min_Long({40, 40, 40}), {0, 1, 2}, U, U - 180);
  EXPECT_EQ(w, (std::vector<std::int32_t>{334, 333, 333}));
  EXPECT_EQ(std::accumulate(w.begin(), w.end(), 0), U);
}

TEST(ColumnSets, ResetAllWidthsLeavesFullColumnsAlone) {
  std::vector<std::int32_t> w{400, 350, 300};
  Spread_Auto_Widths(w, 2, Min_Long({500, 500, 500}), {0, 1, 2}, 1000, 1000 - 1050);
  EXPECT_EQ(w, (std::vector<std::int32_t>{400, 350, 300}));
}

TEST(ColumnSets, ResetAllWidthsWidensForLongTitlesFirst) {
  // The widest column times three exceeds U: the spare of 10 goes to the
  // column whose long title needs it.
  std::vector<std::int32_t> w{100, 120, 90};
  Spread_Auto_Widths(w, 2, Min_Long({50, 130, 50}), {0, 1, 2}, 320, 10);
  EXPECT_EQ(w, (std::vector<std::int32_t>{100, 130, 90}));
  // Equal shares, then a title that needs more than the spare takes all of it.
  w = {100, 100, 100};
  Spread_Auto_Widths(w, 2, Min_Long({150, 50, 50}), {0, 1, 2}, 400, 100);
  EXPECT_EQ(w, (std::vector<std::int32_t>{134, 133, 133}));
  // Titles met with spare left: the rest is spread evenly, then by pixels.
  w = {100, 120, 90};
  Spread_Auto_Widths(w, 2, Min_Long({50, 125, 50}), {0, 1, 2}, 330, 20);
  EXPECT_EQ(w, (std::vector<std::int32_t>{105, 130, 95}));
  EXPECT_EQ(w[0] + w[1] + w[2], 330);
}

TEST(ColumnSets, LabelRectanglesFollowTheHeadings) {
  std::vector<RECT> h{{0, 0, 30, 20}, {30, 0, 230, 20}};
  auto r = Build_Label_Rects(h, 2, 27);
  ASSERT_EQ(r.size(), 3u);
  EXPECT_EQ(r[2][1].Left, 30);
  EXPECT_EQ(r[2][1].Right, 230);
  EXPECT_EQ(r[2][1].Top, 54);
  EXPECT_EQ(r[2][1].Bottom, 81);
}

}  // namespace
}  // namespace mv
