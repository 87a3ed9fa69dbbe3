// What the program asks of the machine it runs on: screen metrics, the
// work area windows open in, system colours, the user's locale (decimal separator, month names), the folders
// for application data and documents, the program's own folder and the
// system clock in UTC.
//
// Everything goes through one Environment object. The default one asks the
// desktop; tests install a Fixed_Environment (all values plain fields) with
// Set_Environment and get the same answers on every machine.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/records.h"
#include "platform/gdi.h"

namespace mv {

// GetSystemMetrics indices.
inline constexpr int SM_CXSCREEN = 0, SM_CYSCREEN = 1, SM_CXVSCROLL = 2, SM_CYHSCROLL = 3,
                     SM_CYCAPTION = 4, SM_CXBORDER = 5, SM_CYBORDER = 6, SM_CYMENU = 15,
                     SM_CXFULLSCREEN = 16, SM_CYFULLSCREEN = 17, SM_CXFRAME = 32, SM_CYFRAME = 33;
// GetSysColor indices.
inline constexpr int COLOR_WINDOW = 5, COLOR_WINDOWTEXT = 8, COLOR_HIGHLIGHT = 13,
                     COLOR_HIGHLIGHTTEXT = 14, COLOR_BTNFACE = 15, COLOR_BTNSHADOW = 16,
                     COLOR_GRAYTEXT = 17, COLOR_BTNTEXT = 18, COLOR_BTNHIGHLIGHT = 20,
                     COLOR_3DDKSHADOW = 21, COLOR_3DLIGHT = 22, COLOR_INFOTEXT = 23,
                     COLOR_INFOBK = 24;
inline constexpr int COLOR_3DFACE = COLOR_BTNFACE, COLOR_3DSHADOW = COLOR_BTNSHADOW,
                     COLOR_3DHILIGHT = COLOR_BTNHIGHLIGHT;

// The computer's time zone, as GetTimeZoneInformation reports it. Biases in
// minutes with UTC = local time + bias. A transition date is a yearly rule:
// wYear 0, wMonth, wDayOfWeek (the same weekday numbering as Now_UTC: 1 is
// Sunday), wDay the occurrence in the month (1..4, 5 = the last), wHour and
// wMinute in the local time that is ending. wMonth 0 in Daylight_Date: no
// summer time.
struct Time_Zone_Info {
  int Result = 0;  // 0 unknown / no summer time, 1 standard time now, 2 summer time now, -1 failed
  std::int32_t Bias = 0;
  std::int32_t Standard_Bias = 0;
  std::int32_t Daylight_Bias = 0;
  SYSTEMTIME Standard_Date;
  SYSTEMTIME Daylight_Date;
};

class Environment {
 public:
  virtual ~Environment() = default;
  virtual int System_Metric(int sm_index) const = 0;
  // The work area, in screen pixels, of the screen that `near` (a window's
  // frame, or where it is to open) lies most on: that screen less its task
  // bars, docks and panels, where windows may stand.
  virtual RECT Work_Area(const RECT& near) const = 0;
  virtual COLORREF System_Colour(int colour_index) const = 0;
  virtual int Bits_Per_Pixel() const = 0;               // of the screen
  virtual std::string Decimal_Separator() const = 0;    // "." or ","
  virtual std::string Thousands_Separator() const = 0;
  // month 1..12; abbreviated = the locale's short name. The name as it
  // stands in a date ("15 декабря 2026"), and as it stands alone, in a
  // list of the months or as a column's heading ("декабрь"); most
  // languages have one form for both. The desktop's names; where it has
  // none of the language (it calls Dhivehi and Occitan months "M01" ...
  // "M12", and gives a language it does not know, Haitian Creole, the
  // English names), the C library's in the same form (Occitan "de
  // decembre" in a date, "decembre" alone, "dec." short).
  virtual std::string Month_Name(int month, bool abbreviated) const = 0;
  virtual std::string Standalone_Month_Name(int month, bool abbreviated) const = 0;
  // The names the computer's C library writes for month 1..12 in the same
  // language, full and short, in a date and standing alone, each once:
  // many writers and programs of the language spell them so where the
  // desktop spells them otherwise (Sorani Kurdish "کانونی دووەم" beside
  // the desktop's "کانوونی دووەم", Serbian in Latin letters "mart" beside
  // "март"). They are read as names of the month, never shown. None where
  // the C library has not made the language.
  virtual std::vector<std::string> C_Library_Month_Names(int month) const = 0;
  // A text as a reader of the computer's language compares it with
  // another, to match what is typed to a name however it is typed: in
  // small letters by the language's case rules (the Turkish "İ" is "i",
  // its "I" is "ı"; a Greek final sigma is sigma), each accent taken off
  // the letter it sits on (the acute, grave, caron, ring and double acute,
  // the umlaut, the Greek tonos and dialytika), and the hamza or madda
  // off alef: "ÚNOR", "únor" and "unor" read alike, "Μάιος" and "ΜΑΙΟΣ",
  // "أبريل" and "ابريل". The letters keyboards and writers put for one
  // another read as the one they stand for: the Arabic kaf and yeh (and
  // alef maksura) as the Persian and Urdu keheh and yeh ("اكتبر" as
  // "اکتبر"), the dotless "ı" as "i" (Turkish capitals typed with an
  // English "I": "EKIM" as "EKİM"), the long u of Devanagari and Gujarati as
  // the short one ("जुन" as "जून"), and a Malayalam chillu as its consonant
  // with virama, the older spelling with a joiner ("ജൂണ്‍" as "ജൂൺ"); the
  // joiners, which only shape the letters, count for nothing. The
  // typographic apostrophe is the typewriter's (Catalan "d'abril" as
  // "d’abril"), and a digit of any script the digit it is, as the keys
  // type it (Sorani "کا2" as "کا٢"). Letters
  // that are letters of their own in the language stay as they are (the
  // Polish "ł", a Thai or Devanagari vowel sign).
  virtual std::string As_Read(const std::string& utf8) const = 0;
  // ... and as it is written: in small letters by the language's rules,
  // its digits and apostrophe as the keys type them, every accent and
  // letter as it stands. Where the letters as read fit the names of two
  // months, as written they may fit one: Yoruba "Ẹr" (March, with the
  // open e) and "Èr" (February) both read "er".
  virtual std::string As_Written(const std::string& utf8) const = 0;
  virtual std::string App_Data_Folder() const = 0;       // per-user application data
  virtual std::string Documents_Folder() const = 0;
  virtual std::string App_Folder() const = 0;            // the program's own folder
  // Where the program may put what it keeps for the user when the
  // application data folder cannot be written: the user's cache folder for
  // the program, and a folder of the user's own in the temporary folder.
  // Neither exists until it is made; "" when there is none. Any user may
  // make a folder of that name in the temporary folder: the program uses
  // the one there only when it is the user's alone (Private_Folder).
  virtual std::string Cache_Folder() const = 0;
  virtual std::string Temp_Folder() const = 0;
  // HOME is not set (or is empty), and the application data folder was
  // found from it all the same: under the root folder, as the desktop
  // takes a home that is not set ("/.local/share/Marivane"). False where
  // HOME is set, or the data folder is given otherwise (XDG_DATA_HOME).
  virtual bool Home_Not_Set() const = 0;
  virtual SYSTEMTIME Now_UTC() const = 0;                // wDayOfWeek 1 = Sunday .. 7
  virtual Time_Zone_Info Time_Zone() const = 0;
};

// The names the C library writes for each month 1..12 (index 0..11) of a
// language: in a date, full and short, and standing alone, full and short.
using C_Library_Month_Forms = std::array<std::array<std::string, 4>, 12>;

// Every value a plain field; a test sets what it needs.
class Fixed_Environment : public Environment {
 public:
  Fixed_Environment();
  int Screen_CX = 1920, Screen_CY = 1080, Full_CX = 1920, Full_CY = 1017, Menu_CY = 20,
      Caption_CY = 23, VScroll_CX = 17, HScroll_CY = 17, Frame_CX = 4, Frame_CY = 4;
  int Bits = 32;
  // One screen; an empty work area is the full-screen client area with its
  // caption (Full_CX by Full_CY + Caption_CY from the top-left corner).
  RECT Work{};
  std::array<COLORREF, 31> Colours{};
  std::string Decimal = ".", Thousands = ",";
  std::array<std::string, 12> Months, Months_Short, Standalone_Months, Standalone_Months_Short;
  // The C library's names of each month (none: a computer whose C library
  // has not made the language).
  std::array<std::vector<std::string>, 12> C_Library_Months;
  // The language whose rules As_Read follows ("en_GB", "tr_TR").
  std::string Language = "en_GB";
  // The month names and case rules of a language as the desktop gives
  // them on a computer set to it ("sv_SE", "ru_RU", "fa_IR", "sr_RS@latin"),
  // with the C library's names where this computer has made the language
  // (shown where the desktop has none of it, as Month_Name says); the
  // decimal marks stay as they are.
  void Speak(const std::string& language);
  // ... where the C library writes the months of the language so,
  // whether or not this computer has made it.
  void Speak(const std::string& language, const C_Library_Month_Forms& c_library);
  std::string App_Data = "/tmp/marivane-test/appdata", Documents = "/tmp/marivane-test/documents",
              App_Dir = "/tmp/marivane-test/app";
  // None unless a test gives them: nothing falls back to a folder that
  // tests running side by side would share.
  std::string Cache, Temp;
  bool No_Home = false;
  SYSTEMTIME Now{2026, 12, 1, 13, 12, 0, 0, 0};
  Time_Zone_Info Zone;  // UTC without summer time

