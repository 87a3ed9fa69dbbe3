// The eclipse page: the panel's lines and buttons, the view state the
// clicks change, the plan diagrams and the printed map.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/drawing/drawing_objects.h"
#include "app/shell/shell.h"
#include "core/time_zone.h"
#include "eclipses/eclipse_map.h"
#include "eclipses/eclipse_panel.h"
#include "eclipses/eclipse_plans.h"
#include "eclipses/eclipse_print.h"
#include "eclipses/eclipse_view.h"
#include "eclipses/tests/eclipse_support.h"
#include "platform/text_fit.h"
#include "platform/environment.h"
#include "app/tables/table_layout.h"
#include "platform/printer.h"
#include "screens/print_job.h"
#include "screens/tests/print_fixture.h"

namespace mv {
namespace {

void Save(const Bitmap& b, const std::string& name) {
  const char* dir = std::getenv("MARIVANE_ARTEFACTS");
  if (!dir || !*dir) return;
  std::filesystem::create_directories(dir);
  b.Save_Png(std::string(dir) + "/" + name + ".png");
}

POINTAPI Centre(const RECT& r) { return POINTAPI{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2}; }

bool Release_On(const RECT& r) {
  const POINTAPI p = Centre(r);
  return Eclipse_Page_Release(p.X, p.Y);
}
bool Press_On(const RECT& r) {
  const POINTAPI p = Centre(r);
  return Eclipse_Page_Press(p.X, p.Y);
}

int Count_Index(const Bitmap& b, const RECT& r, int index) {
  int n = 0;
  for (int y = r.Top; y < r.Bottom; ++y)
    for (int x = r.Left; x < r.Right; ++x) n += b.Index_At(x, y) == index;
  return n;
}

class EclipsePanel : public ::testing::Test {
 protected:
  void SetUp() override {
    env.Full_CX = 1280;
    env.Full_CY = 1000;
    env.Screen_CX = 1280;
    env.Screen_CY = 1024;
    Set_Environment(&env);
    main_dc = Dc::Create_Memory();
    main_dc.Select(Bitmap::Create_Rgb(10, 10));
    Create_Drawing_Objects_On(main_dc);
    TZ_Bias = 0;
    Show_Map = VB_TRUE;
    Eclipse_Panel_Mode = 0;
    Eclipse_Select_Time = 0;
  }
  void TearDown() override {
    Delete_Eclipse_Bitmaps();
    Delete_GDI_Objects(main_dc);
    Set_Environment(nullptr);
    Eclipse_Records.clear();
    Eclipse_Shadows.clear();
    Eclipse_Index = 0;
    Show_Map = VB_TRUE;
    Eclipse_Panel_Mode = 0;
    TZ_Bias = 0;
  }
  // The year's list as the screen makes it, and its panel drawn.
  void List_Year(int year) {
    Cell_Sheet table;
    Calc_Lunations_Eclipses(eclipse_test::Source_Stand_In(year), table);
    Draw_Eclipse_Panel();
  }
  std::int32_t Find(int month, bool solar) {
    for (std::size_t i = 0; i < Eclipse_Records.size(); ++i) {
      SYSTEMTIME st{};
      J2000_To_Date(Eclipse_Records[i].Events[Event_Greatest].JD, st, false);
      if (st.wMonth == month && Is_True(Eclipse_Records[i].Is_Solar) == solar) return static_cast<std::int32_t>(i);
    }
    return -1;
  }
  Fixed_Environment env;
  Dc main_dc;
};

TEST_F(EclipsePanel, TotalSolarEclipseShowsItsLinesOnTheMap) {
  List_Year(2017);
  // 2017: Feb 11 penumbral lunar, Feb 26 annular, Aug 7 partial lunar, Aug 21 total (NASA).
  ASSERT_EQ(Eclipse_Records.size(), 4u);
  Eclipse_Index = Find(8, true);
  ASSERT_GE(Eclipse_Index, 0);
  Eclipse_Panel_Mode = 0;
  Draw_Eclipse_Panel();
  const Eclipse_Data& e = Eclipse_Records[Eclipse_Index];
  // Mode 0 on a new eclipse starts at greatest eclipse.
  EXPECT_EQ(Eclipse_Select_Time, e.Events[Event_Greatest].JD);
  for (int i : {0, 1, 2, 4, 6, 7, 8}) EXPECT_FALSE(Is_Rect_Empty(Eclipse_Radio_Rects[i])) << i;
  for (int i : {3, 5}) EXPECT_TRUE(Is_Rect_Empty(Eclipse_Radio_Rects[i])) << i;
  EXPECT_EQ(Eclipse_Frame_Rect.Left, 25);
  EXPECT_EQ(Eclipse_Frame_Rect.Right - 25, Eclipse_Map_Width);
  EXPECT_NEAR(Eclipse_Map_Height * 1418.0 / 970, Eclipse_Map_Width, 1);
  // The selected line is written in blue; the others in black.
  EXPECT_GT(Count_Index(Eclipse_Page_Bitmap, Eclipse_Radio_Rects[0], 4), 0);
  EXPECT_EQ(Count_Index(Eclipse_Page_Bitmap, Eclipse_Radio_Rects[1], 4), 0);
  Save(Eclipse_Page_Bitmap, "eclipse_page_2017_aug");
  // Choosing a contact line moves the instant to the contact.
  EXPECT_TRUE(Press_On(Eclipse_Radio_Rects[2]));
  EXPECT_EQ(Eclipse_Panel_Mode, 2);
  EXPECT_EQ(Eclipse_Select_Time, e.Events[Event_Umb_In].JD);
  // The minute arrows act only on the "Select Time" line.
  EXPECT_FALSE(Press_On(Time_Step_Forward_Rect));
  Press_On(Eclipse_Radio_Rects[1]);
  EXPECT_EQ(Eclipse_Select_Time, e.Events[Event_Pen_In].JD);
  Press_On(Eclipse_Radio_Rects[0]);
  EXPECT_EQ(Eclipse_Panel_Mode, 0);
  // Before the first contact the instant stays at it.
  EXPECT_TRUE(Press_On(Time_Step_Back_Rect));
  EXPECT_EQ(Eclipse_Select_Time, e.Events[Event_Pen_In].JD);
  EXPECT_TRUE(Press_On(Time_Step_Forward_Rect));
  EXPECT_NEAR(Eclipse_Select_Time, e.Events[Event_Pen_In].JD + 1.0 / 1440, 1e-9);
}

TEST_F(EclipsePanel, ArrowsWrapAndModesSettleAgainstTheEclipse) {
  List_Year(2017);
  ASSERT_EQ(Eclipse_Index, 0);
  // Previous from the first goes to the last, next from the last to the first.
  EXPECT_TRUE(Release_On(Eclipse_Button_Rects[0]));
  EXPECT_EQ(Eclipse_Index, 3);
  EXPECT_TRUE(Release_On(Eclipse_Button_Rects[1]));
  EXPECT_EQ(Eclipse_Index, 0);
  // A solar eclipse in path mode, then a lunar one: mode 4.
  Eclipse_Index = Find(8, true);
  Eclipse_Panel_Mode = Panel_Path;
  Draw_Eclipse_Panel();
  Eclipse_Index = Find(8, false);
  Draw_Eclipse_Panel();
  EXPECT_EQ(Eclipse_Panel_Mode, 4);
  // The lunar panel has neither "Select Time" nor "Path of Eclipse"; Aug 7
  // is partial: no total-phase lines.
  EXPECT_TRUE(Is_Rect_Empty(Eclipse_Radio_Rects[0]));
  EXPECT_TRUE(Is_Rect_Empty(Eclipse_Radio_Rects[8]));
  EXPECT_TRUE(Is_Rect_Empty(Eclipse_Radio_Rects[3]));
  EXPECT_FALSE(Is_Rect_Empty(Eclipse_Radio_Rects[2]));
  Save(Eclipse_Page_Bitmap, "eclipse_page_2017_aug_lunar_map");
  // Greatest eclipse, 18:20 UT, seen from Europe, Africa, Asia and
  // Australia, not from the Americas (NASA visibility map).
  auto map_at = [](float lat, float lon) {
    return Eclipse_Map_Work_Bmp.Index_At(Eclipse_Map_X(lon), Eclipse_Map_Y(lat));
  };
  EXPECT_EQ(map_at(28.6f, 77.2f), 0);     // Delhi
  EXPECT_EQ(map_at(-33.9f, 151.2f), 0);   // Sydney
  EXPECT_EQ(map_at(40.7f, -74.0f), 6);    // New York
  EXPECT_EQ(map_at(34.0f, -118.2f), 6);   // Los Angeles
  // A mode on a line that does not exist falls back to greatest eclipse.
  Eclipse_Panel_Mode = 3;
  Draw_Eclipse_Panel();
  EXPECT_EQ(Eclipse_Panel_Mode, 4);
  // The map/plan button switches to the diagram: no radio lines at all.
  EXPECT_TRUE(Release_On(Show_Map_Button_Rect));
  EXPECT_FALSE(Is_True(Show_Map));
  for (const RECT& r : Eclipse_Radio_Rects) EXPECT_TRUE(Is_Rect_Empty(r));
  EXPECT_FALSE(Is_Rect_Empty(Show_Map_Button_Rect));
  // A release away from every button changes nothing.
  EXPECT_FALSE(Eclipse_Page_Release(2, 2));
}

TEST_F(EclipsePanel, PartialSolarEclipseHasNoCentralLines) {
  List_Year(2018);
  // 2018 Feb 15 partial solar eclipse (NASA).
  Eclipse_Index = Find(2, true);
  ASSERT_GE(Eclipse_Index, 0);
  Eclipse_Panel_Mode = 2;
  Draw_Eclipse_Panel();
  EXPECT_EQ(Eclipse_Panel_Mode, 4);
  for (int i : {0, 1, 4, 7, 8}) EXPECT_FALSE(Is_Rect_Empty(Eclipse_Radio_Rects[i])) << i;
  for (int i : {2, 3, 5, 6}) EXPECT_TRUE(Is_Rect_Empty(Eclipse_Radio_Rects[i])) << i;
  EXPECT_EQ(cPrint_Eclipses::Eclipse_Title().substr(0, 21), "Partial Solar Eclipse");
  Save(Eclipse_Page_Bitmap, "eclipse_page_2018_feb_partial");
  // Its diagram: the path runs first contact, greatest eclipse, last contact.
  Show_Map = VB_FALSE;
  Draw_Eclipse_Panel();
  Save(Eclipse_Page_Bitmap, "eclipse_plan_2018_feb_partial");
  EXPECT_GT(Count_Index(Eclipse_Page_Bitmap, Eclipse_Frame_Rect, 6), 1000);
}

TEST_F(EclipsePanel, LunarPlanShowsTheMoonAtEveryContact) {
  List_Year(2018);
  // 2018 Jul 27: total lunar eclipse, the Moon passing north of the
  // shadow's centre (gamma +0.117, NASA).
  Eclipse_Index = Find(7, false);
  ASSERT_GE(Eclipse_Index, 0);
  Show_Map = VB_FALSE;
  Draw_Eclipse_Panel();
  Save(Eclipse_Page_Bitmap, "eclipse_plan_2018_jul_lunar");
  const RECT f = Eclipse_Frame_Rect;
  EXPECT_EQ(f.Right, Eclipse_Map_Width);
  // Penumbra (grey 204), umbra (grey 153) and white Moon discs with black outlines.
  EXPECT_GT(Count_Index(Eclipse_Page_Bitmap, f, 6), 1000);
  EXPECT_GT(Count_Index(Eclipse_Page_Bitmap, f, 7), 1000);
  // The Moon at greatest eclipse sits just north of the centre; its disc
  // is white.
  const Eclipse_Event& m = Eclipse_Records[Eclipse_Index].Events[Event_Greatest];
  EXPECT_GT(m.Dec_Offset, 0);
  const POINTAPI c = Centre(f);
  EXPECT_EQ(Eclipse_Page_Bitmap.Index_At(c.X, c.Y - 3), 0);
}

// The lunar plan shows the time of every contact whole: every disc is
// drawn before any time, so no disc covers the time of one drawn before
// it. 2026 Mar 3, a total lunar eclipse whose total phase lasts 58
// minutes (NASA: U2 11:04, greatest 11:33, U3 12:02 UT): the discs at the
// start of totality and at greatest eclipse lay under those drawn after
// them, whose white faces hid the times 11:04 and 11:34. Nor does a later
// disc's outline cross a time: the black rims of the discs at 11:34 and
// 12:03 ran through the times 11:04 and 11:34; a time's box holds its own
// digits and nothing dark else.
TEST_F(EclipsePanel, LunarPlanShowsEveryContactTimeWhole) {
  List_Year(2026);
  Eclipse_Index = Find(3, false);
  ASSERT_GE(Eclipse_Index, 0);
  Show_Map = VB_FALSE;
  Start_Recording_Drawn_Texts();
  Draw_Eclipse_Panel();
  const std::vector<Drawn_Text> drawn = Stop_Recording_Drawn_Texts();
  Save(Eclipse_Page_Bitmap, "eclipse_plan_2026_mar_lunar");
  Dc page = Dc::On_Bitmap(Eclipse_Page_Bitmap);
  auto dark = [](COLORREF c) { return Get_R(c) + Get_G(c) + Get_B(c) < 3 * 128; };
  std::vector<std::string> times;
  for (const Drawn_Text& t : drawn) {
    // The times in the plan's frame ("11:04"), not the panel's.
    if (t.Text.size() != 5 || t.Text[2] != ':' || t.Box.Left >= Eclipse_Frame_Rect.Right) continue;
    times.push_back(t.Text);
    // The time drawn alone, in the plan's font: each of its dark pixels
    // is dark on the page.
    Bitmap alone = Create_DIB_Section(t.Box.Right - t.Box.Left + 2, t.Box.Bottom - t.Box.Top + 2, VB_FALSE);
    Dc dc = Dc::On_Bitmap(alone);
    dc.Select(Font_Current);
    dc.Fill_Rect(RECT{0, 0, t.Box.Right - t.Box.Left + 2, t.Box.Bottom - t.Box.Top + 2}, Brush_White);
    dc.Set_Bk_Mode(TRANSPARENT);
    dc.Text_Out(0, 0, t.Text);
    int ink = 0, kept = 0, crossing = 0;
    for (int x = 0; x < t.Box.Right - t.Box.Left; ++x)
      for (int y = 0; y < t.Box.Bottom - t.Box.Top; ++y) {
        const bool on_page = dark(page.Get_Pixel(t.Box.Left + x, t.Box.Top + y));
        if (!dark(dc.Get_Pixel(x, y))) {
          crossing += on_page;
          continue;
        }
        ++ink;
        kept += on_page;
      }
    EXPECT_GT(ink, 0) << t.Text;
    EXPECT_GE(kept, ink * 9 / 10) << "the time " << t.Text << " is covered: " << kept << " of " << ink << " pixels";
    EXPECT_EQ(crossing, 0) << "the time " << t.Text << " is crossed: " << crossing << " dark pixels not its own";
  }
  // Seven contacts: P1, U1, U2, greatest, U3, U4, P4.
  EXPECT_EQ(times.size(), 7u);
}

TEST_F(EclipsePanel, SolarPlanDrawsTheEarthAndThreeShadows) {
  List_Year(2024);
  Eclipse_Index = Find(4, true);
  ASSERT_GE(Eclipse_Index, 0);
  Show_Map = VB_FALSE;
  Draw_Eclipse_Panel();
  Save(Eclipse_Page_Bitmap, "eclipse_plan_2024_apr_solar");
  const RECT f = Eclipse_Frame_Rect;
  EXPECT_GT(Count_Index(Eclipse_Page_Bitmap, f, 6), 1000);  // penumbrae
  EXPECT_GT(Count_Index(Eclipse_Page_Bitmap, f, 8), 10);    // umbra at greatest
  EXPECT_GT(Count_Index(Eclipse_Page_Bitmap, f, 1), 500);   // limb, parallels, path
  // Earth lines over a penumbra show grey 153 by XOR.
  EXPECT_GT(Count_Index(Eclipse_Page_Bitmap, f, 7), 10);
  std::int32_t sx, sy, cx, cy;
  Plan_Path_Extent(sx, sy, cx, cy);
  EXPECT_GE(sx, 2 * 6378);
  EXPECT_GE(sy, 2 * 6378);
}

TEST_F(EclipsePanel, PrintedDiagramIsThePageStretchedAcross) {
  List_Year(2018);
  Eclipse_Index = Find(7, false);
  Show_Map = VB_FALSE;
  Draw_Eclipse_Panel();
  Bitmap sheet = Create_DIB_Section(2000, 2000, VB_FALSE);
  Dc dc = Dc::On_Bitmap(sheet);
  Draw_Eclipse_Diagram_Page(dc, RECT{0, 0, 2000, 2000});
  Save(sheet, "eclipse_print_2018_jul_plan");
  // The frame's left edge (page x 25) lands at 25 x 2000 / map width.
  const int x = To_Long(25.0 * 2000 / Eclipse_Map_Width);
  const int y = To_Long(2000.0 * Eclipse_Map_Height / Eclipse_Map_Width / 2);
  EXPECT_EQ(sheet.Index_At(x + 1, y) == 1 || sheet.Index_At(x, y) == 1 || sheet.Index_At(x + 2, y) == 1, true);
  // The frame's bottom edge is printed too; below it the sheet stays white.
  const int bottom = To_Long(2000.0 * Eclipse_Frame_Rect.Bottom / Eclipse_Map_Width);
  int dark = 0;
  for (int yy = bottom - 4; yy <= bottom + 4; ++yy) dark += sheet.Index_At(1000, yy) == 1;
  EXPECT_GT(dark, 0);
  EXPECT_EQ(sheet.Index_At(1000, bottom + 10), 0);
  EXPECT_GT(Count_Index(sheet, RECT{0, 0, 2000, 1400}, 7), 10000);
}

// The print commands as the main window runs them, to PDF files.
TEST_F(EclipsePanel, PrintCommandsMakeOnePageEach) {
  List_Year(2017);
  Eclipse_Index = Find(8, true);
  Eclipse_Panel_Mode = 4;
  Draw_Eclipse_Panel();
  const std::string map_pdf = test::Artefact_Dir() + "/eclipse_map_job.pdf";
  const std::string plan_pdf = test::Artefact_Dir() + "/eclipse_plan_job.pdf";
  std::filesystem::remove(map_pdf);
  std::filesystem::remove(plan_pdf);
  std::string target = map_pdf;
  Printers::Set_Discovery_Hook([] { return Printers::Discovery{{}, true}; });
  Set_Print_Dialog_Hook([&target](Print_Dialog_Request& r) {
    r.Printer.Device_Name = Pdf_Printer_Name;
    r.Printer.Output_File = target;
    return true;
  });
  const Page_Geometry g = test::Geometry(150, 1190, 1703, 1240, 20, 25);
  const auto on_page = [g](const Printer_Settings& p) { return std::make_unique<Print_Document>(p, g); };
  test::Test_Printer printer(on_page);
  Eclipse_Print_Command command;
  command.Print_Eclipse_Page(true);
  EXPECT_TRUE(std::filesystem::exists(map_pdf));
  EXPECT_EQ(Last_Print().Pages, 1);
  EXPECT_EQ(Last_Print().Document_Name, "Marivane ~ Eclipse");
  // On the PDF printer's own page, A4 at 600 dots per inch, the map's page
  // stays within a megabyte (a JPEG picture of it was 9 MB).
  target = test::Artefact_Dir() + "/eclipse_map_600dpi.pdf";
  std::filesystem::remove(target);
  printer.Use(test::Test_Printer::Platform);
  command.Print_Eclipse_Page(true);
  ASSERT_TRUE(std::filesystem::exists(target));
  EXPECT_LE(std::filesystem::file_size(target), 1000000u);
  printer.Use(on_page);
  target = plan_pdf;
  Show_Map = VB_FALSE;
  Draw_Eclipse_Panel();
  command.Print_Eclipse_Page(false);
  EXPECT_TRUE(std::filesystem::exists(plan_pdf));
  Set_Print_Dialog_Hook({});
  Printers::Set_Discovery_Hook({});
}

// The panel beside the map, in every mode, for a solar and a lunar
// eclipse, on the map and on the plan: no text is cut at its box.
TEST_F(EclipsePanel, TheCentralPhaseIsNamedByTheKindOfEclipse) {
  // 2017 Feb 26 annular, Aug 21 total; 2023 Apr 20 hybrid (NASA's canon).
  List_Year(2017);
  const Eclipse_Data& annular = Eclipse_Records[Find(2, true)];
  EXPECT_EQ(annular.Kind, "Annular Solar Eclipse");
  EXPECT_STREQ(Central_Phase_Label(annular, true), "Annular phase start:");
  EXPECT_STREQ(Central_Phase_Label(annular, false), "Annular phase end:");
  const Eclipse_Data& total = Eclipse_Records[Find(8, true)];
  EXPECT_STREQ(Central_Phase_Label(total, true), "Total phase start:");
  List_Year(2023);
  const Eclipse_Data& hybrid = Eclipse_Records[Find(4, true)];
  EXPECT_EQ(hybrid.Kind, "Hybrid Solar Eclipse");
  EXPECT_STREQ(Central_Phase_Label(hybrid, false), "Central phase end:");
}

TEST_F(EclipsePanel, EveryPanelTextShowsWhole) {
  List_Year(2017);
  for (bool solar : {true, false}) {
    Eclipse_Index = Find(8, solar);
    ASSERT_GE(Eclipse_Index, 0);
    for (VBool map : {VB_TRUE, VB_FALSE}) {
      Show_Map = map;
      for (std::int32_t mode = Panel_Select_Time; mode <= Panel_Path; ++mode) {
        Eclipse_Panel_Mode = mode;
        Start_Recording_Cut_Drawn_Texts();
        Draw_Eclipse_Panel();
        auto cut = Stop_Recording_Cut_Drawn_Texts();
        EXPECT_TRUE(cut.empty()) << (solar ? "solar" : "lunar") << " mode " << mode << "\n" << Describe(cut);
      }
    }
  }
}

TEST_F(EclipsePanel, ScreenExactly800WideGivesTheMapMoreRoom) {
  List_Year(2017);
  Mem_DC.Select(Font_Bold);
  const std::int32_t cx = Mem_DC.Get_Text_Extent("Lunar Eclipse of 00th Septe").cx;
  Mem_DC.Select(Font_Current);
  Screen_Height = 600;
  for (std::int32_t width : {800, 801}) {
    Screen_Width = width;
    Eclipse_Page_Bitmap.Delete();
    Draw_Eclipse_Panel();
    const std::int32_t h0 = 600 - (13 * Main_Layout_Value + Main_Layout.Data.Area.Top + 25);
    const std::int32_t first = To_Long(h0 * 1418.0 / 970);  // height-bound on this screen
    if (width == 800 && first + cx + 100 < 750) {
      EXPECT_EQ(Eclipse_Map_Width, 800 - cx - 160);
      const std::int32_t h = To_Long(Eclipse_Map_Width * 970.0 / 1418);
      EXPECT_EQ(Eclipse_Map_Height, h + h % 4);
    } else {
      EXPECT_EQ(Eclipse_Map_Width, first) << width;
    }
  }
}

TEST(EclipseLabels, ContactTimesRoundToTheMinute) {
  // 21:14:45 UT rounds up, 21:14:29 down, and 21:14:30 to the even minute;
  // in an eclipse shown in Z+12 (New Zealand winter time) the same instants
  // read 09:15, 09:14 and 09:14.
  const struct {
    int seconds;
    const char* gmt;
    const char* z12;
  } cases[] = {{45, "21:15", "09:15"}, {29, "21:14", "09:14"}, {30, "21:14", "09:14"}};
  for (const auto& c : cases) {
    Eclipse_Event ev;
    ev.JD = (21 * 3600 + 14 * 60 + c.seconds) / 86400.0 - 0.5;
    Eclipse_Data e;
    EXPECT_EQ(Contact_Minute_Text(e, ev), c.gmt) << c.seconds;
    e.Zone = 720;
    EXPECT_EQ(Contact_Minute_Text(e, ev), c.z12) << c.seconds;
  }
}

TEST_F(EclipsePanel, PrintedMapHasTitleMapAndLegend) {
  List_Year(2017);
  Eclipse_Index = Find(8, true);
  Eclipse_Panel_Mode = 0;
  Eclipse_Select_Time = eclipse_test::UT(2017, 8, 21, 18, 0);
  Draw_Eclipse_Panel();
  EXPECT_EQ(cPrint_Eclipses::Eclipse_Title(""), "Total Solar Eclipse of 21st Aug '17 @ 18:00  ");
  EXPECT_EQ(cPrint_Eclipses::Eclipse_Title("UT"), "Total Solar Eclipse of 21st Aug '17 @ 18:00  UT");
  Eclipse_Panel_Mode = Panel_Path;
  EXPECT_EQ(cPrint_Eclipses::Eclipse_Title("UT"), "Total Solar Eclipse of 21st Aug '17  UT");
  Eclipse_Panel_Mode = 0;
  // The annular eclipse of Feb 26 is titled so.
  const std::int32_t keep = Eclipse_Index;
  Eclipse_Index = Find(2, true);
  EXPECT_EQ(cPrint_Eclipses::Eclipse_Title().substr(0, 21), "Annular Solar Eclipse");
  Eclipse_Index = Find(8, false);
  Eclipse_Panel_Mode = 4;
  const std::string lunar = cPrint_Eclipses::Eclipse_Title("UT");
  EXPECT_EQ(lunar.substr(0, 21), "Partial Lunar Eclipse");
  EXPECT_EQ(lunar.substr(lunar.size() - 21), "  UT  Maximum Eclipse");
  Eclipse_Index = keep;
  Eclipse_Panel_Mode = 0;

  Printer_Settings printer;
  printer.Device_Name = Pdf_Printer_Name;
  printer.Orientation = DMORIENT_LANDSCAPE;
  Printers::Current().Orientation = DMORIENT_LANDSCAPE;
  Page_Geometry g;
  g.Dpi_X = g.Dpi_Y = 150;
  g.Horz_Res = 1650;
  g.Vert_Res = 1150;
  g.Physical_Width = 1754;
  g.Physical_Height = 1240;
  Print_Document doc(printer, g);
  const Pen screen_black = Pen_Black;
  const Brush screen_grey = Brush_Grey66;
  cPrint_Eclipses page;
  page.pDoc = &doc;
  page.pDC = &doc.DC();
  LOGFONT lf;
  lf.lfHeight = -25;
  Set_Face_Name(lf, "Arial");
  page.pStdFont = page.pHdrFont = Font::Create(lf);
  page.pWidth = g.Horz_Res;
  page.pHeight = g.Vert_Res;
  page.My_rTitle(RECT{0, 10, g.Horz_Res, 40});
  Bitmap sheet = Create_DIB_Section(g.Horz_Res, g.Vert_Res, VB_FALSE);
  sheet.Set_Resolution(150);
  doc.DC().Select(sheet);
  doc.DC().Fill_Rect(RECT{0, 0, g.Horz_Res, g.Vert_Res}, Brush_White);
  page.Print_Eclipse();
  Save(sheet, "eclipse_print_2017_aug");
  // Landscape: the map fills the height below the title less 10 pixels
  // and the legend's 9 mm.
  const int legend = To_Long(9 * 150 / 25.4);
  EXPECT_EQ(Eclipse_Map_Height, g.Vert_Res - 10 - 40 - legend);
  EXPECT_EQ(Eclipse_Map_Width, To_Long((g.Vert_Res - 50 - legend) * 1418.0 / 970));
  // The screen's pens and brushes are back.
  EXPECT_EQ(Pen_Black, screen_black);
  EXPECT_EQ(Brush_Grey66, screen_grey);
  // The map's frame is black at its left edge; the legend's black swatch below it.
  EXPECT_EQ(sheet.Index_At(10, 40 + Eclipse_Map_Height / 2), 1);
  const int p = To_Long(150 / 25.4);
  EXPECT_EQ(sheet.Index_At(10 * p + 5, 40 + Eclipse_Map_Height + 5 * p), 1);
  EXPECT_LT(40 + Eclipse_Map_Height + 8 * p, g.Vert_Res);
  // The second swatch is the penumbra's cross-hatch: black and white both.
  const float pf = static_cast<float>(150 / 25.4);
  doc.DC().Select(page.pStdFont);
  const std::int32_t xs = To_Long(To_Long(10 * pf) + 20 * pf);
  const std::int32_t x2 = To_Long(xs + doc.DC().Get_Text_Extent("Total Eclipse").cx + 5 * pf);
  const RECT swatch{x2 + 2, To_Long(40 + Eclipse_Map_Height + 3 * pf) + 2, To_Long(x2 + 20 * pf) - 2,
                    To_Long(40 + Eclipse_Map_Height + 8 * pf) - 2};
  EXPECT_GT(Count_Index(sheet, swatch, 0), 50);
  EXPECT_GT(Count_Index(sheet, swatch, 1), 50);
  Printers::Current().Orientation = DMORIENT_PORTRAIT;
  // The next screen drawing remakes the map at screen size.
  Draw_Eclipse_Panel();
  EXPECT_LT(Eclipse_Map_Width, Screen_Width);
}

}  // namespace
}  // namespace mv
