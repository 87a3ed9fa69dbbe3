// The shell headless: start-up, menus as designed, screen switching with
// the first-use notes, the wheel, Reset Time, and the shut-down with its
// questions. Captions and texts are the program's own as designed.
#include "app/shell/shell.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <optional>
#include <utility>

#include "app/drawing/body_glyphs.h"
#include "app/editor/editor.h"
#include "app/tables/cell_state.h"
#include "app/shell/core_services.h"
#include "app/shell/first_use.h"
#include "app/shell/recovery.h"
#include "app/shell/user_settings.h"
#include "app/tables/menus.h"
#include "app/tables/tests/empty_screens.h"
#include "app/tables/tests/fakes.h"
#include "app/shell/tests/note_recorder.h"
#include "app/shell/tests/shell_fakes.h"
#include "catalogue/data_tables.h"
#include "catalogue/star_body_table.h"
#include "core/little_endian.h"
#include "core/navplan.h"
#include "platform/environment.h"
#include "app/settings/user_data.h"
#include "platform/tests/as_user.h"
#include "platform/tests/write_limit.h"

namespace fs = std::filesystem;
using namespace mv;
using mv::testing::Fake_Host;
using mv::testing::Fake_Screen;
using mv::testing::Fake_Window;
using mv::testing::Test_Screen_Maker;

namespace {

std::vector<std::string> Captions(const std::vector<Menu_Entry>& items, bool visible_only = false) {
  std::vector<std::string> v;
  for (const Menu_Entry& m : items)
    if (!visible_only || m.Visible) v.push_back(m.Caption);
  return v;
}

class Shell : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("mv_shell_" + std::to_string(::getpid()) + "_" +
                                          ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root_);
    fs::create_directories(root_);
    env_.App_Data = root_.string();
    env_.Documents = (root_ / "documents").string();
    env_.Now = SYSTEMTIME{2025, 12, 6, 12, 18, 0, 0, 0};  // day 9477.25 after J2000.0
    Set_Environment(&env_);
    // The shell's own answers (the clock, the catalogue's context), as the
    // program binds them, whichever test of this program runs first.
    Use_Core_Services();
    Plan_Changed = VB_FALSE;
    User_Settings = User_Data{};
    First_Use_Active = false;
    First_Use_Flags = {};
    Main_VScroll = {};
    Main_HScroll = {};
    Main_Top_Row = 0;
    Current_Kind.clear();
    Host = &host_;
  }
  void TearDown() override {
    if (form_.Loaded()) {
      Plan_Changed = VB_FALSE;
      windows_.sights_changed = false;
      form_.Form_Unload();
    }
    Host = nullptr;
    Set_Environment(nullptr);
    std::error_code ec;
    fs::remove_all(root_, ec);
  }
  std::string Dat() const { return (root_ / "Keldrow" / "User.Dat").string(); }
  const Menu_Entry& Top(const char* name, int index = -1) { return *Main_Menu.Top(name, index); }

  fs::path root_;
  Fixed_Environment env_;
  Fake_Host host_;
  mv::testing::No_Other_Windows windows_;
  Seam_Binding<Other_Windows> windows_binding_{Program_Windows, windows_};
  mv::testing::No_Voyage_Plan plan_;
  Seam_Binding<Voyage_Commands> plan_binding_{Plan_Commands, plan_};
  // Screens that count their loads, so that keeping them can be seen.
  Test_Screen_Maker general_screens_{General_Form_Maker,
                                     [] { return std::unique_ptr<Screen_Content>(new Fake_Screen(New_Window_Kind)); }};
  Test_Screen_Maker plan_screen_{NavPlan_Form_Maker, [] { return std::unique_ptr<Screen_Content>(new Fake_Screen("NavPlan")); }};
  mv::testing::Note_Recorder notes_;
  Fake_Window window_;
  fMain form_{&window_};
};

TEST_F(Shell, StartsWithTheMenusAsDesignedAndTheMainScreen) {
  form_.Form_Load();
  EXPECT_EQ(Current_Kind, "Splash");
  EXPECT_EQ(Current_Window, Splash_Window.get());
  EXPECT_EQ(Now_JD, 9477.25);
  EXPECT_TRUE(Is_True(Show_Map));
  ASSERT_NE(form_.SysMsg(), nullptr);
  EXPECT_EQ(cSubClass::Get_SubClass_Object(&window_), form_.SysMsg());

  const Menu_Tree& shown = host_.shown_menus;
  ASSERT_GT(host_.menu_updates, 0);
  EXPECT_EQ(Captions(shown.Menus, true),
            (std::vector<std::string>{"    &File    ", "    &Options    ", "    &Screen    ",
                                      "    Reset &Time    ", "    &Help    "}));
  EXPECT_EQ(Captions(Top("mWindow").Items),
            (std::vector<std::string>{"&AltAz", "&Clocks", "&Main", "Moon &Phases", "&Solar Bodies",
                                      "&Voyage", "-", "Almanac", "Star Atlas", "Sights"}));
  EXPECT_FALSE(Top("mWindow").Items[2].Enabled);
  EXPECT_EQ(Captions(Top("mHelp").Items, true),
            (std::vector<std::string>{"&Show", "&Contact", "Check for &Updates", "&Version Info"}));
  // The File menu of the Main screen: print, separator, exit.
  EXPECT_EQ(Captions(Top("mFile").Items, true), (std::vector<std::string>{"&Print", "-", "E&xit"}));
  EXPECT_EQ(Top("mnuUndo", 0).Caption, "    &Undo");
  EXPECT_EQ(Top("mnuUndo", 1).Caption, "    &Redo");
  EXPECT_EQ(Top("mnuSearch").Caption, "    &Find Star    ");
  const Menu_Entry& popup = Top("mPopUp");
  EXPECT_FALSE(popup.Visible);
  EXPECT_EQ(Captions(popup.Items),
            (std::vector<std::string>{"Hide", "Reset Width", "Reset All Widths", "-",
                                      "Hide/ Display NavPlan Remarks", "-", "Insert Column", "-",
                                      "Apply to Voyage", "Calc Ship Time", "Use Plan for Ship Time"}));
}

