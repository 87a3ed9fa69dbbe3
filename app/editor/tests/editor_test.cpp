// Key sequences of the shared in-place editor and its field handlers. The
// expected values are the results a navigator reads off the keys typed
// (a course typed 4, 5, 3 is 45.3 degrees); the angle values in radians are
// degrees / 57.2957795130823.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "app/editor/editor.h"
#include "app/editor/tests/editor_test_support.h"
#include "app/drawing/drawing_objects.h"
#include "platform/application.h"
#include "platform/environment.h"
#include "platform/text_codec.h"

namespace mv {
namespace {

using test::Fake_Form;
using test::Play;
using test::Recording_Owner;
using test::Stored;

class EditorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Edit_Form_Closing = VB_FALSE;
    beeps_before = App::Beeps_Sounded();
  }
  void TearDown() override {
    Edit_Text.clear();
    Edit_End();
    Set_Environment(nullptr);
  }

  // Starts an edit in replace mode, as a click on the cell does. A date
  // part is started without an owner.
  void Start(const std::string& kind, const std::string& field, const std::string& initial = "",
             double value = 0, std::int32_t value2 = 0, float index = 0, std::int32_t align = 2) {
    if (Is_True(Edit_Active)) {
      Edit_Text.clear();
      Edit_End();
    }
    Edit_Req = Edit_Request{};
    if (kind != "Dates") Edit_Req.Owner = &owner;
    Edit_Req.OwnerForm = &form;
    Edit_Req.Kind = kind;
    Edit_Req.Field = field;
    Edit_Req.Cell = RECT{20, 20, 200, 40};
    Edit_Req.Align = align;
    Edit_Req.Value = value;
    Edit_Req.Value2 = value2;
    Edit_Req.Index = index;
    Edit_Req.Initial = initial;
    Edit_Start();
    Edit_Show_Caret();
  }
  static std::string Shown() { return Cp1252_To_Utf8(Edit_Text); }
  // The Options dialog's part in an observer value: it keeps the value
  // typed, among every number handed over.
  void Keep_Observer_Values() {
    owner.observer = [this] {
      Edit_Req.Index = static_cast<float>(Edit_Val(Edit_Text));
      owner.kept.push_back(Edit_Req.Index);
    };
  }
  // The warnings sounded since the test began or last counted afresh.
  int Beeps() const { return App::Beeps_Sounded() - beeps_before; }
  void Count_Beeps_Afresh() { beeps_before = App::Beeps_Sounded(); }

  Fake_Form form;
  Recording_Owner owner;
  std::vector<Stored>& cells = owner.cells;
  std::vector<std::string>& texts = owner.texts;
  std::vector<float>& zones = owner.zones;
  std::vector<float>& courses = owner.courses;
  std::vector<std::int32_t>& ints = owner.ints;
  std::int32_t& data_colm = owner.data_colm;
  int beeps_before = 0;
  // The computer a test installs, where it needs one of its own.
  Fixed_Environment computer;
};

// ------------------------------------------------------------ course

TEST_F(EditorTest, CourseKeysOverwriteTheLayoutAndCommitAtTheDecimal) {
  struct Case {
    const char* keys;
    std::optional<float> committed;
    const char* shown;  // text while typing, when nothing was committed
  };
  const Case cases[] = {
      {"45", std::nullopt, "045°.0"},
      {"453", 45.3F, nullptr},
      {"1234", 123.4F, nullptr},
      {"36", std::nullopt, "260°.0"},   // a course of 36x folds to 26x
      {"{F2}{Home}3", std::nullopt, "350°.0"},  // 3 over a tens digit above 5 gives 35x
      {"12.7", 12.7F, nullptr},         // the point jumps to the decimal
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    courses.clear();
    Start("Options", "Course", "090°.0", 0, 0, 90.0F, 2);
    Play(c.keys);
    if (c.committed) {
      ASSERT_EQ(courses.size(), 1U);
      EXPECT_NEAR(courses[0], *c.committed, 1e-4);
      EXPECT_TRUE(Edit_Text.empty());
      EXPECT_TRUE(Is_True(Edit_Active));  // the edit stays open for a new value
    } else {
      EXPECT_TRUE(courses.empty());
      EXPECT_EQ(Shown(), c.shown);
    }
  }
}

TEST_F(EditorTest, CourseCaretRestsOnTheDecimalAfterTwoDigits) {
  Start("Options", "Course", "090°.0", 0, 0, 90.0F);
  Play("45");
  EXPECT_EQ(Edit_Caret, 5);
  Play("{Left}");  // skips the point and the degree sign
  EXPECT_EQ(Edit_Caret, 2);
  Play("{Right}");
  EXPECT_EQ(Edit_Caret, 5);
}

TEST_F(EditorTest, MagneticCourseCellKeepsItsSuffix) {
  data_colm = 19;
  Start("CellEdit", "Course", "", 0, 0, 10.0F, 1);
  Play("12");
  EXPECT_EQ(Shown(), "120°.0 M");
  Play("50");
  ASSERT_EQ(cells.size(), 1U);
  EXPECT_NEAR(cells[0].value, 125.0, 1e-9);
  EXPECT_EQ(cells[0].text, "125°.0 M");
}

TEST_F(EditorTest, EnterOnAnUntouchedNumberCommitsNothing) {
  const char* fields[][2] = {{"Options", "Course"}, {"CellEdit", "Dist"}, {"CellEdit", "Speed"},
                             {"CellEdit", "Clox"},   {"CellEdit", "Lat"},  {"CellEdit", "Duration"}};
  for (auto& f : fields) {
    SCOPED_TRACE(f[1]);
    Start(f[0], f[1], "12", 0.1, 1, 12.0F);
    Play("{Enter}");
  }
  EXPECT_TRUE(cells.empty());
  EXPECT_TRUE(courses.empty());
  EXPECT_TRUE(zones.empty());
}

// ------------------------------------------------------------ angles

TEST_F(EditorTest, LatitudeDigitsFillDegreesMinutesAndDecimals) {
  Start("CellEdit", "Lat", "10° 00'.0 N", 10.0 / Deg_Per_Rad);
  Play("4512");
  EXPECT_EQ(Shown(), "45° 12'.00 N");
  Play("34");
  ASSERT_EQ(cells.size(), 1U);
  EXPECT_NEAR(cells[0].value * Deg_Per_Rad, 45.0 + 12.34 / 60.0, 1e-6);
  EXPECT_EQ(cells[0].text, "45° 12'.34 N");
  // S on the untouched field commits the same value in the south.
  Play("S");
  ASSERT_EQ(cells.size(), 2U);
  EXPECT_NEAR(cells[1].value * Deg_Per_Rad, -(45.0 + 12.34 / 60.0), 1e-6);
  EXPECT_EQ(cells[1].text, "45° 12'.34 S");
}

