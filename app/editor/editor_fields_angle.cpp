// Field handlers of the editor: courses and azimuths in whole and tenth
// degrees; latitudes, longitudes, altitudes and SHA in degrees and minutes.
// Both keep a fixed layout while the user types and overwrite digits in
// place.
#include <cmath>
#include <string>

#include "app/editor/editor.h"
#include "app/editor/editor_internal.h"
#include "core/formatting.h"

namespace mv {

using namespace edit_detail;

namespace {

const char* const Course_Pattern = "000\xC2\xB0.0";  // 000°.0

std::string Course_Text(float course) { return Fmt(course, Course_Pattern); }

std::string Course_Suffix() {
  if (Edit_Kind != "CellEdit") return {};
  std::int32_t c = Owner_Of_Edit<Plan_Cell_Edit_Owner>().Cell_Data_Colm();
  if (c == 6) return " T";
  if (c == 19) return " M";
  return {};
}

int Digits_Of(std::int32_t v) {
  if (v < 0) v = -v;
  if (v >= 100) return 3;
  if (v >= 10) return 2;
  return 1;
}

// The degrees as the text being typed shows them: a navigator who writes
// longitudes in three digits and latitudes in two types the leading zeros
// (009, 05), and they stay in the text, each a place the caret steps over.
// Plain digits of the value when the text shows it otherwise.
std::string Degree_Digits(const std::string& text, std::int32_t whole) {
  const std::string plain = std::to_string(whole < 0 ? -whole : whole);
  const size_t sign = text.find('\xB0');
  if (sign == std::string::npos) return plain;
  std::string digits;
  for (size_t i = 0; i < sign; ++i) {
    const char c = text[i];
    if (c >= '0' && c <= '9') digits += c;
    else if (c != ' ') return plain;
  }
  if (digits.empty() || digits.size() > 3 || Edit_Val(digits) != Edit_Val(plain)) return plain;
  return digits;
}

// Paints the angle's text with the caret at layout position `pos`: in the
// degrees at that character, from the minutes on relative to the point.
void Paint_Angle_Caret(int pos) {
  int index = pos;
  if (pos >= 5) {
    size_t p = Edit_Text.find_first_of(".,");
    int P = p == std::string::npos ? Len(Edit_Text) : static_cast<int>(p) + 1;
    static const int offsets[] = {-5, -4, -3, -2, 0, 1, 2};
    index = P + offsets[pos - 5];
    if (index < 0) index = 0;
    if (index > Len(Edit_Text)) index = Len(Edit_Text);
  }
  Edit_Caret = index;  // the block caret and the paint measure characters
  Edit_Paint_Caret_At_Index(index);
  Edit_Caret = pos;
}

}  // namespace

void Edit_Key_Course(int& key) {
  const bool plan = Edit_Kind == "CellEdit";
  if (key == 13 && Edit_Text.empty()) {
    key = 0;
    return;
  }
  Edit_Text = Commas_To_Points(Edit_Text);
  if (plan) {
    Edit_Text = Replace_All(Edit_Text, " T", "");
    Edit_Text = Replace_All(Edit_Text, " M", "");
  }
  if (Edit_Caret > 6) Edit_Caret = 6;
  if (Edit_Caret < 0) Edit_Caret = 0;

  if (Is_Caret_Key(key)) {
    const int pressed = key;
    Edit_Caret_Keys(key);
    // A step of the caret passes over the degree sign and its blank.
    if (key == 0 && pressed == Caret_Left && Edit_Caret == 4) Edit_Caret = 2;
    if (key == 0 && pressed == Caret_Right && Edit_Caret == 3) Edit_Caret = 5;
  } else if (key == 8) {
    if (Edit_Caret == 0) {
      Beep();
    } else {
      std::string t = Edit_Text.empty() ? Course_Text(Edit_Fraction) : Edit_Text;
      int at = -1;
      switch (Edit_Caret) {
        case 1: at = 0; break;
        case 2: at = 1; break;
        case 3: at = 2; break;
        case 6: at = 5; break;
        default: break;
      }
      if (at >= 0 && at < Len(t)) t[static_cast<size_t>(at)] = '0';
      Edit_Fraction = static_cast<float>(Edit_Val(Replace_All(t, "\xB0", "")));
      Edit_Text = Course_Text(Edit_Fraction);
      --Edit_Caret;
      if (Edit_Caret == 4) Edit_Caret = 3;
    }
  } else if (Is_Digit(key)) {
    char d = static_cast<char>(key);
    std::string s = Fmt(Edit_Fraction, "000.0");
    if (Len(s) != 5) s = "000.0";
    switch (Edit_Caret) {
      case 0:
        if (d < '3') {
          s[0] = d;
          Edit_Caret = 1;
        } else if (d == '3') {
          if (s[1] > '5') {
            s = "35" + s.substr(2);
            Edit_Caret = 2;
          } else {
            s[0] = d;
            Edit_Caret = 1;
          }
        } else {
          s = std::string("0") + d + s.substr(2);
          Edit_Caret = 2;
        }
        break;
      case 1:
        if (s[0] < '3' || d < '6') {
          s[1] = d;
        } else {
          s[0] = '2';
          s[1] = d;
        }
        Edit_Caret = 2;
        break;
      case 2:
        s[2] = d;
        Edit_Caret = 5;
        break;
      default:
        s[4] = d;
        key = 13;
        ++Edit_Caret;
        break;
    }
    Edit_Fraction = static_cast<float>(Edit_Val(s));
    Edit_Text = Course_Text(Edit_Fraction);
  } else if (key == '.' || key == ',') {
    Edit_Fraction = static_cast<float>(Edit_Val(Left(Edit_Text, Edit_Caret)));
    Edit_Text = Left(Course_Text(Edit_Fraction), 6);
    Edit_Caret = 5;
  }

  if (!Edit_Text.empty()) Edit_Text = Show_Decimal(Edit_Text) + Course_Suffix();
  if (Edit_Caret == 0 || Edit_Caret == 1 || Edit_Caret == 2 || Edit_Caret == 5)
    Edit_Block_Caret = VB_TRUE;

  if (key == 13 || key == -13) {
    if (Edit_Text.empty()) {
      Edit_Fraction = Edit_Req.Index;
    } else {
      std::string t = To_Utf8(Edit_Text);
      if (Edit_Field == "Az") {
        if (Edit_Kind == "OptionBodies") {
          Owner_Of_Edit<Options_Edit_Owner>().Tb_Bodies_EndEdit(Edit_Fraction, t);
        } else {
          Owner_Of_Edit<Sights_Edit_Owner>().Set_Azimuth(Edit_Fraction);
        }
      } else if (plan) {
        double v = Edit_Fraction;
        Owner_Of_Edit<Plan_Cell_Edit_Owner>().NavPlan_Store_Cell(v, t);
      } else {
        float c = Edit_Fraction;
        Owner_Of_Edit<Options_Edit_Owner>().CourseSet(c);
      }
      if (key == 13) {
        if (!plan) Edit_Text = Show_Decimal(Course_Text(Edit_Fraction));
        Edit_Block_Caret = VB_FALSE;
        Edit_Paint_Default();
      }
    }
    Edit_Req.Initial = To_Utf8(Edit_Text);
    Edit_Req.Index = Edit_Fraction;
    Edit_Text.clear();
    Edit_Caret = 0;
    Edit_Fraction = 0.0F;
    Edit_Block_Caret = VB_FALSE;
    return;
  }
  if (!Edit_Text.empty()) Edit_Caret_Position();
}

void Edit_Key_Angle(int& key) {
  const std::string& f = Edit_Field;
  const bool lat = f == "Lat", lon = f == "Long", alt = f == "Alt", sha = f == "SHA";
  const bool bodies = Edit_Kind == "OptionBodies";
  const int max_digits = (lon || sha) ? 3 : 2;
  int& pos = Edit_Caret;

  // A key refused: the warning sounds and the field stays as it was, the
  // value shown and the caret where they were. Nothing is committed.
  auto refuse = [&] {
    Beep();
    key = 0;
    if (!Edit_Text.empty()) Paint_Angle_Caret(pos);
  };

  // 1. Hemisphere letters are signs; D jumps to the minutes like a blank.
  // (The editor has refused every key an angle does not take: letters but
  // these, and a sign where no hemisphere is shown.)
  if (lat && (key == 'N' || key == 'n')) key = '+';
  if (lat && (key == 'S' || key == 's')) key = '-';
  if (lon && (key == 'E' || key == 'e')) key = '+';
  if (lon && (key == 'W' || key == 'w')) key = '-';
  if (key == 'D' || key == 'd') key = ' ';

  // 2.
  // The side typed before any digit is shown with the value it would give,
  // highlighted, until a digit begins the value that takes it.
  bool side_first = false;
  if (Edit_Text.empty()) {
    const bool blank = Edit_Req.Initial.empty() && Edit_Req.Value2 == 0 && Edit_Req.Index == 0.0F;
    const int side_shown = Edit_Req.Value < 0 ? -1 : 1;
    if ((key == 13 || key == -13) && !blank && Edit_Sign != side_shown) {
      // Enter, or leaving the field, after a side alone: the value shown
      // takes that side.
      edit_detail::Note_Side_Typed_Alone(false);
      Edit_Whole = Edit_Req.Value2;
      Edit_Fraction = Edit_Req.Index;
      pos = 11;
    } else if (key == 13 || key == -13) {
      key = 0;
      return;
    } else if (key == 0) {
      // Nothing to show yet (a blank position opened for editing): the
      // first key starts a new value.
      pos = 0;
      return;
    } else if ((key == '+' || key == '-') && !Value_Just_Committed()) {
      // A hemisphere typed before the digits: the value typed next takes
      // it; nothing is committed yet.
      Edit_Sign = key == '+' ? 1 : -1;
      key = 0;
      if (blank) return;
      edit_detail::Note_Side_Typed_Alone(Edit_Sign != side_shown);
      Edit_Whole = Edit_Req.Value2;
      Edit_Fraction = Edit_Req.Index;
      pos = 11;
      side_first = true;
    } else if (Is_Caret_Key(key) || key == 8) {
      // Keys that move or delete act on the value shown, never on a 0°
      // made of nothing; a blank position has nothing to act on.
      if (blank) {
        key = 0;
        return;
      }
      Edit_Text = Initial_Text();
      Edit_Whole = Edit_Req.Value2;
      Edit_Fraction = Edit_Req.Index;
      edit_detail::Note_Side_Typed_Alone(false);
    } else {
      Edit_Whole = 0;
      Edit_Fraction = 0.0F;
      edit_detail::Note_Side_Typed_Alone(false);
    }
  }
  // 3. Digits that have no place in the layout.
  if (Is_Digit(key) && (((lat || alt) && pos == 2) || ((lon || sha) && pos == 3) || pos == 8 ||
                        pos == 11)) {
    refuse();
    return;
  }

  // The degrees as typed, leading zeros included.
  std::string deg = Edit_Text.empty() ? std::to_string(Edit_Whole) : Degree_Digits(Edit_Text, Edit_Whole);

  // A latitude or an altitude first digit 9 waits for the second: a 0
  // makes 90°, which no minute passes, and any other digit goes on to the
  // minutes (9, 5 is 9° 50'). At 90° only 0 may be typed in the minutes.
  const bool right_angle = lat || alt;
  if (right_angle && Is_Digit(key) && !Edit_Text.empty()) {
    if (pos == 1 && deg == "9" && key != '0') pos = 6;
    if (pos >= 4 && Edit_Whole >= 90 && key != '0') {
      refuse();
      return;
    }
  }
  bool backspace = false;
  if (key == Caret_Left) {
    if (pos == 6) pos = Len(deg);
    else if (pos > 0) {
      --pos;
      if (pos == 8) pos = 7;
    }
    key = 0;
  } else if (key == Caret_Right) {
    ++pos;
    int n = Len(deg);
    if (pos > n && pos < 6) pos = 6;
    if ((lat || alt) && pos >= 2 && pos <= 5) pos = 6;
    if ((lon || sha) && pos >= 3 && pos <= 5) pos = 6;
    if (pos == 8) pos = 9;
    key = 0;
  } else if (key == Caret_Home || key == Caret_End) {
    if (Edit_Text.empty()) {
      Edit_Whole = Edit_Req.Value2;
      Edit_Fraction = Edit_Req.Index;
    }
    pos = key == Caret_Home ? 0 : 11;
    key = 0;
  } else if (key == 8) {
    backspace = true;
    std::string s = deg;
    int n = Len(s);
    if (!Edit_Text.empty() && pos >= 1 && pos <= 3 && pos <= n) {
      s.erase(static_cast<size_t>(pos - 1), 1);
      if (s.empty()) s = "0";
      Edit_Whole = static_cast<std::int32_t>(Edit_Val(s));
      deg = s;
      --pos;
    } else if (pos <= 6) {
      pos = n;
    } else if (pos == 9) {
      pos = 8;
    } else {
      std::string m = Fmt(Edit_Fraction, "00.00");
      if (Len(m) == 5) {
        if (pos == 7) {
          m[0] = '0';
          pos = 6;
        } else if (pos == 8) {
          m[1] = '0';
          pos = 7;
        } else if (pos == 10) {
          m = m.substr(0, 3) + m.substr(4, 1);
          pos = 9;
        } else if (pos == 11) {
          m = m.substr(0, 4);
          pos = 10;
        }
        Edit_Fraction = static_cast<float>(Edit_Val(m));
      }
    }
  } else if (key == '+' || key == '-') {
    Edit_Sign = key == '+' ? 1 : -1;
    if (Edit_Text.empty()) {
      Edit_Whole = Edit_Req.Value2;
      Edit_Fraction = Edit_Req.Index;
      pos = 11;
    }
  } else if (key == ' ') {
    if (pos >= 6) {
      refuse();
      return;
    }
    pos = 6;
  } else if (key == '.' || key == ',') {
    if (pos == 7) Edit_Fraction = static_cast<float>(static_cast<int>(Edit_Fraction) / 10);
    else Edit_Fraction = std::trunc(Edit_Fraction);
    pos = 9;
  } else if (Is_Digit(key) && pos >= 4) {
    char d = static_cast<char>(key);
    std::string m = Fmt(Edit_Fraction, "00.00");
    if (Len(m) != 5) m = "00.00";
    switch (pos) {
      case 6:
        if (d < '6') {
          m[0] = d;
          pos = 7;
        } else {
          m = std::string(1, d) + m.substr(2);
          pos = 9;
        }
        break;
      case 7:
        m[1] = d;
        pos = 9;
        break;
      case 9:
        if (bodies) {
          m = m.substr(0, 3) + d;
          key = 13;
        } else {
          m[3] = d;
          pos = 10;
        }
        break;
      case 10:
        if (bodies) {  // the bodies' angles have one decimal
          refuse();
          return;
        }
        m[4] = d;
        key = 13;
        break;
      default:
        break;
    }
    Edit_Fraction = static_cast<float>(Edit_Val(m));
  } else if (Is_Digit(key)) {
    const char d = static_cast<char>(key);
    const int p0 = pos;
    std::string s = deg;
    if (Edit_Text.empty()) {
      s = std::string(1, d);
    } else if (p0 == 0) {
      if (d == '0') {
        s = "0" + Mid(s, 1);
      } else if ((lat || alt) && Len(s) == 2) {
        if (d == '9') s = "9";
        else s[0] = d;
      } else if ((lon || sha) && Len(s) == 3) {
        s[0] = d;
        if ((lon && d >= '2') || (sha && d >= '4')) s = Left(s, 2);
      } else {
        s = std::string(1, d) + s;
      }
    } else {
      if (((lat || alt) && p0 == 1) || Len(s) == 1) {
        s = std::string(1, s[0]) + d;
      } else if (Len(s) == 2) {
        s = Left(s, p0) + d + Mid(s, p0);
      } else {
        if (p0 < Len(s)) s[static_cast<size_t>(p0)] = d;
        if ((lon && s[0] > '1') || (sha && s[0] > '3')) s = Left(s, 2);
      }
    }
    s = Left(s, max_digits);
    Edit_Whole = static_cast<std::int32_t>(Edit_Val(s));
    if (right_angle && p0 == 0 && d == '9') {
      s = "9";
      Edit_Whole = 9;
    }
    if (lon && Edit_Whole >= 181) {
      s = Left(s, 2);
      Edit_Whole = static_cast<std::int32_t>(Edit_Val(s));
      pos = 6;
    } else {
      // Every digit typed stays in the text, a leading zero too, so the
      // caret steps past it: 0, 0, 9 fill a longitude's three places.
      ++pos;
      if ((lat || alt) && pos >= 2) pos = 6;
      if (pos == 3) pos = 6;
      if (lon && pos == 2 && Len(s) == 2 && Edit_Whole >= 19) pos = 6;
    }
    deg = s;
  }

  // 15. Range limits: 90° has no minutes.
  if (right_angle && Edit_Whole == 90) Edit_Fraction = 0.0F;
  if (lat && Edit_Whole > 90) {
    Edit_Whole = 180 - Edit_Whole;
    Edit_Fraction = 0.0F;
  }
  if (lon && Edit_Whole >= 180) {
    Edit_Whole = 360 - Edit_Whole;
    Edit_Fraction = 0.0F;
  }
  if (alt && Edit_Whole > 90) {
    Edit_Whole /= 10;
    Edit_Fraction = 0.0F;
  }
  if (sha && Edit_Whole >= 360) {
    Edit_Whole /= 10;
    Edit_Fraction = 0.0F;
  }
  if (Edit_Val(deg) != Edit_Whole) deg = std::to_string(Edit_Whole);
  const int max_pos = (sha || bodies) ? 10 : 11;
  if (pos > max_pos) pos = max_pos;
  if (backspace) key = 0;

  // 16. Commit test: a sign on a complete value, or the last decimal.
  bool commit = key == 13 || key == -13;
  if (key != 0 && (pos == 11 || (alt && pos == 10))) {
    commit = true;
    if (key != -13) key = 13;
  }

  // 17. Decimals of the minutes shown.
  int n = 2;
  if (commit || side_first) {
    double r2 = Round_Even(Edit_Fraction, 2);
    long hundredths = std::lround(r2 * 100.0);
    n = (hundredths % 10 != 0) ? 2 : 1;
  }
  if (Edit_Kind == "Options") n = 2;
  if (bodies) n = 1;

  // 18. Value and text.
  double value = (Edit_Whole + Edit_Fraction / 60.0) * Edit_Sign / Deg_Per_Rad;
  // Zeros typed so far still show the hemisphere chosen (0° 00' S while a
  // southern latitude is begun with its leading zero).
  const double shown = (value == 0.0 && Edit_Sign < 0 && !commit) ? -1e-12 : value;
  if (sha || alt) Edit_Text = To_Edit(Format_Angle_DM(std::fabs(value), 1, false));
  else if (lon) Edit_Text = To_Edit(Format_Longitude(shown, n, false));
  else Edit_Text = To_Edit(Format_Latitude(shown, n, false));
  {
    size_t b = Edit_Text.find_first_not_of(' ');
    Edit_Text = b == std::string::npos ? std::string() : Edit_Text.substr(b);
  }
  // While typing, the degrees read as typed (009, 05); what is committed
  // is written the usual way.
  if (!commit && Len(deg) > Digits_Of(Edit_Whole)) {
    const size_t sign = Edit_Text.find('\xB0');
    if (sign != std::string::npos && Edit_Val(Edit_Text) == Edit_Whole) Edit_Text = deg + Edit_Text.substr(sign);
  }
  const int n_deg = Len(Degree_Digits(Edit_Text, Edit_Whole));

  // 19. Block caret.
  if (pos < 6) {
    if (!backspace && pos == max_digits) --pos;
    if (n_deg == max_digits && pos < max_digits) Edit_Block_Caret = VB_TRUE;
  } else {
    size_t at_deg = Edit_Text.find("\xB0 ");
    std::string mins = at_deg == std::string::npos ? std::string() : Edit_Text.substr(at_deg + 2);
    int at = -1;
    switch (pos) {
      case 6: at = 0; break;
      case 7: at = 1; break;
      case 9: at = 4; break;
      case 10: at = 5; break;
      case 11: at = 6; break;
      default: break;
    }
    if (at >= 0 && at < Len(mins) && mins[static_cast<size_t>(at)] >= '0' &&
        mins[static_cast<size_t>(at)] <= '9')
      Edit_Block_Caret = VB_TRUE;
  }

  // 20. Commit.
  if (commit) {
    std::string t = To_Utf8(Edit_Text);
    const std::string& k = Edit_Kind;
    if (k == "CellEdit") {
      double v = value;
      Owner_Of_Edit<Plan_Cell_Edit_Owner>().NavPlan_Store_Cell(v, t);
    } else if (k == "Options") {
      Owner_Of_Edit<Options_Edit_Owner>().Position_EndEdit(value, t);
    } else if (k == "OptionBodies") {
      Owner_Of_Edit<Options_Edit_Owner>().Tb_Bodies_EndEdit(value, t);
    } else if (k == "Sights") {
      Owner_Of_Edit<Sights_Edit_Owner>().Set_Altitude(value);
    }
    Edit_Block_Caret = VB_FALSE;
    if (key >= 0) Edit_Paint_Default();
    Edit_Req.Initial = To_Utf8(Edit_Text);
    Edit_Req.Value2 = Edit_Whole;
    Edit_Req.Index = Edit_Fraction;
    Edit_Req.Value = value;
    Edit_Text.clear();
    pos = 0;
    return;
  }

  if (side_first) {
    // Shown, not typed: the first digit replaces it.
    Edit_Block_Caret = VB_FALSE;
    Edit_Paint_Default();
    Edit_Text.clear();
    Edit_Whole = 0;
    Edit_Fraction = 0.0F;
    pos = 0;
    return;
  }

  // 21. The caret at the character that stands for the layout position.
  Paint_Angle_Caret(pos);
}

}  // namespace mv