TEST_F(Shell, FirstRunShowsEachNoteOnceAndWritesTheSettingsAtExit) {
  form_.Form_Load();
  EXPECT_TRUE(First_Use_Active);
  form_.Form_Activate();
  ASSERT_EQ(notes_.notes.size(), 1u);
  EXPECT_EQ(notes_.notes[0].substr(0, 24), "  Non-Recurring Message|");
  EXPECT_NE(notes_.notes[0].find("''Position'' option chosen"), std::string::npos);
  form_.Form_Activate();  // the note was shown already
  form_.mnuWindow_Click(Screen_AltAz);
  ASSERT_EQ(notes_.notes.size(), 2u);
  EXPECT_NE(notes_.notes[1].find("right-clicking on the column header"), std::string::npos);
  form_.mnuWindow_Click(Screen_Main);
  form_.mnuWindow_Click(Screen_AltAz);
  EXPECT_EQ(notes_.notes.size(), 2u);
  EXPECT_TRUE(host_.boxes.empty());

  ASSERT_TRUE(form_.Form_Unload());
  EXPECT_EQ(fs::file_size(Dat()), 78u);
  EXPECT_EQ(Current_Window, nullptr);
  EXPECT_EQ(form_.SysMsg(), nullptr);
  EXPECT_EQ(Splash_Window, nullptr);
}

TEST_F(Shell, NormalStartShowsNoNotes) {
  form_.Form_Load();
  ASSERT_TRUE(form_.Form_Unload());
  First_Use_Active = false;
  First_Use_Flags = {};
  form_.Form_Load();
  form_.Form_Activate();
  form_.mnuWindow_Click(Screen_Clocks);
  EXPECT_TRUE(notes_.notes.empty());
}

TEST_F(Shell, DamagedSettingsAreReportedOnceWhenTheWindowIsUp) {
  fs::create_directories(root_ / "Keldrow");
  { std::ofstream(Dat(), std::ios::binary) << "not a settings file"; }
  form_.Form_Load();
  EXPECT_TRUE(host_.boxes.empty());
  form_.Form_Activate();
  form_.Form_Activate();
  ASSERT_EQ(host_.boxes.size(), 1u);
  EXPECT_EQ(host_.boxes[0].title, "Settings");
  EXPECT_EQ(User_Settings.Speed, 8.5f);
}

// A settings file that is there but cannot be read is not a first start:
// the navigator is told why, once the window is up.
TEST_F(Shell, SettingsThatCannotBeReadAreReportedWithTheReason) {
  fs::create_directories(Dat());
  form_.Form_Load();
  form_.Form_Activate();
  ASSERT_EQ(host_.boxes.size(), 1u);
  EXPECT_EQ(host_.boxes[0].title, "Settings");
  EXPECT_NE(host_.boxes[0].text.find("could not be read (Is a directory)"), std::string::npos)
      << host_.boxes[0].text;
}

TEST_F(Shell, ScreensAreMadeOnFirstUseAndKeepTheirState) {
  form_.Form_Load();
  form_.mnuWindow_Click(Screen_AltAz);
  EXPECT_EQ(Current_Kind, "AltAz");
  Screen_Content* altaz = Current_Window;
  EXPECT_TRUE(Top("mnuSearch").Visible);
  EXPECT_TRUE(Top("mnuUpdate").Visible);
  EXPECT_FALSE(Top("mnuUndo", 0).Visible);
  EXPECT_FALSE(Top("mWindow").Items[0].Enabled);
  EXPECT_TRUE(Top("mWindow").Items[2].Enabled);

  // The table state of the screen left is kept in its engine.
  Main_Top_Row = 7;
  Main_First_Colm = 120;
  Cell_Row = 9;
  form_.mnuWindow_Click(Screen_Clocks);
  EXPECT_EQ(altaz->MyForm().MyVScroll, 7);
  EXPECT_EQ(altaz->MyForm().MyHScroll, 120);
  EXPECT_EQ(altaz->MyForm().MyTrueRow, 9);
  EXPECT_EQ(Current_Kind, "Clox");
  EXPECT_FALSE(Top("mnuSearch").Visible);
  EXPECT_FALSE(Top("mnuUpdate").Visible);  // Reset Time only on Main and AltAz
  EXPECT_TRUE(Top("mnuUndo", 0).Visible);

  form_.mnuWindow_Click(Screen_AltAz);
  EXPECT_EQ(Current_Window, altaz);
  EXPECT_EQ(static_cast<Fake_Screen*>(altaz)->loads, 2);
  // Choosing the current screen again reloads it.
  form_.mnuWindow_Click(Screen_AltAz);
  EXPECT_EQ(static_cast<Fake_Screen*>(altaz)->loads, 3);

  form_.mnuWindow_Click(Screen_Voyage);
  EXPECT_EQ(Current_Kind, "NavPlan");
  form_.mnuWindow_Click(Screen_Separator);  // names no screen: nothing changes
  EXPECT_EQ(Current_Kind, "NavPlan");
  form_.mnuWindow_Click(Screen_Star_Atlas);
  EXPECT_EQ(windows_.opened, std::vector<int>{Screen_Star_Atlas});
  EXPECT_EQ(Current_Kind, "NavPlan");
}

