// The desktop's answers to the environment questions, and the fixed set tests use.
#include "platform/environment.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QGuiApplication>
#include <QLocale>
#include <QRegularExpression>
#include <QScreen>
#include <QStandardPaths>
#include <QTimeZone>

#include <iconv.h>
#include <langinfo.h>
#include <locale.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

#include "platform/qt_internal.h"
#include "platform/text_codec.h"

namespace mv {

SYSTEMTIME To_Systemtime(const QDateTime& t);
Time_Zone_Info Zone_Info(const QTimeZone& zone, const QDateTime& now_utc);

COLORREF Default_System_Colour(int i) {
  switch (i) {
    case COLOR_WINDOW: return RGB(255, 255, 255);
    case COLOR_WINDOWTEXT: return RGB(0, 0, 0);
    case COLOR_HIGHLIGHT: return RGB(0, 120, 215);
    case COLOR_HIGHLIGHTTEXT: return RGB(255, 255, 255);
    case COLOR_BTNFACE: return RGB(240, 240, 240);
    case COLOR_BTNSHADOW: return RGB(160, 160, 160);
    case COLOR_GRAYTEXT: return RGB(109, 109, 109);
    case COLOR_BTNTEXT: return RGB(0, 0, 0);
    case COLOR_BTNHIGHLIGHT: return RGB(255, 255, 255);
    case COLOR_3DDKSHADOW: return RGB(105, 105, 105);
    case COLOR_3DLIGHT: return RGB(227, 227, 227);
    case COLOR_INFOTEXT: return RGB(0, 0, 0);
    case COLOR_INFOBK: return RGB(255, 255, 225);
    default: return RGB(0, 0, 0);
  }
}

namespace {

const char* const English_Months[12] = {"January", "February", "March",     "April",
                                        "May",     "June",     "July",      "August",
                                        "September", "October", "November", "December"};

// A text of the C library's in the character set `codeset`, as UTF-8;
// empty where it cannot be read so.
std::string In_Utf8(const char* text, const std::string& codeset) {
  if (text == nullptr) return {};
  std::string in(text);
  if (codeset == "UTF-8" || in.empty()) return in;
  const iconv_t cd = ::iconv_open("UTF-8", codeset.c_str());
  if (cd == reinterpret_cast<iconv_t>(-1)) return {};
  std::string out(4 * in.size(), '\0');
  char* from = in.data();
  char* to = out.data();
  std::size_t left = in.size(), room = out.size();
  const bool read = ::iconv(cd, &from, &left, &to, &room) != static_cast<std::size_t>(-1);
  ::iconv_close(cd);
  if (!read) return {};
  out.resize(out.size() - room);
  return out;
}

// The language the C library writes dates in, as the computer's settings
// give it.
std::string C_Library_Time_Language() {
  for (const char* setting : {"LC_ALL", "LC_TIME", "LANG"})
    if (const char* value = std::getenv(setting); value != nullptr && *value != '\0') return value;
  return "C";
}

// The names the C library writes for each month in the language `name`:
// in a date, full and short, and standing alone, full and short (the
// items mon, abmon, alt_mon and ab_alt_mon). They are in the language's
// character set, which its character classes name. None where the C
// library has not made the language.
C_Library_Month_Forms C_Library_Forms_Of(const std::string& name) {
  C_Library_Month_Forms months;
  const locale_t loc = ::newlocale(LC_TIME_MASK | LC_CTYPE_MASK, name.c_str(), nullptr);
  if (loc == nullptr) return months;
  const std::string codeset = ::nl_langinfo_l(CODESET, loc);
  for (int m = 0; m < 12; ++m) {
    const int items[4] = {MON_1 + m, ABMON_1 + m, ALTMON_1 + m, _NL_ABALTMON_1 + m};
    for (std::size_t i = 0; i < 4; ++i)
      months[static_cast<std::size_t>(m)][i] = In_Utf8(::nl_langinfo_l(static_cast<nl_item>(items[i]), loc), codeset);
  }
  ::freelocale(loc);
  return months;
}

// ... each name of a month once.
std::array<std::vector<std::string>, 12> Each_Once(const C_Library_Month_Forms& forms) {
  std::array<std::vector<std::string>, 12> months;
  for (std::size_t m = 0; m < 12; ++m)
    for (const std::string& n : forms[m]) {
      std::vector<std::string>& names = months[m];
      if (!n.empty() && std::find(names.begin(), names.end(), n) == names.end()) names.push_back(n);
    }
  return months;
}

// Whether the desktop names the months of the language `loc`. It names
// none of a language it does not know (a computer set to Haitian Creole
// gets its English ones) nor of one it knows only by name, whose months
// it calls "M01" ... "M12" (Dhivehi, Occitan).
bool Desktop_Names_Months(const QLocale& loc) {
  if (loc.language() == QLocale::C) return false;
  static const QRegularExpression placeholder(QStringLiteral("^M\\d\\d$"));
  for (int m = 1; m <= 12; ++m)
    if (!placeholder.match(loc.monthName(m, QLocale::LongFormat)).hasMatch()) return true;
  return false;
}

// A month's name in the language `loc`, in a date or standing alone, full
// or short: the desktop's; where the desktop has none of the language,
// the C library's (`c_library`, in the same form, or in a date where the
// C library has no other form standing alone); where neither has, the
// English name (a computer set to no language).
std::string Month_Of(const QLocale& loc, const C_Library_Month_Forms& c_library, int m, bool abbreviated,
                     bool standalone) {
  if (m < 1 || m > 12) return {};
  if (Desktop_Names_Months(loc)) {
    const QLocale::FormatType f = abbreviated ? QLocale::ShortFormat : QLocale::LongFormat;
    return From_QString(standalone ? loc.standaloneMonthName(m, f) : loc.monthName(m, f));
  }
  const std::array<std::string, 4>& forms = c_library[static_cast<std::size_t>(m - 1)];
  const std::string& in_a_date = forms[abbreviated ? 1 : 0];
  const std::string& alone = forms[abbreviated ? 3 : 2];
  if (standalone && !alone.empty()) return alone;
  if (!in_a_date.empty()) return in_a_date;
  const std::string english = English_Months[m - 1];
  return abbreviated ? english.substr(0, 3) : english;
}

// The consonant a Malayalam chillu (the atomic ൻ, ർ, ൽ ...) is the dead
// form of, written the older way as that consonant, virama and zero width
// joiner; 0 for any other character.
char16_t Chillu_Consonant(char16_t u) {
  switch (u) {
    case 0x0D54: return 0x0D2E;  // ൔ m
    case 0x0D55: return 0x0D2F;  // ൕ y
    case 0x0D56: return 0x0D34;  // ൖ lll
    case 0x0D7A: return 0x0D23;  // ൺ nn
    case 0x0D7B: return 0x0D28;  // ൻ n
    case 0x0D7C: return 0x0D30;  // ർ rr
    case 0x0D7D: return 0x0D32;  // ൽ l
    case 0x0D7E: return 0x0D33;  // ൾ ll
    case 0x0D7F: return 0x0D15;  // ൿ k
    default: return 0;
  }
}

// A text with its digits and apostrophes as the keys type them: a digit
// of any script the digit, the typographic apostrophe (and the modifier
// letter apostrophe) the typewriter's, Catalan "d’abril" as "d'abril".
QString As_Keyed(const std::string& utf8) {
  std::u32string text = Utf8_To_U32(utf8);
  for (char32_t& c : text) c = c == 0x2019 || c == 0x02BC ? U'\'' : Western_Digit_Of(c);
  return To_QString(U32_To_Utf8(text));
}

// A text as it is written in `loc`'s language, in small letters by its
// rules (Environment::As_Written).
std::string As_Written_In(const QLocale& loc, const std::string& utf8) {
  return From_QString(loc.toLower(As_Keyed(utf8)).normalized(QString::NormalizationForm_C).toCaseFolded());
}

// A text as a reader of `loc`'s language compares it (Environment::As_Read).
std::string As_Read_In(const QLocale& loc, const std::string& utf8) {
  const QString decomposed = loc.toLower(As_Keyed(utf8)).normalized(QString::NormalizationForm_D);
  QString bare;
  bare.reserve(decomposed.size());
  for (const QChar c : decomposed) {
    const char16_t u = c.unicode();
    // The accents of the Latin, Greek and Cyrillic letters: acute, grave,
    // caron, ring, umlaut and dialytika, tonos ...
    if (u >= 0x0300 && u <= 0x036F) continue;
    // The madda and hamza over or under alef (آ أ إ).
    if (u >= 0x0653 && u <= 0x0655 && !bare.isEmpty() && bare.back() == QChar(0x0627)) continue;
    // The nukta under a Devanagari consonant (फ़ of फ़रवरी), which many
    // keyboards and writers leave out.
    if (u == 0x093C) continue;
    // The joiners, which only shape the letters beside them (the older
    // spelling of a Malayalam chillu ends with one, a Persian word may
    // hold one between its parts).
    if (u == 0x200C || u == 0x200D) continue;
    // The Arabic kaf and yeh, and the alef maksura, typed for the Persian
    // and Urdu keheh and yeh (as keyboards of Arabic type them, and the C
    // library spells "اكتبر"): the same letters.
    if (u == 0x0643) {
      bare += QChar(0x06A9);
      continue;
    }
    if (u == 0x064A || u == 0x0649) {
      bare += QChar(0x06CC);
      continue;
    }
    // The dotless i typed where the dotted one is meant: capitals typed
    // with the I of an English keyboard ("EKIM" for Ekim) are read small
    // by Turkish rules as "ı".
    if (u == 0x0131) {
      bare += QChar('i');
      continue;
    }
    // The short and the long u of Devanagari and Gujarati (जुन typed for
    // जून, June), which writers of Marathi and Gujarati use either way.
    if (u == 0x0942 || u == 0x0AC2) {
      bare += QChar(u - 1);
      continue;
    }
    // A Malayalam chillu is its consonant with virama, as written before
    // the chillu had a character of its own.
    if (const char16_t consonant = Chillu_Consonant(u)) {
      bare += QChar(consonant);
      bare += QChar(0x0D4D);
      continue;
    }
    bare += c;
  }
  // Composed again, the marks of other scripts (a Devanagari or Thai
  // vowel sign, a Hangul syllable's parts) stand as they were; folded, a
  // final sigma reads as sigma.
  return From_QString(bare.normalized(QString::NormalizationForm_C).toCaseFolded());
}

class Desktop_Environment : public Environment {
 public:
  QSize screen() const {
    Ensure_Gui();
    if (auto* s = QGuiApplication::primaryScreen()) {
      QSize z = s->size();
      if (z.width() >= 640 && z.height() >= 480) return z;
    }
    return QSize(1920, 1080);  // offscreen and odd setups: a common desktop
  }
  int System_Metric(int i) const override {
    QSize s = screen();
    switch (i) {
      case SM_CXSCREEN: return s.width();
      case SM_CYSCREEN: return s.height();
      case SM_CXFULLSCREEN: return s.width();
      case SM_CYFULLSCREEN: return s.height() - 40 - 23;  // less task bar and caption
      case SM_CYMENU: return 20;
      case SM_CYCAPTION: return 23;
      case SM_CXVSCROLL: return 17;
      case SM_CYHSCROLL: return 17;
      case SM_CXBORDER:
      case SM_CYBORDER: return 1;
      case SM_CXFRAME:
      case SM_CYFRAME: return 4;
      default: return 0;
    }
  }
  RECT Work_Area(const RECT& near) const override {
    Ensure_Gui();
    const QRect r(near.Left, near.Top, std::max(1, near.Right - near.Left), std::max(1, near.Bottom - near.Top));
    QScreen* best = QGuiApplication::primaryScreen();
    long long most = 0;
    for (QScreen* s : QGuiApplication::screens()) {
      const QRect common = s->geometry().intersected(r);
      const long long area = static_cast<long long>(common.width()) * common.height();
      if (area > most) {
        most = area;
        best = s;
      }
    }
    if (!best) return {0, 0, 1920, 1080};
    const QRect a = best->availableGeometry();
    return {a.left(), a.top(), a.right() + 1, a.bottom() + 1};
  }
  COLORREF System_Colour(int i) const override { return Default_System_Colour(i); }
  int Bits_Per_Pixel() const override {
    Ensure_Gui();
    if (auto* s = QGuiApplication::primaryScreen()) {
      int d = s->depth();
      if (d >= 24) return 32;
      if (d > 0) return d;
    }
    return 32;
  }
  // The computer's language is read from its settings once, as the program
  // starts: every text of the run shows the same marks.
  std::string Decimal_Separator() const override {
    static const std::string mark = From_QString(QLocale::system().decimalPoint());
    return mark;
  }
  std::string Thousands_Separator() const override {
    static const std::string mark = From_QString(QLocale::system().groupSeparator());
    return mark;
  }
  std::string Month_Name(int m, bool abbreviated) const override {
    return m < 1 || m > 12 ? std::string() : Months()[static_cast<std::size_t>(m - 1)][abbreviated ? 1 : 0];
  }
  std::string Standalone_Month_Name(int m, bool abbreviated) const override {
    return m < 1 || m > 12 ? std::string() : Months()[static_cast<std::size_t>(m - 1)][abbreviated ? 3 : 2];
  }
  // The names the fields show, in the forms the C library's are kept in,
  // worked out once: every date drawn asks for them, and which source has
  // the language's names is the same for the whole run.
  static const C_Library_Month_Forms& Months() {
    static const C_Library_Month_Forms months = [] {
      const QLocale loc = QLocale::system();
      C_Library_Month_Forms names;
      for (int m = 1; m <= 12; ++m)
        for (std::size_t form = 0; form < 4; ++form)
          names[static_cast<std::size_t>(m - 1)][form] =
              Month_Of(loc, C_Library_Forms(), m, form == 1 || form == 3, form >= 2);
      return names;
    }();
    return months;
  }
  std::vector<std::string> C_Library_Month_Names(int m) const override {
    static const std::array<std::vector<std::string>, 12> months = Each_Once(C_Library_Forms());
    return m < 1 || m > 12 ? std::vector<std::string>{} : months[static_cast<std::size_t>(m - 1)];
  }
  // The C library's names in the language its settings give, read once.
  static const C_Library_Month_Forms& C_Library_Forms() {
    static const C_Library_Month_Forms forms = C_Library_Forms_Of(C_Library_Time_Language());
    return forms;
  }
  std::string As_Read(const std::string& utf8) const override { return As_Read_In(QLocale::system(), utf8); }
  std::string As_Written(const std::string& utf8) const override { return As_Written_In(QLocale::system(), utf8); }
  // The desktop's folders with single separators: a home that is not set
  // is "/", and the folders in it came as "//.local/share".
  std::string App_Data_Folder() const override {
    Ensure_Gui();
    QString p = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return From_QString(QDir::cleanPath(QDir(p).filePath("Marivane")));
  }
  std::string Documents_Folder() const override {
    Ensure_Gui();
    const QString p = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return p.isEmpty() ? std::string() : From_QString(QDir::cleanPath(p));
  }
  std::string App_Folder() const override {
    Ensure_Gui();
    return From_QString(QCoreApplication::applicationDirPath());
  }
  std::string Cache_Folder() const override {
    Ensure_Gui();
    QString p = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    return p.isEmpty() ? std::string() : From_QString(QDir::cleanPath(QDir(p).filePath("Marivane")));
  }
  std::string Temp_Folder() const override {
    // The temporary folder is everybody's: the folder in it carries the
    // user's number, so that two users of one machine keep apart. Another
    // user may have made it first: it is checked where it is used.
    Ensure_Gui();
    return From_QString(QDir(QDir::tempPath()).filePath("Marivane-" + QString::number(::getuid())));
  }
  bool Home_Not_Set() const override {
    // The data folder the desktop gives where it takes the home for the
    // root folder, as it does the home that is not set.
    return qEnvironmentVariableIsEmpty("HOME") && App_Data_Folder() == "/.local/share/Marivane";
  }
  SYSTEMTIME Now_UTC() const override { return To_Systemtime(QDateTime::currentDateTimeUtc()); }
  Time_Zone_Info Time_Zone() const override {
    return Zone_Info(QTimeZone::systemTimeZone(), QDateTime::currentDateTimeUtc());
  }
};

const Environment* g_env = nullptr;

}  // namespace

SYSTEMTIME To_Systemtime(const QDateTime& t) {
  SYSTEMTIME s;
    s.wYear = static_cast<std::int16_t>(t.date().year());
    s.wMonth = static_cast<std::int16_t>(t.date().month());
    s.wDay = static_cast<std::int16_t>(t.date().day());
    s.wDayOfWeek = static_cast<std::int16_t>(t.date().dayOfWeek() % 7 + 1);  // Sunday = 1
    s.wHour = static_cast<std::int16_t>(t.time().hour());
    s.wMinute = static_cast<std::int16_t>(t.time().minute());
    s.wSecond = static_cast<std::int16_t>(t.time().second());
  s.wMilliseconds = static_cast<std::int16_t>(t.time().msec());
  return s;
}

namespace {

// A transition as a yearly rule, in the local time that is ending.
SYSTEMTIME Rule_Of(const QTimeZone::OffsetData& before, const QTimeZone::OffsetData& at) {
  QDateTime local = at.atUtc.toOffsetFromUtc(before.offsetFromUtc);
  QDate d = local.date();
  SYSTEMTIME r;
  r.wMonth = static_cast<std::int16_t>(d.month());
  r.wDayOfWeek = static_cast<std::int16_t>(d.dayOfWeek() % 7 + 1);
  r.wDay = static_cast<std::int16_t>(d.day() + 7 > d.daysInMonth() ? 5 : (d.day() - 1) / 7 + 1);
  r.wHour = static_cast<std::int16_t>(local.time().hour());
  r.wMinute = static_cast<std::int16_t>(local.time().minute());
  return r;
}

}  // namespace

Time_Zone_Info Zone_Info(const QTimeZone& zone, const QDateTime& now_utc) {
  Time_Zone_Info z;
  if (!zone.isValid()) {
    z.Result = -1;
    return z;
  }
  int standard = zone.standardTimeOffset(now_utc);
  z.Bias = -standard / 60;
  int year = now_utc.date().year();
  QDateTime from(QDate(year, 1, 1), QTime(0, 0), Qt::UTC), to(QDate(year + 1, 1, 1), QTime(0, 0), Qt::UTC);
  const auto changes = zone.transitions(from, to);
  bool summer = false;
  for (const auto& t : changes) {
    QTimeZone::OffsetData before = zone.offsetData(t.atUtc.addSecs(-1));
    if (t.daylightTimeOffset > 0) {
      z.Daylight_Date = Rule_Of(before, t);
      z.Daylight_Bias = -t.daylightTimeOffset / 60;
      summer = true;
    } else if (before.daylightTimeOffset > 0) {
      z.Standard_Date = Rule_Of(before, t);
    }
  }
  if (!summer) {
    z.Result = 0;
    return z;
  }
  z.Result = zone.isDaylightTime(now_utc) ? 2 : 1;
  return z;
}

std::string Isolated_If_Right_To_Left(const std::string& word) {
  if (!To_QString(word).isRightToLeft()) return word;
  return "\u2068" + word + "\u2069";
}

Time_Zone_Info Time_Zone_Of(const std::string& zone_id, const SYSTEMTIME& utc) {
  Ensure_Gui();
  QDateTime t(QDate(utc.wYear, utc.wMonth, utc.wDay),
              QTime(utc.wHour, utc.wMinute, utc.wSecond), Qt::UTC);
  return Zone_Info(QTimeZone(QByteArray::fromStdString(zone_id)), t);
}

Fixed_Environment::Fixed_Environment() {
  for (int i = 0; i < static_cast<int>(Colours.size()); ++i) Colours[i] = Default_System_Colour(i);
  for (int m = 0; m < 12; ++m) {
    Months[m] = Standalone_Months[m] = English_Months[m];
    Months_Short[m] = Standalone_Months_Short[m] = Months[m].substr(0, 3);
  }
}

void Fixed_Environment::Speak(const std::string& language) {
  // The C library's name of the language: its codeset before a modifier
  // ("sr_RS.UTF-8@latin").
  const std::size_t at = language.find('@');
  Speak(language, C_Library_Forms_Of(language.substr(0, at) + ".UTF-8" +
                                     (at == std::string::npos ? std::string() : language.substr(at))));
}

void Fixed_Environment::Speak(const std::string& language, const C_Library_Month_Forms& c_library) {
  const QLocale loc(To_QString(language));
  Language = language;
  for (int m = 1; m <= 12; ++m) {
    Months[m - 1] = Month_Of(loc, c_library, m, false, false);
    Months_Short[m - 1] = Month_Of(loc, c_library, m, true, false);
    Standalone_Months[m - 1] = Month_Of(loc, c_library, m, false, true);
    Standalone_Months_Short[m - 1] = Month_Of(loc, c_library, m, true, true);
  }
  C_Library_Months = Each_Once(c_library);
}

std::vector<std::string> Fixed_Environment::C_Library_Month_Names(int m) const {
  return m < 1 || m > 12 ? std::vector<std::string>{} : C_Library_Months[static_cast<std::size_t>(m - 1)];
}

std::string Fixed_Environment::Standalone_Month_Name(int m, bool abbreviated) const {
  if (m < 1 || m > 12) return {};
  return abbreviated ? Standalone_Months_Short[m - 1] : Standalone_Months[m - 1];
}

std::string Fixed_Environment::As_Read(const std::string& utf8) const {
  return As_Read_In(QLocale(To_QString(Language)), utf8);
}

std::string Fixed_Environment::As_Written(const std::string& utf8) const {
  return As_Written_In(QLocale(To_QString(Language)), utf8);
}

int Fixed_Environment::System_Metric(int i) const {
  switch (i) {
    case SM_CXSCREEN: return Screen_CX;
    case SM_CYSCREEN: return Screen_CY;
    case SM_CXFULLSCREEN: return Full_CX;
    case SM_CYFULLSCREEN: return Full_CY;
    case SM_CYMENU: return Menu_CY;
    case SM_CYCAPTION: return Caption_CY;
    case SM_CXVSCROLL: return VScroll_CX;
    case SM_CYHSCROLL: return HScroll_CY;
    case SM_CXBORDER:
    case SM_CYBORDER: return 1;
    case SM_CXFRAME: return Frame_CX;
    case SM_CYFRAME: return Frame_CY;
    default: return 0;
  }
}

RECT Fixed_Environment::Work_Area(const RECT&) const {
  if (Work.Right > Work.Left && Work.Bottom > Work.Top) return Work;
  return {0, 0, Full_CX, Full_CY + Caption_CY};
}

COLORREF Fixed_Environment::System_Colour(int i) const {
  return (i >= 0 && i < static_cast<int>(Colours.size())) ? Colours[i] : 0;
}

std::string Fixed_Environment::Month_Name(int m, bool abbreviated) const {
  if (m < 1 || m > 12) return {};
  return abbreviated ? Months_Short[m - 1] : Months[m - 1];
}

const Environment& Env() {
  static const Desktop_Environment desktop;
  return g_env ? *g_env : desktop;
}

void Set_Environment(const Environment* env) { g_env = env; }

}  // namespace mv