TEST_F(EditorTest, AngleSequences) {
  struct Case {
    const char* field;
    const char* keys;
    const char* shown;
    int position;  // layout position of the caret
  };
  const Case cases[] = {
      {"Lat", "9", "9° 00'.00 N", 1},      // a 9 first waits for its second digit
      {"Lat", "90", "90° 00'.00 N", 6},    // a 0 makes 90°
      {"Lat", "95", "9° 50'.00 N", 7},     // any other goes on to the minutes
      {"Alt", "90", "90° 00'.0", 6},
      {"Long", "19", "19° 00'.00  E", 6},  // a third digit would pass 180
      {"Long", "185", "18° 00'.00  E", 6}, // 185 keeps 18 and moves to the minutes
      {"Long", "180", "180° 00'.00  E", 6},
      {"Lat", "127", "12° 07'.00 N", 9},   // 7 at the tens of minutes is the units
      {"Lat", "12 3", "12° 30'.00 N", 7},  // a blank jumps to the minutes
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " " + c.keys);
    Start("CellEdit", c.field, "", 1.0 / Deg_Per_Rad);
    Play(c.keys);
    EXPECT_EQ(Shown(), c.shown);
    EXPECT_EQ(Edit_Caret, c.position);
  }
}

// 90° typed is 90° in every latitude and altitude field: a first 9 waits
// for its second digit, a 0 making 90° after which the minutes take 0
// alone (any other digit beeps), any other digit going on to the minutes.
// It was taken as 9° at once, the 0 typed next the minutes' tens.
TEST_F(EditorTest, NinetyDegreesTypedInEveryLatitudeAndAltitudeField) {
  struct Case {
    const char* kind;
    const char* field;
    const char* keys;
    double degrees;
    int beeps;
  };
  const Case cases[] = {
      {"CellEdit", "Lat", "9000N{Enter}", 90.0, 0},
      {"CellEdit", "Lat", "9000S{Enter}", -90.0, 0},
      {"CellEdit", "Lat", "900000", 90.0, 0},
      {"CellEdit", "Lat", "9512{Enter}", 9 + 51.2 / 60, 0},
      {"CellEdit", "Lat", "93{Enter}", 9.5, 0},
      {"CellEdit", "Lat", "9 3{Enter}", 9.5, 0},
      {"CellEdit", "Lat", "9{Enter}", 9.0, 0},
      {"CellEdit", "Lat", "90513{Enter}", 90.0, 3},
      {"CellEdit", "Lat", "9000.5{Enter}", 90.0, 1},
      {"Options", "Lat", "9000S{Enter}", -90.0, 0},
      {"Options", "Lat", "8959{Enter}", 89 + 59 / 60.0, 0},
      {"OptionBodies", "Lat", "90000", 90.0, 0},
      {"Sights", "Alt", "90000", 90.0, 0},
      {"Sights", "Alt", "9512", 9 + 51.2 / 60, 0},
      {"Sights", "Alt", "9{Enter}", 9.0, 0},
      {"OptionBodies", "Alt", "90000", 90.0, 0},
  };
  std::vector<double>& kept = owner.kept;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + " " + c.field + " " + c.keys);
    kept.clear();
    Count_Beeps_Afresh();
    Start(c.kind, c.field, "", 50.0 / Deg_Per_Rad);
    Play(c.keys);
    ASSERT_FALSE(kept.empty());
    EXPECT_NEAR(kept.back() * Deg_Per_Rad, c.degrees, 1e-6);
    EXPECT_EQ(Beeps(), c.beeps);
  }
  // Over a latitude shown, the first digit typed at its start.
  Start("CellEdit", "Lat", "45° 12'.0 N", (45 + 12 / 60.0) / Deg_Per_Rad, 45, 12.0F);
  Play("{F2}{Home}9");
  EXPECT_EQ(Edit_Caret, 1);
  Play("0");
  EXPECT_EQ(Shown(), "90° 00'.00 N");
  EXPECT_EQ(Edit_Caret, 6);
}

TEST_F(EditorTest, AngleOfAlmostSixtyMinutesStartsAsTheNextDegree) {
  Start("Options", "Lat", "", (10.0 + 59.999 / 60.0) / Deg_Per_Rad);
  EXPECT_EQ(Edit_Req.Value2, 11);
  EXPECT_EQ(Edit_Req.Index, 0.0F);
}

TEST_F(EditorTest, CommittedCellLatitudeShowsOneDecimalUnlessTheSecondCounts) {
  Start("CellEdit", "Lat", "");
  Play("1230{End}");
  // End on a typed value is position 11, where Enter commits.
  Play("{Enter}");
  ASSERT_EQ(cells.size(), 1U);
  EXPECT_EQ(cells[0].text, "12° 30'.0 N");
}

// A side letter typed before any digit commits nothing by itself: Enter
// then gives the value shown that side.
TEST_F(EditorTest, EastWestLettersSetTheLongitudeSign) {
  Start("Options", "Long", "", 20.5 / Deg_Per_Rad);
  Play("W");
  EXPECT_TRUE(cells.empty());
  Play("{Enter}");
  ASSERT_EQ(cells.size(), 1U);
  EXPECT_NEAR(cells[0].value * Deg_Per_Rad, -20.5, 1e-6);
  EXPECT_EQ(cells[0].text, "20° 30'.00 W");  // the Options form always shows two decimals
}

// Every angle field, in every window: letters are refused with a beep and
// commit nothing, on a value just opened (replace mode) and at the end of
// one brought back with F2; what Enter then commits is the value shown.
TEST_F(EditorTest, AngleFieldsRefuseLettersAndKeepTheirValue) {
  struct Case {
    const char* kind;
    const char* field;
    const char* initial;
    double degrees;
  };
  const Case cases[] = {
      {"CellEdit", "Lat", "13° 50'.0 S", -(13 + 50 / 60.0)},
      {"CellEdit", "Long", "171° 46'.0 W", -(171 + 46 / 60.0)},
      {"Sights", "Alt", "35° 12'.0", 35.2},
      {"Options", "Lat", "50° 30'.00 N", 50.5},
      {"Options", "Long", "4° 15'.00  E", 4.25},
      {"OptionBodies", "Lat", "20° 30'.0 N", 20.5},
      {"OptionBodies", "SHA", "120° 30'.0", 120.5},
      {"OptionBodies", "Alt", "30° 00'.0", 30.0},
  };
  std::vector<double>& kept = owner.kept;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + " " + c.field);
    kept.clear();
    Count_Beeps_Afresh();
    Start(c.kind, c.field, c.initial, c.degrees / Deg_Per_Rad);
    Play("xyz{Enter}");
    EXPECT_TRUE(kept.empty());
    EXPECT_EQ(Beeps(), 3);
    EXPECT_TRUE(Edit_Text.empty());  // still the value shown, highlighted
    Play("{F2}k#{End}j");
    EXPECT_TRUE(kept.empty());
    EXPECT_EQ(Beeps(), 6);
    Edit_End();
    ASSERT_EQ(kept.size(), 1U);
    EXPECT_NEAR(kept[0] * Deg_Per_Rad, c.degrees, 1e-6);
    // Keys that move or delete, on the value just opened, act on it: what
    // Enter then commits is still that value, not 0°.
    Start(c.kind, c.field, c.initial, c.degrees / Deg_Per_Rad);
    Play("{BS}{Right}{Enter}");
    ASSERT_EQ(kept.size(), 2U);
    EXPECT_NEAR(kept[1] * Deg_Per_Rad, c.degrees, 1e-6);
  }
}