TEST_F(Shell, WheelMovesOneRowPerNotchAndNothingForLess) {
  form_.Form_Load();
  Main_VScroll.Total = 60;
  Main_VScroll.PerPage = 20;
  Main_VScroll.Value = 10;
  Main_Top_Row = 10;
  form_.SysMsg()->Set_VScroll_Info();
  auto wheel = [&](int delta) {
    cSubClass::SubClass_Window_Proc(&window_, wm::MOUSEWHEEL, wm::Make_Long(0, delta),
                                    wm::Make_Long(150, 80));
  };
  wheel(-120);  // toward the user: one row down
  EXPECT_EQ(Main_Top_Row, 11);
  wheel(-119);
  EXPECT_EQ(Main_Top_Row, 11);
  wheel(360);
  EXPECT_EQ(Main_Top_Row, 8);
  wheel(-120 * 100);  // no further than the last page
  EXPECT_EQ(Main_Top_Row, 40);
  EXPECT_EQ(Current_Window->MyForm().MyVScroll, 40);
}

TEST_F(Shell, ResetTimeReadsTheClockAndRefreshesTheWindows) {
  form_.Form_Load();
  Fake_Screen shown("AltAz");
  Current_Window = &shown;
  env_.Now = SYSTEMTIME{2026, 1, 2, 5, 0, 0, 0, 0};  // day 9500.5 after J2000.0
  form_.mnuUpdate_Click();
  EXPECT_EQ(Now_JD, 9500.5);
  EXPECT_EQ(shown.updates, 1);  // the screen shown recomputes for the new time
  Current_Window = nullptr;
}

TEST_F(Shell, UnsavedWorkIsQuestionedSightsFirstAndCancelKeepsTheProgram) {
  form_.Form_Load();
  ASSERT_TRUE(form_.Form_Unload());
  fs::remove(Dat());
  form_.Form_Load();
  fs::remove(Dat());
  windows_.sights_changed = true;
  Plan_Changed = VB_TRUE;

  host_.answers = {Msg_Answer::Cancel};
  EXPECT_FALSE(form_.Form_Unload());
  ASSERT_EQ(host_.boxes.size(), 1u);  // no second question after a Cancel
  EXPECT_EQ(host_.boxes[0].title, "Exiting");
  EXPECT_EQ(host_.boxes[0].text, "Changes to Sights have not been saved\r\n\nAbandon changes?\n\n");
  EXPECT_EQ(host_.boxes[0].buttons, Msg_Buttons::OK_Cancel_Default_Cancel);
  EXPECT_TRUE(form_.Loaded());
  EXPECT_NE(Current_Window, nullptr);
  EXPECT_NE(form_.SysMsg(), nullptr);
  EXPECT_FALSE(fs::exists(Dat()));

  host_.boxes.clear();
  host_.answers = {Msg_Answer::OK, Msg_Answer::Cancel};
  EXPECT_FALSE(form_.Form_Unload());
  ASSERT_EQ(host_.boxes.size(), 2u);
  EXPECT_EQ(host_.boxes[1].text, "Voyage Plan has been changed\r\n\nAbandon changes?\n");
  EXPECT_TRUE(form_.Loaded());

  host_.boxes.clear();
  host_.answers = {Msg_Answer::OK, Msg_Answer::OK};
  // An edit running at the exit is dropped, what was typed not kept.
  Edit_Active = VB_TRUE;
  Edit_Text = "12";
  EXPECT_TRUE(form_.Form_Unload());
  EXPECT_FALSE(Is_True(Edit_Active));
  EXPECT_TRUE(Edit_Text.empty());
  EXPECT_TRUE(fs::exists(Dat()));
}

TEST_F(Shell, FailedSettingsSaveAtExitIsReportedAndDoesNotStopTheExit) {
  form_.Form_Load();
  mv::testing::Write_Limit limit(8);  // the disk takes no more than a few bytes
  EXPECT_TRUE(form_.Form_Unload());
  ASSERT_EQ(host_.boxes.size(), 1u);
  EXPECT_NE(host_.boxes[0].text.find("could not be saved"), std::string::npos);
}

}  // namespace

