// Field handlers of the editor: leg durations, arrival times and the parts
// of a date field.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <vector>

#include "app/editor/editor.h"
#include "app/editor/editor_internal.h"
#include "core/calendar.h"
#include "core/locale_facts.h"
#include "platform/environment.h"
#include "platform/text_codec.h"

namespace mv {

using namespace edit_detail;

namespace {

struct DHM {
  long D = 0, H = 0, M = 0;
};

// Hours into days, hours and minutes as the handlers first read a value.
DHM Split_First(double v) {
  DHM p;
  p.D = static_cast<long>(Round_Even(v)) / 24;
  if (v - 24.0 * p.D < 0) p.D -= 1;
  if (p.D < 0) p.D = 0;
  double rest = v - 24.0 * p.D;
  p.H = static_cast<long>(std::trunc(rest));
  p.M = static_cast<long>(Round_Even((rest - p.H) * 60.0));
  return p;
}

// ... and after a digit, when the value was rebuilt from its parts.
DHM Split_Again(double v) {
  DHM p;
  p.D = static_cast<long>(std::trunc(v / 24.0));
  double rest = v - 24.0 * p.D;
  p.H = static_cast<long>(std::trunc(rest + 1e-9));
  p.M = static_cast<long>(Round_Even((rest - p.H) * 60.0));
  if (p.M >= 60) {
    p.M -= 60;
    p.H += 1;
  }
  if (p.H >= 24) {
    p.H -= 24;
    p.D += 1;
  }
  return p;
}

std::string Duration_Text(const DHM& p) {
  std::string s;
  if (p.D > 0) s = std::to_string(p.D) + "d/ ";
  return s + Fmt(p.H, "00") + "h " + Fmt(p.M, "00") + "m";
}

std::string ETA_Text(const DHM& p, bool short_day) {
  return Fmt(p.D, short_day ? "#0" : "00") + "/ " + Fmt(p.H, "00") + ":" + Fmt(p.M, "00");
}

char Ch(const std::string& s, int i) {
  return (i >= 0 && i < Len(s)) ? s[static_cast<size_t>(i)] : '\0';
}

bool Digit_Char(char c) { return c >= '0' && c <= '9'; }

void Duration_Left() {
  if (Edit_Caret <= 0) return;
  --Edit_Caret;
  char passed = Ch(Edit_Text, Edit_Caret);
  if (!Digit_Char(passed) && passed != 'd' && passed != 'h' && Edit_Caret > 0) {
    --Edit_Caret;
    if (passed == ' ' && Ch(Edit_Text, Edit_Caret) == '/' && Edit_Caret > 0) --Edit_Caret;
  }
}

void Duration_Advance(int old_len) {
  if (Edit_Caret < old_len - 1) ++Edit_Caret;
  char next = Ch(Edit_Text, Edit_Caret);
  if (next == '/') Edit_Caret += 2;
  else if (next == ' ') Edit_Caret += 1;
}

void ETA_Left() {
  if (Edit_Caret <= 0) return;
  --Edit_Caret;
  if (Ch(Edit_Text, Edit_Caret) == ' ' && Edit_Caret > 0) --Edit_Caret;
}

void ETA_Advance(int old_len) {
  if (Edit_Caret < old_len) {
    ++Edit_Caret;
    if (Ch(Edit_Text, Edit_Caret) == ' ') ++Edit_Caret;
  }
}

std::string First_Digits(const std::string& s, int n) { return Left(s, n); }
std::string Last_Digits(const std::string& s, int n) { return Right(s, n); }

// Leg duration and arrival share their commit: the value read back from
// the text after a Backspace, the store, and the common steps.
void Commit_Hours(int key, bool eta) {
  if (Edit_Fraction == 0.0F && Edit_Text.empty()) {
    Edit_Fraction = Edit_Req.Index;
  } else {
    if (Edit_Fraction == 0.0F) {
      double d = 0, h = 0, m = 0;
      if (eta) {
        if (Has(Edit_Text, "/")) d = Edit_Val(Edit_Text);
        h = Edit_Val(Right(Edit_Text, 5));
        m = Edit_Val(Right(Edit_Text, 2));
      } else {
        if (Has(Edit_Text, "d")) {
          d = Edit_Val(Edit_Text);
          h = Edit_Val(Right(Edit_Text, 7));
        } else {
          h = Edit_Val(Edit_Text);
        }
        m = Edit_Val(Right(Edit_Text, 3));
      }
      Edit_Fraction = static_cast<float>(24.0 * d + h + m / 60.0);
    }
    double v = Edit_Fraction;
    std::string t = To_Utf8(Edit_Text);
    Owner_Of_Edit<Plan_Cell_Edit_Owner>().NavPlan_Store_Cell(v, t);
  }
  if (key == 13) {
    Edit_Block_Caret = VB_FALSE;
    Edit_Paint_Default();
  }
  Edit_Req.Initial = To_Utf8(Edit_Text);
  Edit_Req.Index = Edit_Fraction;
  Edit_Text.clear();
  Edit_Caret = 0;
  Edit_Fraction = 0.0F;
}

// RECT subtraction as the platform does it: the part of a left when b
// covers a whole side of it; a unchanged otherwise.
RECT Subtract_Rect(RECT a, const RECT& b) {
  bool covers_h = b.Left <= a.Left && b.Right >= a.Right;
  bool covers_v = b.Top <= a.Top && b.Bottom >= a.Bottom;
  if (covers_h && covers_v) return RECT{};
  if (covers_v) {
    if (b.Left <= a.Left && b.Right > a.Left) a.Left = b.Right;
    else if (b.Right >= a.Right && b.Left < a.Right) a.Right = b.Left;
  } else if (covers_h) {
    if (b.Top <= a.Top && b.Bottom > a.Top) a.Top = b.Bottom;
    else if (b.Bottom >= a.Bottom && b.Top < a.Bottom) a.Bottom = b.Top;
  }
  return a;
}

bool Same_Rect(const RECT& a, const RECT& b) {
  return a.Left == b.Left && a.Top == b.Top && a.Right == b.Right && a.Bottom == b.Bottom;
}

// The English names, read on every computer beside the language's own.
const char* const English_Month_Names[12] = {"january", "february", "march",     "april",   "may",      "june",
                                             "july",    "august",   "september", "october", "november", "december"};

// A name of a month as a reader of the language reads it (in small
// letters, without its accents: Environment::As_Read) and as it is written
// (Environment::As_Written).
struct Spelling {
  std::string read, written;
  bool operator==(const Spelling&) const = default;
};

bool Begins(const std::string& name, const std::string& typed) { return name.compare(0, typed.size(), typed) == 0; }

// The rest of a name from each of its later words on (after a space or a
// hyphen, a word of letters): "t-Sultain" and "Sultain" of the Scottish
// Gaelic "dhen t-Sultain" (September, "of the September").
std::vector<std::string> Later_Words(const std::string& name) {
  std::vector<std::string> rests;
  for (std::size_t i = 1; i < name.size(); ++i) {
    const char before = name[i - 1], c = name[i];
    if ((before == ' ' || before == '-') && c != ' ' && c != '-') rests.push_back(name.substr(i));
  }
  return rests;
}

// Every name of each month, each once: the language's as a date shows it,
// full and short, and as it stands alone, the other spellings the computer
// writes (its C library's), and the English name; a name with a closing
// point ("févr.", "Dez.") without it too. A name is typed by its noun too,
// without the words before it ("t-Sultain", "Sultain", "genièr" of the
// Occitan "de genièr"), where what is left names that month alone: the
// Mongolian "сар" ("month") of every month's name, the Sorani Kurdish
// "دووەم" ("second") of January's and November's, and a word of digits
// (the Vietnamese "tháng 3") name none. Worked out again only when the
// names in force change.
const std::array<std::vector<Spelling>, 12>& Month_Spellings() {
  struct Worked {
    const Environment* env = nullptr;
    std::array<std::vector<std::string>, 12> names;
    std::array<std::vector<Spelling>, 12> spellings;
  };
  static Worked worked;
  std::array<std::vector<std::string>, 12> names;
  for (int m = 1; m <= 12; ++m) {
    std::vector<std::string>& n = names[static_cast<std::size_t>(m - 1)];
    for (bool abbreviated : {false, true}) {
      n.push_back(Month_Name(m, abbreviated));
      n.push_back(Standalone_Month_Name(m, abbreviated));
    }
    for (std::string& other : Other_Month_Names(m)) n.push_back(std::move(other));
    n.push_back(English_Month_Names[m - 1]);
  }
  if (worked.env == &Env() && worked.names == names) return worked.spellings;
  worked.env = &Env();
  worked.names = names;
  for (std::size_t m = 0; m < 12; ++m) {
    std::vector<Spelling>& spellings = worked.spellings[m];
    spellings.clear();
    auto add = [&spellings](Spelling s) {
      if (!s.read.empty() && std::find(spellings.begin(), spellings.end(), s) == spellings.end())
        spellings.push_back(std::move(s));
    };
    for (const std::string& name : names[m]) {
      const std::string n = Without_Isolates(name);
      Spelling s{Env().As_Read(n), Env().As_Written(n)};
      add(s);
      if (!s.read.empty() && s.read.back() == '.' && !s.written.empty() && s.written.back() == '.') {
        s.read.pop_back();
        s.written.pop_back();
        add(s);
      }
    }
  }
  // The rest of each name from its later words, each month's apart.
  std::array<std::vector<Spelling>, 12> rests;
  for (std::size_t m = 0; m < 12; ++m)
    for (const std::string& name : names[m])
      for (const std::string& rest : Later_Words(Without_Isolates(name))) {
        Spelling s{Env().As_Read(rest), Env().As_Written(rest)};
        if (!s.read.empty() && !Is_Digit(static_cast<unsigned char>(s.read[0])) &&
            std::find(rests[m].begin(), rests[m].end(), s) == rests[m].end())
          rests[m].push_back(std::move(s));
      }
  // One names its month alone where no name of another month, whole or
  // from a later word, begins with it or it with them.
  auto alone = [&](std::size_t m, const Spelling& s) {
    for (std::size_t other = 0; other < 12; ++other) {
      if (other == m) continue;
      for (const auto* list : {&worked.spellings[other], &rests[other]})
        for (const Spelling& o : *list)
          if (Begins(o.read, s.read) || Begins(s.read, o.read)) return false;
    }
    return true;
  };
  std::array<std::vector<Spelling>, 12> taken;
  for (std::size_t m = 0; m < 12; ++m)
    for (const Spelling& s : rests[m])
      if (alone(m, s)) taken[m].push_back(s);
  for (std::size_t m = 0; m < 12; ++m)
    for (Spelling& s : taken[m])
      if (std::find(worked.spellings[m].begin(), worked.spellings[m].end(), s) == worked.spellings[m].end())
        worked.spellings[m].push_back(std::move(s));
  return worked.spellings;
}

// The months, in the year's order, one of whose names the letters begin,
// or are whole: as a reader reads them ("unor" begins the Czech "únor",
// "ΜΑΙ" the Greek "Μάιος", "اب" the Arabic "أبريل", "thang 1" the
// Vietnamese "tháng 1", "10-р" the Mongolian "10-р сар"); where they are
// a whole name of several months so, and as written of one of them only,
// that one (Yoruba "Ẹr" March, "Èr" February, "Er" either). The letters
// as written decide nothing while a name is being typed: Hindi "जु", the
// short u typed for the long one of जून (June), would be July alone.
// Letters that begin a name of one month and another month's in another
// list are both months until the next letters decide: on a Turkish
// computer "N" begins Nisan (April) and November, "NO" only November;
// "mar" is March in Swedish and in English; in Sorani Kurdish "کانونی"
// begins the C library's January ("کانونی دووەم") and December ("کانونی
// یەکەم") alike.
std::vector<int> Months_Fitting(const std::string& typed, bool whole) {
  if (typed.empty()) return {};
  const auto& spellings = Month_Spellings();
  // Of the months `among`, those one of whose names in `form` fits `s`.
  auto fitting = [&](const std::vector<int>& among, const std::string& s, std::string Spelling::*form) {
    std::vector<int> fit;
    for (int m : among) {
      const std::vector<Spelling>& names = spellings[static_cast<std::size_t>(m - 1)];
      if (std::any_of(names.begin(), names.end(),
                      [&](const Spelling& n) { return whole ? n.*form == s : Begins(n.*form, s); }))
        fit.push_back(m);
    }
    return fit;
  };
  const std::vector<int> read = fitting({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, Env().As_Read(typed), &Spelling::read);
  if (whole && read.size() > 1) {
    const std::vector<int> written = fitting(read, Env().As_Written(typed), &Spelling::written);
    if (written.size() == 1) return written;
  }
  return read;
}

std::vector<int> Months_Begun(const std::string& typed) { return Months_Fitting(typed, false); }
std::vector<int> Months_Named(const std::string& typed) { return Months_Fitting(typed, true); }

// A character a month's name may hold, as the editor was given it: a byte
// of Windows-1252 that prints, or a character that code page lacks.
bool Is_Name_Character(int key) { return key > 0xFF || Cp1252_Is_Printable(key); }

// The letters that chose the month last committed in this edit, while
// nothing else has been typed: empty otherwise.
std::string Month_Letters;

// A letter of the month being typed was refused: it went on no month's
// name. The letters after it are refused too, until Backspace takes the
// typing back: they would begin a name afresh (in English, say) that the
// navigator did not type, and Return takes no month from them.
bool Month_Letter_Refused = false;

// A date field's text is UTF-8: whether byte i is one of a character's
// later bytes, where the caret never stands.
bool Follows_Lead(const std::string& s, int i) {
  return i > 0 && i < Len(s) && (static_cast<unsigned char>(s[static_cast<size_t>(i)]) & 0xC0) == 0x80;
}

}  // namespace

namespace edit_detail {

std::string Key_Text(int key) {
  if (key > 0xFF) return U32_To_Utf8(std::u32string(1, static_cast<char32_t>(key)));
  return Cp1252_To_Utf8(std::string(1, static_cast<char>(key)));
}

int Month_Of_Letters(const std::string& typed) {
  const std::vector<int> months = Months_Begun(typed);
  return months.size() == 1 ? months[0] : 0;
}

int First_Month_Of_Letters(const std::string& typed) {
  // A name typed whole is its month, though it may begin a longer name of
  // an earlier month too.
  const std::vector<int> named = Months_Named(typed);
  if (!named.empty()) return named[0];
  const std::vector<int> months = Months_Begun(typed);
  return months.empty() ? 0 : months[0];
}

bool Starts_Month_Name(const std::string& typed) { return !Month_Letter_Refused && !Months_Begun(typed).empty(); }

bool Month_Name_Being_Typed() {
  return Edit_Field == "Month" &&
         std::any_of(Edit_Text.begin(), Edit_Text.end(), [](char c) { return !Is_Digit(static_cast<unsigned char>(c)); });
}

bool Goes_On_Month_Name(int key) {
  if (Edit_Field != "Month" || !Is_Name_Character(key)) return false;
  // Digits alone are a month's number as much as the start of a name
  // ("1" of "1-р сар", "10-р сар"): a digit put before them, the caret
  // moved back, makes a number.
  if (!Month_Name_Being_Typed() && Edit_Caret < Len(Edit_Text)) return false;
  return Starts_Month_Name(Edit_Text + Key_Text(key));
}

void Note_Date_Key_Refused(int key) {
  if (Edit_Field == "Month" && Is_Name_Character(key) && (!Is_Digit(key) || Month_Name_Being_Typed()))
    Month_Letter_Refused = true;
}

bool Continues_Month_Named(int key) {
  if (Month_Letters.empty() || !Is_Name_Character(key)) return false;
  const int month = Month_Of_Letters(Month_Letters);
  return month > 0 && Month_Of_Letters(Month_Letters + Key_Text(key)) == month;
}

void Forget_Month_Letters() {
  Month_Letters.clear();
  Month_Letter_Refused = false;
}

}  // namespace edit_detail

void Edit_Key_Duration(int& key) {
  Edit_Text = Replace_All(Edit_Text, "   ", " 0");
  if (Edit_Caret > Len(Edit_Text) - 1) Edit_Caret = std::max(0, Len(Edit_Text) - 1);
  const int old_len = Len(Edit_Text);

  if (key == Caret_Home) {
    Edit_Caret = 0;
    key = 0;
  } else if (key == Caret_End) {
    Edit_Caret = std::max(0, Len(Edit_Text) - 1);
    key = 0;
  } else if (key == Caret_Left) {
    Duration_Left();
    key = 0;
  } else if (key == Caret_Right || key == 32) {
    Duration_Advance(old_len);
    key = 0;
  } else if (key == 8) {
    if (Edit_Caret == 0) {
      Edit_Fraction = 0.0F;
    } else {
      if (!Digit_Char(Ch(Edit_Text, Edit_Caret - 1))) Duration_Left();
      if (Edit_Caret > 0) {
        size_t dpos = Edit_Text.find('d');
        if (dpos != std::string::npos && Edit_Caret <= static_cast<int>(dpos)) {
          Edit_Text.erase(static_cast<size_t>(Edit_Caret - 1), 1);
        } else {
          Edit_Text[static_cast<size_t>(Edit_Caret - 1)] = '0';
        }
        --Edit_Caret;
      }
      Edit_Fraction = 0.0F;
    }
    key = 0;
  } else if (Is_Digit(key)) {
    const std::string d(1, static_cast<char>(key));
    DHM p;
    if (!Edit_Text.empty()) {
      p = Split_First(Edit_Fraction);
      std::string D = std::to_string(p.D), H = std::to_string(p.H), M = std::to_string(p.M);
      int r = Len(Edit_Text) - Edit_Caret;
      switch (r) {
        case 1: M = Last_Digits(M + d, 2); break;
        case 2: M = First_Digits(M.substr(0, 1) + d + Right(M, 1), 2); break;
        case 3: M = First_Digits(d + M, 2); break;
        case 4: M = First_Digits(d + M, 2); ++Edit_Caret; break;
        case 5: H = Last_Digits(H + d, 2); break;
        case 6: H = First_Digits(H.substr(0, 1) + d + Right(H, 1), 2); break;
        case 7: H = First_Digits(d + H, 2); break;
        case 8: H = First_Digits(d + H, 2); ++Edit_Caret; break;
        case 9: H = First_Digits(d + H, 2); Edit_Caret += 2; break;
        case 10: D = Last_Digits(D + d, 3); break;
        case 11: D = First_Digits(D.substr(0, 1) + d + Right(D, 1), 3); break;
        default: D = First_Digits(d + D, 3); break;
      }
      p.D = static_cast<long>(Edit_Val(D));
      p.H = static_cast<long>(Edit_Val(H));
      p.M = static_cast<long>(Edit_Val(M));
      bool moved = false;
      if (p.M >= 60) {
        p.M = key - '0';
        Edit_Caret = old_len - 1;
        moved = true;
      }
      if (p.H >= 24) {
        p.H = key - '0';
        Edit_Caret = old_len - 6;
        moved = true;
      }
      Edit_Fraction = static_cast<float>(24.0 * p.D + p.H + p.M / 60.0);
      Edit_Text = Duration_Text(Split_Again(Edit_Fraction));
      if (!moved) Duration_Advance(old_len);
    } else {
      std::string init = Initial_Text();
      if (Has(init, "d")) {
        p.D = key - '0';
        Edit_Caret = 1;
      } else if (Has(init, "h")) {
        p.H = key - '0';
        Edit_Caret = 2;
      } else {
        p.M = key - '0';
        Edit_Caret = 6;
      }
      Edit_Fraction = static_cast<float>(24.0 * p.D + p.H + p.M / 60.0);
      Edit_Text = Duration_Text(Split_Again(Edit_Fraction));
    }
    if (Edit_Caret > Len(Edit_Text)) Edit_Caret = Len(Edit_Text);
    key = 0;
  }

  if (key == 13 || key == -13) {
    Commit_Hours(key, false);
    return;
  }
  if (!Edit_Text.empty()) Edit_Caret_Position();
}

void Edit_Key_ETA(int& key) {
  const int old_len = Len(Edit_Text);
  if (key == Caret_Home || key == Caret_End) {
    Edit_Caret_Keys(key);
  } else if (key == Caret_Left) {
    ETA_Left();
    key = 0;
  } else if (key == Caret_Right || key == 32) {
    ETA_Advance(old_len);
    key = 0;
  } else if (key == 8) {
    if (Edit_Caret == 0) {
      Edit_Fraction = 0.0F;
    } else {
      if (!Digit_Char(Ch(Edit_Text, Edit_Caret - 1))) ETA_Left();
      if (Edit_Caret > 0) {
        Edit_Text[static_cast<size_t>(Edit_Caret - 1)] = '0';
        --Edit_Caret;
      }
      Edit_Fraction = 0.0F;
    }
    key = 0;
  } else if (Is_Digit(key)) {
    const char d = static_cast<char>(key);
    DHM p;
    bool moved = false;
    if (!Edit_Text.empty()) {
      Edit_Fraction = Edit_Req.Index;
      p = Split_First(Edit_Fraction);
      std::string s;
      if (Edit_Caret <= 2) s = Fmt(p.D, Edit_Caret == 1 ? "#0" : "00");
      else if (Edit_Caret <= 6) s = Fmt(p.H, "00");
      else s = Fmt(p.M, "00");
      const char s0 = Ch(s, 0);
      const char s_last = Ch(s, Len(s) - 1);
      auto two = [](char a, char b) { return static_cast<long>(Edit_Val(std::string{a, b})); };
      switch (Edit_Caret) {
        case 0: p.D = two(d, s0); break;
        case 1:
          p.D = two(s0, d);
          Edit_Caret = 3;
          break;
        case 2: p.D = two(s_last, d); break;
        case 3: break;
        case 4:
          if (d <= '1') {
            p.H = two(d, s_last);
          } else if (d == '2') {
            p.H = s_last >= '4' ? 20 : two('2', s_last);
          } else {
            p.H = d - '0';
            Edit_Caret = 6;
          }
          break;
        case 5:
          if (s0 >= '2' && d >= '4') {
            Beep();
            --Edit_Caret;
          } else {
            p.H = two(s0, d);
            Edit_Caret = 6;
          }
          break;
        case 6: p.H = two(s_last, d); break;
        case 7: p.M = two(d, s0); break;
        case 8: p.M = two(s0, d); break;
        default: p.M = two(s_last, d); break;
      }
      if (p.M >= 60) {
        p.M = d - '0';
        Edit_Caret = old_len - 1;
        moved = true;
      }
      if (p.H >= 24) {
        p.H = d - '0';
        Edit_Caret = old_len - 6;
        moved = true;
      }
    } else {
      std::string init = Initial_Text();
      p.D = static_cast<long>(Edit_Val(init));
      if (Edit_Req.Value2 >= 1) {
        p.D = d - '0';
        Edit_Caret = 1;
      } else if (Edit_Val(Mid(init, 4, 2)) > 0) {
        p.H = d - '0';
        Edit_Caret = d < '3' ? 6 : 7;
      } else {
        p.M = d - '0';
        Edit_Caret = 9;
      }
      moved = true;
    }
    Edit_Fraction = static_cast<float>(24.0 * p.D + p.H + p.M / 60.0);
    DHM q = Split_Again(Edit_Fraction);
    Edit_Text = ETA_Text(q, Edit_Caret == 1);
    Edit_Req.Index = Edit_Fraction;
    if (!moved) ETA_Advance(Len(Edit_Text));
    if (Edit_Caret > Len(Edit_Text)) Edit_Caret = Len(Edit_Text);
    key = 0;
  }

  if (key == 13 || key == -13) {
    Commit_Hours(key, true);
    return;
  }
  int c = Edit_Caret;
  if (c == 0 || c == 1 || (c > 3 && c < Len(Edit_Text) && c != 6)) Edit_Block_Caret = VB_TRUE;
  if (!Edit_Text.empty()) Edit_Caret_Position();
}

void Edit_Key_Dates(int& key) {
  if (Continues_Month_Named(key)) {
    // The rest of the name of the month the first letters chose: the month
    // stays as it was kept.
    Month_Letters += Key_Text(key);
    key = 0;
    return;
  }
  if (key != 0) Month_Letters.clear();
  const int caret_key = key;
  Edit_Caret_Keys(key);
  if (key == 0) {
    // The caret stands between the letters of a name, never inside one.
    while (Follows_Lead(Edit_Text, Edit_Caret)) Edit_Caret += caret_key == Caret_Left ? -1 : 1;
    Edit_Caret_Position();
    return;
  }
  if (Edit_Caret > Len(Edit_Text)) Edit_Caret = Len(Edit_Text);
  if (key == 8) {
    Month_Letter_Refused = false;
    if (!Edit_Text.empty() && Edit_Caret > 0) {
      // The whole character before the caret goes.
      while (Follows_Lead(Edit_Text, Edit_Caret)) ++Edit_Caret;
      int start = Edit_Caret - 1;
      while (Follows_Lead(Edit_Text, start)) --start;
      Edit_Text.erase(static_cast<size_t>(start), static_cast<size_t>(Edit_Caret - start));
      Edit_Caret = start;
    }
    Edit_Caret_Position();
    return;
  }
  // A space, a digit or a sign that goes on a name of a month, from what
  // was typed before it, is a character of the name ("tháng 3", "thg 12",
  // the Mongolian "10-р сар"): it steps to the next part, or gives a month
  // by its number, only where it goes on no name.
  const bool name_goes_on = Goes_On_Month_Name(key);
  if (key == 32 && !name_goes_on) {
    // Space passes Tab to the window that holds the field, which moves the
    // edit on to the next part (the main window's table engine for its
    // date fields).
    if (Edit_Owner_Form) Edit_Owner_Form->KeyDown(VK_TAB, 0);
    return;
  }
  Date_Edit_Owner* owner = Owner_Of_Edit_If_Any<Date_Edit_Owner>();
  const std::string& f = Edit_Field;
  bool commit = false;
  bool stepped = false;
  std::string named_by;  // the letters that chose a month
  int day_typed = 0;     // a day as typed, before it is brought within its month
  // The value committed is one typed, not the one shown taken by Enter.
  const bool typed = (key != 13 && key != -13) || !Edit_Text.empty();

  if (key == 13 || key == -13) {
    if (Edit_Text.empty()) {
      Edit_Whole = owner ? owner->DateGet(f) : 0;
    } else if (f == "Day" && Edit_Whole == 0) {
      Edit_Whole = 1;
    } else if (f == "Day") {
      day_typed = Edit_Whole;
    } else if (f == "Month" && Month_Name_Being_Typed()) {
      // Letters that begin the names of several months take the one they
      // name whole, or else the first of them in the year: "J" January,
      // "A" April, "M" and "MA" March, "JU" June. Letters that begin none,
      // or followed by a letter refused ("ab"), leave the month as it is:
      // what was typed names no month.
      Edit_Whole = Month_Letter_Refused ? 0 : First_Month_Of_Letters(Edit_Text);
      if (Edit_Whole == 0 && owner) Edit_Whole = owner->DateGet(f);
    } else if (f == "Month" && Edit_Whole == 0) {
      Edit_Whole = 1;  // a month of 0 is January
    } else if (f == "Year" && Edit_Whole < 100 && Edit_Whole >= 0 && owner && !owner->Julian_Dates() &&
               owner->DateGet("Year") > 1900) {
      Edit_Whole += Edit_Whole >= 50 ? 1900 : 2000;
    }
    commit = true;
  } else if ((key == '+' || key == '-') && !name_goes_on) {
    if (owner) {
      owner->InvalidAreaCheck(false);
      std::int32_t step = key == '+' ? 1 : -1;
      owner->Increment(f, step);
      // A day the new month lacks is brought to its last day by the
      // commit below (the control keeps every date in its month).
      Edit_Whole = step;
    }
    commit = true;
    stepped = true;
  } else if (Is_Digit(key) && !name_goes_on) {
    const int d = key - '0';
    const char dc = static_cast<char>(key);
    if (f == "Day") {
      // The day is the day typed, whatever month the field shows: the
      // month and year may be typed after it. A 3 waits for its second
      // digit; the date is judged once its typing ends.
      if (Edit_Caret == 0 && d >= 4) {
        Edit_Whole = d;
        day_typed = d;
        commit = true;
      } else if (Edit_Caret >= 1) {
        day_typed = static_cast<std::int32_t>(Edit_Val(Edit_Text + dc));
        if (day_typed > 31) {
          // No month has it: refused, the first digit waiting still.
          Beep();
          key = 0;
          Edit_Caret_Position();
          return;
        }
        // Shown within the month shown until a month typed after it has it.
        Edit_Whole = std::min(day_typed, owner ? owner->DateGet("MonthLength") : 31);
        commit = true;
      } else {
        Edit_Text = std::string(1, dc) + Edit_Text;
        Edit_Caret = Len(Edit_Text);
        Edit_Whole = static_cast<std::int32_t>(Edit_Val(Edit_Text));
        if (Len(Edit_Text) == 2) {
          day_typed = Edit_Whole;
          commit = true;
        }
      }
      if (commit && Edit_Whole == 0) Edit_Whole = 1;
    } else if (f == "Month") {
      if (Edit_Text == "0") {
        Edit_Whole = d;
        if (d > 0) commit = true;
      } else if (Edit_Whole == 1 && Edit_Caret == 1 && d <= 2) {
        Edit_Whole = 10 + d;
        commit = true;
      } else if (Edit_Whole == 1 && Edit_Caret == 0 && d <= 2) {
        Edit_Whole = d == 1 ? 11 : 1;
        commit = true;
      } else if (d >= 2) {
        Edit_Whole = d;
        commit = true;
      } else {
        Edit_Whole = d;
        Edit_Text = std::string(1, dc);
        Edit_Caret = 1;
      }
      if (commit && Edit_Whole == 0) Edit_Whole = 1;
    } else if (f == "Year") {
      std::string t = Edit_Text;
      int c = Edit_Caret;
      if (c >= Len(t)) t += dc;
      else if (c == 0) t = std::string(1, dc) + t;
      else if (c == 1) t = Left(t, 1) + dc + Mid(t, 1);
      else if (c == 2) t = Left(t, 2) + dc + Right(t, 1);
      else t = Left(t, 3) + dc;
      Edit_Text = Left(t, 4);
      Edit_Whole = static_cast<std::int32_t>(Edit_Val(Edit_Text));
      if (Len(Edit_Text) == 4) commit = true;
      else ++Edit_Caret;
    } else if (f == "Hour") {
      const std::string& t = Edit_Text;
      int c = Edit_Caret;
      if (t.empty()) {
        Edit_Whole = d;
        Edit_Caret = d >= 3 ? 2 : 1;
      } else if (t == "0") {
        if (c == 0 && d <= 2) Edit_Whole = 10 * d;
        else if (c == 0) { Edit_Whole = d; Edit_Caret = 2; }
        else { Edit_Whole = d; Edit_Caret = 2; }
      } else if (t == "1") {
        if (c == 1) Edit_Whole = 10 + d;
        else if (d <= 2) Edit_Whole = 10 * d + 1;
        else { Edit_Whole = d; Edit_Caret = 2; }
      } else if (t == "2") {
        if (c == 1) Edit_Whole = d <= 3 ? 20 + d : d;
        else Edit_Whole = d <= 2 ? 10 * d + 2 : d;
      }
      if (Edit_Whole > 2 || Edit_Caret == 2) commit = true;
      else Edit_Text = std::to_string(Edit_Whole);
    } else if (f == "Minute" || f == "Second") {
      if (Edit_Text.empty()) Edit_Whole = d;
      else if (Edit_Caret == 0) Edit_Whole = d < 6 ? d * 10 + Edit_Whole : d;
      else Edit_Whole = Edit_Whole * 10 + d;
      ++Edit_Caret;
      if (Edit_Whole > 5 || Edit_Caret == 2) commit = true;
      else Edit_Text = std::to_string(Edit_Whole);
    }
  } else if (Is_Name_Character(key)) {
    // A character of a month's name (the only letters a date part takes):
    // characters that begin one month's name only give that month at once;
    // characters that begin several wait for more.
    Edit_Text += Key_Text(key);
    Edit_Caret = Len(Edit_Text);
    const int month = Month_Of_Letters(Edit_Text);
    if (month > 0) {
      Edit_Whole = month;
      named_by = Edit_Text;
      commit = true;
    } else if (f == "Month") {
      // Digits that begin several names are a number still; letters are
      // none until they name a month.
      Edit_Whole = Month_Name_Being_Typed() ? 0 : static_cast<std::int32_t>(Edit_Val(Edit_Text));
    }
  } else {
    key = 0;
    return;
  }

  if (!commit) {
    Edit_Caret_Position();
    return;
  }
  if (!owner) {
    Edit_Text.clear();
    Edit_Caret = 0;
    Edit_Whole = 0;
    return;
  }
  owner->DateSet(f, Edit_Whole);
  if (stepped) {
    Forget_Parts_Typed();
  } else {
    // The parts typed before this one in the run of typing stand again as
    // far as the field has them; this one, typed, is noted.
    Restore_Parts_Typed(*owner, f);
    if (typed) Note_Typing_Run();
    if (f == "Day" && day_typed > 0) Note_Part_Typed(f, day_typed);
    if (f == "Hour" && typed) Note_Part_Typed(f, Edit_Whole);
  }
  // The date typed is judged as its typing ends: a part completed by its
  // digits, or left for another part of the field, is held; Enter, a step
  // or the edit leaving the field hands the date over. A field of one part
  // (the Moon Phases year) has no other part to type on into: its part
  // completed is the date typed.
  const bool other_parts = !owner->Part_After(f).empty() || !owner->Part_Before(f).empty();
  const bool typing_goes_on = !stepped && key != 13 && (key != -13 || Edit_Ends_Within_Field()) && other_parts;
  Date_Part_Entered(*owner, typing_goes_on);
  // Entered with Enter, the date typed is one change: what is typed next
  // is another.
  if (key == 13 && !stepped) Forget_Parts_Typed();
  if (key == -13) {
    if (Edit_Owner_Form) Edit_Owner_Form->Invalidate_Rect(Edit_Rect);
    Edit_Text.clear();
    Edit_Caret = 0;
    Edit_Whole = 0;
    return;
  }
  std::int32_t shown = owner->DateGet(f);
  if (f == "Day" || f == "Year") Edit_Text = std::to_string(shown);
  else if (f == "Month") Edit_Text = To_Edit(Month_Name(shown, owner->Uses_Short_Month()));
  else Edit_Text = Fmt(shown, "00");
  if (stepped && Edit_Owner_Form) {
    RECT r = owner->InvalidAreaCheck(true);
    if (!Same_Rect(r, Edit_Rect)) {
      r = Subtract_Rect(r, Edit_Rect);
      r.Left -= 5;
      r.Top -= 5;
      r.Right += 5;
      r.Bottom += 5;
      Edit_Owner_Form->Invalidate_Rect(r);
      Edit_Owner_Form->Update_Window();
    }
  }
  Edit_Req.Initial = To_Utf8(Edit_Text);
  Edit_Paint_Default();
  Edit_Caret = 0;
  Edit_Text.clear();
  Edit_Whole = 0;
  Month_Letters = named_by;
  Month_Letter_Refused = false;
  key = 13;  // committed: the part now shows the value kept
}

}  // namespace mv