// Degrees typed with their leading zeros, as navigators write them, read as
// typed in every angle field (the short forms are in AngleSequences).
TEST_F(EditorTest, AngleDegreesTypedWithLeadingZeros) {
  struct Case {
    const char* kind;
    const char* field;
    const char* keys;
    double degrees;
  };
  const Case cases[] = {
      {"CellEdit", "Long", "00908W{Enter}", -(9 + 8 / 60.0)},
      {"CellEdit", "Long", "01857{Enter}", 18 + 57 / 60.0},
      {"CellEdit", "Long", "0000{Enter}", 0.0},
      {"CellEdit", "Lat", "0530S{Enter}", -5.5},
      {"CellEdit", "Lat", "00 3{Enter}", 0.5},
      {"Sights", "Alt", "05301", 5 + 30.1 / 60},
      {"Options", "Lat", "0905{Enter}", 9 + 5 / 60.0},
      {"Options", "Long", "0180{Enter}", 18.0},
      {"OptionBodies", "Lat", "05305", 5 + 30.5 / 60},
      {"OptionBodies", "SHA", "005305", 5 + 30.5 / 60},
      {"OptionBodies", "SHA", "045035", 45 + 3.5 / 60},
      {"OptionBodies", "Alt", "05305", 5 + 30.5 / 60},
  };
  std::vector<double>& kept = owner.kept;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + " " + c.field + " " + c.keys);
    kept.clear();
    Start(c.kind, c.field, "", 1.0 / Deg_Per_Rad);
    Play(c.keys);
    ASSERT_EQ(kept.size(), 1U);
    EXPECT_NEAR(kept[0] * Deg_Per_Rad, c.degrees, 1e-6);
  }
  // Backspace and Left step over a typed zero like any digit, and a digit
  // typed there overwrites.
  Start("CellEdit", "Long", "", 1.0 / Deg_Per_Rad);
  Play("009{BS}{BS}");
  EXPECT_EQ(Shown(), "00° 00'.00  E");
  EXPECT_EQ(Edit_Caret, 2);
  Play("5{Left}");
  EXPECT_EQ(Shown(), "005° 00'.00  E");
  EXPECT_EQ(Edit_Caret, 2);
  Play("7");
  EXPECT_EQ(Shown(), "007° 00'.00  E");
  EXPECT_EQ(Edit_Caret, 6);
}

// A blank position (a plan row without one) opened for editing and left
// gets no 0°: nothing was typed. A hemisphere typed first is kept for the
// digits that follow.
TEST_F(EditorTest, BlankPositionStaysBlankUntilDigitsAreTyped) {
  Start("CellEdit", "Lat", "", 0);
  Edit_Show_Caret_End();  // F2 on the blank cell
  Edit_End();
  EXPECT_TRUE(cells.empty());
  Start("CellEdit", "Long", "", 0);
  Play("{Left}{BS}{End}{Right}");
  Edit_End();
  EXPECT_TRUE(cells.empty());
  Start("CellEdit", "Lat", "", 0);
  Play("S");
  EXPECT_TRUE(cells.empty());
  EXPECT_EQ(Beeps(), 0);
  Play("3330{Enter}");
  ASSERT_EQ(cells.size(), 1U);
  EXPECT_NEAR(cells[0].value * Deg_Per_Rad, -33.5, 1e-6);
}

// ------------------------------------------------------------ text and integers

TEST_F(EditorTest, IdentifierCommitsAtItsSixthCharacter) {
  Start("CellEdit", "ID", "OLD", 0, 0, 0, 0);
  Play("ABCDEF");
  ASSERT_EQ(texts.size(), 1U);
  EXPECT_EQ(texts[0], "ABCDEF");
  // A seventh has no place: it is refused, and does not start a new
  // identifier that leaving the cell would keep in place of the six.
  Play("G");
  EXPECT_EQ(Beeps(), 1);
  EXPECT_TRUE(Edit_Text.empty());
  Edit_End();
  EXPECT_EQ(texts, std::vector<std::string>{"ABCDEF"});
}

// A description keeps every character the voyage file can hold, as typed
// (the file holds Windows-1252); a character it cannot hold reaches the
// editor as the code of none and is refused with the warning.
TEST_F(EditorTest, TextKeepsEveryCharacterWindows1252Holds) {
  Start("CellEdit", "Desc", "", 0, 0, 0, 0);
  // "Nuku Hiva – Taiohae ‘bay’ ü €5 ½°", typed as the window codes it.
  const std::string typed =
      "Nuku Hiva \x96 Taiohae \x91"
      "bay\x92 \xFC \x80"
      "5 \xBD\xB0";
  Play(typed);
  EXPECT_EQ(Beeps(), 0);
  Play(std::string(1, static_cast<char>(Char_Not_In_Cp1252)) + "{Enter}");
  EXPECT_EQ(Beeps(), 1);
  ASSERT_EQ(texts.size(), 1U);
  EXPECT_EQ(texts[0], "Nuku Hiva \u2013 Taiohae \u2018bay\u2019 \u00FC \u20AC5 \u00BD\u00B0");
  // Control characters are no text either (Ctrl+A's selects the text).
  Start("CellEdit", "Desc", "", 0, 0, 0, 0);
  Play("a\x7F\x02{Enter}");
  EXPECT_EQ(Beeps(), 3);
  ASSERT_EQ(texts.size(), 2U);
  EXPECT_EQ(texts[1], "a");
}

// A text longer than its box scrolls in it: the caret stays inside the
// box, with the end of the text drawn up to it; Home brings the start back.
TEST_F(EditorTest, ALongTextKeepsTheCaretInItsBox) {
  for (std::int32_t align : {0, 1, 2}) {
    SCOPED_TRACE(align);
    Start("Title", "Title", "", 0, 0, 0, align);
    const RECT box = Edit_Req.Cell;
    std::string keys;
    for (int i = 0; i < 300; ++i) keys += static_cast<char>('a' + i % 26);
    form.dc.Fill_Rect(RECT{0, 0, 640, 120}, Brush::Solid(RGB(212, 208, 200)));
    Play(keys);
    ASSERT_TRUE(form.caret_shown);
    EXPECT_GE(form.caret.Left, box.Left);
    EXPECT_LE(form.caret.Right, box.Right);
    EXPECT_GT(form.caret.Left, box.Right - 20);  // at the end of the text
    // The text is drawn right up to the caret, and nothing outside the box.
    int ink_before_caret = 0, ink_outside = 0;
    for (int y = box.Top; y < box.Bottom; ++y) {
      for (int x = form.caret.Left - 15; x < form.caret.Left; ++x)
        if (Get_G(form.surface.Colour_At(x, y)) < 100) ++ink_before_caret;
      for (int x = box.Right + 1; x < 640; ++x)
        if (form.surface.Colour_At(x, y) != RGB(212, 208, 200)) ++ink_outside;
    }
    EXPECT_GT(ink_before_caret, 0);
    EXPECT_EQ(ink_outside, 0);
    Play("{Home}");
    EXPECT_GE(form.caret.Left, box.Left);
    EXPECT_LT(form.caret.Left, box.Left + 3);
    // A click in the scrolled box places the caret by the text drawn there.
    Play("{End}");
    int x = box.Right - 2;
    Edit_MouseDown(x);
    EXPECT_GE(Edit_Caret, 297);
    Play("{Enter}");
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.back(), keys);
  }
}