namespace {

TEST_F(Shell, FirstActivationMakesTheBodyGlyphsOnceSunAndMoonSharingPictures) {
  Set_Data_Library_Folder(MV_LIBRARY_FOLDER);
  form_.Form_Load();
  EXPECT_TRUE(Body_Glyph_Bitmaps.empty());  // not during the load
  EXPECT_EQ(Star_Table_Upper_Bound(), 0);
  form_.Form_Activate();
  EXPECT_GT(Star_Table_Upper_Bound(), 200);  // the star data loaded
  form_.Form_Activate();
  EXPECT_TRUE(host_.boxes.empty());
  ASSERT_EQ(Body_Glyph_Bitmaps.size(), 12u);
  auto same = [](const Bitmap& a, const Bitmap& b) {
    for (int y = 0; y < Body_Glyph_Height; ++y)
      for (int x = 0; x < Body_Glyph_Width; ++x)
        if (a.Colour_At(x, y) != b.Colour_At(x, y)) return false;
    return true;
  };
  EXPECT_EQ(Body_Glyph_Bitmaps[0].Width(), 12);
  EXPECT_EQ(Body_Glyph_Bitmaps[0].Height(), 16);
  EXPECT_TRUE(same(Body_Glyph_Bitmaps[0], Body_Glyph_Bitmaps[1]));
  EXPECT_TRUE(same(Body_Glyph_Bitmaps[2], Body_Glyph_Bitmaps[3]));
  EXPECT_FALSE(same(Body_Glyph_Bitmaps[0], Body_Glyph_Bitmaps[2]));
  EXPECT_FALSE(same(Body_Glyph_Bitmaps[4], Body_Glyph_Bitmaps[5]));
  ASSERT_TRUE(form_.Form_Unload());
  EXPECT_TRUE(Body_Glyph_Bitmaps.empty());
}

}  // namespace

namespace {

TEST_F(Shell, TypedCharactersGoToTheEditorOrStartAnEdit) {
  form_.Form_Load();
  Edit_Text.clear();
  Way_Points.assign(6, Way_Point{});
  Cell_Focus_Shown = true;
  Cell_Editable = true;
  Current_Kind = "NavPlan";
  Cell_Row = 2;
  Cell_Data_Colm = 3;  // latitude
  auto press = [&](int k, bool ctrl = false) {
    form_.Form_KeyPress(k, ctrl);
    EXPECT_EQ(k, 0);  // always consumed
  };
  press('-');
  press(13);          // Enter: nothing
  press('a', true);   // Ctrl+letter: nothing
  press(176, true);   // the degree sign passes with Ctrl
  // A running edit takes the key: no other edit starts.
  Edit_Active = VB_TRUE;
  press('5');
  Edit_Active = VB_FALSE;
  Cell_Data_Colm = 5;
  press('+');  // not a position column: an ordinary replacing edit
  EXPECT_EQ(plan_.cell_edits, (std::vector<std::string>{"append", "replace 45", "replace 176", "replace 43"}));
  Cell_Focus_Shown = Cell_Editable = false;
}

}  // namespace

