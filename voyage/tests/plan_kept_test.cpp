// What the navigator types into the plan is what the plan keeps: speeds as
// typed, a second edit of a cell that replaces its value, a coordinate
// cleared with Delete that stays blank, a save that does not turn a blank
// into 0° behind the navigator's back nor keeps a name it failed to write,
// speeds from a file too slow to show, long plans' counts shown whole, and
// the dead-reckoned ship on each waypoint at its arrival time, and a save
// through a link that keeps the link. Every step is driven through the main
// window's keys, clicks and menus.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <set>

#include "core/dead_reckoning.h"
#include "core/rhumb.h"
#include "platform/application.h"
#include "platform/file_replace.h"
#include "platform/text_fit.h"
#include "voyage/plan_texts.h"
#include "voyage/tests/voyage_program_fixture.h"
#include "voyage/voyage_files.h"

namespace mv {
namespace {

// Display positions of a new screen: WPt, Description, Latitude,
// Longitude, Speed, Course, Distance, ETA, Time to go.
constexpr int Pos_Lat = 2, Pos_Long = 3, Pos_Speed = 4;

std::vector<std::uint8_t> Read_Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

class Plan_Kept : public Voyage_Program {
 protected:
  void SetUp() override {
    Voyage_Program::SetUp();
    Set_Message_Box_Hook([this](const Message_Box_Request& r) {
      messages.push_back(r.Text);
      titles_.push_back(r.Title);
      return answer_;
    });
  }
  void TearDown() override {
    Set_File_Dialog_Hook({});
    Voyage_Program::TearDown();
  }
  // Honolulu, Apia, Suva, Auckland, departing 08:00 UT on 14 December.
  void Pacific(float knots) {
    Make_Plan({{21.3069, -157.8583}, {-13.8333, -171.7667}, {-18.1416, 178.4419}, {-36.8485, 174.7633}},
              knots);
    const char* names[] = {"Honolulu", "Apia", "Suva", "Auckland"};
    for (std::size_t i = 0; i < 4; ++i) Way_Points[i].Desc = names[i];
    plan_->CalcDates();
  }
  // A click on a cell, then keys typed; "\r" is Enter.
  void Click_And_Type(int pos, int row, const std::string& keys) {
    Click(Cell_Point(pos, row));
    for (char k : keys) {
      if (k == '\r') Enter();
      else Type(std::string(1, k));
    }
  }
  void Choose_File(const std::string& path) {
    Set_File_Dialog_Hook([path](const File_Dialog_Request&) { return path; });
  }
  // The passage at 6.5 knots, saved with Save As; its file.
  std::string Pacific_Saved() {
    Pacific(6.5F);
    const std::string path = (root_ / "pacific.Voy").string();
    Choose_File(path);
    File_Menu("Save &As");
    EXPECT_EQ(Current_Plan.File, path);
    EXPECT_TRUE(fs::exists(path));
    return path;
  }
  int answer_ = IDOK;
  std::vector<std::string> titles_;
};

// ---------------------------------------------------------------- typing

TEST_F(Plan_Kept, ASpeedTypedIsKeptAsTypedAndShown) {
  struct Case {
    const char* Typed;
    float Kept;
    const char* Shown;
  };
  // The second decimal completes the speed; a typed point and one decimal
  // wait for Enter.
  const Case cases[] = {{"6.25", 6.25F, "6.25 Kts"}, {"5.75", 5.75F, "5.75 Kts"},
                        {"12.5\r", 12.5F, "12.5 Kts"}, {"9.05", 9.05F, "9.05 Kts"},
                        {"7.5\r", 7.5F, "7.5 Kts"}};
  for (const Case& c : cases) {
    Pacific(10.0F);
    Click_And_Type(Pos_Speed, 0, c.Typed);
    if (Is_True(Edit_Active)) Edit_End();
    EXPECT_EQ(Way_Points[0].Speed, c.Kept) << c.Typed;
    EXPECT_EQ(Cell(0, 5), c.Shown) << c.Typed;
  }
  // 2,263 miles at 6.25 knots: 362.1 hours, 15 days 2 hours 7 minutes.
  Pacific(10.0F);
  Click(Cell_Point(Pos_Speed, 0));
  Type("6.25");
  if (Is_True(Edit_Active)) Edit_End();
  const double hours = Way_Points[0].Dist / 6.25;
  EXPECT_NEAR((Way_Points[1].ETA - Way_Points[0].ETA) * 24.0, hours, 1.0 / 60.0);
}

TEST_F(Plan_Kept, ANewValueTypedAfterClickingTheCellJustCommittedReplacesIt) {
  Pacific(10.0F);
  // Each value typed into the cell clicked just after the last one was
  // committed (by Enter, or by its last decimal): 7 then 6 make 6, not 76
  // or 67.
  struct Step {
    const char* Keys;
    float Knots;
  };
  const Step steps[] = {{"7\r", 7.0F}, {"6\r", 6.0F}, {"6.5\r", 6.5F}, {"8.25", 8.25F}, {"9\r", 9.0F}};
  for (const Step& st : steps) {
    Click_And_Type(Pos_Speed, 1, st.Keys);
    EXPECT_EQ(Way_Points[1].Speed, st.Knots) << st.Keys;
  }
  // The same for a latitude typed twice (Suva's, south).
  Click_And_Type(Pos_Lat, 2, "18\r");
  Click_And_Type(Pos_Lat, 2, "17\r");
  EXPECT_NEAR(Way_Points[2].Lat / Rad, -17.0, 1e-9);
  // On a cell not being edited, a click marks it, a second starts an
  // edit of its value and a third places the caret in it.
  Click(Cell_Point(Pos_Speed, 1));
  Click(Cell_Point(Pos_Speed, 1));
  ASSERT_TRUE(Is_True(Edit_Active));
  EXPECT_TRUE(Edit_Text.empty());
  Click(Cell_Point(Pos_Speed, 1));
  EXPECT_FALSE(Edit_Text.empty());
  if (Is_True(Edit_Active)) Edit_End();
  EXPECT_EQ(Way_Points[1].Speed, 9.0F);
}

// A description keeps every character typed that the voyage file can hold
// (the file holds Windows-1252): in the plan, in its cell, in the file
// saved and in the plan reopened from it. A character the file cannot
// hold and that has no letter near it there is refused with the warning.
// The text handler used to drop every character outside plain ASCII and
// the degree sign, with no word.
TEST_F(Plan_Kept, ADescriptionKeepsEveryCharacterTheFileHolds) {
  Pacific(6.5F);
  const std::string typed = "Nuku Hiva \u2013 Taiohae \u2018bay\u2019 \u00FC \u20AC\u00BD \u00C6";
  Click(Cell_Point(1, 1));
  const int beeps = App::Beeps_Sounded();
  Win().Simulate_Typing(typed);
  EXPECT_EQ(App::Beeps_Sounded(), beeps);
  Win().Simulate_Typing("\u2192\u03B1");  // an arrow, alpha
  EXPECT_EQ(App::Beeps_Sounded(), beeps + 2);
  Enter();
  EXPECT_EQ(Way_Points[1].Desc, typed);
  EXPECT_EQ(Cell(1, 2), typed);
  EXPECT_EQ(messages, std::vector<std::string>{std::string(Letters_Not_Kept_Lead) + "Refused: \u2192, \u03B1."});
  messages.clear();
  const std::string path = (root_ / "nuku hiva.Voy").string();
  Choose_File(path);
  File_Menu("Save &As");
  ASSERT_TRUE(messages.empty());
  std::ifstream in(path, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), {}};
  EXPECT_NE(bytes.find("Nuku Hiva \x96 Taiohae \x91"
                       "bay\x92 \xFC \x80\xBD \xC6"),
            std::string::npos);
  File_Menu("&New");
  ASSERT_NE(Way_Points[1].Desc, typed);
  File_Menu("&Open");
  EXPECT_EQ(Way_Points[1].Desc, typed);
  EXPECT_EQ(Cell(1, 2), typed);
  Grab("voyage_plan_description_in_cp1252");
}

// A letter the plan's file cannot hold (Windows-1252, the letters of
// Western European languages) is never lost without a word, in any of the
// plan's texts: one with an accent the file lacks is typed as the nearest
// letter it holds, as a navigator writing without accents puts it, a
// letter of another script is refused with the warning, and as the text
// is entered the navigator is told which. A key or an input method that
// types several characters at once loses none of them. On a Czech
// keyboard "Kotviště" gave "Kotvišt", the ě gone without a word.
TEST_F(Plan_Kept, ALetterTheFileCannotHoldIsNeverLostWithoutAWord) {
  enum class Text { Description, Remarks, Title };
  const struct {
    const char* what;
    Text text;
    const char* typed;
    bool one_key;  // typed by one key press (an input method's word)
    const char* kept;
    int refused;
    const char* told;
  } cases[] = {
      {"Czech", Text::Description, "Kotvi\u0161t\u011B", false, "Kotvi\u0161te", 0,
       "Typed as the nearest letter it holds: \u011B as e."},
      {"Polish", Text::Description, "\u0141\u00F3d\u017A", false, "L\u00F3dz", 0,
       "Typed as the nearest letter it holds: \u0141 as L, \u017A as z."},
      {"Vietnamese, its accents kept where the file has the letter", Text::Description,
       "Ph\u00FA Qu\u1ED1c \u0110\u1EA3o", false, "Ph\u00FA Qu\u00F4c Dao", 0,
       "Typed as the nearest letter it holds: \u1ED1 as \u00F4, \u0110 as D, \u1EA3 as a."},
      {"Turkish and Romanian in the remarks", Text::Remarks, "Ku\u015Fadas\u0131, Constan\u021Ba", false,
       "Kusadasi, Constanta", 0, "Typed as the nearest letter it holds: \u015F as s, \u0131 as i, \u021B as t."},
      {"Greek by one key press", Text::Description, "Piraeus \u03A0\u03B5\u03B9\u03C1\u03B1\u03B9\u03AC\u03C2",
       true, "Piraeus ", 8,
       "Refused: \u03A0, \u03B5, \u03B9, \u03C1, \u03B1, \u03AC, \u03C2."},
      {"Thai", Text::Description, "Phuket \u0E20\u0E39", false, "Phuket ", 2, "Refused: \u0E20, \u0E39."},
      {"Chinese by an input method, in the title", Text::Title, "Xiamen \u53A6\u95E8", true, "Xiamen ", 2,
       "Refused: \u53A6, \u95E8."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Pacific(6.5F);
    messages.clear();
    titles_.clear();
    if (c.text == Text::Title) {
      const RECT t = Main_Title_Hot_Rect;
      Click(POINTAPI{(t.Left + t.Right) / 2 - Main_First_Colm, (t.Top + t.Bottom) / 2});
    } else {
      if (c.text == Text::Remarks) w_->Form().mnuPopUp_Click("Display Remarks");
      // The remarks line runs under the description.
      const POINTAPI p = Cell_Point(1, 1);
      const int below = Main_Data_Hot_Rect.Top + plan_->MyLabelsRect()[1][1].Bottom + 4;
      Click(c.text == Text::Remarks ? POINTAPI{p.X, below} : p);
    }
    const int beeps = App::Beeps_Sounded();
    if (c.one_key) Win().Simulate_Key_Text(c.typed);
    else Win().Simulate_Typing(c.typed);
    EXPECT_EQ(App::Beeps_Sounded() - beeps, c.refused) << "refused with the warning";
    EXPECT_TRUE(messages.empty()) << "told before the text was entered";
    Enter();
    if (Is_True(Edit_Active)) Edit_End();
    const std::string kept = c.text == Text::Title     ? Current_Plan.Name
                             : c.text == Text::Remarks ? Way_Points[1].Remarks
                                                       : Way_Points[1].Desc;
    EXPECT_EQ(kept, c.kept);
    ASSERT_EQ(messages.size(), 1U) << "the navigator was not told";
    EXPECT_EQ(titles_.at(0), Letters_Not_Kept_Title);
    EXPECT_EQ(messages.at(0), std::string(Letters_Not_Kept_Lead) + c.told);
  }
}

// A description longer than its cell scrolls in the edit box: the caret
// stays in the cell, at the end of the text typed, and Home brings the
// start back into view. All of it is kept.
TEST_F(Plan_Kept, ALongDescriptionKeepsTheCaretInItsCell) {
  Pacific(6.5F);
  Click(Cell_Point(1, 1));
  std::string typed;
  for (int i = 0; i < 300; ++i) typed += static_cast<char>(i % 10 == 9 ? ' ' : 'a' + i % 26);
  Type(typed);
  ASSERT_TRUE(Is_True(Edit_Active));
  const RECT box = Edit_Rect;
  ASSERT_TRUE(Win().Caret_Visible());
  const POINTAPI end = Win().Caret_Pos();
  EXPECT_GE(end.X, box.Left);
  EXPECT_LT(end.X, box.Right);
  EXPECT_GT(end.X, (box.Left + box.Right) / 2);
  Grab("voyage_plan_long_description_end");
  Win().Simulate_Key(VK_HOME);
  EXPECT_GE(Win().Caret_Pos().X, box.Left);
  EXPECT_LT(Win().Caret_Pos().X, box.Left + 4);
  Win().Simulate_Key(VK_END);
  EXPECT_EQ(Win().Caret_Pos().X, end.X);
  Enter();
  EXPECT_EQ(Way_Points[1].Desc, typed);
}

// A plan's title longer than its frame ends in "\u2026" where it is cut,
// as a table's cell marks it, and keeps its start: the title typed whole
// was drawn centred in the frame and cut at both its edges, its first
// words lost with nothing to say so.
TEST_F(Plan_Kept, ATitleLongerThanItsFrameIsMarkedCut) {
  Pacific(6.5F);
  const RECT t = Main_Title_Hot_Rect;
  Click(POINTAPI{(t.Left + t.Right) / 2 - Main_First_Colm, (t.Top + t.Bottom) / 2});
  std::string typed = "Papeete to Rarotonga";
  while (typed.size() < 240) typed += ", then on by Aitutaki";
  Type(typed);
  Enter();
  if (Is_True(Edit_Active)) Edit_End();
  ASSERT_EQ(Current_Plan.Name, typed);
  Start_Recording_Drawn_Texts();
  Win().Invalidate();
  Win().Paint_Now();
  const std::vector<Drawn_Text> drawn = Stop_Recording_Drawn_Texts();
  int titles = 0;
  for (const Drawn_Text& d : drawn) {
    if (d.Text.rfind("Papeete", 0) != 0) continue;
    ++titles;
    EXPECT_FALSE(d.Cut) << d.Text << " is " << d.Width << " pixels in " << d.Box.Right - d.Box.Left;
    const std::string mark = "\u2026";
    ASSERT_GT(d.Text.size(), mark.size());
    const std::string kept = d.Text.substr(0, d.Text.size() - mark.size());
    EXPECT_EQ(d.Text.substr(kept.size()), mark) << d.Text;
    EXPECT_EQ(typed.substr(0, kept.size()), kept) << d.Text;
  }
  EXPECT_GT(titles, 0) << "the title was not drawn";
  Grab("voyage_plan_long_title");
}

// ---------------------------------------------------------------- blanks

TEST_F(Plan_Kept, DeleteOrBackspaceOnACoordinateBeingEditedLeavesItBlank) {
  for (auto [pos, key] : {std::pair{Pos_Long, VK_DELETE}, {Pos_Lat, VK_DELETE}, {Pos_Lat, VK_BACK}}) {
    Pacific(6.5F);
    // Another cell marked, then this one clicked twice: its value is
    // highlighted for editing.
    Click(Cell_Point(1, 0));
    Click(Cell_Point(pos, 2));
    Click(Cell_Point(pos, 2));
    ASSERT_TRUE(Is_True(Edit_Active));
    Win().Simulate_Key(key);
    Enter();
    if (Is_True(Edit_Active)) Edit_End();
    const Way_Point& suva = Way_Points[2];
    EXPECT_TRUE(Cell(2, pos + 1).empty()) << pos;
    EXPECT_TRUE(Position_Is_Blank(suva)) << pos;
    for (int r : {1, 2}) {
      EXPECT_EQ(Cell(r, 7), "-") << pos << " row " << r;
      EXPECT_EQ(Cell(r, 6), "-") << pos << " row " << r;
    }
    EXPECT_EQ(Cell(0, 7).empty(), false);
  }
}

TEST_F(Plan_Kept, DeleteOnAMarkedCoordinateTypesNothingAfterClearingIt) {
  Pacific(6.5F);
  Click(Cell_Point(Pos_Long, 2));
  ASSERT_FALSE(Is_True(Edit_Active));
  // The key as a keyboard gives it: Delete, with DEL as its character.
  Win().Simulate_Key(VK_DELETE, 0, 127);
  Click(Cell_Point(Pos_Long, 1));
  if (Is_True(Edit_Active)) Edit_End();
  EXPECT_TRUE(Cell(2, 4).empty());
  EXPECT_TRUE(Position_Is_Blank(Way_Points[2]));
  EXPECT_EQ(Cell(2, 7), "-");
}

// The question names a row by its description, cut where a long one would
// fill the box.
TEST_F(Plan_Kept, TheBlankCoordinateQuestionCutsALongDescription) {
  Pacific(6.5F);
  Way_Points[2].Desc = "Suva \xE2\x80\x93 " + std::string(300, 'x');
  Click(Cell_Point(Pos_Long, 2));
  Win().Simulate_Key(VK_DELETE);
  ASSERT_TRUE(Position_Is_Blank(Way_Points[2]));
  Choose_File((root_ / "long.Voy").string());
  answer_ = IDCANCEL;
  File_Menu("Save &As");
  ASSERT_EQ(messages.size(), 1u);
  const std::string cut = "\"Suva \xE2\x80\x93 " + std::string(32, 'x') + "\xE2\x80\xA6\" (row 2, WPt 3)";
  EXPECT_NE(messages[0].find(cut), std::string::npos) << messages[0];
  EXPECT_LT(messages[0].size(), 300u);
}

TEST_F(Plan_Kept, SavingABlankCoordinateAsksFirstNamingTheWaypoint) {
  Pacific(6.5F);
  Click(Cell_Point(Pos_Long, 2));
  Win().Simulate_Key(VK_DELETE);
  ASSERT_TRUE(Position_Is_Blank(Way_Points[2]));
  const std::string path = (root_ / "pacific.Voy").string();
  Choose_File(path);
  // Cancel: nothing is written, the plan stays changed and blank.
  answer_ = IDCANCEL;
  File_Menu("Save &As");
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(titles_[0], Blank_Position_Title);
  EXPECT_NE(messages[0].find("\"Suva\" (row 2, WPt 3): no longitude"), std::string::npos) << messages[0];
  EXPECT_FALSE(fs::exists(path));
  EXPECT_TRUE(Is_True(Plan_Changed));
  EXPECT_EQ(Current_Plan.File, "Untitled");
  EXPECT_EQ(Cell(1, 7), "-");
  // OK: the navigator has agreed to 0°.
  answer_ = IDOK;
  File_Menu("Save &As");
  EXPECT_EQ(messages.size(), 2u);
  EXPECT_TRUE(fs::exists(path));
  EXPECT_FALSE(Is_True(Plan_Changed));
  // Save in place asks again while the coordinate is blank.
  Click(Cell_Point(Pos_Speed, 0));
  Type("7");
  Enter();
  if (Is_True(Edit_Active)) Edit_End();
  answer_ = IDCANCEL;
  File_Menu("&Save");
  EXPECT_EQ(messages.size(), 3u);
  EXPECT_TRUE(Is_True(Plan_Changed));
  // A plan without blanks saves without a word.
  Click(Cell_Point(Pos_Long, 2));
  Type("178");
  Enter();
  if (Is_True(Edit_Active)) Edit_End();
  ASSERT_FALSE(Position_Is_Blank(Way_Points[2]));
  File_Menu("&Save");
  EXPECT_EQ(messages.size(), 3u);
  EXPECT_FALSE(Is_True(Plan_Changed));
}

TEST_F(Plan_Kept, OpenAfterARefusedSaveKeepsTheChangedPlan) {
  Pacific_Saved();
  Click(Cell_Point(Pos_Long, 2));
  Win().Simulate_Key(VK_DELETE);
  // "Save changes?" Yes, then Cancel to the blank position.
  int asked = 0;
  Set_Message_Box_Hook([&](const Message_Box_Request& r) {
    messages.push_back(r.Text);
    return ++asked == 1 ? IDYES : IDCANCEL;
  });
  File_Menu("&Open");
  EXPECT_EQ(asked, 2);
  EXPECT_TRUE(Position_Is_Blank(Way_Points[2]));
  EXPECT_TRUE(Is_True(Plan_Changed));
}

// ---------------------------------------------------------------- files

TEST_F(Plan_Kept, AFailedSaveAsLeavesThePlansFileNameAsItWas) {
  const std::string good = Pacific_Saved();
  // A folder that cannot be written: a file stands where it should be.
  { std::ofstream(root_ / "not_a_folder") << "x"; }
  Choose_File((root_ / "not_a_folder" / "passage.Voy").string());
  Click(Cell_Point(Pos_Speed, 0));
  Type("7");
  Enter();
  if (Is_True(Edit_Active)) Edit_End();
  const std::size_t before = messages.size();
  File_Menu("Save &As");
  EXPECT_EQ(messages.size(), before + 1);  // the failure, reported
  EXPECT_EQ(Current_Plan.File, good);
  EXPECT_TRUE(Is_True(Plan_Changed));
  File_Menu("&Save");
  EXPECT_EQ(messages.size(), before + 1);
  EXPECT_FALSE(Is_True(Plan_Changed));
  // Saved where the plan was, and read back with the speed typed.
  File_Menu("&New");
  Choose_File(good);
  File_Menu("&Open");
  EXPECT_EQ(Way_Points[0].Speed, 7.0F);
}

// Save As keeps the name as the navigator typed it, spaces and all: a
// name of spaces is saved under those spaces (not as the hidden ".Voy"),
// and "-dash.Voy " with its space is not "-dash.Voy", which is neither
// asked about nor written over. A path whose name is empty (a folder's)
// saves nothing, and the plan keeps its name.
TEST_F(Plan_Kept, SaveAsKeepsTheNameAsTypedAndAnEmptyNameSavesNothing) {
  const std::string good = Pacific_Saved();
  const fs::path folder = root_ / "names";
  fs::create_directories(folder);
  { std::ofstream(folder / "-dash.Voy") << "kept"; }
  struct Case {
    const char* typed;
    const char* saved;  // "" when nothing is
  };
  const Case cases[] = {{"   ", "   .Voy"}, {"-dash.Voy ", "-dash.Voy .Voy"}, {" Passage.Voy", " Passage.Voy"},
                        {"", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.typed + "\"");
    const std::string before = Current_Plan.File;
    Choose_File((folder / "").string() + c.typed);
    const std::size_t asked = messages.size();
    File_Menu("Save &As");
    EXPECT_EQ(messages.size(), asked) << messages.back();
    if (*c.saved) {
      EXPECT_EQ(Current_Plan.File, (folder / c.saved).string());
      EXPECT_TRUE(fs::is_regular_file(folder / c.saved));
    } else {
      EXPECT_EQ(Current_Plan.File, before);
    }
  }
  std::set<std::string> names;
  for (const fs::directory_entry& e : fs::directory_iterator(folder)) names.insert(e.path().filename().string());
  EXPECT_EQ(names, (std::set<std::string>{"   .Voy", "-dash.Voy", "-dash.Voy .Voy", " Passage.Voy"}));
  std::ifstream kept(folder / "-dash.Voy");
  std::string text;
  std::getline(kept, text);
  EXPECT_EQ(text, "kept");
  EXPECT_NE(good, "");
}

// Declining to replace a file is not a save under its name: a later Save
// must not write over the file the navigator chose to keep.
TEST_F(Plan_Kept, ACancelledReplaceLeavesThePlansFileNameAsItWas) {
  const std::string good = Pacific_Saved();
  const std::string other = (root_ / "other.Voy").string();
  { std::ofstream(other) << "kept"; }
  Choose_File(other);
  Click(Cell_Point(Pos_Speed, 0));
  Type("7");
  Enter();
  if (Is_True(Edit_Active)) Edit_End();
  answer_ = IDCANCEL;
  const std::size_t before = messages.size();
  File_Menu("Save &As");
  ASSERT_EQ(messages.size(), before + 1);
  EXPECT_EQ(messages.back(), "Replace Existing File\r\n\r\n" + other);
  EXPECT_EQ(Current_Plan.File, good);
  answer_ = IDOK;
  File_Menu("&Save");
  std::ifstream kept(other);
  std::string text;
  std::getline(kept, text);
  EXPECT_EQ(text, "kept");
  EXPECT_FALSE(Is_True(Plan_Changed));
}

// One voyage file open in two windows: the other window saves it, then
// this one does. Save sees that the file holds what this window neither
// read nor wrote, and asks before writing over the other's save: Yes
// replaces it, No saves this plan under another name, Cancel saves
// nothing. This window's own saves, and a file saved meanwhile with the
// very bytes it held, ask nothing.
TEST_F(Plan_Kept, SaveAsksBeforeWritingOverAFileAnotherWindowSavedMeanwhile) {
  const std::string path = Pacific_Saved();
  const std::string elsewhere = (root_ / "pacific mine.Voy").string();
  // The other window's save: the plan as it read it, with Apia renamed,
  // written as every save of the program writes.
  auto other_window_saves = [&path](const std::string& apia) {
    std::vector<std::uint8_t> bytes = Read_Bytes(path);
    Voyage_File_Plan plan;
    std::string reason;
    ASSERT_TRUE(Decode_Voyage_File(bytes, plan, reason)) << reason;
    plan.Rows[1].Desc = apia;
    ASSERT_TRUE(Encode_Voyage_File(plan.Header, plan.Rows, plan.Names, bytes, reason)) << reason;
    ASSERT_EQ(Write_File_Replacing(path, bytes), "");
  };
  auto apia_in = [](const std::string& file) {
    Voyage_File_Plan plan;
    std::string reason;
    return Decode_Voyage_File(Read_Bytes(file), plan, reason) ? plan.Rows[1].Desc : "(" + reason + ")";
  };
  struct Case {
    int answer;
    const char* other_saves;  // Apia as the other window saves it
    const char* file_holds;   // Apia in the file both windows opened
    bool saved;
  };
  const Case cases[] = {{IDCANCEL, "Apia B1", "Apia B1", false},
                        {IDNO, "Apia B2", "Apia B2", true},
                        {IDYES, "Apia B3", "Apia A", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer == IDYES ? "Yes" : c.answer == IDNO ? "No" : "Cancel");
    Choose_File(path);
    answer_ = IDNO;
    File_Menu("&Open");
    ASSERT_EQ(Current_Plan.File, path);
    Click_And_Type(1, 1, "Apia A\r");
    other_window_saves(c.other_saves);
    titles_.clear();
    answer_ = c.answer;
    Choose_File(elsewhere);
    File_Menu("&Save");
    ASSERT_EQ(titles_, std::vector<std::string>{Changed_File_Title}) << "saved over the other window's save";
    EXPECT_EQ(messages.back(), Changed_File_Text(path));
    EXPECT_EQ(apia_in(path), c.file_holds);
    EXPECT_EQ(Is_True(Plan_Changed), !c.saved);
    EXPECT_EQ(Current_Plan.File, c.answer == IDNO ? elsewhere : path);
    if (c.answer == IDNO) {
      EXPECT_EQ(apia_in(elsewhere), "Apia A");
    }
    fs::remove(elsewhere);
  }
  // Saved again by this window alone, and over a save of the same bytes.
  titles_.clear();
  Click_And_Type(1, 1, "Apia C\r");
  File_Menu("&Save");
  Click_And_Type(1, 1, "Apia D\r");
  other_window_saves("Apia C");
  File_Menu("&Save");
  EXPECT_TRUE(titles_.empty()) << titles_.front();
  EXPECT_EQ(apia_in(path), "Apia D");
}

// New, Yes to "Save Changes?", and the save fails: the navigator was told
// it failed, so the changed plan stays rather than giving way to a new one.
// Cancelling the file dialog keeps it too: nothing was saved.
TEST_F(Plan_Kept, NewAfterAFailedSaveKeepsTheChangedPlan) {
  Pacific(6.5F);
  Current_Plan.File.clear();
  Plan_Changed = VB_TRUE;
  { std::ofstream(root_ / "not_a_folder") << "x"; }
  Choose_File((root_ / "not_a_folder" / "passage.Voy").string());
  answer_ = IDYES;
  File_Menu("&New");
  EXPECT_EQ(titles_.back(), "Voyage File Not Saved");
  EXPECT_EQ(Way_Points[1].Desc, "Apia");
  EXPECT_TRUE(Is_True(Plan_Changed));

  Set_File_Dialog_Hook([](const File_Dialog_Request&) { return std::string(); });
  File_Menu("&New");
  EXPECT_EQ(Way_Points[1].Desc, "Apia");
  EXPECT_TRUE(Is_True(Plan_Changed));

  answer_ = IDNO;
  File_Menu("&New");
  EXPECT_NE(Way_Points[1].Desc, "Apia");
  EXPECT_FALSE(Is_True(Plan_Changed));
}

// A plan with a blank position, saved where it may not be written now
// (its file made read-only since, as a read-only disk keeps it): File >
// Save refuses it with the reason at once, and asks nothing of the blank
// position first, whose answer would change nothing.
TEST_F(Plan_Kept, SaveWhereNothingMayBeWrittenRefusesBeforeAskingOfABlankPosition) {
  const std::string path = Pacific_Saved();
  Click(Cell_Point(Pos_Long, 2));
  Win().Simulate_Key(VK_DELETE);
  ASSERT_TRUE(Position_Is_Blank(Way_Points[2]));
  ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
  const std::vector<std::uint8_t> before = Read_Bytes(path);
  messages.clear();
  titles_.clear();
  File_Menu("&Save");
  ASSERT_EQ(titles_, std::vector<std::string>{Voyage_Write_Title});
  EXPECT_EQ(messages[0], "The voyage plan could not be saved to\r\n" + path +
                             "\r\n\nThe file is read-only.\r\n\nAny file of that name has been kept as it was.");
  EXPECT_EQ(Read_Bytes(path), before);
  EXPECT_TRUE(Is_True(Plan_Changed));
  EXPECT_TRUE(Position_Is_Blank(Way_Points[2]));
}

// A plan never saved, a description typed, File > New: Yes to "Save
// Changes?", OK to the blank position, then Escape in "Save Voyage File
// As". Nothing was saved, so nothing is replaced: the plan stays as it
// was, with its Undo, as Open and Restore Default Plan keep it.
TEST_F(Plan_Kept, ASaveAsCancelledAtFileNewKeepsThePlanAndItsUndo) {
  File_Menu("&New");
  Click(Cell_Point(1, 1));
  Type("KeepMe");
  Enter();
  ASSERT_TRUE(Is_True(Plan_Changed));
  auto undo_enabled = [this] {
    Menu_Item* undo = Win().Menu_Bar().Find("    &Undo");
    return undo && undo->Enabled;
  };
  ASSERT_TRUE(undo_enabled());
  Set_Message_Box_Hook([this](const Message_Box_Request& r) {
    titles_.push_back(r.Title);
    return r.Title == Blank_Position_Title ? IDOK : IDYES;
  });
  std::vector<std::string> dialogs;
  Set_File_Dialog_Hook([&dialogs](const File_Dialog_Request& r) {
    dialogs.push_back(r.Title);
    return std::string();  // Escape
  });
  File_Menu("&New");
  EXPECT_EQ(titles_, (std::vector<std::string>{"Voyage Plan Changed", Blank_Position_Title}));
  EXPECT_EQ(dialogs, std::vector<std::string>{"Save Voyage File As"});
  EXPECT_EQ(Way_Points[1].Desc, "KeepMe") << "the plan was thrown away";
  EXPECT_TRUE(Is_True(Plan_Changed));
  EXPECT_EQ(Current_Plan.File, "Untitled");
  EXPECT_TRUE(undo_enabled());
  Win().Simulate_Key('Z', CTRL_MASK);
  EXPECT_EQ(Way_Points[1].Desc, "");
}

// Undo and Redo give back the plan's contents, never which file it is
// saved to: edited, saved under a new name, then undone, the plan is
// still that file's, and Save writes there, leaving the file it was
// opened from as it was. What Undo gives back is not what the file holds:
// a change to save, which closing asks about; Redo gives back what it
// holds, and leaves none.
TEST_F(Plan_Kept, UndoAfterSaveAsKeepsTheNewFileAndIsAChangeToSave) {
  const std::string opened = Pacific_Saved();
  const std::vector<std::uint8_t> opened_bytes = Read_Bytes(opened);
  const std::string renamed = (root_ / "pacific 2.Voy").string();
  Click_And_Type(1, 1, "Apia harbour\r");
  Choose_File(renamed);
  File_Menu("Save &As");
  ASSERT_EQ(Current_Plan.File, renamed);
  for (const char key : {'Z', 'Y', 'Z'}) {
    SCOPED_TRACE(std::string("Ctrl+") + key);
    Win().Simulate_Key(key, CTRL_MASK);
    EXPECT_EQ(Way_Points[1].Desc, key == 'Z' ? "Apia" : "Apia harbour");
    EXPECT_EQ(Current_Plan.File, renamed);
    if (key == 'Z') {
      EXPECT_TRUE(Is_True(Plan_Changed)) << "the plan shown is not its file's, and nothing says so";
    } else {
      EXPECT_FALSE(Is_True(Plan_Changed)) << "the plan shown is what its file holds";
    }
  }
  Set_File_Dialog_Hook({});
  File_Menu("&Save");
  EXPECT_EQ(Read_Bytes(opened), opened_bytes) << "saved over the file the plan was opened from";
  Voyage_File_Plan saved;
  std::string reason;
  ASSERT_TRUE(Decode_Voyage_File(Read_Bytes(renamed), saved, reason)) << reason;
  EXPECT_EQ(saved.Rows[1].Desc, "Apia");
}

// Undo that brings the plan back to what its file holds leaves nothing to
// save, and Redo that takes it away from it is a change again: saved, a
// latitude and a longitude typed, then undone twice, File > Exit asked
// "Voyage Plan has been changed / Abandon changes?" of a plan as saved.
// The same for a plan opened from its file. A plan whose file another
// program changed meanwhile is not its file's, whatever it held before.
TEST_F(Plan_Kept, UndoBackToThePlanAsSavedLeavesNothingToSave) {
  const std::string path = Pacific_Saved();
  answer_ = IDCANCEL;  // a question asked keeps the program
  for (const bool opened : {false, true}) {
    SCOPED_TRACE(opened ? "opened" : "saved");
    if (opened) {
      Choose_File(path);
      File_Menu("&Open");
      ASSERT_EQ(Current_Plan.File, path);
    }
    ASSERT_FALSE(Is_True(Plan_Changed));
    Click_And_Type(Pos_Lat, 2, "12\r");
    Click_And_Type(Pos_Long, 2, "150\r");
    if (Is_True(Edit_Active)) Edit_End();
    ASSERT_NEAR(Way_Points[2].Lat / Rad, -12.0, 1e-9);
    ASSERT_TRUE(Is_True(Plan_Changed));
    Win().Simulate_Key('Z', CTRL_MASK);
    EXPECT_TRUE(Is_True(Plan_Changed)) << "one of the two changes is still there";
    Win().Simulate_Key('Z', CTRL_MASK);
    EXPECT_NEAR(Way_Points[2].Lat / Rad, -18.1416, 1e-4);
    EXPECT_FALSE(Is_True(Plan_Changed)) << "the plan is as its file holds it";
    Win().Simulate_Key('Y', CTRL_MASK);
    EXPECT_TRUE(Is_True(Plan_Changed)) << "Redo took it away from its file";
    Win().Simulate_Key('Z', CTRL_MASK);
    EXPECT_FALSE(Is_True(Plan_Changed));
  }
  // Another program writes the file: the plan in hand is no longer what
  // it holds, and Undo back to it leaves a change to save.
  Click_And_Type(Pos_Lat, 2, "12\r");
  {
    std::ofstream out(path, std::ios::binary | std::ios::app);
    out << "x";
  }
  Win().Simulate_Key('Z', CTRL_MASK);
  EXPECT_TRUE(Is_True(Plan_Changed));
  // Opened again as it is now (the changes let go of), edited and undone:
  // File > Exit asks nothing.
  Choose_File(path);
  answer_ = IDNO;
  File_Menu("&Open");
  ASSERT_FALSE(Is_True(Plan_Changed));
  answer_ = IDCANCEL;
  Click_And_Type(Pos_Lat, 2, "12\r");
  Win().Simulate_Key('Z', CTRL_MASK);
  messages.clear();
  File_Menu("E&xit");
  EXPECT_TRUE(messages.empty()) << messages.front();
  EXPECT_TRUE(w_->Closed());
}

// A save of a shared plan that wrote it in place over a copy kept beside
// it, cut short midway (the program ended by a crash or a power cut),
// leaves that copy: hidden, and perhaps the only good copy of the plan.
// Nobody was told of it. Now opening the plan tells where the copy is and
// what it holds, and so does saving a plan to that name; each copy is
// told of once in a run, and stays where it is.
TEST_F(Plan_Kept, ACopyLeftByASaveCutShortIsToldOfAtOpenAndSave) {
  const std::string path = Pacific_Saved();
  const std::string copy = (root_ / ".pacific.Voy.Ab12Cd.kept").string();
  fs::copy_file(path, copy);
  const std::vector<std::uint8_t> held = Read_Bytes(copy);
  messages.clear();
  titles_.clear();
  Choose_File(path);
  File_Menu("&Open");
  ASSERT_EQ(Current_Plan.File, path);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(titles_.front(), Left_Copy_Title);
  EXPECT_NE(messages.front().find(path), std::string::npos) << messages.front();
  EXPECT_NE(messages.front().find(copy), std::string::npos) << messages.front();
  // Saved again: told once is enough; the copy stays as it was.
  Way_Points[1].Desc = "Apia harbour";
  Plan_Changed = VB_TRUE;
  File_Menu("&Save");
  EXPECT_EQ(messages.size(), 1u);
  EXPECT_EQ(Read_Bytes(copy), held);
  // Another copy left since: the save tells of it.
  const std::string second = (root_ / ".pacific.Voy.Ef34Gh.kept").string();
  fs::copy_file(path, second);
  Way_Points[1].Desc = "Apia";
  Plan_Changed = VB_TRUE;
  File_Menu("&Save");
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_NE(messages.back().find(second), std::string::npos) << messages.back();
  EXPECT_EQ(messages.back().find(copy), std::string::npos) << messages.back();
  EXPECT_TRUE(fs::exists(copy));
  EXPECT_TRUE(fs::exists(second));
}

TEST_F(Plan_Kept, APlanTypedSavedAndReopenedKeepsEveryValueTyped) {
  File_Menu("&New");
  const char* names[] = {"Honolulu", "Apia", "Suva", "Auckland"};
  const char* lats[] = {"2118N", "1350S", "1808S", "3651S"};
  const char* longs[] = {"15751W", "17146W", "17826E", "17446E"};
  for (int r = 0; r < 4; ++r) {
    Click(Cell_Point(1, r));
    Type(names[r]);
    Enter();
    Click(Cell_Point(Pos_Lat, r));
    Type(lats[r]);
    Click(Cell_Point(Pos_Long, r));
    Type(longs[r]);
    if (Is_True(Edit_Active)) Edit_End();
  }
  for (int r = 0; r < 3; ++r) {
    Click(Cell_Point(Pos_Speed, r));
    Type(r == 1 ? "5.75" : "6.25");
    if (Is_True(Edit_Active)) Edit_End();
  }
  const std::vector<Way_Point> typed(Way_Points.begin(), Way_Points.begin() + 4);
  std::vector<std::string> shown;
  for (int r = 0; r < 4; ++r)
    for (int d : {2, 3, 4, 5}) shown.push_back(Cell(r, d));
  ASSERT_EQ(typed[0].Speed, 6.25F);
  ASSERT_EQ(typed[1].Speed, 5.75F);
  ASSERT_NEAR(typed[2].Longt / Rad, 178.0 + 26.0 / 60.0, 1e-9);
  const std::string path = (root_ / "typed.Voy").string();
  Choose_File(path);
  File_Menu("Save &As");
  ASSERT_TRUE(messages.empty());
  File_Menu("&New");
  File_Menu("&Open");
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(Way_Points[i].Desc, typed[i].Desc);
    EXPECT_EQ(Way_Points[i].Lat, static_cast<double>(static_cast<float>(typed[i].Lat))) << i;
    EXPECT_EQ(Way_Points[i].Longt, static_cast<double>(static_cast<float>(typed[i].Longt))) << i;
    EXPECT_EQ(Way_Points[i].Speed, typed[i].Speed) << i;
  }
  std::vector<std::string> reopened;
  for (int r = 0; r < 4; ++r)
    for (int d : {2, 3, 4, 5}) reopened.push_back(Cell(r, d));
  EXPECT_EQ(reopened, shown);
}

TEST_F(Plan_Kept, SpeedsTooSlowToShowAreNoSpeedAtAll) {
  // Row 0 of a file at 1e-30 knots, then a header speed of 2.8e-40 for
  // rows that have none.
  for (int k = 0; k < 2; ++k) {
    Pacific(6.5F);
    if (k == 0) {
      Way_Points[0].Speed = 1e-30F;
    } else {
      for (Way_Point& w : Way_Points) w.Speed = 0.0F;
      Current_Plan.Speed = 2.8e-40F;
    }
    std::vector<std::uint8_t> bytes;
    std::string reason;
    ASSERT_TRUE(Encode_Voyage_File(Current_Plan, Way_Points, Plan_Name_List, bytes, reason));
    const fs::path path = root_ / ("slow" + std::to_string(k) + ".Voy");
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
    File_Menu("&New");
    Choose_File(path.string());
    File_Menu("&Open");
    ASSERT_TRUE(messages.empty()) << messages.front();
    // The slow leg shows no speed and adds nothing to the sums of time,
    // which stay finite; the times after it are not known and show "-",
    // the arrival too, never a date ages away.
    EXPECT_EQ(Cell(0, 5), "-") << k;
    EXPECT_EQ(Way_Points[1].ETA, Current_Plan.ETD) << k;
    if (k == 1) {
      EXPECT_EQ(Current_Plan.ETA, Current_Plan.ETD);
    }
    EXPECT_LT(Current_Plan.ETA - Current_Plan.ETD, 60.0) << k;
    EXPECT_EQ(Cell(1, 10), "-") << k;
    EXPECT_TRUE(plan_->EtaDates.MyNoDate()) << k;
  }
  // However long a span, its text never overflows.
  EXPECT_EQ(Format_Plan_Span(1e28), "-");
  EXPECT_EQ(Format_Plan_Span(std::numeric_limits<double>::infinity()), "-");
  EXPECT_EQ(Format_Plan_Span(619.0 + (5.0 + 15.0 / 60.0) / 24.0), "619d   5h 15m");
}

// ---------------------------------------------------------------- counts

TEST_F(Plan_Kept, LongPlansShowTheirCountsWhole) {
  // 80° of the equator (4,830 miles) at 1.5 knots: 134 days to go.
  Make_Plan({{0, 0}, {0, 80}}, 1.5F);
  Way_Points[1].WptNo = 12345;
  plan_->CalcDates();
  ASSERT_EQ(Cell(0, 11).substr(0, 4), "134d");
  Start_Recording_Cut_Drawn_Texts();
  plan_->CalcDates();
  Grab("voyage_plan_long_counts");
  std::vector<Cut_Text> cut = Stop_Recording_Cut_Drawn_Texts();
  EXPECT_TRUE(cut.empty()) << Describe(cut);
  // Five-digit row numbers at the foot of a long plan.
  std::vector<std::pair<double, double>> rows;
  for (int i = 0; i < 10010; ++i) rows.push_back({0.0, i * 0.001});
  Make_Plan(rows, 10.0F);
  Start_Recording_Cut_Drawn_Texts();
  Win().Simulate_Key(VK_END, CTRL_MASK);
  plan_->Load();
  Grab("voyage_plan_long_rows");
  cut = Stop_Recording_Cut_Drawn_Texts();
  EXPECT_TRUE(cut.empty()) << Describe(cut);
  EXPECT_GT(plan_->Engine().MyVScroll, 9990);
}

// Positions typed to the hundredth of a minute, east of Greenwich: the
// cells show whole at the widths a new plan gets, the eastern longitudes
// (drawn further left to line up under W) and the times to go too.
TEST_F(Plan_Kept, TypedPositionsAndTimesToGoShowWholeAtTheDefaultWidths) {
  File_Menu("&New");
  const float knots = Current_Plan.Speed;
  const char* typed[][2] = {{"0000N", "16000E"}, {"0000N", "17826.51E"}, {"0000N", "17900E"}};
  Start_Recording_Cut_Drawn_Texts();
  for (int r = 0; r < 3; ++r) {
    Click_And_Type(Pos_Lat, r, typed[r][0]);
    Click_And_Type(Pos_Long, r, typed[r][1]);
  }
  if (Is_True(Edit_Active)) Edit_End();
  Grab("voyage_plan_typed_east");
  const std::vector<Cut_Text> cut = Stop_Recording_Cut_Drawn_Texts();
  EXPECT_TRUE(cut.empty()) << Describe(cut);
  EXPECT_EQ(Cell(1, 4).substr(0, 12), "178\xC2\xB0 26'.51");
  // 19° of the equator, at 1 / (1 - e²) miles of a minute of latitude there
  // (WGS 84) to each minute of longitude, at the plan's speed.
  const double hours = 19.0 * 60.0 / (1.0 - 0.00669437999014) / knots;
  const long minutes = std::lround(hours * 60.0);
  const std::string ttg = Cell(0, 11);
  ASSERT_NE(ttg.find('d'), std::string::npos) << ttg;
  const long shown = std::stol(ttg) * 1440 + std::stol(ttg.substr(ttg.find('d') + 1)) * 60 +
                     std::stol(ttg.substr(ttg.find('h') + 1));
  EXPECT_NEAR(shown, minutes, 1) << ttg;
}

// ---------------------------------------------------------------- dead reckoning

TEST_F(Plan_Kept, DeadReckoningReachesEachWaypointAtItsArrival) {
  // The legs' courses as typed speeds make them: 201.345° and the like,
  // not whole tenths.
  Pacific(6.5F);
  Click(Cell_Point(Pos_Speed, 1));
  Type("6.25");
  if (Is_True(Edit_Active)) Edit_End();
  DR_Settings dr;
  dr.DRMode = DR_Mode_Plan;
  for (std::size_t k = 1; k < 4; ++k) {
    const Way_Point& w = Way_Points[k];
    for (double before_s : {5.0, 0.0}) {
      const double jd = w.ETA - before_s / 86400.0;
      float lat = 0, lon = 0, course = 0, speed = 0;
      ASSERT_EQ(Calc_DR_Position(dr, jd, lat, lon, course, speed), DR_Answer::Known);
      // Miles from the waypoint: a minute of latitude, a minute of
      // longitude times the cosine of the latitude.
      const double dlat = (lat - w.Lat) * 3437.7468;
      double dlon = lon - w.Longt;
      if (dlon > 3.14159265) dlon -= 2 * 3.14159265358979;
      if (dlon < -3.14159265) dlon += 2 * 3.14159265358979;
      const double miles = std::hypot(dlat, dlon * 3437.7468 * std::cos(w.Lat));
      // Five seconds at 6.5 knots: 0.009 miles.
      EXPECT_LT(miles, before_s > 0 ? 0.02 : 0.002) << "waypoint " << k << ", " << before_s << " s before";
    }
  }
}

// ---------------------------------------------------------------- files

TEST_F(Plan_Kept, ASaveThroughALinkWritesTheFileItLeadsToAndLeavesNothingBehind) {
  // The plan lives in a synced folder; the navigator's folder holds a link.
  const fs::path synced = root_ / "synced", boat = root_ / "boat";
  fs::create_directories(synced);
  fs::create_directories(boat);
  Pacific(6.5F);
  const std::string real = (synced / "Pacific.Voy").string();
  Choose_File(real);
  File_Menu("Save &As");
  ASSERT_TRUE(fs::exists(real));
  const std::string link = (boat / "Pacific.Voy").string();
  fs::create_symlink(real, link);
  // What saves cut short left there long ago, one of a plan saved since
  // under another name.
  const auto long_ago = fs::file_time_type::clock::now() - std::chrono::hours(3);
  for (const char* name : {".Pacific.Voy.Ab12Cd.partial", ".Old passage.Voy.Zz99Yy.partial"}) {
    std::ofstream(synced / name) << "half a save";
    fs::last_write_time(synced / name, long_ago);
  }

  Choose_File(link);
  File_Menu("&Open");
  ASSERT_EQ(Current_Plan.File, link);
  Click_And_Type(Pos_Speed, 1, "5\r");
  ASSERT_TRUE(Is_True(Plan_Changed));
  File_Menu("&Save");
  EXPECT_FALSE(Is_True(Plan_Changed));
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(fs::read_symlink(link), fs::path(real));
  // The file in the synced folder holds the change, and nothing else is left there.
  Voyage_File_Plan saved;
  std::string reason;
  std::ifstream in(real, std::ios::binary);
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
  ASSERT_TRUE(Decode_Voyage_File(bytes, saved, reason)) << reason;
  EXPECT_EQ(saved.Rows[1].Speed, 5.0F);
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(synced)) names.push_back(e.path().filename().string());
  EXPECT_EQ(names, std::vector<std::string>{"Pacific.Voy"});
}

}  // namespace
}  // namespace mv