TEST_F(EditorTest, EnterBeforeTypingKeepsTheText) {
  // Enter on a freshly started text field must not erase what it shows.
  for (const char* field : {"ID", "Desc"}) {
    Start("CellEdit", field, "Harbour", 0, 0, 0, 0);
    Play("{Enter}");
  }
  EXPECT_TRUE(texts.empty());
  // Typing and deleting everything is a deliberate empty text.
  Start("CellEdit", "Desc", "Harbour", 0, 0, 0, 0);
  Play("a{BS}{Enter}");
  ASSERT_EQ(texts.size(), 1U);
  EXPECT_EQ(texts[0], "");
}

TEST_F(EditorTest, EscapeCommitsNothingAndRepaintsTheCell) {
  Start("CellEdit", "Desc", "Harbour", 0, 0, 0, 0);
  Play("Bay{Esc}");
  EXPECT_TRUE(texts.empty());
  EXPECT_FALSE(Is_True(Edit_Active));
  EXPECT_FALSE(form.invalidated.empty());
}

TEST_F(EditorTest, DeleteAtTheEndRemovesTheLastCharacter) {
  Start("CellEdit", "Desc", "", 0, 0, 0, 0);
  Play("Bay{Del}");
  EXPECT_EQ(Shown(), "Ba");
}

TEST_F(EditorTest, EditEndCommitsPendingText) {
  Start("CellEdit", "Desc", "", 0, 0, 0, 0);
  Play("Cape");
  Edit_End();
  ASSERT_EQ(texts.size(), 1U);
  EXPECT_EQ(texts[0], "Cape");
  EXPECT_FALSE(form.caret_shown);
}

TEST_F(EditorTest, WaypointNumberCodesAndDigits) {
  struct Case {
    const char* keys;
    double value;
    const char* text;
  };
  const Case cases[] = {{"r", -1, "Ra"}, {"G", -2, "GPS"}, {"v", -3, "Vis"}, {"F", -4, "Fix"},
                        {"123", 123, "123"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    cells.clear();
    Start("CellEdit", "WptNo", "7", 0, 7);
    Play(c.keys);
    ASSERT_EQ(cells.size(), 1U);
    EXPECT_EQ(cells[0].value, c.value);
    EXPECT_EQ(cells[0].text, c.text);
  }
  // Code words are shown left-aligned after the commit.
  Start("CellEdit", "WptNo", "7", 0, 7);
  Play("g");
  EXPECT_EQ(Edit_Align, 0);
}

// F2 brings back the number shown when the edit began, with the caret at
// its end; a Left or Right that finds the edge, and a letter that is no
// code, change nothing: none of them empties the number or commits. Enter
// on the number F2 brought back keeps it as it is, storing nothing.
TEST_F(EditorTest, WaypointNumberF2RestoresItAndEdgeKeysChangeNothing) {
  struct Case {
    const char* keys;
    std::optional<double> committed;  // by the Enter that follows
    int beeps;
  };
  const Case cases[] = {{"{F2}", std::nullopt, 0}, {"4{F2}", std::nullopt, 0}, {"{F2}2", 72, 0},
                        {"{Left}", 7, 0},          {"4{Right}", 4, 0},         {"q", 7, 1},
                        {"4q%", 4, 2},             {"{F2}{Home}{Left}1", 17, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    cells.clear();
    Count_Beeps_Afresh();
    Start("CellEdit", "WptNo", "7", 0, 7);
    Play(c.keys);
    EXPECT_TRUE(cells.empty());
    EXPECT_EQ(Beeps(), c.beeps);
    Play("{Enter}");
    if (!c.committed) {
      EXPECT_TRUE(cells.empty());
      EXPECT_EQ(Edit_Req.Initial, "7");
      continue;
    }
    ASSERT_EQ(cells.size(), 1U);
    EXPECT_EQ(cells[0].value, *c.committed);
    EXPECT_EQ(cells[0].text, std::to_string(static_cast<int>(*c.committed)));
  }
  // F2 on a code word brings the word back, and Enter keeps it.
  cells.clear();
  Start("CellEdit", "WptNo", "GPS", 0, -2);
  Play("{F2}");
  EXPECT_EQ(Shown(), "GPS");
  Play("{Enter}");
  EXPECT_TRUE(cells.empty());
  EXPECT_EQ(Edit_Req.Initial, "GPS");
  cells.clear();
  // A Left that moves the caret is only a caret move.
  cells.clear();
  Start("CellEdit", "WptNo", "7", 0, 7);
  Play("45{Left}{Enter}");
  ASSERT_EQ(cells.size(), 1U);
  EXPECT_EQ(cells[0].value, 45);
  // Enter on the untouched field keeps the number it showed.
  Start("CellEdit", "WptNo", "7", 0, 7);
  Play("{Enter}");
  ASSERT_EQ(cells.size(), 2U);
  EXPECT_EQ(cells[1].value, 7);
  EXPECT_EQ(cells[1].text, "7");
}

// F2 in a zone table's hour or minute brings back the value shown when the
// edit began over the digit typed; Enter then keeps that value.
TEST_F(EditorTest, ZoneTableF2RestoresTheValueShown) {
  for (const char* kind : {"Tb_Time", "Tb_Voyage"}) {
    SCOPED_TRACE(kind);
    ints.clear();
    Start(kind, "Hour", "05", 0, 5, 0, 1);
    Play("1{F2}");
    EXPECT_TRUE(ints.empty());
    EXPECT_TRUE(Edit_Text.empty());
    Play("{Enter}");
    EXPECT_EQ(ints, std::vector<std::int32_t>{5});
  }
}

TEST_F(EditorTest, ZoneTableHoursAndMinutes) {
  struct Case {
    const char* kind;
    const char* field;
    const char* keys;
    std::vector<std::int32_t> passed;
  };
  const Case cases[] = {
      {"Tb_Time", "Hour", "14", {14}},
      {"Tb_Time", "Hour", "2", {2}},
      {"Tb_Time", "Hour", "07", {7}},
      // Passed on as typed: hours that make no zone are the owner's to
      // refuse, never taken as a digit alone.
      {"Tb_Time", "Hour", "15", {15}},
      {"Tb_Voyage", "Hour", "19", {19}},
      {"Tb_Voyage", "Hour", "14", {14}},
      {"Tb_Time", "Minutes", "30", {30}},
      // Minutes are two digits: one alone waits for the second or Enter.
      {"Tb_Time", "Minutes", "7", {}},
      {"Tb_Time", "Minutes", "7{Enter}", {7}},
      {"Tb_Voyage", "Minutes", "07", {7}},
      // Passed on whole: the owner keeps what makes a zone (no minutes of
      // 60 or more).
      {"Tb_Time", "Minutes", "65", {65}},
      {"Tb_Voyage", "Minutes", "75", {75}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + c.field + c.keys);
    ints.clear();
    Start(c.kind, c.field, "00", 0, 0, 0, 1);
    Play(c.keys);
    EXPECT_EQ(ints, c.passed);
  }
}

// ------------------------------------------------------------ keys refused

// Every kind of field takes only the keys of its values: any other key is
// refused with the warning and changes nothing, on the value just opened
// and between the digits typed; Enter then commits the digits typed.
TEST_F(EditorTest, EveryKindOfFieldRefusesKeysItDoesNotTake) {
  Keep_Observer_Values();
  struct Case {
    const char* kind;
    const char* field;
    const char* initial;
    std::int32_t value2;
    float index;
    const char* refused;
    const char* typed;
    double committed;
  };
  const Case cases[] = {
      {"CellEdit", "Clox", "Z+1.00", 1, 1.0F, "qZ;", "5", 5.0},
      {"Observer", "HtOfEye", "3.0", 0, 3.0F, "q-+", "2", 2.0},
      {"Observer", "Pressure", "1013.0", 0, 1013.0F, "x-", "9", 9.0},
      {"Tb_Time", "Hour", "05", 5, 0, "q.", "1", 1},
      {"Tb_Voyage", "Minutes", "30", 30, 0, "x+", "3", 3},
      {"Options", "Course", "090\xC2\xB0.0", 0, 90.0F, "x-", "45", 45.0},
      {"Sights", "Az", "090\xC2\xB0.0", 0, 90.0F, "q+", "45", 45.0},
      {"CellEdit", "Dist", "100'.0", 0, 100.0F, "x-", "12", 12.0},
      {"CellEdit", "Duration", "05h 30m", 0, 5.5F, "x-", "1", 1.0},
      {"CellEdit", "ETA", "12/ 14:30", 12, 302.5F, "q-", "1", 24.0},
      {"CellEdit", "Speed", "8.0 Kts", 0, 8.0F, "q+-", "7", 7.0},
      {"Options", "Speed", "8.00", 0, 8.0F, "q-", "7", 7.0},
      {"Speed", "Speed", "8.0", 0, 8.0F, "x+", "7", 7.0},
      {"CellEdit", "WptNo", "7", 7, 0, "qx", "4", 4.0},
  };
  std::vector<double>& kept = owner.kept;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + " " + c.field);
    const int n = static_cast<int>(std::string(c.refused).size());
    kept.clear();
    Count_Beeps_Afresh();
    Start(c.kind, c.field, c.initial, 0, c.value2, c.index);
    Play(c.refused);
    EXPECT_EQ(Beeps(), n);
    EXPECT_TRUE(kept.empty());
    EXPECT_TRUE(Edit_Text.empty());  // the value shown, still to be replaced
    std::string keys;
    for (const char* d = c.typed; *d; ++d) keys += std::string(1, *d) + c.refused;
    Play(keys + "{Enter}");
    EXPECT_EQ(Beeps(), n * (1 + static_cast<int>(std::string(c.typed).size())));
    ASSERT_EQ(kept.size(), 1U);
    EXPECT_NEAR(kept[0], c.committed, 1e-4);
  }
}

