// Inside the platform layer only: the toolkit side of bitmaps and fonts.
#pragma once

#include <QFont>
#include <QKeyEvent>
#include <QWidget>
#include <QImage>
#include <QRect>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class QAbstractButton;
class QApplication;
class QLineEdit;
class QMessageBox;
class QPrintDialog;

#include "platform/drawn_text.h"
#include "platform/gdi.h"

namespace mv {

// The width a one-line text box gives its text, pixels.
int Line_Edit_Text_Room(const QLineEdit* e);

// Makes sure a GUI application object exists (fonts and painting need one).
// It needs a display or a platform asked for, as App::Init does.
void Ensure_Gui();
// Returns when a display the toolkit would show on can be reached (the X
// server of DISPLAY answers on this machine, the socket of WAYLAND_DISPLAY
// answers, or one on another host is named), or when a platform without
// one is asked for by name (QT_QPA_PLATFORM or -platform, the tests'
// "offscreen") and the toolkit has it. Otherwise says on the error stream
// which display could not be reached and why, and what to set, and ends
// the process with a failure status, having read and written nothing.
void Require_Display(int argc = 0, char** argv = nullptr);
// Require_Display, then the application object. Should the toolkit still
// fail to start on the display, the process ends the same way, with the
// program's words, where the toolkit would abort.
QApplication* Start_Application(int& argc, char** argv);
// From the application object on: the window that opened a dialog, or a
// window, takes the keys back when it closes (application.cpp).
void Give_Keys_Back_After_Dialogs();
// The application object: it counts the deliveries of the system's input
// the program is inside (keys_typed_ahead.cpp).
QApplication* New_Application(int& argc, char** argv);
// From the application object on, on an X display: a key typed goes into
// the program once the input before it has been handled, or has opened a
// window that now has the keys; the keys typed meanwhile wait for it
// (keys_typed_ahead.cpp).
void Hold_Keys_Typed_Ahead();
// The program has asked the system to give `window` the keys: the keys
// typed next wait for it to have them (keys_typed_ahead.cpp).
void Note_Keys_Asked_Ahead(QWidget* window);
// Makes the toolkit's print dialog ask of its PDF file what every save
// asks (Write_Refusal) before the toolkit tries the file itself, which
// waits for good on a named pipe (printer.cpp says more). False when the
// dialog is not made as the check expects it (a toolkit made otherwise):
// the toolkit then checks by itself.
bool Check_Pdf_File_First(QPrintDialog& dialog);
// Makes the toolkit's print dialog's "..." open the program's own file
// dialog (printer.cpp says why). False when the dialog is not made as this
// expects: the toolkit's own file dialog then opens.
bool Browse_With_Own_File_Dialog(QPrintDialog& dialog);
// Gives controls, dialogs and message boxes the font the windows' layouts
// were measured in: the desktop's 8-point dialog font (11 pixels), as the
// sans face with the same metrics, and check boxes and option buttons
// their proportions. A window that sets a control's font keeps its own.
void Use_Dialog_Font();

// Every pixel has a 32-bit value with alpha 0xFF: an RGB colour, a palette
// index (0..15) or mono black/white (0 / 0xFFFFFF). Raster operations work
// on these values directly, so palette bitmaps combine by index.
// True-colour bitmaps keep them in a 32-bit image; palette and mono bitmaps
// keep one byte a pixel (a grey image holding the index, or 0 / 255), a
// quarter of the memory: the large chart and table bitmaps are of these.
// Code that reads or writes pixels goes through pixel / set_pixel or the
// span helpers below; a painter draws on either image with paint_rgb's
// colours, which store exactly the wanted value.
struct Bitmap::Data {
  Bitmap::Format format = Bitmap::Format::Rgb;
  QImage image;                   // Format_RGB32, or Format_Grayscale8 when compact()
  std::vector<COLORREF> palette;  // 16 entries for Indexed16
  int dpi = 96;
  // Called after drawing changed an area (window surfaces repaint from it).
  std::function<void(const QRect&)> changed;

  bool compact() const { return format != Bitmap::Format::Rgb; }
  std::uint32_t value_mask() const {
    return format == Bitmap::Format::Indexed16 ? 0x0Fu : 0xFFFFFFu;
  }
  // A colour as this bitmap stores it.
  std::uint32_t encode(COLORREF c) const;
  // A stored value as the colour it shows.
  QRgb decode(std::uint32_t v) const;
  void notify(const QRect& r) const {
    if (changed) changed(r.intersected(image.rect()));
  }

  // A byte of a compact image as its 32-bit value, and back.
  std::uint32_t widen(std::uint8_t g) const {
    if (format == Bitmap::Format::Mono) return g ? 0xFFFFFFFFu : 0xFF000000u;
    return 0xFF000000u | g;
  }
  std::uint8_t narrow(std::uint32_t v) const {
    if (format == Bitmap::Format::Mono) return (v & 0xFFFFFFu) ? 0xFF : 0;
    return static_cast<std::uint8_t>(v & 0x0Fu);
  }
  // The colour a painter must draw with to store the value v.
  QRgb paint_rgb(std::uint32_t v) const {
    if (!compact()) return v | 0xFF000000u;
    std::uint8_t g = narrow(v);
    return qRgb(g, g, g);
  }
  // The value a painter stored when it drew the colour c (paint_rgb's inverse).
  std::uint32_t painted_value(QRgb c) const { return compact() ? widen(static_cast<std::uint8_t>(qRed(c))) : c; }

