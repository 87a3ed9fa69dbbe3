// Field handlers of the editor for decimal numbers: observer values, time
// zones, speeds and distances. They share the rules for Backspace, the
// point and digits, and commit by themselves once the last decimal is in.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "app/editor/editor.h"
#include "app/editor/editor_internal.h"
#include "core/time_zone.h"
#include "platform/plain_numbers.h"

namespace mv {

using namespace edit_detail;

namespace {

// The shortest plain form of a positive value ("12", "0.5", "12.25").
std::string Plain(double v) {
  std::string s = Plain_Fixed(v, 4);
  while (!s.empty() && s.back() == '0') s.pop_back();
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s;
}

int Point_Pos1(const std::string& s) {  // 1-based, 0 when none
  size_t p = s.find('.');
  return p == std::string::npos ? 0 : static_cast<int>(p) + 1;
}

std::string Without_Points(const std::string& s, int& caret) {
  std::string out;
  int c = caret;
  for (int i = 0; i < Len(s); ++i) {
    if (s[static_cast<size_t>(i)] == '.') {
      if (i < caret) --c;
    } else {
      out += s[static_cast<size_t>(i)];
    }
  }
  caret = c;
  return out;
}

void Decimal_Backspace() {
  if (Edit_Caret <= 0) return;
  if (Ch_At(Edit_Text, Edit_Caret - 1) == '.') --Edit_Caret;
  if (Edit_Caret > 0) Edit_Text.erase(static_cast<size_t>(Edit_Caret - 1), 1);
  int old_len = Len(Edit_Text);
  double v = Edit_Val(Edit_Text);
  Edit_Fraction = static_cast<float>(v);
  Edit_Text = v > 0 ? Plain(v) : std::string();
  Edit_Caret = Edit_Caret - 1 - (old_len - Len(Edit_Text));
  if (Edit_Caret < 0) Edit_Caret = 0;
}

void Decimal_Point() {
  if (Edit_Caret == 0) {
    int c = 0;
    Edit_Text = "0." + Without_Points(Edit_Text, c);
  } else if (Len(Edit_Text) == 1) {
    Edit_Text += ".";
  } else {
    int c = Edit_Caret;
    std::string t = Without_Points(Edit_Text, c);
    if (c > Len(t)) c = Len(t);
    Edit_Text = Left(t, c) + "." + Mid(t, c);
  }
  Edit_Text = Left(Edit_Text, 5);
  Edit_Caret = Point_Pos1(Edit_Text);
}

void Decimal_Digit(int key) {
  if (Edit_Caret > Len(Edit_Text)) Edit_Caret = Len(Edit_Text);
  Edit_Text.insert(static_cast<size_t>(Edit_Caret), 1, static_cast<char>(key));
  ++Edit_Caret;
  Edit_Fraction = static_cast<float>(Edit_Val(Edit_Text));
}

// The sign a signed value was begun with, typed before its digits ("-" or
// "+"); empty when there is none.
std::string Leading_Sign(const std::string& s) {
  return !s.empty() && (s[0] == '-' || s[0] == '+') ? s.substr(0, 1) : std::string();
}
bool Has_Digit(const std::string& s) { return s.find_first_of("0123456789") != std::string::npos; }

// The digits before the point (all of them when there is none).
int Whole_Digits(const std::string& s) {
  const int p = Point_Pos1(s);
  return p == 0 ? Len(s) : p - 1;
}
// A distance's whole miles: five digits, as its cell shows them ("##,##0").
constexpr int Max_Distance_Digits = 5;

bool Two_After_Point_At_End() {
  int p = Point_Pos1(Edit_Text);
  return p > 0 && Len(Edit_Text) - p == 2 && Edit_Caret == Len(Edit_Text);
}

}  // namespace

void Edit_Key_Observer(int& key) {
  if (key == 13 && Edit_Text.empty()) {
    key = 0;
    return;
  }
  Edit_Text = Commas_To_Points(Edit_Text);
  Edit_Caret_Keys(key);
  const int typed = key;
  // A sign typed before the digits (a temperature below zero, an index
  // error off the arc) stands in front of them: the rules for Backspace,
  // the point and digits work on the digits behind it.
  std::string sign = Leading_Sign(Edit_Text);
  Edit_Text.erase(0, sign.size());
  Edit_Caret = std::max(0, Edit_Caret - Len(sign));
  if (key == 8) {
    if (!sign.empty() && Edit_Caret == 0) sign.clear();
    else Decimal_Backspace();
  } else if (key == '.' || key == ',') {
    Decimal_Point();
  } else if (Is_Digit(key)) {
    Decimal_Digit(key);
  } else if (key == '+' || key == '-') {
    // Only the signed values reach here.
    if (!Has_Digit(Edit_Text) && !Value_Just_Committed()) {
      sign = std::string(1, static_cast<char>(key));  // the digits to come take it
    } else {
      // After the digits, or after the value just committed: that value
      // (for a 0, the value shown at the start) takes the sign and is
      // committed.
      float v = std::fabs(static_cast<float>(Edit_Val(Edit_Text)));
      if (v == 0.0F) v = std::fabs(Edit_Req.Index);
      sign = std::string(1, static_cast<char>(key));
      Edit_Text = Fmt(v, "##0.0");
      key = 13;
    }
  }
  Edit_Text = sign + Edit_Text;
  Edit_Caret += Len(sign);
  Edit_Fraction = static_cast<float>(Edit_Val(Edit_Text));
  int p = Point_Pos1(Edit_Text);
  if (p > 0 && Len(Edit_Text) - p == 1 && typed != 0 && typed != 13 && typed != -13) key = 13;

  if (key == 13 || key == -13) {
    if (!sign.empty() && !Has_Digit(Edit_Text)) {
      // A sign and no digits: Enter gives the value shown that sign;
      // leaving the field keeps the value as it was.
      if (key == 13) {
        Edit_Fraction = std::fabs(Edit_Req.Index) * (sign == "-" ? -1.0F : 1.0F);
        Edit_Text = sign + Fmt(std::fabs(Edit_Req.Index), "##0.0");
      } else {
        Edit_Text.clear();
      }
    }
    bool call = Edit_Fraction == 0.0F ? (Edit_Field != "Pressure" && !Edit_Text.empty())
                                      : Edit_Kind == "Observer";
    Edit_Text = Show_Decimal(Edit_Text);
    if (call) Owner_Of_Edit<Options_Edit_Owner>().Tb_Observer_End_Edit();
    Edit_Fraction = Edit_Req.Index;
    if (key == 13) {
      Edit_Text = Show_Decimal(Fmt(Edit_Fraction, "###0.0"));
      Edit_Paint_Default();
    }
    Edit_Req.Initial = To_Utf8(Edit_Text);
    Edit_Req.Index = Edit_Fraction;
    Edit_Text.clear();
    Edit_Caret = 0;
    Edit_Fraction = 0.0F;
    return;
  }
  Edit_Text = Show_Decimal(Edit_Text);
  if (!Edit_Text.empty()) Edit_Caret_Position();
}

void Edit_Key_Zone(int& key) {
  if (key == 13 && Edit_Text.empty()) {
    key = 0;
    return;
  }
  Edit_Text = Commas_To_Points(Edit_Text);
  {
    std::string t;
    for (char c : Edit_Text)
      if (c != 'Z' && c != '+' && c != '-') t += c;
    if (t != Edit_Text && Edit_Caret > 1) Edit_Caret -= 2;
    Edit_Text = t;
  }
  if (Edit_Caret > Len(Edit_Text)) Edit_Caret = Len(Edit_Text);
  if (key == 13 && Edit_Text.empty()) {
    // Only a sign was typed: nothing to commit.
    key = 0;
  }
  Edit_Caret_Keys(key);
  const int typed = key;
  if (key == 8) {
    Decimal_Backspace();
  } else if (key == '.' || key == ',') {
    Decimal_Point();
  } else if (key == '+') {
    Edit_Req.Value2 = 1;
  } else if (key == '-') {
    Edit_Req.Value2 = -1;
  } else if (Is_Digit(key)) {
    int p_old = Point_Pos1(Edit_Text);
    bool middle = Edit_Caret < Len(Edit_Text);
    Decimal_Digit(key);
    if (middle) {
      if (p_old > 0) {
        int p = Point_Pos1(Edit_Text);
        Edit_Text = Left(Edit_Text, p + 2);
      } else {
        Edit_Text = Left(Edit_Text, 2);
      }
    }
    Edit_Text = Left(Edit_Text, 5);
    if (Edit_Caret > Len(Edit_Text)) Edit_Caret = Len(Edit_Text);
    double v = Edit_Val(Edit_Text);
    if (v >= 100) {
      v = Round_Even(v / 10.0, 2);
      Edit_Text = Fmt(v, "#0.##");
      if (Edit_Caret >= 2) ++Edit_Caret;
      if (Edit_Caret > Len(Edit_Text)) Edit_Caret = Len(Edit_Text);
    }
    Edit_Fraction = static_cast<float>(v);
  }
  if (typed != 0 && typed != 13 && typed != -13 && Two_After_Point_At_End()) key = 13;

  if ((key == 13 || key == -13) && !Edit_Text.empty()) {
    if (Edit_Req.Value2 == 0) Edit_Req.Value2 = 1;
    float hours = Edit_Fraction * static_cast<float>(Edit_Req.Value2);
    if (!Zone_Can_Be_Set(static_cast<std::int32_t>(std::lround(hours * 60.0)))) {
      // No zone lies there: nothing is kept, and the field shows the zone
      // it keeps, with its sign for the digits typed next.
      Beep();
      key = 0;
      Edit_Text = Initial_Text();
      Edit_Req.Value2 = Has(Edit_Text, "-") ? -1 : 1;
      Edit_Paint_Default();
    } else {
      // The zone is taken once: the owner moves its focus as it applies
      // it, which ends the edit, and an edit ended with its text still
      // typed would apply it a second time.
      const std::string shown = (Edit_Req.Value2 > 0 ? "Z+" : "Z-") + Show_Decimal(Fmt(Edit_Fraction, "#0.0#"));
      Edit_Text.clear();
      Edit_Caret = 0;
      Edit_Fraction = 0.0F;
      Owner_Of_Edit<Plan_Cell_Edit_Owner>().Cell_Set_TimeZone(hours);
      if (key == 13 && Is_True(Edit_Active)) {
        Edit_Text = shown;
        Edit_Req.Initial = To_Utf8(Edit_Text);
        Edit_Paint_Default();
      }
    }
    Edit_Text.clear();
    Edit_Caret = 0;
    Edit_Fraction = 0.0F;
    return;
  }
  if (key == 13 || key == -13) return;
  Edit_Text = (Edit_Req.Value2 < 0 ? "Z-" : "Z+") + Show_Decimal(Edit_Text);
  Edit_Caret += 2;
  Edit_Caret_Position();
}

void Edit_Key_Speed(int& key) {
  const bool plan = Edit_Kind == "CellEdit";
  const char* pattern = Edit_Kind == "Options" ? "#0.00" : "#0.0#";
  if (key == 13 && Edit_Text.empty()) {
    key = 0;
    return;
  }
  const std::string shown = Edit_Text;
  Edit_Text = Commas_To_Points(Edit_Text);
  if (plan) Edit_Text = Replace_All(Edit_Text, " Kts", "");
  {
    size_t b = Edit_Text.find_first_not_of(' ');
    size_t e = Edit_Text.find_last_not_of(' ');
    int trimmed = b == std::string::npos ? 0 : static_cast<int>(e - b + 1);
    if (Edit_Caret > trimmed) Edit_Caret = trimmed;
  }
  const bool starts_number = Is_Digit(key) || key == '.' || key == ',' || key == ' ';
  if (Edit_Text.find_first_not_of(' ') == std::string::npos && !starts_number) {
    // Nothing typed yet but the unit: nothing to move, and no speed to
    // commit (a speed of 0 would hand the leg the plan's).
    Edit_Text = shown;
    key = 0;
    return;
  }
  const int typed = key;
  int p = Point_Pos1(Edit_Text);
  if (Is_Caret_Key(key)) {
    const int pressed = key;
    Edit_Caret_Keys(key);
    if (pressed == Caret_Left) {
      if (Edit_Caret == 3 && !Edit_Text.empty() && Edit_Text[0] == '0') Edit_Caret = 2;
      if (Edit_Caret == 2 && Ch_At(Edit_Text, 2) == '.') Edit_Caret = 1;
    } else if (pressed == Caret_Right) {
      if (Edit_Caret == 2 && Ch_At(Edit_Text, 2) == '.') Edit_Caret = 3;
    }
  } else if (key == 32) {
    // Space passes Tab to the window that holds the box, which moves the
    // edit on (the plan's layout engine, the Options dialog).
    if (Edit_Kind == "Speed" || Edit_Kind == "Options") {
      if (Edit_Owner_Form) Edit_Owner_Form->KeyDown(VK_TAB, 0);
      return;
    }
  } else if (key == 8) {
    std::string before = Edit_Text;
    int caret_before = Edit_Caret;
    Decimal_Backspace();
    if (Edit_Val(Edit_Text) == 0 && !before.empty() && caret_before > 0) {
      Edit_Text = before;
      Edit_Caret = caret_before;
      Edit_Fraction = 0.0F;
    }
    key = 0;
  } else if (Is_Digit(key)) {
    const char d = static_cast<char>(key);
    std::string t = Edit_Text;
    bool changed = true;
    switch (Edit_Caret) {
      case 0:
        if (p == 3) t[0] = d;
        else t = std::string(1, d) + t;
        break;
      case 1:
        if (p == 2) {
          t = Left(t, 1) + d + Mid(t, 1);
        } else {
          t = Left(t, 1) + d + Mid(t, 2);
          if (p == 0) t = Left(t, 2) + "." + Mid(t, 3);
        }
        break;
      case 2:
        if (p == 0) {
          t = Left(t, 2) + "." + d + Mid(t, 3);
        } else if (p == 2) {
          // A speed below a knot keeps its 0: dropping it would move the
          // point and lose the second decimal (0.25 would be kept as .2).
          t = Left(t, 2) + d + Mid(t, 3);
        } else {
          changed = false;
        }
        break;
      case 3:
        // The digit takes the fourth place: typed after "6.2" it follows,
        // over "6.25" it overwrites the second decimal. Nothing of the old
        // text stays behind it.
        t = Left(t, 3) + d + Mid(t, 4);
        break;
      case 4:
        if (p == 3) t = Left(t, 4) + d;
        else {
          Beep();
          changed = false;
        }
        break;
      case 5:
        Beep();
        changed = false;
        break;
      default:
        changed = false;
        break;
    }
    if (changed) {
      Edit_Text = Left(t, 5);
      ++Edit_Caret;
      Edit_Fraction = static_cast<float>(Edit_Val(Edit_Text));
      if (Edit_Caret == 2) Edit_Caret = 3;
      if (Edit_Fraction >= 100) {
        Edit_Fraction = static_cast<float>(Round_Even(Edit_Fraction / 10.0, 2));
        Edit_Text = Fmt(Edit_Fraction, "#0.##");
        if (Edit_Caret >= 2) ++Edit_Caret;
      }
      if (Edit_Caret > Len(Edit_Text)) Edit_Caret = Len(Edit_Text);
    }
  } else if (key == '.' || key == ',') {
    if (Edit_Caret == 0) {
      int c = 0;
      Edit_Text = "0." + Without_Points(Edit_Text, c);
    } else if (Len(Edit_Text) == 1) {
      Edit_Text += ".";
    } else {
      int c = Edit_Caret;
      std::string t = Without_Points(Edit_Text, c);
      if (c > Len(t)) c = Len(t);
      t = Left(t, c) + "." + Mid(t, c);
      if (Edit_Val(t) > 99) t = Mid(t, 1);
      Edit_Text = t;
    }
    Edit_Text = Left(Edit_Text, 5);
    Edit_Caret = Point_Pos1(Edit_Text);
  }

  if (typed != 0 && typed != 13 && typed != -13 && Two_After_Point_At_End()) key = 13;

  if (key == 13 || key == -13) {
    if (plan) {
      double v = Edit_Fraction;
      std::string t = To_Utf8(Show_Decimal(Edit_Text));
      Owner_Of_Edit<Plan_Cell_Edit_Owner>().NavPlan_Store_Cell(v, t);
    } else if (Speed_Edit_Owner* owner = Owner_Of_Edit_If_Any<Speed_Edit_Owner>()) {
      if (Edit_Fraction != 0.0F) {
        float s = Edit_Fraction;
        owner->SpeedSet(s);
      } else {
        Edit_Fraction = owner->gSpeed();
      }
    }
    if (key == 13) {
      if (plan) {
        // The plan's store left the cell's new text here: the speed the
        // leg keeps, which for a speed of 0 is the plan's.
        Edit_Fraction = static_cast<float>(Edit_Val(Commas_To_Points(Edit_Text)));
      } else {
        Edit_Text = Show_Decimal(Fmt(Edit_Fraction, pattern));
      }
      Edit_Req.Initial = To_Utf8(Edit_Text);
      Edit_Req.Index = Edit_Fraction;
      Edit_Paint_Default();
    }
    Edit_Text.clear();
    Edit_Caret = 0;
    Edit_Fraction = 0.0F;
    return;
  }

  // Where the next digit overwrites, the caret is a block.
  p = Point_Pos1(Edit_Text);
  const int n = Len(Edit_Text);
  const int c = Edit_Caret;
  if ((c == 0 && Edit_Val(Edit_Text) >= 10) || (c == 1 && p == 3) || (c == 2 && n == 4 && p == 2) ||
      (c == 3 && ((n == 4 && p == 2) || (n == 5 && p == 3))) || (c == 4 && n == 5))
    Edit_Block_Caret = VB_TRUE;
  Edit_Text = Show_Decimal(Edit_Text);
  if (plan) Edit_Text += " Kts";
  Edit_Caret_Position();
}

void Edit_Key_Distance(int& key) {
  if (key == 13 && Edit_Text.empty()) {
    key = 0;
    return;
  }
  const bool was_empty = Edit_Text.empty();
  if (Shows_Decimal_Comma()) {
    Edit_Text = Replace_All(Edit_Text, ".", "#");
    Edit_Text = Replace_All(Edit_Text, ",", ".");
    Edit_Text = Replace_All(Edit_Text, "#", ",");
  }
  {
    size_t comma = Edit_Text.find(',');
    if (comma != std::string::npos && Edit_Caret >= static_cast<int>(comma) + 1) --Edit_Caret;
    Edit_Text = Replace_All(Edit_Text, ",", "");
    size_t apos = Edit_Text.find('\'');
    if (apos != std::string::npos && Edit_Caret > static_cast<int>(apos) + 1) --Edit_Caret;
    Edit_Text = Replace_All(Edit_Text, "'", "");
  }
  if (Edit_Caret > Len(Edit_Text)) Edit_Caret = Len(Edit_Text);
  if (Edit_Caret < 0) Edit_Caret = 0;

  bool rebuild = !was_empty;
  if (Is_Caret_Key(key)) {
    int moved = key;  // the key itself stays: the rebuild below reads it
    Edit_Caret_Keys(moved);
  } else if (key == '.' || key == ',') {
    if (Ch_At(Edit_Text, Edit_Caret - 1) != '.') {
      int c = Edit_Caret;
      std::string s = Without_Points(Edit_Text, c);
      if (Len(s) > Edit_Caret) {
        Edit_Fraction =
            static_cast<float>(Edit_Val(Left(s, Edit_Caret) + "." + Mid(s, Edit_Caret, 1)));
        ++Edit_Caret;
      } else {
        Edit_Fraction = static_cast<float>(Edit_Val(s));
      }
    }
    rebuild = true;
  } else if (Is_Digit(key) && Whole_Digits(Edit_Text) >= Max_Distance_Digits &&
             (Point_Pos1(Edit_Text) == 0 || Edit_Caret < Point_Pos1(Edit_Text))) {
    // A leg of 100,000 miles or more is no leg on this Earth, and the
    // cell shows five digits of miles: the digit is refused.
    Beep();
    key = 0;
    rebuild = true;
  } else if (Is_Digit(key)) {
    const int p = Point_Pos1(Edit_Text);
    if (Edit_Text.empty() || Edit_Caret == 0) {
      Edit_Text = std::string(1, static_cast<char>(key)) + Edit_Text;
    } else if (p > 0 && Edit_Caret == p + 1) {
      Beep();
      Edit_Caret = p - 1;
    } else {
      Edit_Text.insert(static_cast<size_t>(Edit_Caret), 1, static_cast<char>(key));
    }
    Edit_Fraction = static_cast<float>(Edit_Val(Edit_Text));
    ++Edit_Caret;
    int point = Point_Pos1(Fmt(Edit_Fraction, "####0.0"));
    if (Edit_Caret > point) key = 13;
    rebuild = true;
  } else if (key == 8) {
    if (Edit_Caret > 0) {
      const int p = Point_Pos1(Edit_Text);
      if (p > 0 && Edit_Caret > p) Edit_Text = Left(Edit_Text, p - 1);
      else if (p == 0 || Edit_Caret < p) Edit_Text.erase(static_cast<size_t>(Edit_Caret - 1), 1);
      --Edit_Caret;
      Edit_Fraction = static_cast<float>(Edit_Val(Edit_Text));
      if (Edit_Caret < 0) Edit_Caret = 0;
      if (std::trunc(Edit_Fraction) == 0 && Edit_Caret == 0) Edit_Caret = 1;
    }
  }

  const bool commit = key == 13 || key == -13;
  if (rebuild) {
    Edit_Text = Fmt(Edit_Fraction, "##,##0'.0");
    size_t comma = Edit_Text.find(',');
    if (comma != std::string::npos) {
      int p = static_cast<int>(comma) + 1;
      if (Edit_Caret > p || (Edit_Caret == p && (key == Caret_Left || key == Caret_Right))) ++Edit_Caret;
    }
    size_t apos = Edit_Text.find('\'');
    if (apos != std::string::npos && Edit_Caret >= static_cast<int>(apos) + 1) ++Edit_Caret;
    if (!commit && Edit_Caret == Point_Pos1(Edit_Text)) Edit_Block_Caret = VB_TRUE;
    if (Shows_Decimal_Comma()) {
      Edit_Text = Replace_All(Edit_Text, ".", "#");
      Edit_Text = Replace_All(Edit_Text, ",", ".");
      Edit_Text = Replace_All(Edit_Text, "#", ",");
    }
  }

  if (commit) {
    if (Edit_Fraction == 0.0F && Edit_Text.empty()) {
      Edit_Fraction = Edit_Req.Index;
    } else {
      double v = Edit_Fraction;
      std::string t = To_Utf8(Edit_Text);
      Owner_Of_Edit<Plan_Cell_Edit_Owner>().NavPlan_Store_Cell(v, t);
      if (key == 13) {
        Edit_Block_Caret = VB_FALSE;
        Edit_Paint_Default();
      }
    }
    Edit_Req.Initial = To_Utf8(Edit_Text);
    Edit_Req.Index = Edit_Fraction;
    Edit_Text.clear();
    Edit_Caret = 0;
    Edit_Fraction = 0.0F;
    return;
  }
  if (!Edit_Text.empty()) Edit_Caret_Position();
}

}  // namespace mv
