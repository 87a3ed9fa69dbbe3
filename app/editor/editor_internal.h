// Helpers the editor's field handlers share; not for owners.
#pragma once

#include <string>

#include "app/editor/editor.h"

namespace mv::edit_detail {

// The running edit's owner as the interface its kind answers to.
template <class Owner>
Owner& Owner_Of_Edit() {
  if (auto* owner = dynamic_cast<Owner*>(Edit_Owner)) return *owner;
  throw Edit_Owner_Missing(Edit_Kind);
}
// The same where an edit may have no owner at all: nullptr then.
template <class Owner>
Owner* Owner_Of_Edit_If_Any() {
  if (!Edit_Owner) return nullptr;
  return &Owner_Of_Edit<Owner>();
}

// A number by a picture pattern (point style, "." and ","), as
// Windows-1252 text.
std::string Fmt(double value, const char* pattern);
// UTF-8 <-> the editor's one-byte text.
std::string To_Edit(const std::string& utf8);
std::string To_Utf8(const std::string& edit_text);
// The request's Initial as editor text.
std::string Initial_Text();
// Commas read as points.
std::string Commas_To_Points(std::string s);
// Points shown as commas when the system writes a decimal comma.
std::string Show_Decimal(std::string s);
bool Shows_Decimal_Comma();
void Beep();
// Text width in pixels, measured with the edit's font on the shared context.
int Text_Width(const std::string& edit_text);
int Len(const std::string& s);
// Substrings that never throw.
std::string Left(const std::string& s, int n);
std::string Right(const std::string& s, int n);
std::string Mid(const std::string& s, int start0, int n = -1);
bool Is_Digit(int key);
// The character at a 0-based index, NUL outside the text.
char Ch_At(const std::string& s, int i);
bool Has(const std::string& s, const std::string& what);
std::string Replace_All(std::string s, const std::string& from, const std::string& to);
// The field shows the value it has just committed (by Enter or by its
// last digit), and nothing has been typed since: a sign typed now belongs
// to that value, where on a value not yet begun it belongs to the digits
// to come.
bool Value_Just_Committed();
// A side typed alone into a latitude or longitude (true), or digits begun
// or the side taken back (false): leaving the field enters what it shows.
void Note_Side_Typed_Alone(bool typed);
// A key typed into a text field that the plan's file cannot hold (a
// code point above 255) becomes the byte of the nearest letter it holds,
// where there is one (else it stays, to be refused); either way the
// letter is noted, for the navigator to be told as the text is entered.
void Text_Key_As_Kept(int& key);
// The edit of a text field has ended: the navigator is told of the letters
// typed that the file could not hold, unless the typing was given up.
void Text_Typing_Ended(bool given_up);
// Whether the navigator is there to be told (not while the program keeps
// his work on ending from outside).
void Tell_Navigator(bool there);
// Common end of a commit by Enter or Edit_End: Initial = text (UTF-8),
// text emptied, caret and Edit_Fraction 0.
void Commit_Tail();
// A key the editor was given (a Windows-1252 byte, or a code point above
// 255) as UTF-8, the text of a date field.
std::string Key_Text(int key);
// A month typed by the letters of its name, in the computer's language as
// the field shows it (full or short, in a date or standing alone), as its
// C library spells it, or in English, in either case: the month that letters begin when they begin one month's name
// only ("D", "AU", "JUN"; Swedish "maj"), 0 when they begin several ("J",
// "MA") or none; and whether a text is the start of a name (none is once a
// letter of the part was refused: Note_Date_Key_Refused).
int Month_Of_Letters(const std::string& typed);
// The month the letters name whole, or else the first month in the year
// whose name they begin ("J" January, "A" April, "JU" June); 0 for none.
int First_Month_Of_Letters(const std::string& typed);
bool Starts_Month_Name(const std::string& typed);
// Whether `key` goes on spelling the name of the month that letters have
// just chosen (the "E" and "C" after the "D" that chose December), nothing
// else having been typed since: it is the rest of the value kept, not a
// new one.
bool Continues_Month_Named(int key);
// Whether the running edit's month holds the letters of a name being
// typed (not digits alone, a month's number); and whether `key` goes on
// what was typed as a name, a space, a sign or a digit too ("tháng" and a
// space, then "3": the Vietnamese "tháng 3"; "1" then "-": the Mongolian
// "1-р сар").
bool Month_Name_Being_Typed();
bool Goes_On_Month_Name(int key);
// A new edit has chosen no month by its letters, and refused none.
void Forget_Month_Letters();
// A key the running date part refused: a letter of a month's name that
// goes on no name. The letters after it are refused too, and Return or
// leaving the part takes no month from those before it, until Backspace.
void Note_Date_Key_Refused(int key);
// A part typed into a date field as the navigator typed it, where the
// field may show another: a day past the month's end (31 in June is shown
// as the 30th), an hour the clocks skip with the minutes shown (03:00 on a
// night the clocks go from 02:45 to 03:45 stands for 04:00). The parts
// typed after it in the same run of typing take it back as far as they
// can: a month that has the day, a minute after which the clocks show the
// hour. A run of typing goes from part to part of one field, each edit
// starting in answer to the input that ended the one before (typed on past
// a completed part, Space, Tab, a click on another part); any other edit,
// a step, or the field set from outside ends it.
void Note_Part_Typed(const std::string& part, int value);
// A part typed into the running edit's date field, whatever its value:
// the field's run of typing goes on, or a new one begins.
void Note_Typing_Run();
// The parts typed earlier in the running edit's run of typing, other than
// `part` just set, back in `field` as far as it has them.
void Restore_Parts_Typed(Date_Edit_Owner& field, const std::string& part);
void Forget_Parts_Typed();
// A date part entered. Where the typing of its field goes on (the part
// completed by its digits, or left for another part of the field) the
// field holds it from its owner until the typing ends; otherwise the owner
// hears now of the date and time the field shows.
void Date_Part_Entered(Date_Edit_Owner& field, bool typing_goes_on);
// The running edit ends for another part of its own date field
// (Edit_End_Within_Field).
bool Edit_Ends_Within_Field();

}  // namespace mv::edit_detail

namespace mv {
// Paints the text with the caret before character index (0-based).
void Edit_Paint_Caret_At_Index(int index);
}  // namespace mv