// A field that completes its value by itself (its last digit, decimal or
// character typed) commits it, and a further character has no place in
// it: the character is refused with the warning instead of starting a new
// value that would replace the one just typed. Leaving the field commits
// nothing more.
TEST_F(EditorTest, AFieldCompleteByItselfRefusesAFurtherCharacter) {
  Keep_Observer_Values();
  struct Case {
    const char* kind;
    const char* field;
    const char* initial;
    std::int32_t value2;
    float index;
    const char* keys;
    double committed;  // degrees for angles
  };
  const Case cases[] = {
      {"CellEdit", "WptNo", "7", 7, 0, "1234", 123},
      {"Tb_Time", "Hour", "05", 5, 0, "145", 14},
      {"Tb_Time", "Hour", "05", 5, 0, "23", 2},
      {"Tb_Voyage", "Minutes", "00", 0, 0, "305", 30},
      {"Options", "Course", "090\xC2\xB0.0", 0, 90.0F, "04535", 45.3},
      {"CellEdit", "Course", "", 0, 10.0F, "12345", 123.4},
      {"CellEdit", "Clox", "Z+1.00", 1, 1.0F, "5.255", 5.25},
      {"Observer", "HtOfEye", "3.0", 0, 3.0F, "12.55", 12.5},
      {"CellEdit", "Dist", "100'.0", 0, 100.0F, "12.34", 12.3},
      {"CellEdit", "Speed", "8.0 Kts", 0, 8.0F, "6.255", 6.25},
      {"CellEdit", "Speed", "8.0 Kts", 0, 8.0F, "0.004", 0.0},
      {"Speed", "Speed", "8.0", 0, 8.0F, "12.505", 12.5},
      {"Sights", "Alt", "", 0, 0, "351234", 35 + 12.3 / 60},
      {"OptionBodies", "Lat", "", 0, 0, "2030.55", 20 + 30.5 / 60},
      {"CellEdit", "Lat", "", 0, 0, "5030001", 50.5},
      {"Options", "Long", "", 0, 0, "12030001", 120.5},
  };
  std::vector<double>& kept = owner.kept;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + " " + c.field + " " + c.keys);
    const std::string f = c.field;
    const bool angle = f == "Alt" || f == "Lat" || f == "Long";
    kept.clear();
    Count_Beeps_Afresh();
    Start(c.kind, c.field, c.initial, 0, c.value2, c.index);
    Play(c.keys);
    EXPECT_EQ(Beeps(), 1);
    EXPECT_TRUE(Edit_Text.empty());
    Edit_End();
    ASSERT_EQ(kept.size(), 1U);
    EXPECT_NEAR(angle ? kept[0] * Deg_Per_Rad : kept[0], c.committed, 1e-4);
  }
  // A sign still acts on the value just completed: the hemisphere typed
  // after the last decimal commits it again on that side.
  kept.clear();
  Start("CellEdit", "Lat", "", 0);
  Play("503000S");
  ASSERT_EQ(kept.size(), 2U);
  EXPECT_NEAR(kept[1] * Deg_Per_Rad, -50.5, 1e-6);
  // After Enter, or a click on the value, the next digit starts a new one.
  kept.clear();
  Start("CellEdit", "Speed", "8.0 Kts", 0, 0, 8.0F);
  Play("6.25{Enter}7{Enter}");
  ASSERT_EQ(kept.size(), 2U);
  EXPECT_NEAR(kept[1], 7.0, 1e-6);
}

// ------------------------------------------------------------ decimals

TEST_F(EditorTest, DistanceShowsThousandsAndCommitsAtTheDecimal) {
  Start("CellEdit", "Dist", "100'.0", 0, 0, 100.0F);
  Play("1234");
  EXPECT_EQ(Shown(), "1,234'.0");
  EXPECT_EQ(Edit_Caret, 5);  // right after the 4
  Play(".5");
  ASSERT_EQ(cells.size(), 1U);
  EXPECT_NEAR(cells[0].value, 1234.5, 1e-3);
  EXPECT_EQ(cells[0].text, "1,234'.5");
}

TEST_F(EditorTest, DistanceBackspaceAfterTheDecimalDropsIt) {
  Start("CellEdit", "Dist", "1,234'.5", 0, 0, 1234.5F);
  Play("{F2}");
  EXPECT_EQ(Shown(), "1,234'.5");
  Play("{End}{BS}");
  EXPECT_EQ(Shown(), "1,234'.0");
}

TEST_F(EditorTest, ZoneSequences) {
  struct Case {
    const char* keys;
    std::optional<float> hours;
    const char* shown;
  };
  const Case cases[] = {
      {"123", std::nullopt, "Z+12.3"},
      {"+5.5", std::nullopt, "Z+5.5"},
      {"+5.5{Enter}", 5.5F, nullptr},
      {"-5.5{Enter}", -5.5F, nullptr},
      {"5.25", 5.25F, nullptr},  // two decimals commit
      {"-15{Enter}", std::nullopt, nullptr},  // beyond 14 h: refused
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    zones.clear();
    Start("CellEdit", "Clox", "Z+1.00", 0, 1, 1.0F, 1);
    Play(c.keys);
    if (c.hours) {
      ASSERT_EQ(zones.size(), 1U);
      EXPECT_NEAR(zones[0], *c.hours, 1e-6);
    } else {
      EXPECT_TRUE(zones.empty());
      if (c.shown) {
        EXPECT_EQ(Shown(), c.shown);
      }
    }
  }
}

