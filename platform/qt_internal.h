// Inside the platform layer only: the toolkit side of bitmaps and fonts.
#pragma once

#include <QFont>
#include <QKeyEvent>
#include <QWidget>
#include <QImage>
#include <QRect>
#include <QString>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class QAbstractButton;
class QMessageBox;

#include "platform/gdi.h"

namespace mv {

// Makes sure a GUI application object exists (fonts and painting need one).
// Without a display it picks the offscreen platform.
void Ensure_Gui();
// Gives controls, dialogs and message boxes the font the windows' layouts
// were measured in: the desktop's 8-point dialog font (11 pixels), as the
// sans face with the same metrics, and check boxes and option buttons
// their proportions. A window that sets a control's font keeps its own.
void Use_Dialog_Font();

// Pixels are kept in a 32-bit image for every format, each holding the
// format's own value with alpha 0xFF: an RGB colour, a palette index
// (0..15) or mono black/white. Raster operations work on these values
// directly, so palette bitmaps combine by index.
struct Bitmap::Data {
  Bitmap::Format format = Bitmap::Format::Rgb;
  QImage image;                   // Format_RGB32
  std::vector<COLORREF> palette;  // 16 entries for Indexed16
  int dpi = 96;
  // Called after drawing changed an area (window surfaces repaint from it).
  std::function<void(const QRect&)> changed;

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

class Window;
QWidget* Client_Widget_Of(Window& w);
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
// The width a window needs to show its title whole in the title bar.
int Title_Bar_Room(const QString& title);

}  // namespace mv
