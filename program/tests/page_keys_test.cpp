// Page Down and Page Up move the current cell a page of rows, and reach
// the table's last and first rows: on a 25-row plan they stopped short
// (Page Down from row 1 went to 13, then 16, and stayed there; Page Up
// from 16 went to 4, then 1, never to row 0), the cell only moving as far
// as the view could still turn. So on every table screen that shares the
// engine: the Voyage screen, AltAz, Solar Bodies, Clocks and Moon Phases.
// The program put together as main() does, the keys pressed as the
// navigator presses them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/tables/cell_state.h"
#include "app/tables/current_screen.h"
#include "app/tables/table_layout.h"
#include "app/tables/view_contract.h"
#include "core/navplan.h"
#include "platform/application.h"
#include "program/tests/started_program.h"
#include "voyage/voyage_files.h"

namespace mv {
namespace {

constexpr double Rad = 3.14159265358979323846 / 180.0;

class Page_Keys : public testing::Started_Program {
 protected:
  void SetUp() override {
    Prepare_Folder("mv_page_keys");
    Set_Message_Box_Hook([](const Message_Box_Request&) { return IDOK; });
    Start_The_Program();
  }
  void TearDown() override {
    End_The_Program();
    Program_Fixture::TearDown();
  }


  // The rows the current cell is on after each press of `key`, until it
  // stops (at most `most` presses); each time the cell is shown.
  std::vector<std::int32_t> Rows_Pressing(int key, int most = 200) {
    std::vector<std::int32_t> rows{Cell_Row};
    for (int i = 0; i < most; ++i) {
      Win().Simulate_Key(key);
      EXPECT_EQ(Cell_Screen_Row, Cell_Row - Main_Top_Row);
      // The Moon Phases' view turns on past its rows, over the eclipse
      // page below them.
      if (Current_Kind != "Lunations" || Cell_Row >= Main_Top_Row) {
        EXPECT_TRUE(Cell_Focus_Shown) << "after press " << i + 1;
        EXPECT_GE(Cell_Screen_Row, 0) << "row " << Cell_Row << " is above the view";
        EXPECT_LT(Cell_Screen_Row, std::max<std::int32_t>(1, Main_VScroll.PerPage))
            << "row " << Cell_Row << " is below the view";
      }
      if (Cell_Row == rows.back()) break;
      rows.push_back(Cell_Row);
    }
    return rows;
  }