TEST_F(EditorTest, SpeedSequences) {
  Start("CellEdit", "Speed", "8.0 Kts", 0, 0, 8.0F);
  Play("125");
  EXPECT_EQ(Shown(), "12.5 Kts");
  EXPECT_TRUE(cells.empty());
  Play("0");  // the second decimal commits
  ASSERT_EQ(cells.size(), 1U);
  EXPECT_NEAR(cells[0].value, 12.5, 1e-6);
  // Backspace on the last digit leaves it shown.
  Start("CellEdit", "Speed", "8.0 Kts", 0, 0, 8.0F);
  Play("7{BS}");
  EXPECT_EQ(Shown(), "7 Kts");
}

TEST_F(EditorTest, SpeedOfZeroOutsidePlanReadsTheOwnersSpeedBack) {
  struct Owner : Speed_Edit_Owner {
    float set = -1;
    void SpeedSet(float& s) override { set = s; }
    float gSpeed() const override { return 6.5F; }
  } owner;
  Start("Options", "Speed", "6.50", 0, 0, 6.5F, 1);
  Edit_Owner = &owner;
  Play("0{Enter}");
  EXPECT_EQ(owner.set, -1);
  EXPECT_EQ(Cp1252_To_Utf8(Utf8_To_Cp1252(Edit_Req.Initial)), "6.50");
}

// ------------------------------------------------------------ durations and arrivals

TEST_F(EditorTest, DurationSequences) {
  struct Case {
    const char* initial;
    float hours;
    const char* keys;
    const char* shown;
    int caret;
  };
  const Case cases[] = {
      {"05h 30m", 5.5F, "12", "12h 00m", 4},
      {"12h 30m", 12.5F, "{F2}", "", 0},
  };
  {
    const Case& c = cases[0];
    Start("CellEdit", "Duration", c.initial, 0, 0, c.hours);
    Play(c.keys);
    EXPECT_EQ(Shown(), c.shown);
    EXPECT_EQ(Edit_Caret, c.caret);
  }
  // 3 at the end of 12h 30m gives 12h 03m.
  Start("CellEdit", "Duration", "05h 30m", 0, 0, 5.5F);
  Play("12");
  Edit_Fraction = 12.5F;
  Edit_Text = "12h 30m";
  Edit_Caret = 6;
  Play("3");
  EXPECT_EQ(Shown(), "12h 03m");
  // 7 before the minutes: 73 minutes restart from the 7.
  Edit_Fraction = 12.5F;
  Edit_Text = "12h 30m";
  Edit_Caret = 4;
  Play("7");
  EXPECT_EQ(Shown(), "12h 07m");
  EXPECT_EQ(Edit_Caret, 6);
}

TEST_F(EditorTest, DurationReadBackAfterBackspace) {
  Start("CellEdit", "Duration", "1d/ 15h 30m", 0, 0, 39.5F);
  Edit_Text = Utf8_To_Cp1252("1d/ 15h 30m");
  Edit_Fraction = 39.5F;
  Edit_Caret = 10;
  Play("{BS}{Enter}");
  ASSERT_EQ(cells.size(), 1U);
  EXPECT_NEAR(cells[0].value, 39.5, 1e-6);
}

TEST_F(EditorTest, ArrivalHoursDigits) {
  const float start = 12 * 24 + 14.5F;  // 12/ 14:30
  Start("CellEdit", "ETA", "12/ 14:30", 0, 12, start);
  Edit_Text = "12/ 14:30";
  Edit_Fraction = start;
  Edit_Caret = 4;
  Play("2");
  EXPECT_EQ(Shown(), "12/ 20:30");
  Play("5");
  EXPECT_EQ(Shown(), "12/ 20:30");
  EXPECT_EQ(Beeps(), 1);
  Start("CellEdit", "ETA", "12/ 14:30", 0, 12, start);
  Edit_Text = "12/ 14:30";
  Edit_Caret = 4;
  Play("19");
  EXPECT_EQ(Shown(), "12/ 19:30");
  EXPECT_EQ(Edit_Caret, 7);
}

TEST_F(EditorTest, ArrivalTypedInFull) {
  Start("CellEdit", "ETA", "02/ 08:00", 0, 2, 2 * 24 + 8.0F);
  Play("031030");
  EXPECT_EQ(Shown(), "03/ 10:30");
  Play("{Enter}");
  ASSERT_EQ(cells.size(), 1U);
  EXPECT_NEAR(cells[0].value, 3 * 24 + 10.5, 1e-4);
}

TEST_F(EditorTest, ArrivalWithoutDayOrHoursTakesTheFirstDigitAsMinutes) {
  Start("CellEdit", "ETA", "05/ 00:00", 0, 0, 5 * 24.0F);
  Play("7");
  EXPECT_EQ(Shown(), "05/ 00:07");
  EXPECT_EQ(Edit_Caret, Edit_Text.size());
}


// ------------------------------------------------------------ editor

TEST_F(EditorTest, ClickPlacesTheCaretAtTheNearestBoundary) {
  static Dc measure = Dc::Create_Memory();
  LOGFONT lf;
  lf.lfHeight = -13;
  Set_Face_Name(lf, "Arial");
  const Font font = Font::Create(lf);
  // Measured as the editor measures, on a memory context.
  measure.Select(font);
  const int w2 = measure.Get_Text_Extent("Ha").cx, w3 = measure.Get_Text_Extent("Har").cx;
  Edit_Req = Edit_Request{};
  Start("CellEdit", "Desc", "Harbour", 0, 0, 0, 0);
  Edit_Font = font;
  int x = Edit_Rect.Left + w3 - 1;  // just left of the boundary after "Har"
  Edit_MouseDown(x);
  EXPECT_EQ(Edit_Caret, 3);
  EXPECT_EQ(Shown(), "Harbour");  // the click brought the value back
  if ((w2 + w3) % 2 == 0) {
    x = Edit_Rect.Left + (w2 + w3) / 2;  // exactly between: to the right
    Edit_MouseDown(x);
    EXPECT_EQ(Edit_Caret, 3);
  }
  // A click on a date part leaves the caret alone.
  Start("Dates", "Day", "13", 0, 13, 0, 1);
  Edit_Caret = 0;
  x = 150;
  Edit_MouseDown(x);
  EXPECT_EQ(Edit_Caret, 0);
  EXPECT_TRUE(Edit_Text.empty());
}

// An edit started without an owner that answers its kind says so when it
// commits, instead of dropping the value.
TEST_F(EditorTest, AnEditWithoutItsOwnerSaysSo) {
  Start("Options", "Course", "090°.0", 0, 0, 90.0F);
  Edit_Owner = nullptr;
  EXPECT_THROW(Play("453"), Edit_Owner_Missing);
  Start("Sights", "Alt", "", 0);
  struct Speed_Only : Speed_Edit_Owner {
    void SpeedSet(float&) override {}
    float gSpeed() const override { return 0; }
  } speed_box;
  Edit_Owner = &speed_box;
  EXPECT_THROW(Play("35123"), Edit_Owner_Missing);
}

