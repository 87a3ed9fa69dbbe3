// Field handlers of the editor: caret keys, free text and integers.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "app/editor/editor.h"
#include "app/editor/editor_internal.h"
#include "platform/application.h"
#include "platform/nearest_letter.h"
#include "platform/text_codec.h"

namespace mv {

using namespace edit_detail;

namespace {
// A text field has been typed in since the edit started or last committed:
// an Enter on an untouched field must not store an empty text over the
// value shown.
bool Text_Touched = false;

// The letters typed since the edit started or last committed that a
// plan's file cannot hold, in the order first typed: each with the byte
// of the letter typed in its place, or -1 where it was refused.
std::vector<std::pair<char32_t, int>> Letters_Not_Kept;
// The navigator is there to be told of them (not while the program keeps
// his work on ending from outside).
bool Navigator_There = true;

std::string Letter_Text(char32_t c) { return U32_To_Utf8(std::u32string(1, c)); }

// What the navigator is told of the letters typed that the file cannot
// hold, once the text is entered.
std::string Letters_Not_Kept_Text() {
  std::string typed_as, refused;
  for (const auto& [letter, kept] : Letters_Not_Kept) {
    if (kept >= 0) {
      typed_as += (typed_as.empty() ? "" : ", ") + Letter_Text(letter) + " as " +
                  Cp1252_To_Utf8(std::string(1, static_cast<char>(kept)));
    } else {
      refused += (refused.empty() ? "" : ", ") + Letter_Text(letter);
    }
  }
  std::string text = Letters_Not_Kept_Lead;
  if (!typed_as.empty()) text += "Typed as the nearest letter it holds: " + typed_as + ".";
  if (!typed_as.empty() && !refused.empty()) text += "\r\n";
  if (!refused.empty()) text += "Refused: " + refused + ".";
  return text;
}

void Tell_Letters_Not_Kept() {
  if (!Letters_Not_Kept.empty() && Navigator_There)
    Message_Box(Letters_Not_Kept_Text(), Letters_Not_Kept_Title, MB_OK | MB_ICONINFORMATION);
  Letters_Not_Kept.clear();
}
}  // namespace

namespace edit_detail {

void Text_Key_As_Kept(int& key) {
  if (key <= 0xFF) return;  // a byte of the code page, or a key of the editor's own
  const auto letter = static_cast<char32_t>(key);
  const int kept = Nearest_Cp1252(letter);
  if (kept >= 0) key = kept;  // else refused, with the warning, as any key the field lacks
  const bool told = std::any_of(Letters_Not_Kept.begin(), Letters_Not_Kept.end(),
                                [letter](const auto& l) { return l.first == letter; });
  if (!told) Letters_Not_Kept.emplace_back(letter, kept);
}

void Text_Typing_Ended(bool given_up) {
  if (given_up) Letters_Not_Kept.clear();
  else Tell_Letters_Not_Kept();
}

void Tell_Navigator(bool there) { Navigator_There = there; }

}  // namespace edit_detail

void Edit_Caret_Keys(int& key) {
  switch (key) {
    case Caret_Home:
      Edit_Caret = 0;
      key = 0;
      break;
    case Caret_End:
      Edit_Caret = Len(Edit_Text);
      key = 0;
      break;
    case Caret_Left:
      if (Edit_Caret >= 1) {
        --Edit_Caret;
        key = 0;
      }
      break;
    case Caret_Right:
      if (Edit_Caret < Len(Edit_Text)) {
        ++Edit_Caret;
        key = 0;
      }
      break;
    default:
      break;
  }
}

void Edit_Key_Text(int& key) {
  Edit_Caret_Keys(key);
  if (key == 0) {
    Edit_Caret_Position();
    return;
  }
  if (Edit_Caret > Len(Edit_Text)) Edit_Caret = Len(Edit_Text);
  if (key == 8) {
    if (Edit_Caret >= 1) {
      Edit_Text.erase(static_cast<size_t>(Edit_Caret - 1), 1);
      --Edit_Caret;
    }
    Text_Touched = true;
  } else if (Cp1252_Is_Printable(key)) {
    // Every character the plan's file can hold (Windows-1252), as typed.
    Edit_Text.insert(static_cast<size_t>(Edit_Caret), 1, static_cast<char>(key));
    ++Edit_Caret;
    Text_Touched = true;
    if (Edit_Field == "ID" && Len(Edit_Text) == 6) key = 13;
  }
  if (key == 13 || key == -13) {
    if (Edit_Text.empty() && !Text_Touched) {
      // Enter on a field nobody typed in keeps the value shown (the
      // letters typed there, if any, were refused).
      if (key == 13) Tell_Letters_Not_Kept();
      key = 0;
      return;
    }
    if (Edit_Kind == "CellEdit") {
      std::string t = To_Utf8(Edit_Text);
      Owner_Of_Edit<Plan_Cell_Edit_Owner>().NavPlan_Store_Text(t);
    } else if (Edit_Kind == "Title") {
      Owner_Of_Edit<Title_Edit_Owner>().Title_Edit_End(To_Utf8(Edit_Text));
    }
    if (key == 13 && !Edit_Text.empty()) Edit_Paint_Default();
    Commit_Tail();
    Text_Touched = false;
    if (key == 13) Tell_Letters_Not_Kept();  // an edit ending tells as it ends
    return;
  }
  Edit_Caret_Position();
}

// A new edit starts untouched, with no letter typed.
void Edit_Text_Untouched() {
  Text_Touched = false;
  Letters_Not_Kept.clear();
}

void Edit_Key_Integer(int& key) {
  const bool wpt = Edit_Field == "WptNo";
  const bool tables = Edit_Kind == "Tb_Time" || Edit_Kind == "Tb_Voyage";
  Edit_Caret_Keys(key);
  if (key != 0) {
    if (Edit_Caret > Len(Edit_Text)) Edit_Caret = Len(Edit_Text);
    if (key == 8) {
      if (Edit_Caret > 0) {
        Edit_Text.erase(static_cast<size_t>(Edit_Caret - 1), 1);
        --Edit_Caret;
        Edit_Whole = static_cast<std::int32_t>(Edit_Val(Edit_Text));
      }
    } else if (Is_Caret_Key(key)) {
      key = 0;  // at the edge of the number: nothing to move over
    } else if (wpt && !Is_Digit(key) && key != 13 && key != -13) {
      // A code word, from its first letter, replaces the number.
      switch (key) {
        case 'r': case 'R': Edit_Whole = -1; Edit_Text = "Ra"; break;
        case 'g': case 'G': Edit_Whole = -2; Edit_Text = "GPS"; break;
        case 'v': case 'V': Edit_Whole = -3; Edit_Text = "Vis"; break;
        case 'f': case 'F': Edit_Whole = -4; Edit_Text = "Fix"; break;
        default: break;
      }
      key = 13;
      Edit_Req.Initial = To_Utf8(Edit_Text);
    } else if (key == 13) {
      if (tables) {
        if (!Edit_Text.empty()) {
          Edit_Text = Fmt(Edit_Whole, "00");
        } else {
          Edit_Text = Initial_Text();
          Edit_Whole = Edit_Req.Value2;
        }
      } else if (wpt && Edit_Text.empty()) {
        // Nothing typed: the number shown stays.
        Edit_Text = Initial_Text();
        Edit_Whole = Edit_Req.Value2;
      }
    } else if (Is_Digit(key)) {
      int d = key - '0';
      if (Edit_Field == "Hour") {
        // A zone's hours are the two digits typed, taken at the second
        // (at the first from 2 on): hours that make no zone, 15 to 19 as
        // much as 13 west, are the zone's to refuse, never taken as a
        // digit alone.
        if (Edit_Text.empty()) Edit_Whole = d;
        else Edit_Whole = Edit_Caret == 0 ? d * 10 + Edit_Whole : Edit_Whole * 10 + d;
        ++Edit_Caret;
        if (Edit_Whole > 1 || Edit_Caret == 2) {
          key = 13;
          Edit_Text = Fmt(Edit_Whole, "00");
        } else {
          Edit_Text = std::to_string(Edit_Whole);
        }
      } else if (Edit_Field == "Minutes") {
        // A zone's minutes are two digits, taken as the second is typed (or
        // the first entered alone): minutes of 60 to 99 are typed whole and
        // refused by the zone, never taken as a first digit alone.
        if (Edit_Text.empty()) Edit_Whole = d;
        else if (Edit_Caret == 0) Edit_Whole = d < 6 ? d * 10 + Edit_Whole : d;
        else Edit_Whole = Edit_Whole * 10 + d;
        ++Edit_Caret;
        if (Edit_Whole >= 10 || Edit_Caret == 2) {
          key = 13;
          Edit_Text = Fmt(Edit_Whole, "00");
        } else {
          Edit_Text = std::to_string(Edit_Whole);
        }
      } else {
        // Digits typed over a code word begin a number.
        if (Edit_Text.find_first_not_of("0123456789") != std::string::npos) {
          Edit_Text.clear();
          Edit_Caret = 0;
        }
        Edit_Text.insert(static_cast<size_t>(Edit_Caret), 1, static_cast<char>(key));
        ++Edit_Caret;
        Edit_Whole = static_cast<std::int32_t>(Edit_Val(Edit_Text));
        if (wpt && Len(Edit_Text) == 3) key = 13;
      }
    }
  }
  if (wpt) {
    if (Edit_Caret > 3) Edit_Caret = 3;
    if (Len(Edit_Text) > 3) {
      Edit_Text = Left(std::to_string(Edit_Whole), 3);
      Edit_Whole = static_cast<std::int32_t>(Edit_Val(Edit_Text));
    }
  }
  if (key == 13 || key == -13) {
    if (Edit_Kind == "CellEdit") {
      double v = Edit_Whole;
      std::string t = To_Utf8(Edit_Text);
      Owner_Of_Edit<Plan_Cell_Edit_Owner>().NavPlan_Store_Cell(v, t);
    } else if (Edit_Kind == "Tb_Time") {
      Owner_Of_Edit<Options_Edit_Owner>().Tb_Time_Edit_End(Edit_Whole);
    } else if (Edit_Kind == "Tb_Voyage") {
      Owner_Of_Edit<Options_Edit_Owner>().Tb_Voyage_Edit_End(Edit_Whole);
    }
    // The zone tables keep what makes a zone: the value the owner kept (it
    // gives back the old one when it refuses) is what the cell shows.
    if (tables && !Edit_Text.empty()) Edit_Text = Fmt(Edit_Whole, "00");
    if (key == 13) {
      bool numeric = true;
      for (char c : Edit_Text)
        if (!((c >= '0' && c <= '9') || c == ' ' || c == '-' || c == '+' || c == '.')) numeric = false;
      Edit_Align = (!Edit_Text.empty() && !numeric) ? 0 : Edit_Req.Align;
      if (!Edit_Text.empty()) Edit_Paint_Default();
    }
    Edit_Req.Initial = To_Utf8(Edit_Text);
    Edit_Req.Value2 = Edit_Whole;
    Edit_Text.clear();
    Edit_Caret = 0;
    Edit_Whole = 0;
    Edit_Fraction = 0.0F;
    return;
  }
  Edit_Caret_Position();
}

}  // namespace mv