namespace {

// A screen whose rows carry their star index in column 18.
class Star_Rows : public Fake_Screen {
 public:
  Star_Rows() : Fake_Screen("AltAz") {}
  std::vector<std::vector<std::string>> MyDataLabels() const override {
    std::vector<std::vector<std::string>> rows(3, std::vector<std::string>(19));
    rows[0][18] = "3";    // Mars
    rows[1][18] = "57";   // a star
    rows[2][18] = "140.6";
    return rows;
  }
};

TEST_F(Shell, FindStarStartsAtTheStarOfTheCurrentRowAndNeverAtABody) {
  general_screens_.Use([] { return std::unique_ptr<Screen_Content>(new Star_Rows()); });
  form_.Form_Load();
  form_.mnuWindow_Click(Screen_AltAz);
  for (int row : {0, 1, 2, 7}) {
    Cell_Row = row;
    form_.mnuSearch_Click();
  }
  using Call = std::pair<long, std::string>;
  EXPECT_EQ(windows_.find_star, (std::vector<Call>{{12, "AltAz"}, {57, "AltAz"}, {141, "AltAz"}, {0, "AltAz"}}));
  Cell_Row = 0;
}

// A recovery file as an earlier version wrote it (tests/earlier_copies):
// the file name /boats/a.Voy, the file's bytes and the extra part `what`
// names (see the cases below), no work named ("unnamed") or work "w1" kept
// a third time ("w1-3"). Those with nothing typed were made by the
// Encode_Recovery_Copy of commit 87e0cb6, before what was being typed was
// kept; "typed-behind-*" by that of commit c7ec320, which kept it behind
// the extra part or the file's bytes.
std::vector<std::uint8_t> Earlier_Copy(const std::string& what, const std::string& kept) {
  std::ifstream in(std::string(MV_EARLIER_COPIES) + "/" + what + "." + kept + ".recovery", std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Whether a copy holds what was being typed when it was kept is told by
// the copy itself, never by what its bytes end with: every copy reads back
// as it was written, also one whose file's bytes or extra part end as a
// typing once rode behind them (a text, its 4-byte length, "MVTYPED\n";
// before, they were taken for one, and the work came back 12 to 20 bytes
// short). A copy without a typing, and without such an ending, is written
// byte for byte as the earlier version wrote it, which reads it; and every
// copy an earlier version wrote reads as it did, its typing included.
TEST(Recovery_Copy_Bytes, WhatWasBeingTypedIsToldByTheCopyNeverByHowItsBytesEnd) {
  const std::vector<std::uint8_t> voy = {'v', 'o', 'y'}, digest = {1, 2, 3, 4, 5, 6, 7, 8},
                                   mark = {'M', 'V', 'T', 'Y', 'P', 'E', 'D', '\n'};
  const auto ending_like_typing = [&](std::vector<std::uint8_t> bytes, const std::vector<std::uint8_t>& text) {
    bytes.insert(bytes.end(), text.begin(), text.end());
    Append_LE(bytes, static_cast<std::uint32_t>(text.size()));
    bytes.insert(bytes.end(), mark.begin(), mark.end());
    return bytes;
  };
  const struct {
    std::vector<std::uint8_t> bytes, extra;
    std::string typing;
    const char* earlier;  // the copy the earlier version wrote, where it wrote this one alike
  } cases[] = {{voy, {}, "", "no-extra"},
               {voy, digest, "", "digest"},
               {voy, mark, "", "ends-like-mark"},
               {voy, ending_like_typing({}, digest), "", nullptr},
               {ending_like_typing(voy, {}), {}, "", nullptr},
               {ending_like_typing(voy, digest), ending_like_typing({}, {}), "", nullptr},
               {voy, {}, "\"403\" was being typed", nullptr},
               {voy, digest, "The time of sight 2 was being typed", nullptr},
               {ending_like_typing(voy, {}), ending_like_typing({}, digest), "\"KeepMe\" was being typed", nullptr},
               {voy, ending_like_typing({}, {}), std::string("MVTYPED\n\0\0\0\0", 12), nullptr}};
  // The recovery file `bytes` reads as `copy`, kept as `kept`.
  const auto expect_read = [](const std::vector<std::uint8_t>& bytes, const Recovery_Copy& copy, const Work_Kept& kept) {
    Recovery_Copy read;
    Work_Kept read_kept;
    ASSERT_TRUE(Decode_Recovery_Copy(bytes, read, &read_kept));
    EXPECT_EQ(read.File, copy.File);
    EXPECT_EQ(read.Bytes, copy.Bytes);
    EXPECT_EQ(read.Extra, copy.Extra);
    EXPECT_EQ(read.Typing, copy.Typing);
    EXPECT_EQ(read_kept.Work, kept.Work);
    EXPECT_EQ(read_kept.Keeping, kept.Keeping);
  };
  const Work_Kept unnamed{}, w1_3{"w1", 3};
  for (const auto& c : cases)
    for (const Work_Kept& kept : {unnamed, w1_3}) {
      SCOPED_TRACE(c.typing + (c.earlier ? c.earlier : "") + " " + std::to_string(c.bytes.size()) + "+" +
                   std::to_string(c.extra.size()) + (kept.Work.empty() ? " unnamed" : " w1-3"));
      const Recovery_Copy copy{"/boats/a.Voy", c.bytes, c.extra, c.typing};
      const std::vector<std::uint8_t> bytes = Encode_Recovery_Copy(copy, kept);
      expect_read(bytes, copy, kept);
      if (!c.earlier) continue;
      const std::vector<std::uint8_t> earlier = Earlier_Copy(c.earlier, kept.Work.empty() ? "unnamed" : "w1-3");
      ASSERT_FALSE(earlier.empty()) << c.earlier;
      EXPECT_EQ(bytes, earlier);
      expect_read(earlier, copy, kept);
    }
  // What the version before this layout kept of a typing, behind the extra
  // part or (a voyage plan's) behind the file's bytes, is read as it was.
  const struct {
    const char* earlier;
    std::vector<std::uint8_t> extra;
    std::string typing;
  } typed[] = {{"typed-behind-extra", digest, "The time of sight 2 was being typed"},
               {"typed-behind-file", {0, 1, 0}, "\"Brest\" was being typed"}};
  for (const auto& t : typed)
    for (const Work_Kept& kept : {unnamed, w1_3}) {
      SCOPED_TRACE(std::string(t.earlier) + (kept.Work.empty() ? " unnamed" : " w1-3"));
      const std::vector<std::uint8_t> earlier = Earlier_Copy(t.earlier, kept.Work.empty() ? "unnamed" : "w1-3");
      ASSERT_FALSE(earlier.empty()) << t.earlier;
      expect_read(earlier, Recovery_Copy{"/boats/a.Voy", voy, t.extra, t.typing}, kept);
    }
}

}  // namespace

namespace {

// Work the shell keeps in recovery copies: a text that is saved or not.
struct Text_Work : Recoverable_Work {
  std::string text = "plan as typed", file = "/boats/Passage.Voy";
  bool unsaved = false;
  std::vector<std::string> restored;
  bool Unsaved() override { return unsaved; }
  bool Copy(Recovery_Copy& c) override {
    c.File = file;
    c.Bytes.assign(text.begin(), text.end());
    c.Extra = {7};
    return true;
  }
  std::string Offer_Text(const Recovery_Copy& c, const std::string&) override { return "Restore " + c.File + "?"; }
  Restore_Result Restore(const Recovery_Copy& c) override {
    restored.push_back(std::string(c.Bytes.begin(), c.Bytes.end()) + " from " + c.File);
    return {};
  }
};

class Shell_Recovery : public Shell {
 protected:
  void SetUp() override {
    Shell::SetUp();
    Keep_Recovery_Of("Plan.recovery", plan_);
    Keep_Recovery_Of("Sights.recovery", sights_);
  }
  void TearDown() override {
    Shell::TearDown();
    Forget_Recovery_Work();
  }
  fs::path Recovery() const { return root_ / "Keldrow" / "Recovery"; }
  // Every copy of that work kept now, wherever in the recovery folder.
  std::vector<fs::path> Kept(const char* name) const {
    std::vector<fs::path> found;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(Recovery(), ec), end; !ec && it != end; it.increment(ec))
      if (it->path().filename() == name) found.push_back(it->path());
    return found;
  }
  static std::vector<std::uint8_t> Read_Bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  // The one copy of that work kept now.
  Recovery_Copy Read_Copy(const char* name) const {
    const std::vector<fs::path> kept = Kept(name);
    Recovery_Copy c;
    EXPECT_EQ(kept.size(), 1u) << name;
    EXPECT_TRUE(!kept.empty() && Decode_Recovery_Copy(Read_Bytes(kept[0]), c)) << name;
    return c;
  }
  // The program ended by a signal, then started again and activated.
  void Ended_Unasked_Then_Restarted() {
    ASSERT_TRUE(form_.Form_Unload(fMain::Ending::Unasked));
    form_.Form_Load();
    form_.Form_Activate();
  }
  Text_Work plan_, sights_;
};

TEST_F(Shell_Recovery, EndedWithNobodyToAskUnsavedWorkIsKeptAndOfferedAtTheNextStart) {
  form_.Form_Load();
  form_.Form_Activate();
  plan_.unsaved = true;
  ASSERT_TRUE(form_.Form_Unload(fMain::Ending::Unasked));
  EXPECT_TRUE(host_.boxes.empty());  // nobody is asked anything
  const Recovery_Copy kept = Read_Copy("Plan.recovery");
  EXPECT_EQ(kept.File, "/boats/Passage.Voy");
  EXPECT_EQ(std::string(kept.Bytes.begin(), kept.Bytes.end()), "plan as typed");
  EXPECT_EQ(kept.Extra, std::vector<std::uint8_t>{7});
  EXPECT_TRUE(Kept("Sights.recovery").empty());  // nothing unsaved there
  EXPECT_TRUE(fs::exists(Dat()));

  // The next start offers it once the window is up; Yes takes it back.
  plan_.unsaved = false;
  plan_.text = "plan of the new run";
  form_.Form_Load();
  EXPECT_TRUE(host_.boxes.empty());
  host_.answers = {Msg_Answer::Yes};
  form_.Form_Activate();
  ASSERT_EQ(host_.boxes.size(), 1u);
  EXPECT_EQ(host_.boxes[0].title, "Unsaved Changes");
  EXPECT_EQ(host_.boxes[0].text, "Restore /boats/Passage.Voy?");
  EXPECT_EQ(host_.boxes[0].buttons, Msg_Buttons::Yes_No);
  EXPECT_EQ(plan_.restored, std::vector<std::string>{"plan as typed from /boats/Passage.Voy"});
  EXPECT_TRUE(Kept("Plan.recovery").empty());
  form_.Form_Activate();  // offered once
  EXPECT_EQ(host_.boxes.size(), 1u);

  // No drops a copy for good.
  sights_.unsaved = true;
  sights_.file = "/boats/Noon.Sight";
  host_.answers = {Msg_Answer::No};
  Ended_Unasked_Then_Restarted();
  ASSERT_EQ(host_.boxes.size(), 2u);
  EXPECT_EQ(host_.boxes[1].text, "Restore /boats/Noon.Sight?");
  EXPECT_TRUE(sights_.restored.empty());
  EXPECT_TRUE(Kept("Sights.recovery").empty());
  sights_.unsaved = false;
  Ended_Unasked_Then_Restarted();
  EXPECT_EQ(host_.boxes.size(), 2u);
}

TEST_F(Shell_Recovery, ACopyNotYetOfferedIsLeftAloneAndADamagedOneIsReported) {
  form_.Form_Load();
  plan_.unsaved = true;
  ASSERT_TRUE(form_.Form_Unload(fMain::Ending::Unasked));
  const std::vector<fs::path> first = Kept("Plan.recovery");
  ASSERT_EQ(first.size(), 1u);
  const std::vector<std::uint8_t> kept = Read_Bytes(first[0]);
  // Ended again before the window came up, with and without asking: the
  // copy waits for its offer untouched, beside the one the second run
  // kept of its own plan.
  plan_.text = "another plan";
  form_.Form_Load();
  ASSERT_TRUE(form_.Form_Unload(fMain::Ending::Unasked));
  form_.Form_Load();
  ASSERT_TRUE(form_.Form_Unload(fMain::Ending::Answered));
  EXPECT_EQ(Read_Bytes(first[0]), kept);
  EXPECT_EQ(Kept("Plan.recovery").size(), 2u);

  // A copy cut short is reported and set aside, never offered again but
  // still there; nothing of it is restored. The other is offered.
  std::filesystem::resize_file(first[0], kept.size() - 3);
  plan_.unsaved = false;
  host_.answers = {Msg_Answer::OK, Msg_Answer::No};
  form_.Form_Load();
  form_.Form_Activate();
  ASSERT_EQ(host_.boxes.size(), 2u);
  EXPECT_NE(host_.boxes[0].text.find(first[0].string() + "\r\nis damaged"), std::string::npos) << host_.boxes[0].text;
  EXPECT_NE(host_.boxes[0].text.find("set aside"), std::string::npos);
  EXPECT_EQ(host_.boxes[1].text, "Restore /boats/Passage.Voy?");
  EXPECT_TRUE(plan_.restored.empty());
  EXPECT_TRUE(Kept("Plan.recovery").empty());
  EXPECT_EQ(fs::file_size(Recovery() / "Plan.recovery.damaged"), kept.size() - 3);
}

// A copy that cannot be restored is kept under a name that replaces
// nothing: neither a copy set aside before nor another one set aside now.
// When it cannot be set aside at all it stays as it is; it is never
// deleted.
TEST_F(Shell_Recovery, ADamagedCopyIsSetAsideUnderANameThatReplacesNothingAndNeverDeleted) {
  const fs::path recovery = root_ / "Keldrow" / "Recovery";
  fs::create_directories(recovery);
  auto write = [](const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; };
  auto read = [](const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string{std::istreambuf_iterator<char>(in), {}};
  };
  write(recovery / "Plan.recovery.damaged", "set aside before");
  // A name so long that no longer name can be made of it in its folder.
  const std::string long_name = std::string(240, 'p') + ".recovery";
  Text_Work long_work;
  Keep_Recovery_Of(long_name, long_work);

  for (const char* damaged : {"damaged once", "damaged twice"}) {
    write(recovery / "Plan.recovery", damaged);
    write(recovery / long_name, damaged);
    host_.boxes.clear();
    form_.Form_Load();
    form_.Form_Activate();
    ASSERT_TRUE(form_.Form_Unload());
    ASSERT_EQ(host_.boxes.size(), 2u) << damaged;
    // Set aside, where the message says.
    const std::string& text = host_.boxes[0].text;
    const std::size_t at = text.find("set aside as\r\n");
    ASSERT_NE(at, std::string::npos) << text;
    EXPECT_EQ(read(text.substr(at + 14)), damaged);
    EXPECT_FALSE(fs::exists(recovery / "Plan.recovery"));
    // Kept as it is, and the message says so.
    EXPECT_EQ(read(recovery / long_name), damaged);
    EXPECT_NE(host_.boxes[1].text.find("stays where it is"), std::string::npos) << host_.boxes[1].text;
  }
  std::vector<std::string> set_aside;
  for (const fs::directory_entry& e : fs::directory_iterator(recovery))
    if (e.path().filename().string().rfind("Plan.recovery.damaged", 0) == 0) set_aside.push_back(read(e.path()));
  std::sort(set_aside.begin(), set_aside.end());
  EXPECT_EQ(set_aside, (std::vector<std::string>{"damaged once", "damaged twice", "set aside before"}));
  EXPECT_TRUE(plan_.restored.empty());
}

// A copy the program cannot open is not damaged: it stays where it is, the
// message says why, and once it can be read it is offered as any other.
TEST_F(Shell_Recovery, ACopyThatCannotBeReadStaysWhereItIsAndIsOfferedOnceItCanBe) {
  const fs::path recovery = root_ / "Keldrow" / "Recovery";
  const fs::path copy = recovery / "Plan.recovery";
  struct Case {
    const char* what;
    std::function<void()> make;
    int error;
  };
  std::vector<Case> cases = {
      {"a link that leads round in a loop", [&] { fs::create_symlink(copy.filename(), copy); }, ELOOP},
      {"a folder", [&] { fs::create_directory(copy); }, EISDIR},
  };
  // Root reads a file whatever its permissions say: this one is read by
  // an ordinary user.
  cases.push_back({"a file the user may not read", [&] {
                     std::ofstream(copy) << "plan";
                     fs::permissions(copy, fs::perms::none);
                   },
                   EACCES});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(recovery);
    fs::create_directories(recovery);
    c.make();
    host_.boxes.clear();
    {
      std::optional<mv::testing::As_Ordinary_User> as;
      if (c.error == EACCES) as.emplace(root_);
      ASSERT_TRUE(!as || as->Acting());
      form_.Form_Load();
      form_.Form_Activate();
      ASSERT_TRUE(form_.Form_Unload());
    }
    ASSERT_EQ(host_.boxes.size(), 1u);
    const std::string& text = host_.boxes[0].text;
    EXPECT_NE(text.find(copy.string()), std::string::npos) << text;
    EXPECT_NE(text.find("cannot be read (" + std::generic_category().message(c.error) + ")"), std::string::npos)
        << text;
    EXPECT_EQ(text.find("set aside"), std::string::npos) << text;
    std::error_code ec;
    EXPECT_TRUE(fs::exists(fs::symlink_status(copy, ec)));
    for (const fs::directory_entry& e : fs::directory_iterator(recovery))
      EXPECT_EQ(e.path().filename().string().find("damaged"), std::string::npos) << e.path();

    // Mended: offered, and taken back.
    fs::permissions(copy, fs::perms::owner_all, fs::perm_options::replace | fs::perm_options::nofollow, ec);
    fs::remove_all(copy);
    const std::vector<std::uint8_t> bytes = Encode_Recovery_Copy({"/boats/Passage.Voy", {'o', 'k'}, {}, ""});
    std::ofstream(copy, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    host_.boxes.clear();
    plan_.restored.clear();
    host_.answers = {Msg_Answer::Yes};
    form_.Form_Load();
    form_.Form_Activate();
    ASSERT_TRUE(form_.Form_Unload());
    ASSERT_EQ(host_.boxes.size(), 1u);
    EXPECT_EQ(host_.boxes[0].text, "Restore /boats/Passage.Voy?");
    EXPECT_EQ(plan_.restored, std::vector<std::string>{"ok from /boats/Passage.Voy"});
    EXPECT_FALSE(fs::exists(copy));
  }
}

TEST_F(Shell_Recovery, ClosingAsTheNavigatorChoseLeavesNoCopy) {
  form_.Form_Load();
  form_.Form_Activate();
  plan_.unsaved = sights_.unsaved = true;
  // Kept while running (the session's end that may not ask) ...
  EXPECT_TRUE(Keep_Recovery_Copies().All_Kept);
  EXPECT_EQ(Kept("Plan.recovery").size(), 1u);
  EXPECT_EQ(Kept("Sights.recovery").size(), 1u);
  // ... then the changes let go when the window closes.
  ASSERT_TRUE(form_.Form_Unload());
  EXPECT_TRUE(Kept("Plan.recovery").empty());
  EXPECT_TRUE(Kept("Sights.recovery").empty());
  // A save made since: the end with nobody to ask keeps nothing of it.
  form_.Form_Load();
  form_.Form_Activate();
  EXPECT_TRUE(Keep_Recovery_Copies().All_Kept);
  plan_.unsaved = false;
  ASSERT_TRUE(form_.Form_Unload(fMain::Ending::Unasked));
  EXPECT_TRUE(Kept("Plan.recovery").empty());
  EXPECT_EQ(Kept("Sights.recovery").size(), 1u);
  // Never over the navigator's own file, wherever it lies.
  host_.answers = {Msg_Answer::Yes};
  form_.Form_Load();
  form_.Form_Activate();
  ASSERT_EQ(sights_.restored.size(), 1u);
  ASSERT_TRUE(Keep_Recovery_Copies().All_Kept);
  const std::vector<fs::path> own = Kept("Sights.recovery");
  ASSERT_EQ(own.size(), 1u);
  const std::vector<std::uint8_t> before = Read_Bytes(own[0]);
  sights_.file = own[0].string();
  sights_.text = "changed since";
  EXPECT_FALSE(Keep_Recovery_Copies().All_Kept);
  EXPECT_EQ(Read_Bytes(own[0]), before);
}

TEST_F(Shell_Recovery, StartUpRemovesWhatSavesCutShortLeftInTheFoldersItKnows) {
  const fs::path docs = root_ / "docs", plans = root_ / "plans";
  fs::create_directories(docs);
  fs::create_directories(plans);
  fs::create_directories(root_ / "Keldrow" / "Recovery");
  env_.Documents = docs.string();
  form_.Form_Load();
  ASSERT_TRUE(form_.Form_Unload());
  // The default plan is a link to a file in a synced folder.
  const fs::path synced = root_ / "synced";
  fs::create_directories(synced);
  std::ofstream(synced / "Passage.Voy") << "plan";
  fs::create_symlink(synced / "Passage.Voy", plans / "Passage.Voy");
  User_Settings.PlanFile = (plans / "Passage.Voy").string();
  ASSERT_EQ(Save_User_Dat(), "");
  const auto old = fs::file_time_type::clock::now() - std::chrono::hours(2);
  const std::vector<fs::path> stale = {docs / ".Noon.Sight.aaaaaa.partial", plans / ".Other.Voy.bbbbbb.partial",
                                       root_ / "Keldrow" / ".User.Dat.cccccc.partial",
                                       root_ / "Keldrow" / "Recovery" / ".Plan.recovery.dddddd.partial",
                                       root_ / "synced" / ".Passage.Voy.gggggg.partial"};
  const std::vector<fs::path> kept = {docs / ".Noon.Sight.eeeeee.partial",  // being written now
                                      docs / "Noon.Sight", root_ / "elsewhere" / ".A.Voy.ffffff.partial"};
  fs::create_directories(root_ / "elsewhere");
  for (const fs::path& p : stale) {
    std::ofstream(p) << "half";
    fs::last_write_time(p, old);
  }
  for (const fs::path& p : kept) std::ofstream(p) << "mine";
  fs::last_write_time(kept[1], old);
  fs::last_write_time(kept[2], old);
  form_.Form_Load();
  for (const fs::path& p : stale) EXPECT_FALSE(fs::exists(p)) << p;
  for (const fs::path& p : kept) EXPECT_TRUE(fs::exists(p)) << p;
  User_Settings.PlanFile.clear();
}

}  // namespace