  // One pixel (inside the image).
  std::uint32_t pixel(int x, int y) const {
    if (compact()) return widen(image.constScanLine(y)[x]);
    return reinterpret_cast<const QRgb*>(image.constScanLine(y))[x];
  }
  void set_pixel(int x, int y, std::uint32_t v) {
    if (compact()) image.scanLine(y)[x] = narrow(v);
    else reinterpret_cast<QRgb*>(image.scanLine(y))[x] = v;
  }
  // Pixels [x, x + n) of row y as values: for a true-colour image the row
  // itself, else widened into `scratch`.
  const std::uint32_t* read_span(int x, int y, int n, std::vector<std::uint32_t>& scratch) const {
    if (!compact()) return reinterpret_cast<const QRgb*>(image.constScanLine(y)) + x;
    scratch.resize(static_cast<std::size_t>(n));
    const std::uint8_t* row = image.constScanLine(y) + x;
    for (int i = 0; i < n; ++i) scratch[i] = widen(row[i]);
    return scratch.data();
  }
  // Writable pixels [x, x + n) of row y; end_span stores them when the
  // image is compact (for a true-colour image they are the row itself).
  std::uint32_t* begin_span(int x, int y, int n, std::vector<std::uint32_t>& scratch) {
    if (!compact()) return reinterpret_cast<QRgb*>(image.scanLine(y)) + x;
    read_span(x, y, n, scratch);
    return scratch.data();
  }
  void end_span(int x, int y, int n, const std::vector<std::uint32_t>& scratch) {
    if (!compact()) return;
    std::uint8_t* row = image.scanLine(y) + x;
    for (int i = 0; i < n; ++i) row[i] = narrow(scratch[i]);
  }
};

struct Font::Data {
  enum class Map { Plain, Symbol, Marlett };
  LOGFONT lf{};
  QFont qfont;
  Map map = Map::Plain;
  double escapement_deg = 0;
};

inline QRgb To_QRgb(COLORREF c) { return qRgb(Get_R(c), Get_G(c), Get_B(c)); }
inline COLORREF From_QRgb(QRgb q) { return RGB(qRed(q), qGreen(q), qBlue(q)); }
QString To_QString(std::string_view utf8);
std::string From_QString(const QString& s);

// The text a font really shows for a string (Symbol letters become Greek).
QString Mapped_Text(const Font::Data& f, std::string_view utf8);

// Keys as the program's handlers see them (window.cpp).
int Virtual_Key(const QKeyEvent* e);
int Shift_Bits(Qt::KeyboardModifiers m);
int Key_Ascii(const QKeyEvent* e, int vk, int shift);
// A character typed, as Key_Ascii gives it: Windows-1252, or 0.
int Character_Ascii(char32_t c);
// While it lives, Character_Typed() answers the character of the key press
// (its first character), or the one given.
class Typing_Character {
 public:
  explicit Typing_Character(const QKeyEvent* e);
  explicit Typing_Character(char32_t c);
  ~Typing_Character();
  Typing_Character(const Typing_Character&) = delete;
  Typing_Character& operator=(const Typing_Character&) = delete;

 private:
  char32_t kept_;
};

class Window;
QWidget* Client_Widget_Of(Window& w);
// The tab order of controls (controls.cpp): the control `had`, which had
// the keys, gives them to the next of its window's tab order; the first
// control of the window `top`'s order takes them (going back, the last).
void Pass_Keys_On(const QWidget* had);
bool Tab_Into_Controls(QWidget* top, bool forward);
// Alt with a key that types, reaching a window or one of its controls, is
// the key of a menu, never a character (window.cpp): the menu of that
// access key of the window it lies in is opened (or its command run) when
// it has one; else the key is for the handlers' key down alone.
enum class Menu_Chord { None, Menu_Opened, Not_A_Menu };
// The top-level `window` takes the keys: the program gives them to it at
// once, and the system is asked to (window.cpp). Ask_For_Keys asks the
// system alone, which tells the program when it has done it.
void Take_Keys(QWidget* window);
void Ask_For_Keys(QWidget* window);
// The program has asked the system to give the top-level `window` the keys
// (Window::Activate, Ask_For_Keys), which it has not said it has done yet:
// a dialog shown meanwhile is that window's, not the one the system last
// said had them (application.cpp).
void Note_Keys_Asked(QWidget* window);
Menu_Chord Take_Menu_Chord(Window& w, const QKeyEvent* e);
// The window's own key handlers, when it previews its controls' keys.
void Preview_Key_Down(Window& w, int vk, int shift, int ascii);

// The message box Message_Box shows, with its buttons and their answers.
struct Built_Message_Box {
  std::unique_ptr<QMessageBox> box;
  std::vector<std::pair<QAbstractButton*, int>> buttons;
};
Built_Message_Box Build_Message_Box(const std::string& text, const std::string& title, unsigned style);
// Notes a text Draw_Text clipped to a narrower box (while recording).
void Note_Cut_Drawn_Text(const QString& text, int width, int room);
// Whether the letters Draw_Text cuts at the bottom of their box are being
// recorded, and notes one such text: the height from the box's top its
// letters need, and the box's.
bool Recording_Cut_Descents();
void Note_Cut_Descent(const QString& text, int height, int room);
// Where every text drawn goes while they are all recorded; null otherwise.
std::vector<Drawn_Text>* Drawn_Text_Recorder();
// Every text the context draws from now on is added to *log as well; null
// stops. The log must outlive its use there.
void Set_Text_Log(Dc& dc, std::vector<Drawn_Text>* log);
// The width a window needs to show its title whole in the title bar.
int Title_Bar_Room(const QString& title);

}  // namespace mv