TEST_F(EditorTest, EnterThenTypingStartsANewValueAndEndCommitsNothingMore) {
  Start("Options", "Course", "090°.0", 0, 0, 90.0F);
  Play("12{Enter}");
  ASSERT_EQ(courses.size(), 1U);
  EXPECT_NEAR(courses[0], 120.0F, 1e-4);
  EXPECT_TRUE(Edit_Text.empty());
  EXPECT_EQ(Edit_Req.Initial, "120°.0");
  Edit_End();
  EXPECT_EQ(courses.size(), 1U);
}

// A click on a value just committed shows that value marked for
// replacing, not an empty marked box.
TEST_F(EditorTest, ClickOnTheValueJustCommittedShowsIt) {
  const std::vector<double>& alts = owner.altitudes;
  Start("Sights", "Alt", "", 0);
  Play("35120");
  ASSERT_EQ(alts.size(), 1U);
  form.dc.Fill_Rect(RECT{0, 0, 640, 120}, Brush::Solid(RGB(212, 208, 200)));
  int x = 110;
  Edit_MouseDown(x);
  ASSERT_TRUE(Edit_Text.empty());  // the next key replaces the value
  int text = 0, blue = 0;
  for (int y = 20; y < 40; ++y)
    for (int px = 20; px < 200; ++px) {
      const COLORREF c = form.surface.Colour_At(px, y);
      if (c == RGB(0, 0, 255)) ++blue;
      else if (Get_G(c) > 100) ++text;  // white text, smoothed into the blue
    }
  EXPECT_GT(blue, 0);
  EXPECT_GT(text, 20) << blue;  // "35° 12'.0"
}

// F2 on a date part, or on a zone table's value just opened, leaves the
// value shown to be typed afresh and commits nothing.
TEST_F(EditorTest, F2OnADatePartOrAnUntouchedZoneTableCommitsNothing) {
  for (const char* kind : {"Dates", "Tb_Time", "Tb_Voyage"}) {
    Start(kind, "Hour", "05", 0, 5, 0, 1);
    Play("{F2}");
    EXPECT_TRUE(Edit_Text.empty()) << kind;
  }
  EXPECT_TRUE(ints.empty());
}

