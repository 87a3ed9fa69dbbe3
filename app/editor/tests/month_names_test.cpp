// Every name the computer writes for a month, in every language its C
// library can be set to, typed into a date field's month as a keyboard
// types it: the desktop's names (full and short, in a date and standing
// alone) and the C library's (c_library_month_names.h, made from the C
// library itself by tools/month_names/generate.py, so that a language it
// gains is typed here once the table is made again).
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

#include "app/editor/dates_control.h"
#include "app/editor/editor.h"
#include "app/editor/editor_window.h"
#include "app/editor/tests/editor_test_support.h"
#include "app/editor/tests/c_library_month_names.h"
#include "core/locale_facts.h"
#include "platform/application.h"
#include "platform/environment.h"
#include "platform/window.h"

namespace mv {
namespace {

// A date field in a window of its own, whose keys go to the editor as an
// owner's window passes them on.
class Month_Names : public ::testing::Test {
 protected:
  void SetUp() override {
    test::Set_Up_Field_Drawing(mem_);
    win_.Set_Client_Size(700, 60);
    win_.On_Key_Down = [](int code, int) { Edit_KeyDown(code); };
    win_.On_Key_Press = [](int ascii) { Edit_KeyPress(ascii); };
    field_.Configure_Standard_Dates(&form_, false);
    field_.My_TZ_Bias(0);
    field_.DateBmp = Bitmap::Create_Rgb(700, 60);
    Set_Environment(&env_);
  }
  void TearDown() override {
    Edit_Text.clear();
    Edit_End();
    Set_Environment(nullptr);
    Set_Locale_Facts(Locale_Facts{});
    Field_Drawing().Mem_DC = nullptr;
  }

  // The computer set to `language`: the desktop's names (the C library's
  // where it has none), the C library's as the table has them, handed to
  // the program as its start hands them.
  void Speak(const testing::C_Library_Months& row) {
    C_Library_Month_Forms c_library;
    for (std::size_t i = 0; i < 12; ++i)
      for (std::size_t form = 0; form < 4; ++form) c_library[i][form] = row.names[i][form];
    env_.Speak(row.language, c_library);
    Locale_Facts facts;
    for (int m = 1; m <= 12; ++m) {
      const auto i = static_cast<std::size_t>(m - 1);
      facts.Month_Names[i] = Isolated_If_Right_To_Left(env_.Month_Name(m, false));
      facts.Month_Abbreviations[i] = Isolated_If_Right_To_Left(env_.Month_Name(m, true));
      facts.Standalone_Month_Names[i] = Isolated_If_Right_To_Left(env_.Standalone_Month_Name(m, false));
      facts.Standalone_Month_Abbreviations[i] = Isolated_If_Right_To_Left(env_.Standalone_Month_Name(m, true));
      facts.Other_Month_Names[i] = env_.C_Library_Month_Names(m);
    }
    Set_Locale_Facts(facts);
  }

  // `name` typed into the month of a field showing 15 June 2026, and
  // Return: the month the field then shows.
  int Typed(const std::string& name) {
    SYSTEMTIME t{};
    t.wYear = 2026;
    t.wMonth = 6;
    t.wDay = 15;
    t.wHour = 12;
    field_.Set_LMT(&t, false);
    field_.Begin_Editing("Month");
    win_.Simulate_Typing(name);
    win_.Simulate_Key(VK_RETURN, 0, 13);
    const int month = field_.MySystemTime().wMonth;
    Edit_Text.clear();
    Edit_End();
    return month;
  }

  static Dc mem_;
  Fixed_Environment env_;
  Window win_;
  Window_Edit_Form form_{win_, "Main"};
  cDates field_;
};
Dc Month_Names::mem_;

// Each name, and each holding a typographic apostrophe typed with the
// typewriter's too (Catalan "d'abril" for "d’abril", Breton "C'hwevrer"
// for "Cʼhwevrer"), with Return, is its month, without the warning. The
// names as the C library writes them were read as those of another month
// or of none in 140 of its languages: Sorani Kurdish "کانونی دووەم"
// (January, the desktop's "کانوونی دووەم") gave December, "کا٢" and "تەموز"
// (July) were refused; Mongolian "10-р сар" gave September, its 10 taken
// as the number and its "-" as the step back; Serbian in Latin letters,
// whose desktop names are Cyrillic, "mart" and "oktobar" were refused.
TEST_F(Month_Names, EveryNameEitherWritesIsItsMonth) {
  for (const testing::C_Library_Months& row : testing::C_Library_Month_Names) {
    Speak(row);
    for (int m = 1; m <= 12; ++m) {
      std::vector<std::string> names;
      for (bool abbreviated : {false, true}) {
        names.push_back(env_.Month_Name(m, abbreviated));
        names.push_back(env_.Standalone_Month_Name(m, abbreviated));
      }
      // No month is shown by the desktop's stand-in for a name it lacks.
      for (const std::string& n : names) EXPECT_FALSE(std::regex_match(n, std::regex("M\\d\\d"))) << row.language;
      for (const char* n : row.names[m - 1]) names.emplace_back(n);
      for (std::size_t i = 0, n = names.size(); i < n; ++i) {
        std::string typewriter = names[i];
        for (const char* apostrophe : {"\u2019", "\u02bc"})
          for (std::size_t at; (at = typewriter.find(apostrophe)) != std::string::npos;)
            typewriter.replace(at, std::string(apostrophe).size(), "'");
        names.push_back(typewriter);
      }
      std::sort(names.begin(), names.end());
      names.erase(std::unique(names.begin(), names.end()), names.end());
      for (const std::string& n : names) {
        const int beeps = App::Beeps_Sounded();
        EXPECT_EQ(Typed(n), m) << row.language << " \"" << n << "\"";
        EXPECT_EQ(App::Beeps_Sounded() - beeps, 0) << row.language << " \"" << n << "\"";
      }
    }
  }
}

}  // namespace
}  // namespace mv