  // Page Down from `start` then Page Up: a page of rows each time, to the
  // last row and back to the first.
  void Expect_Pages_To_Both_Ends(std::int32_t start, const std::string& screen) {
    SCOPED_TRACE(screen);
    const std::int32_t last = static_cast<std::int32_t>(Current_Window->MyLabelsRect().size()) - 1;
    const std::int32_t page = Main_VScroll.PerPage;
    ASSERT_GT(page, 0);
    ASSERT_GT(last, page) << "a table of more than a page";
    ASSERT_EQ(Cell_Row, start);
    std::vector<std::int32_t> want{start};
    while (want.back() != last) want.push_back(std::min(last, want.back() + page));
    EXPECT_EQ(Rows_Pressing(VK_NEXT), want) << "Page Down, a page being " << page << " rows";
    want.assign(1, last);
    while (want.back() != 0) want.push_back(std::max(0, want.back() - page));
    EXPECT_EQ(Rows_Pressing(VK_PRIOR), want) << "Page Up";
  }
};

// The 25-row plan of the report: row 1's latitude, Page Down to row 24,
// Page Up to row 0.
TEST_F(Page_Keys, OnTheVoyageScreenEachMovesAPageAndReachesTheFirstAndLastRow) {
  Way_Points.assign(25, Way_Point{});
  Way_Point_Texts.assign(25, Way_Point_Text{});
  for (std::size_t i = 0; i < Way_Points.size(); ++i) {
    Way_Point& w = Way_Points[i];
    // Down the 180th meridian's neighbourhood in the South Pacific.
    w.Lat = (-15.0 - static_cast<double>(i)) * Rad;
    w.Longt = (i % 2 ? 179.5 : -179.5) * Rad;
    w.Speed = 7.0F;
    w.WptNo = static_cast<std::int16_t>(i + 1);
    w.Initialised = VB_TRUE;
  }
  Current_Plan.Speed = 7.0F;
  Refresh_Plan_Display();
  Screen(Screen_Voyage);
  ASSERT_EQ(Current_Window->MyLabelsRect().size(), 25u);
  const auto* table = dynamic_cast<Table_Content*>(Current_Window);
  ASSERT_NE(table, nullptr);
  const std::vector<std::int32_t> ptr = table->MyColmPtr();
  const auto latitude = static_cast<std::size_t>(std::find(ptr.begin(), ptr.end(), 3) - ptr.begin());
  ASSERT_LT(latitude, ptr.size());
  // A page of about half the plan, and one of a few rows.
  for (int height : {Win().Client_Height(), 400}) {
    Win().Set_Client_Size(Win().Client_Width(), height);
    App::Do_Events();
    Win().Simulate_Key(VK_HOME, CTRL_MASK);
    Click_Cell(1, latitude);
    Expect_Pages_To_Both_Ends(1, "Voyage, " + std::to_string(height) + " pixels high");
    EXPECT_EQ(Way_Points.size(), 25u) << "Page Down grew the plan";
    EXPECT_EQ(Cell_Data_Colm, 3) << "the column changed";
  }
}

// A plan grown by the navigator moving down past its last row (a new
// plan's rows, then 14 more): Page Down and Page Up reach its new last row
// and its first, the cell in view, as Ctrl+End does. Before, the view
// turned no further than the rows the plan had had, and the cell went
// out of sight below it.
TEST_F(Page_Keys, OnAPlanGrownByMovingDownEachReachesItsNewLastRow) {
  if (Current_Kind != "NavPlan") Screen(Screen_Voyage);
  Win().Set_Client_Size(640, 470);
  App::Do_Events();
  const auto* table = dynamic_cast<Table_Content*>(Current_Window);
  ASSERT_NE(table, nullptr);
  const std::vector<std::int32_t> ptr = table->MyColmPtr();
  const auto latitude = static_cast<std::size_t>(std::find(ptr.begin(), ptr.end(), 3) - ptr.begin());
  const std::size_t rows = Way_Points.size();
  Click_Cell(rows - 1, latitude);
  for (int i = 0; i < 14; ++i) Win().Simulate_Key(VK_DOWN);
  ASSERT_EQ(Way_Points.size(), rows + 14) << "the plan did not grow";
  Win().Simulate_Key(VK_END, CTRL_MASK);
  EXPECT_EQ(Cell_Row, static_cast<std::int32_t>(rows + 13)) << "Ctrl+End stopped short";
  Win().Simulate_Key(VK_HOME, CTRL_MASK);
  Click_Cell(1, latitude);
  Expect_Pages_To_Both_Ends(1, "Voyage, grown");
}

// The other tables of the engine, from their second row.
TEST_F(Page_Keys, OnEveryOtherTableEachMovesAPageAndReachesTheFirstAndLastRow) {
  const std::pair<Screen_Index, const char*> screens[] = {{Screen_AltAz, "AltAz"},
                                                          {Screen_Solar_Bodies, "Solar Bodies"},
                                                          {Screen_Clocks, "Clocks"},
                                                          {Screen_Moon_Phases, "Moon Phases"}};
  // A window a few rows high, so that every table is several pages long.
  Win().Set_Client_Size(640, 220);
  App::Do_Events();
  for (const auto& [index, name] : screens) {
    Screen(index);
    Win().Simulate_Key(VK_HOME, CTRL_MASK);
    if (Current_Window->MyLabelsRect().size() <= static_cast<std::size_t>(Main_VScroll.PerPage) + 1) {
      ADD_FAILURE() << name << " has no more than a page of rows: " << Current_Window->MyLabelsRect().size() << " rows, " << Main_VScroll.PerPage << " a page, total " << Main_VScroll.Total;
      continue;
    }
    Click_Cell(1, 0);
    Expect_Pages_To_Both_Ends(1, name);
  }
}

}  // namespace
}  // namespace mv