// F2 brings back the value the field showed when the edit began, over
// what was typed, in every kind of field, with the caret at its end:
// what is typed then goes on from there. Enter on the value brought back
// keeps it as it is and stores nothing. An arrival's day and hours, and a
// zone's sign, which the handlers change while a value is typed, come
// back too.
TEST_F(EditorTest, F2BringsBackTheValueShownInEveryKindOfField) {
  struct Case {
    const char* kind;
    const char* field;
    const char* initial;
    double value;
    std::int32_t value2;
    float index;
    const char* keys;   // typed before F2
    const char* shown;  // after F2
    const char* more;   // typed after F2, then Enter
    double committed;
  };
  const Case cases[] = {
      {"Observer", "HtOfEye", "2.5", 2.5, 0, 2.5F, "5", "2.5", "1", 2.51},
      {"Observer", "Temp", "10.0", 10, 0, 10.0F, "35", "10.0", "{BS}{BS}{BS}{BS}3.5", 3.5},
      {"Observer", "IndexError", "1.5", 1.5, 0, 1.5F, "3", "1.5", "{BS}{BS}2.5", 2.5},
      {"CellEdit", "ETA", "14/ 20:00", 0, 14, 14 * 24 + 20.0F, "1", "14/ 20:00", "{Home}15", 15 * 24 + 20.0},
      {"CellEdit", "Duration", "05h 30m", 0, 0, 5.5F, "12", "05h 30m", "{Home}1", 15.5},
      {"CellEdit", "Desc", "Harbour", 0, 0, 0, "Bay", "Harbour", "s", 0},
      {"Title", "Title", "Passage", 0, 0, 0, "x", "Passage", "s", 0},
      {"CellEdit", "Clox", "Z+1.00", 0, 1, 1.0F, "-5", "Z+1.00", "", 0},
      {"CellEdit", "Speed", "8.0 Kts", 0, 0, 8.0F, "7", "8.0 Kts", "5", 8.05},
      {"CellEdit", "Dist", "100'.0", 0, 0, 100.0F, "12", "100'.0", "", 0},
      {"Options", "Course", "090\xC2\xB0.0", 0, 0, 90.0F, "12", "090\xC2\xB0.0", "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + " " + c.field);
    owner.kept.clear();
    texts.clear();
    Keep_Observer_Values();
    Start(c.kind, c.field, c.initial, c.value, c.value2, c.index);
    Play(c.keys);
    Play("{F2}");
    EXPECT_EQ(Shown(), c.shown);
    Play("{Enter}");
    EXPECT_TRUE(owner.kept.empty());
    EXPECT_TRUE(texts.empty());
    EXPECT_EQ(Edit_Req.Initial, c.initial);
    if (*c.more == '\0') continue;
    // Typed on after F2.
    Start(c.kind, c.field, c.initial, c.value, c.value2, c.index);
    Play(c.keys);
    Play("{F2}");
    Play(c.more);
    Play("{Enter}");
    if (std::string(c.field) == "Desc" || std::string(c.field) == "Title") {
      EXPECT_EQ(texts, std::vector<std::string>{std::string(c.initial) + c.more});
    } else {
      ASSERT_FALSE(owner.kept.empty());
      EXPECT_NEAR(owner.kept.back(), c.committed, 1e-4);
    }
  }
}

// "q" has F2's key code (113) and must stay a character: in a number
// field it changes nothing, where F2 would bring the starting value back
// over what was typed. F2 in a text field types nothing.
TEST_F(EditorTest, TypedCharactersAreNeverKeys) {
  std::vector<double>& kept = owner.kept;
  struct Case {
    const char* kind;
    const char* field;
    const char* initial;
    double value;
    float index;
    const char* keys;  // typed before Enter, "q" after each
    double committed;
  };
  const Case cases[] = {
      {"CellEdit", "Lat", "10° 00'.0 N", 10.0 / Deg_Per_Rad, 0, "12", 12.0 / Deg_Per_Rad},
      {"CellEdit", "Long", "10° 00'.0  E", 10.0 / Deg_Per_Rad, 0, "120", 120.0 / Deg_Per_Rad},
      {"Sights", "Alt", "35° 12'.0", 35.2 / Deg_Per_Rad, 0, "12", 12.0 / Deg_Per_Rad},
      {"OptionBodies", "SHA", "120° 30'.0", 120.5 / Deg_Per_Rad, 0, "45", 45.0 / Deg_Per_Rad},
      {"Sights", "Az", "090°.0", 0, 90.0F, "12", 120.0},
      {"Options", "Course", "090°.0", 0, 90.0F, "12", 120.0},
      {"CellEdit", "Clox", "Z+1.00", 0, 1.0F, "5", 5.0},
      {"CellEdit", "Speed", "8.0 Kts", 0, 8.0F, "7", 7.0},
      {"CellEdit", "Dist", "100'.0", 0, 100.0F, "12", 12.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + " " + c.field);
    std::string keys;
    for (const char* k = c.keys; *k; ++k) keys += std::string(1, *k) + "q";
    kept.clear();
    Start(c.kind, c.field, c.initial, c.value, 0, c.index);
    Play(keys + "{Enter}");
    EXPECT_EQ(kept.size(), 1U);
    if (!kept.empty()) {
      EXPECT_NEAR(kept.front(), c.committed, 1e-5);
    }
  }
  Start("CellEdit", "Desc", "Harbour", 0, 0, 0, 0);
  Play("Bay{F2}");
  EXPECT_EQ(Shown(), "Harbour");
  Play("{Enter}");
  EXPECT_TRUE(texts.empty());  // the text shown stays, with nothing stored
  EXPECT_EQ(Edit_Req.Initial, "Harbour");
}

TEST_F(EditorTest, ObserverValueWithADecimalComma) {
  computer.Decimal = ",";  // the computer writes 1,1
  computer.Thousands = ".";
  Set_Environment(&computer);
  std::string handed;
  owner.observer = [&] {
    handed = Cp1252_To_Utf8(Edit_Text);
    Edit_Req.Index = static_cast<float>(Edit_Val(Edit_Text.replace(Edit_Text.find(','), 1, ".")));
  };
  Start("Observer", "HtOfEye", "3,0", 0, 0, 3.0F);
  Play("12,5");
  EXPECT_EQ(handed, "12,5");
  EXPECT_EQ(Edit_Req.Initial, "12,5");
}

// A sign typed alone waits for the digits; Enter on it gives the value
// shown that sign, and leaving the field keeps the value as it was.
TEST_F(EditorTest, TemperatureSignAloneAndEnterSignsTheStartValue) {
  Keep_Observer_Values();
  std::vector<double>& kept = owner.kept;
  Start("Observer", "Temp", "12.5", 0, 0, 12.5F);
  Play("-");
  EXPECT_TRUE(kept.empty());
  EXPECT_EQ(Shown(), "-");
  Play("{Enter}");
  EXPECT_EQ(kept, std::vector<double>{-12.5});
  Start("Observer", "Temp", "12.5", 0, 0, 12.5F);
  Play("-");
  Edit_End();
  EXPECT_EQ(kept.size(), 1U);
}

TEST_F(EditorTest, AltitudeAndBodyAnglesCommitEarlier) {
  const std::vector<double>& alts = owner.altitudes;
  Start("Sights", "Alt", "", 0);
  Play("35123");  // 35 deg 12'.3: the altitude commits at the first decimal
  ASSERT_EQ(alts.size(), 1U);
  EXPECT_NEAR(alts[0] * Deg_Per_Rad, 35 + 12.3 / 60, 1e-6);
  const std::vector<std::string>& bodies = owner.bodies;
  Start("OptionBodies", "Lat", "", 0);
  Play("2030.5");
  ASSERT_EQ(bodies.size(), 1U);
  EXPECT_EQ(bodies[0], "20° 30'.5 N");
}

// Altitudes and SHA show no sign: a sign key there is refused with a beep,
// before or after digits, and what commits is the angle shown. Latitudes and
// longitudes show their hemisphere and take the sign.
TEST_F(EditorTest, SignKeysOnlyWhereTheSignIsShown) {
  struct Case {
    const char* kind;
    const char* field;
    const char* keys;
    double degrees;  // committed
    int beeps;
  };
  const Case cases[] = {
      {"Sights", "Alt", "-20000", 20.0, 1},       {"Sights", "Alt", "2-0+000", 20.0, 2},
      {"OptionBodies", "SHA", "-12030.5", 120 + 30.5 / 60, 1},
      {"OptionBodies", "Alt", "+2030.5", 20 + 30.5 / 60, 1},
      {"Options", "Lat", "20-30.00", -20.5, 0},    {"Options", "Long", "120-30.00", -120.5, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " " + c.keys);
    std::vector<double>& got = owner.kept;
    got.clear();
    Count_Beeps_Afresh();
    Start(c.kind, c.field, "", 0);
    Play(c.keys);
    ASSERT_EQ(got.size(), 1U);
    EXPECT_NEAR(got[0] * Deg_Per_Rad, c.degrees, 1e-6);
    EXPECT_EQ(Beeps(), c.beeps);
    EXPECT_EQ(Edit_Sign, c.degrees < 0 ? -1 : 1);
  }
}

// Any run of keys leaves every field in a state it can go on from: the
// caret within its text, and no crash.
TEST_F(EditorTest, RandomKeysNeverBreakAField) {
  struct Field {
    const char* kind;
    const char* field;
    const char* initial;
    double value;
    std::int32_t value2;
    float index;
  };
  const Field fields[] = {
      {"CellEdit", "ID", "ABC", 0, 0, 0},          {"CellEdit", "WptNo", "12", 0, 12, 0},
      {"Tb_Time", "Hour", "05", 0, 5, 0},          {"Tb_Voyage", "Minutes", "30", 0, 30, 0},
      {"Options", "Course", "090°.0", 0, 0, 90},   {"CellEdit", "Course", "", 0, 0, 270},
      {"CellEdit", "Lat", "", -0.5, 0, 0},         {"Options", "Long", "", 2.5, 0, 0},
      {"Sights", "Alt", "", 0.7, 0, 0},            {"OptionBodies", "SHA", "", 5.0, 0, 0},
      {"CellEdit", "Duration", "1d/ 02h 03m", 0, 0, 26.05F},
      {"CellEdit", "ETA", "12/ 14:30", 0, 12, 302.5F},
      {"CellEdit", "ETA", "05/ 00:00", 0, 0, 120.0F},
      {"Observer", "Temp", "12.5", 0, 0, 12.5F},   {"CellEdit", "Clox", "Z-5.50", 0, -1, 5.5F},
      {"CellEdit", "Speed", "8.5 Kts", 0, 0, 8.5F}, {"Options", "Speed", "8.50", 0, 0, 8.5F},
      {"CellEdit", "Dist", "1,234'.5", 0, 0, 1234.5F},
  };
  const char* keys[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", ".", ",", "+", "-",
                        " ", "N", "S", "E", "W", "d", "r", "x", "{BS}", "{Del}", "{Left}",
                        "{Right}", "{Home}", "{End}", "{F2}", "{Enter}"};
  const int n_keys = static_cast<int>(sizeof keys / sizeof keys[0]);
  unsigned seed = 12345;
  for (const Field& f : fields) {
    SCOPED_TRACE(std::string(f.kind) + " " + f.field);
    Start(f.kind, f.field, f.initial, f.value, f.value2, f.index);
    for (int i = 0; i < 3000; ++i) {
      seed = seed * 1103515245u + 12345u;
      Play(keys[(seed >> 16) % static_cast<unsigned>(n_keys)]);
      ASSERT_TRUE(Is_True(Edit_Active));
      if (f.field != std::string("Lat") && f.field != std::string("Long") &&
          f.field != std::string("Alt") && f.field != std::string("SHA")) {
        ASSERT_GE(Edit_Caret, 0);
        ASSERT_LE(Edit_Caret, static_cast<int>(Edit_Text.size()) + 2) << Shown();
      } else {
        ASSERT_GE(Edit_Caret, 0);
        ASSERT_LE(Edit_Caret, 11);
      }
    }
    Edit_End();
  }
}

}  // namespace
}  // namespace mv