  int System_Metric(int i) const override;
  RECT Work_Area(const RECT& near) const override;
  COLORREF System_Colour(int i) const override;
  int Bits_Per_Pixel() const override { return Bits; }
  std::string Decimal_Separator() const override { return Decimal; }
  std::string Thousands_Separator() const override { return Thousands; }
  std::string Month_Name(int m, bool abbreviated) const override;
  std::string Standalone_Month_Name(int m, bool abbreviated) const override;
  std::vector<std::string> C_Library_Month_Names(int m) const override;
  std::string As_Read(const std::string& utf8) const override;
  std::string As_Written(const std::string& utf8) const override;
  std::string App_Data_Folder() const override { return App_Data; }
  std::string Documents_Folder() const override { return Documents; }
  std::string App_Folder() const override { return App_Dir; }
  std::string Cache_Folder() const override { return Cache; }
  std::string Temp_Folder() const override { return Temp; }
  bool Home_Not_Set() const override { return No_Home; }
  SYSTEMTIME Now_UTC() const override { return Now; }
  Time_Zone_Info Time_Zone() const override { return Zone; }
};

// The environment in force. Set_Environment(nullptr) returns to the desktop's;
// the caller keeps the object alive while it is installed.
const Environment& Env();
void Set_Environment(const Environment* env);

// Shorthands, as the drawing code calls them.
inline int Get_System_Metrics(int i) { return Env().System_Metric(i); }
inline COLORREF Get_Sys_Colour(int i) { return Env().System_Colour(i); }

// A word of a right-to-left script (a Persian, Arabic or Hebrew month's
// name) set apart by the first-strong isolate U+2068 and its end U+2069:
// in a text of the program's, whose numbers and words run left to right,
// it reads right to left by itself and leaves the numbers beside it in
// their order ("15 ⁨دسامبر⁩ 2026", not "2026 دسامبر 15"). Any other word
// as it is.
std::string Isolated_If_Right_To_Left(const std::string& word);

// The information of a named zone ("Europe/London") at a moment in UTC, as
// the desktop environment gives it for the computer's own zone.
Time_Zone_Info Time_Zone_Of(const std::string& zone_id, const SYSTEMTIME& utc);

// The classic light desktop colours (Windows 7 era) that the defaults use.
COLORREF Default_System_Colour(int colour_index);

}  // namespace mv
