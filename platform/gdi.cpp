// The device context over 32-bit images. See gdi.h for the pixel rules.
#include "platform/gdi.h"

#include <QApplication>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QProxyStyle>
#include <QScreen>
#include <QStyleOption>
#include <QTextBoundaryFinder>
#include <QTransform>

#include <algorithm>
#include <cstring>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <unordered_map>

#include "platform/environment.h"
#include "platform/qt_internal.h"
#include "platform/text_codec.h"

namespace mv {

// ------------------------------------------------------------ application
void Ensure_Gui() {
  // Qt allows one application object in a process, so one that is already there is kept, with
  // whatever font and style it has. The steps below run when there is none yet.
  if (QCoreApplication::instance()) return;
  // Static, as a Qt application object goes on referring to argc and argv for as long as it lives;
  // plain locals would be gone once this function returned.
  static int argc = 1;
  static char name[] = "Marivane";
  static char* argv[] = {name, nullptr};
  Start_Application(argc, argv);
  // Comes after the application exists: the dialog font is built by Font::Create, which calls back
  // into Ensure_Gui and must find an instance there to return at once.
  Use_Dialog_Font();
}

namespace {
// The desktop's dialog font, 8-point MS Sans Serif: what a device context
// draws with before a font is selected, and the controls' font.
const Font& System_Dialog_Font() {
  static const Font font = [] {
    LOGFONT lf;
    // Negative, so Font::Create takes it as the em size itself: 11 pixels, which at 96 dots an
    // inch is 11 * 72 / 96 = 8.25 points.
    lf.lfHeight = -11;
    lf.lfWeight = 400;
    // Family_For has no case for this name, so it ends up as its fallback, Liberation Sans.
    Set_Face_Name(lf, "MS Sans Serif");
    return Font::Create(lf);
  }();
  return font;
}

// Check boxes and option buttons in the desktop's proportions the layouts
// were made for: a 13-pixel box, the caption 16 pixels from the left.
class Dialog_Style : public QProxyStyle {
 public:
  // The two kinds of number work together: a 13-pixel box and 3 pixels of spacing put the caption
  // at 13 + 3 = 16. Changing one without the other moves the captions away from where the layouts
  // expect them.
  int pixelMetric(PixelMetric m, const QStyleOption* o, const QWidget* w) const override {
    switch (m) {
      case PM_IndicatorWidth:
      case PM_IndicatorHeight:
      case PM_ExclusiveIndicatorWidth:
      case PM_ExclusiveIndicatorHeight: return 13;
      case PM_CheckBoxLabelSpacing:
      case PM_RadioButtonLabelSpacing: return 3;
      default: return QProxyStyle::pixelMetric(m, o, w);
    }
  }
  // A drop-down list's button is a scroll bar's width (17 pixels), the
  // rest of the box shows the chosen item.
  QRect subControlRect(ComplexControl cc, const QStyleOptionComplex* o, SubControl sc,
                       const QWidget* w) const override {
    // The base style answers first, and its rectangle stands for everything but a combo box's
    // arrow and edit field; the frame and the popup keep the style's own places.
    QRect r = QProxyStyle::subControlRect(cc, o, sc, w);
    if (cc != CC_ComboBox || (sc != SC_ComboBoxArrow && sc != SC_ComboBoxEditField)) return r;
    const QRect box = o->rect;
    // QRect::right() is the last column inside the box. For a box 100 wide and 20 high at (0, 0)
    // that is 99, so the arrow takes columns 82 to 97 and rows 2 to 17, with two pixels left over
    // on each outer side, and the edit field ends at column 81.
    const QRect arrow(box.right() - 17, box.top() + 2, 16, box.height() - 4);
    if (sc == SC_ComboBoxArrow) return arrow;
    r.setRight(arrow.left() - 1);
    return r;
  }
};
}  // namespace

// Sets the font and style for the whole application. It may be called again: the font is worked
// out anew from the screen's present resolution, and a Dialog_Style already in force is not
// replaced.
void Use_Dialog_Font() {
  // Its pixels as points at the screen's resolution, so that it draws as
  // the same pixels: the toolkit's own dialogs work sizes out from the
  // default font's points (the page preview of the print dialog's
  // Properties writes at a quarter of them), and a font given in pixels
  // alone has none to work from (-1 point: its quarter is no size).
  QFont font = System_Dialog_Font().data()->qfont;
  const QScreen* screen = QGuiApplication::primaryScreen();
  // The toolkit turns points into pixels at the screen's whole dots.
  const long dpi = screen ? std::lround(screen->logicalDotsPerInchY()) : 0;
  // The pixel size is read before setPointSizeF replaces it; from then on the font counts in
  // points and reports no pixel size. At 96 dots an inch 11 pixels become 8.25 points. Without a
  // screen, or with a resolution that rounds to nothing, 96 is taken, so the division cannot be by
  // zero.
  font.setPointSizeF(font.pixelSize() * 72.0 / static_cast<double>(dpi > 0 ? dpi : 96));
  QApplication::setFont(font);
  // QApplication takes ownership of the style it is given, so the new object is not deleted here.
  if (!dynamic_cast<Dialog_Style*>(QApplication::style())) QApplication::setStyle(new Dialog_Style);
}

// The length is passed along, so the view needs no terminating zero and a zero byte inside it does
// not end the text. Bytes that are not valid UTF-8 come out as replacement characters.
QString To_QString(std::string_view s) {
  return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}
std::string From_QString(const QString& s) { return s.toUtf8().toStdString(); }

// ------------------------------------------------------------ palette
int Nearest_Palette_Index(const std::vector<COLORREF>& palette, COLORREF c) {
  // Stays 0 for an empty palette, so the result is a usable index only where the palette has
  // entries.
  int best = 0;
  // A negative distance means that nothing has been compared yet, so the first entry is taken
  // whatever its distance.
  long best_d = -1;
  for (int i = 0; i < static_cast<int>(palette.size()); ++i) {
    long dr = Get_R(palette[i]) - Get_R(c), dg = Get_G(palette[i]) - Get_G(c),
         db = Get_B(palette[i]) - Get_B(c);
    // Squared distance over the three channels, at most 3 * 255 * 255 = 195075. For the grey (128,
    // 128, 128), black is 3 * 128 * 128 = 49152 away and white 3 * 127 * 127 = 48387, so white
    // wins. On a tie the strict comparison below keeps the lower index.
    long d = dr * dr + dg * dg + db * db;
    if (best_d < 0 || d < best_d) {
      best_d = d;
      best = i;
    }
  }
  return best;
}

// Turns a colour into the value a pixel of this bitmap holds: the colour itself, a palette index
// in the low bits, or all black or all white. The top byte is 0xFF in the palette and mono values,
// and the mixing functions put it back after each operation, so that values can be compared and
// stored alike.
std::uint32_t Bitmap::Data::encode(COLORREF c) const {
  switch (format) {
    case Bitmap::Format::Rgb:
      return To_QRgb(c);
    case Bitmap::Format::Indexed16:
      return 0xFF000000u | static_cast<std::uint32_t>(Nearest_Palette_Index(palette, c));
    case Bitmap::Format::Mono:
      // The limit is three times 128: the grey (128, 128, 128) adds up to exactly 384 and becomes
      // black, (129, 129, 129) adds up to 387 and becomes white.
      return (Get_R(c) + Get_G(c) + Get_B(c) > 384) ? 0xFFFFFFFFu : 0xFF000000u;
  }
  return 0xFF000000u;
}

// The way back from encode. Palette values are looked up; mono values are black or white already
// and pass through as colours. The lookup cannot run past the palette, as Create_Indexed16 and
// Set_Palette both bring it to 16 entries.
QRgb Bitmap::Data::decode(std::uint32_t v) const {
  if (format == Bitmap::Format::Indexed16) return To_QRgb(palette[v & 0xF]);
  return v | 0xFF000000u;
}

// ------------------------------------------------------------ Pen, Brush
Pen Pen::Create(int style, int width, COLORREF colour) {
  Pen p;
  p.valid_ = true;
  // A style outside the known range becomes solid instead of failing, and a width of zero or less
  // becomes one pixel below. PS_NULL is kept at any width, so that a wide null pen still draws
  // nothing.
  p.style_ = (style < PS_SOLID || style > PS_NULL) ? PS_SOLID : style;
  p.width_ = std::max(1, width);
  // Wide pens draw solid whatever style was asked for.
  if (p.width_ > 1 && p.style_ != PS_NULL) p.style_ = PS_SOLID;
  // The top byte is dropped, so that the colour held is plain red, green and blue.
  p.colour_ = colour & 0xFFFFFF;
  return p;
}

Brush Brush::Solid(COLORREF c) {
  Brush b;
  b.valid_ = true;
  b.kind_ = Kind::Solid;
  b.colour_ = c & 0xFFFFFF;
  return b;
}
Brush Brush::Null() {
  Brush b;
  b.valid_ = true;
  b.kind_ = Kind::Null;
  return b;
}
Brush Brush::Hatch(int hs, COLORREF c) {
  // Starts from a solid brush, which sets the colour and the valid flag, and then changes the
  // kind. A hatch number out of range is held to the nearer end of the range.
  Brush b = Solid(c);
  b.kind_ = Kind::Hatch;
  b.hatch_ = std::clamp(hs, HS_HORIZONTAL, HS_DIAGCROSS);
  return b;
}
Brush Brush::Pattern(const Bitmap& tile) {
  // An invalid tile gives an invalid brush, which Dc::Select refuses, leaving the brush selected
  // before in place.
  if (!tile.Is_Valid()) return Brush();
  Brush b;
  b.valid_ = true;
  b.kind_ = Kind::Pattern;
  // The tile is a clone, so drawing on the caller's bitmap afterwards does not change the brush.
  // Copies of the brush share this one clone; its pixels are turned into the target's values when
  // it is drawn with (see qbrush).
  b.tile_ = std::make_shared<const Bitmap>(tile.Clone());
  return b;
}

// ------------------------------------------------------------ Font
void Set_Face_Name(LOGFONT& lf, std::string_view face) {
  // One byte is kept back, so that a zero ends even a name that was cut. The whole field is
  // cleared first, so nothing of a longer earlier name is left behind a shorter one.
  std::size_t n = std::min<std::size_t>(face.size(), sizeof(lf.lfFaceName) - 1);
  for (std::size_t i = 0; i < sizeof(lf.lfFaceName); ++i) lf.lfFaceName[i] = 0;
  for (std::size_t i = 0; i < n; ++i) lf.lfFaceName[i] = face[i];
}

std::string Face_Name(const LOGFONT& lf) {
  // The field's size bounds the search as well as the zero does: a name that fills the field to
  // its last byte is read whole and not beyond it.
  std::size_t n = 0;
  while (n < sizeof(lf.lfFaceName) && lf.lfFaceName[n]) ++n;
  return std::string(lf.lfFaceName, n);
}

namespace {

QString Family_For(const std::string& face) {
  // The comparison ignores English letter case. "symbol" goes to the serif family because
  // Mapped_Text turns its letters into real Greek ones; any other name, Marlett among them, gets
  // the sans family, which for Marlett supplies no more than the line height that sizes its drawn
  // glyphs.
  std::string f = English_Lower(face);
  if (f == "times new roman" || f == "ms serif" || f == "times" || f == "symbol" ||
      f == "liberation serif")
    return "Liberation Serif";
  if (f == "courier new" || f == "courier" || f == "lucida console" || f == "liberation mono")
    return "Liberation Mono";
  return "Liberation Sans";
}

const LOGFONT& Zero_Log_Font() {
  // A lasting object, so that Font::Log_Font can return a reference even for an empty Font.
  static const LOGFONT lf{};
  return lf;
}

}  // namespace

Font Font::Create(const LOGFONT& lf) {
  Ensure_Gui();
  auto d = std::make_shared<Data>();
  // The description is kept as it was asked for, not as it was resolved: Log_Font hands it back,
  // and log_text reads the height from it.
  d->lf = lf;
  std::string face = Face_Name(lf);
  std::string lower = English_Lower(face);
  // Symbol and Marlett need more than a family name: Mapped_Text replaces the letters of the
  // first, and draw_marlett draws the second as shapes. The choice is kept here, so that measuring
  // and drawing treat the text in the same way.
  d->map = lower == "symbol" ? Data::Map::Symbol
           : lower == "marlett" ? Data::Map::Marlett
                                : Data::Map::Plain;
  QFont f(Family_For(face));
  f.setStyleHint(QFont::AnyStyle, QFont::PreferMatch);
  // Glyphs go where the font's hinted advances put them, whole pixels
  // apart, as the windows were drawn: at small sizes and without
  // smoothing, fractional positions run letters together ("rn" as "m")
  // or split words apart.
  f.setHintingPreference(QFont::PreferFullHinting);
  f.setKerning(false);
  // A weight of zero or less stands for "no preference" and becomes 400, the normal weight;
  // anything else is held between 100 and 900.
  int weight = lf.lfWeight <= 0 ? 400 : std::clamp<int>(lf.lfWeight, 100, 900);
  f.setWeight(static_cast<QFont::Weight>(weight));
  f.setItalic(lf.lfItalic != 0);
  f.setUnderline(lf.lfUnderline != 0);
  f.setStrikeOut(lf.lfStrikeOut != 0);
  int px;
  if (lf.lfHeight < 0) {
    px = -lf.lfHeight;
  } else {
    // A height of zero asks for the default, taken here as a cell of 16 pixels.
    int cell = lf.lfHeight == 0 ? 16 : lf.lfHeight;
    // A positive height is the cell: scale the em so ascent + descent fits it.
    QFont probe = f;
    // Measured at 1000 pixels, where rounding to whole pixels hardly affects the proportion of the
    // cell to the em.
    probe.setPixelSize(1000);
    QFontMetricsF m(probe);
    double ratio = (m.ascent() + m.descent()) / 1000.0;
    // With a ratio of 1.15, a cell of 16 pixels gives 16 / 1.15 = 13.9, so an em of 14. The same
    // 1.15 stands in for a font that reports no height, which would otherwise divide by zero.
    px = std::max(1, static_cast<int>(std::lround(cell / (ratio > 0 ? ratio : 1.15))));
  }
  f.setPixelSize(std::max(1, px));
  d->qfont = f;
  // The escapement is in tenths of a degree, anticlockwise: 900 is a quarter turn, held as 90.0.
  // Text_Out applies it; Draw_Text does not turn its lines.
  d->escapement_deg = lf.lfEscapement / 10.0;
  Font out;
  out.d_ = std::move(d);
  return out;
}

const LOGFONT& Font::Log_Font() const { return d_ ? d_->lf : Zero_Log_Font(); }

QString Mapped_Text(const Font::Data& f, std::string_view utf8) {
  // Marlett text comes back as plain letters, since draw_marlett chooses its shapes by them.
  QString s = To_QString(utf8);
  if (f.map != Font::Data::Map::Symbol) return s;
  // The Greek letters the Symbol font holds at the Latin letter codes.
  static const char16_t lower[26] = {u'α', u'β', u'χ', u'δ', u'ε', u'φ', u'γ', u'η', u'ι',
                                     u'ϕ', u'κ', u'λ', u'μ', u'ν', u'ο', u'π', u'θ', u'ρ',
                                     u'σ', u'τ', u'υ', u'ϖ', u'ω', u'ξ', u'ψ', u'ζ'};
  static const char16_t upper[26] = {u'Α', u'Β', u'Χ', u'Δ', u'Ε', u'Φ', u'Γ', u'Η', u'Ι',
                                     u'ϑ', u'Κ', u'Λ', u'Μ', u'Ν', u'Ο', u'Π', u'Θ', u'Ρ',
                                     u'Σ', u'Τ', u'Υ', u'ς', u'Ω', u'Ξ', u'Ψ', u'Ζ'};
  // Each letter is replaced by one character in place, so the length and the positions stay the
  // same: "a" becomes alpha, "q" theta, "Q" capital theta. Digits, signs and letters that are
  // already Greek pass through.
  for (auto& ch : s) {
    char16_t c = ch.unicode();
    if (c >= u'a' && c <= u'z') ch = QChar(lower[c - u'a']);
    else if (c >= u'A' && c <= u'Z') ch = QChar(upper[c - u'A']);
  }
  return s;
}

// ------------------------------------------------------------ Bitmap
namespace {

std::shared_ptr<Bitmap::Data> Make_Data(Bitmap::Format fmt, int w, int h) {
  // The product is taken in 64 bits, as two sides that are each within the limit could still
  // overflow an int when multiplied. The null result travels up as an empty Bitmap, so callers
  // have to test Is_Valid.
  if (w > Bitmap::Max_Side || h > Bitmap::Max_Side ||
      static_cast<long long>(w) * h > Bitmap::Max_Pixels)
    return nullptr;  // beyond any page or chart: not asked of the memory
  auto d = std::make_shared<Bitmap::Data>();
  d->format = fmt;
  // Palette and mono pixels are held one byte each in an 8-bit grey image, true colour in 32 bits.
  // QImage does not clear its memory, so the pixels are set below.
  d->image = QImage(std::max(1, w), std::max(1, h),
                    d->compact() ? QImage::Format_Grayscale8 : QImage::Format_RGB32);
  if (d->image.isNull()) return nullptr;  // too large to hold
  // A zero byte is palette entry 0 or mono black, so a new palette bitmap starts in whatever
  // colour its first entry has, while a true-colour one starts opaque black.
  if (d->compact())
    std::memset(d->image.bits(), 0, static_cast<std::size_t>(d->image.sizeInBytes()));
  else
    d->image.fill(0xFF000000u);
  return d;
}

}  // namespace

Bitmap Bitmap::Create_Rgb(int w, int h) {
  if (w <= 0 || h <= 0) return Bitmap();
  return Bitmap(Make_Data(Format::Rgb, w, h));  // empty when it could not be made
}
Bitmap Bitmap::Create_Mono(int w, int h) {
  if (w <= 0 || h <= 0) return Bitmap();
  return Bitmap(Make_Data(Format::Mono, w, h));
}
Bitmap Bitmap::Create_Indexed16(int w, int h, const std::vector<COLORREF>& palette) {
  if (w <= 0 || h <= 0) return Bitmap();
  auto d = Make_Data(Format::Indexed16, w, h);
  if (!d) return Bitmap();
  d->palette = palette;
  // Always 16 entries from here on: a shorter list is filled up with black, a longer one cut.
  // decode and the blit tables index all sixteen without checking.
  d->palette.resize(16, 0);
  return Bitmap(d);
}
Bitmap Bitmap::Load(const std::string& path) {
  Ensure_Gui();
  QImage img(To_QString(path));
  if (img.isNull()) return Bitmap();
  auto d = std::make_shared<Data>();
  // Whatever depth the file has, the pixels are held as 32-bit colour without transparency, so a
  // palette in the file is not kept as one. A file that cannot be read has given an empty Bitmap
  // before this.
  d->image = img.convertToFormat(QImage::Format_RGB32);
  return Bitmap(d);
}

int Bitmap::Width() const { return d_ ? d_->image.width() : 0; }
int Bitmap::Height() const { return d_ ? d_->image.height() : 0; }
Bitmap::Format Bitmap::Pixel_Format() const { return d_ ? d_->format : Format::Rgb; }
std::vector<COLORREF> Bitmap::Palette() const {
  return d_ && d_->format == Format::Indexed16 ? d_->palette : std::vector<COLORREF>{};
}
void Bitmap::Set_Palette(const std::vector<COLORREF>& p) {
  // The stored indices stay as they are and the colours they stand for change, so the whole
  // picture may look different afterwards; that is why the notice below covers the full image. On
  // true-colour and mono bitmaps the call does nothing.
  if (!d_ || d_->format != Format::Indexed16) return;
  d_->palette = p;
  d_->palette.resize(16, 0);
  d_->notify(d_->image.rect());
}
int Bitmap::Index_At(int x, int y) const {
  // -1 marks a point outside the bitmap as well as a true-colour bitmap, which has no indices. A
  // mono pixel answers 0 for black and 1 for white.
  if (!d_ || !d_->image.rect().contains(x, y)) return -1;
  std::uint32_t v = d_->pixel(x, y);
  if (d_->format == Format::Indexed16) return static_cast<int>(v & 0xF);
  if (d_->format == Format::Mono) return (v & 0xFFFFFF) ? 1 : 0;
  return -1;
}
COLORREF Bitmap::Colour_At(int x, int y) const {
  if (!d_ || !d_->image.rect().contains(x, y)) return CLR_INVALID;
  std::uint32_t v = d_->pixel(x, y);
  return From_QRgb(d_->decode(v));
}
BITMAP Bitmap::Info() const {
  BITMAP b;
  if (!d_) return b;
  b.bmWidth = Width();
  b.bmHeight = Height();
  b.bmPlanes = 1;
  // Describes a packed bitmap of this depth, not the memory used here, where a palette or mono
  // pixel takes a whole byte.
  b.bmBitsPixel = d_->format == Format::Rgb ? 32 : d_->format == Format::Indexed16 ? 4 : 1;
  // Rows are rounded up to whole 32-bit units. Ten pixels at 4 bits are 40 bits: (40 + 31) / 32 =
  // 2 units, so 8 bytes; ten mono pixels fit in one unit, 4 bytes.
  b.bmWidthBytes = ((b.bmWidth * b.bmBitsPixel + 31) / 32) * 4;
  return b;
}
int Bitmap::Resolution() const { return d_ ? d_->dpi : 96; }
void Bitmap::Set_Resolution(int dpi) {
  if (d_ && dpi > 0) d_->dpi = dpi;
}
bool Bitmap::Save_Png(const std::string& path) const {
  if (!d_) return false;
  Ensure_Gui();
  // Written out as real colours by way of decode. The stored image of a palette bitmap holds
  // indices as grey levels, and saving it directly would give a nearly black picture.
  QImage out(d_->image.size(), QImage::Format_RGB32);
  std::vector<std::uint32_t> scratch;
  for (int y = 0; y < out.height(); ++y) {
    const std::uint32_t* s = d_->read_span(0, y, out.width(), scratch);
    auto* o = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < out.width(); ++x) o[x] = d_->decode(s[x]);
  }
  return out.save(To_QString(path), "PNG");
}
Bitmap Bitmap::Clone() const {
  if (!d_) return Bitmap();
  auto d = std::make_shared<Data>();
  d->format = d_->format;
  // QImage::copy takes the pixels at once, so drawing on either bitmap afterwards leaves the other
  // alone. Brush::Pattern relies on this.
  d->image = d_->image.copy();
  d->palette = d_->palette;
  d->dpi = d_->dpi;
  return Bitmap(d);
}

// ------------------------------------------------------------ Dc
namespace {

const Bitmap& Stock_Bitmap() {
  // One black pixel, selected into a new memory context until a real bitmap takes its place. Until
  // then the context counts as mono: it reports one bit a pixel, and text is measured without
  // smoothing.
  static const Bitmap b = Bitmap::Create_Mono(1, 1);
  return b;
}

// Cosmetic pen styles as runs of on/off pixels.
const std::vector<int>& Style_Runs(int style) {
  // Lengths alternate between on and off, starting with on, and each list has an even count, so
  // that going round it begins with an on run again. An empty list means solid. thin_line counts
  // them in pixels; qpen passes them to Qt, whose unit is the pen width, there 1.
  static const std::vector<int> solid{}, dash{18, 6}, dot{3, 3}, dashdot{9, 6, 3, 6},
      dashdotdot{9, 3, 3, 3, 3, 3};
  switch (style) {
    case PS_DASH: return dash;
    case PS_DOT: return dot;
    case PS_DASHDOT: return dashdot;
    case PS_DASHDOTDOT: return dashdotdot;
    default: return solid;
  }
}

std::uint32_t Apply_Rop2(int rop2, std::uint32_t pen, std::uint32_t dst, std::uint32_t mask) {
  std::uint32_t r;
  // The operations work on stored values, so on a palette bitmap they combine indices, not
  // colours: index 5 xor index 3 is entry 6. R2_COPYPEN has no case of its own and takes the
  // default.
  switch (rop2) {
    case R2_BLACK: r = 0; break;
    case R2_WHITE: r = 0xFFFFFFFF; break;
    case R2_NOT: r = ~dst; break;
    case R2_XORPEN: r = pen ^ dst; break;
    case R2_NOTXORPEN: r = ~(pen ^ dst); break;
    case R2_NOP: r = dst; break;
    default: r = pen; break;
  }
  // The mask cuts away bits the format does not hold: with a mask of 0xF, the inverse of index 5
  // is 10. The top byte is then set again, since xor or inversion clears it in values that both
  // carry 0xFF there.
  return (r & mask) | 0xFF000000u;
}

std::uint32_t Apply_Rop3(std::uint32_t rop, std::uint32_t s, std::uint32_t d, std::uint32_t pat,
                         std::uint32_t mask) {
  std::uint32_t r;
  // The same mixing for blits, with the brush value as a third input. A code without a case copies
  // the source.
  switch (rop) {
    case SRCCOPY: r = s; break;
    case SRCPAINT: r = s | d; break;
    case SRCAND: r = s & d; break;
    case SRCINVERT: r = s ^ d; break;
    case NOTSRCCOPY: r = ~s; break;
    case DSTINVERT: r = ~d; break;
    case BLACKNESS: r = 0; break;
    case WHITENESS: r = 0xFFFFFFFF; break;
    case MERGEPAINT: r = ~s | d; break;
    case PATCOPY: r = pat; break;
    default: r = s; break;
  }
  return (r & mask) | 0xFF000000u;
}

bool Rop_Uses_Source(std::uint32_t rop) {
  // An operation code that is not one of these four counts as needing a source, so it goes through
  // Stretch_Blt and not through Pat_Blt.
  return rop != BLACKNESS && rop != WHITENESS && rop != DSTINVERT && rop != PATCOPY;
}

Qt::BrushStyle Hatch_Style(int hs) {
  switch (hs) {
    case HS_HORIZONTAL: return Qt::HorPattern;
    case HS_VERTICAL: return Qt::VerPattern;
    case HS_FDIAGONAL: return Qt::FDiagPattern;
    case HS_BDIAGONAL: return Qt::BDiagPattern;
    case HS_CROSS: return Qt::CrossPattern;
    default: return Qt::DiagCrossPattern;
  }
}

}  // namespace

struct Dc::Impl {
  struct State {
    // The state is one plain value, so Save and Restore just copy it. The bitmap in it is a
    // handle: restoring selects the earlier bitmap again and does not bring back its earlier
    // pixels.
    Bitmap bitmap;
    Pen pen = Pen::Create(PS_SOLID, 1, 0);
    Brush brush = Brush::Solid(0xFFFFFF);
    // Left empty until a font is selected; font() then answers with the dialog font.
    Font font;
    COLORREF text = 0, bk = 0xFFFFFF;
    int bk_mode = OPAQUE;
    int rop2 = R2_COPYPEN;
    POINTAPI pos;
    bool clipped = false;
    QRect clip;  // while clipped
  };
  State st;
  std::vector<State> saved;
  std::vector<Drawn_Text>* text_log = nullptr;  // outside the saved state

  void log_text(const QString& text, const QRect& box, int width, bool cut, const QRect& cell) {
    // There are two possible receivers, the recorder for the whole program and this context's own
    // list. When neither is there, nothing is put together, which keeps ordinary drawing cheap.
    std::vector<Drawn_Text>* all = Drawn_Text_Recorder();
    if (!text_log && !all) return;
    // A RECT ends one past its last column and row, while QRect::right() and bottom() name the
    // last ones themselves, so the ends are worked out from the width and height.
    auto rect = [](const QRect& r) { return RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()}; };
    const Drawn_Text t{From_QString(text), rect(box), width, font().Log_Font().lfHeight, cut, rect(cell)};
    if (all) all->push_back(t);
    if (text_log) text_log->push_back(t);
  }

  Bitmap::Data* data() const { return st.bitmap.data().get(); }
  QImage* image() const { return data() ? &data()->image : nullptr; }
  // Where drawing may land: the bitmap, within the clip rectangle.
  QRect area() const {
    // Without an image the rectangle is empty, so paint gives up on it. An empty clip has the same
    // effect while `clipped` is set.
    const QImage* img = image();
    if (!img) return QRect();
    return st.clipped ? img->rect().intersected(st.clip) : img->rect();
  }

  const Font& font() {
    return st.font.Is_Valid() ? st.font : System_Dialog_Font();
  }

  // The text font as it must be drawn on this bitmap: no smoothing on
  // palette and mono bitmaps, so only their own colours appear.
  QFont paint_font() {
    // Measuring goes through this font as well as drawing, so that the widths handed to callers
    // match what is painted on this kind of bitmap.
    QFont f = font().data()->qfont;
    if (data() && data()->format != Bitmap::Format::Rgb) f.setStyleStrategy(QFont::NoAntialias);
    return f;
  }

  // The colour is first brought to the nearest value the bitmap can hold, then to the colour a
  // painter must use to leave that value behind. Giving a painter an unconverted colour on a
  // palette bitmap would store a grey level that stands for no chosen entry.
  QColor col(COLORREF c) const { return QColor::fromRgb(data()->paint_rgb(data()->encode(c))); }

  QPen qpen() const {
    const Pen& p = st.pen;
    if (!p.Is_Valid() || p.Style() == PS_NULL) return QPen(Qt::NoPen);
    QPen q(col(p.Colour()));
    if (p.Width() <= 1) {
      q.setWidth(1);
      // Cosmetic, so that the line stays one pixel wide under any transform of the painter.
      q.setCosmetic(true);
      const auto& runs = Style_Runs(p.Style());
      if (!runs.empty()) {
        QVector<qreal> pat;
        for (int r : runs) pat << r;
        q.setDashPattern(pat);
      }
      // Flat ends keep each dash at its stated length; Qt's default square ends would reach into
      // the gaps.
      q.setCapStyle(Qt::FlatCap);
    } else {
      q.setWidth(p.Width());
      q.setCapStyle(Qt::RoundCap);
      q.setJoinStyle(Qt::RoundJoin);
    }
    return q;
  }

  // A brush's pixels for this bitmap (tiles converted to its values).
  QBrush qbrush(const Brush& b) const {
    // An invalid or null brush becomes "no brush", so shapes drawn with it keep the interior that
    // was there before.
    if (!b.Is_Valid()) return QBrush(Qt::NoBrush);
    switch (b.Type()) {
      case Brush::Kind::Null: return QBrush(Qt::NoBrush);
      case Brush::Kind::Solid: return QBrush(col(b.Colour()));
      case Brush::Kind::Hatch: return QBrush(col(b.Colour()), Hatch_Style(b.Hatch_Style()));
      case Brush::Kind::Pattern: {
        const Bitmap& t = *b.Tile();
        // The tile is turned into this bitmap's painting colours on each call, because the result
        // depends on the target's format and palette and, for mono tiles, on the text and
        // background colours of the moment.
        QImage tile(t.Width(), t.Height(), QImage::Format_RGB32);
        auto* td = t.data().get();
        const Bitmap::Data* d = data();
        for (int y = 0; y < tile.height(); ++y) {
          auto* o = reinterpret_cast<QRgb*>(tile.scanLine(y));
          for (int x = 0; x < tile.width(); ++x) {
            std::uint32_t v = td->pixel(x, y);
            // In a mono tile white pixels take the background colour and black ones the text
            // colour. A tile of another format or palette goes by way of its real colours to the
            // nearest value here; one that matches keeps its values untouched.
            if (td->format == Bitmap::Format::Mono)
              v = d->encode((v & 0xFFFFFF) ? st.bk : st.text);
            else if (td->format != d->format || td->palette != d->palette)
              v = d->encode(From_QRgb(td->decode(v)));
            o[x] = d->paint_rgb(v);
          }
        }
        return QBrush(tile);
      }
    }
    return QBrush(Qt::NoBrush);
  }

  void setup(QPainter& p) const {
    // Shapes are drawn without smoothing on every format. Each pixel is then either set or not,
    // which the mixing in paint and the ellipse stamps depend on.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, data()->format == Bitmap::Format::Rgb);
    if (st.bk_mode == OPAQUE) {
      p.setBackgroundMode(Qt::OpaqueMode);
      p.setBackground(QBrush(col(st.bk)));
    } else {
      p.setBackgroundMode(Qt::TransparentMode);
    }
  }

  // Draws a shape with the pen mix mode in force. Copy-pen paints straight
  // into the bitmap; the other modes paint the shape on a scratch layer and
  // mix each covered pixel with what is there (copy-pen: replace it).
  template <class F>
  void paint(QRect bounds, int rop2, F&& draw) {
    QImage* img = image();
    if (!img) return;
    // Everything outside the bitmap or the clip is dropped here, so callers may pass generous
    // bounds, but bounds that are too small would cut the drawing wherever a layer is used.
    bounds = bounds.intersected(area());
    if (bounds.isEmpty() || rop2 == R2_NOP) return;
    // A painter fills a grey (compact) image through a general path that
    // hands tall shapes to worker threads, which costs more than it saves:
    // those are drawn on a true-colour layer too.
    const bool tall_on_grey = data()->compact() && bounds.height() > 64;
    if (rop2 == R2_COPYPEN && !tall_on_grey) {
      QPainter p(img);
      setup(p);
      if (st.clipped) p.setClipRect(st.clip);
      draw(p);
    } else {
      // The layer is only as large as the visible part of the shape and starts fully transparent,
      // so that covered pixels can be told from untouched ones by their alpha.
      QImage layer(bounds.size(), QImage::Format_ARGB32_Premultiplied);
      std::memset(layer.bits(), 0, static_cast<std::size_t>(layer.sizeInBytes()));
      {
        QPainter p(&layer);
        setup(p);
        // Shifts the layer so that `draw` can use the bitmap's own coordinates, the same as when
        // it paints directly. Code in `draw` that sets a transform has to combine it with this
        // one, as Text_Out does.
        p.translate(-bounds.topLeft());
        draw(p);
      }
      Bitmap::Data* bd = data();
      std::uint32_t mask = bd->value_mask();
      std::vector<std::uint32_t> scratch;
      const int x0 = bounds.left(), n = bounds.width();
      for (int y = 0; y < bounds.height(); ++y) {
        auto* l = reinterpret_cast<const QRgb*>(layer.constScanLine(y));
        const int yy = y + bounds.top();
        if (rop2 == R2_COPYPEN && bd->compact()) {
          // The painted grey level (red = green = blue) is the stored byte.
          std::uint8_t* out = img->scanLine(yy) + x0;
          // Only fully opaque layer pixels count as drawn; the rest of the row keeps its bytes. No
          // value conversion is needed, since the colours were chosen by col() and qbrush() to be
          // the stored levels.
          for (int x = 0; x < n; ++x)
            if ((l[x] >> 24) == 0xFFu) out[x] = static_cast<std::uint8_t>(l[x] >> 16);
          continue;
        }
        // The row is handed out as 32-bit values whatever the storage, and end_span has to follow
        // with the same arguments to put them back. Leaving it out would lose the changes on a
        // bitmap whose rows are widened for the purpose.
        std::uint32_t* d = bd->begin_span(x0, yy, n, scratch);
        for (int x = 0; x < n; ++x)
          if (qAlpha(l[x]) == 255) d[x] = Apply_Rop2(rop2, bd->painted_value(l[x]), d[x], mask);
        bd->end_span(x0, yy, n, scratch);
      }
    }
    data()->notify(bounds);
  }

  void put(int x, int y, std::uint32_t v, int rop2) {
    QImage* img = image();
    // Checked for each pixel, since thin_line cuts long lines only roughly. No notice is given
    // from here: the callers do that once for the whole line or pixel.
    if (x < 0 || y < 0 || x >= img->width() || y >= img->height()) return;
    if (st.clipped && !st.clip.contains(x, y)) return;
    Bitmap::Data* d = data();
    d->set_pixel(x, y, Apply_Rop2(rop2, v, d->pixel(x, y), d->value_mask()));
  }

  // A one-pixel line by Bresenham's rule, the end pixel left out, with the
  // pen's dash runs; gaps take the background colour in opaque mode.
  void thin_line(int x0, int y0, int x1, int y1) {
    const QImage* img = image();
    // A line far longer than the bitmap (a projection running off to great
    // distances) is first cut to the bitmap's neighbourhood; ends that lie
    // near the bitmap keep their exact pixels.
    const double bx0 = -2, by0 = -2, bx1 = img->width() + 1, by1 = img->height() + 1;
    auto inside = [&](double x, double y) { return x >= bx0 && x <= bx1 && y >= by0 && y <= by1; };
    // For a bitmap of 100 by 50 the limit is 2 * 150 + 16 = 316 pixels. The differences are taken
    // in 64 bits, as two distant ints can lie further apart than an int can hold.
    if (std::max<long long>(std::llabs(static_cast<long long>(x1) - x0),
                            std::llabs(static_cast<long long>(y1) - y0)) >
        2LL * (img->width() + img->height()) + 16) {
      // t0 and t1 are the part of the line, from 0 at its start to 1 at its end, that still lies
      // within the widened bitmap. Each of the four edges narrows it in turn.
      double t0 = 0, t1 = 1, ddx = static_cast<double>(x1) - x0, ddy = static_cast<double>(y1) - y0;
      auto clip = [&](double p, double q) {
        // A line parallel to an edge never crosses it, so it is either wholly on the inner side or
        // gone; this also avoids dividing by zero. Otherwise a negative p means the line comes in
        // across this edge and raises t0, a positive one that it goes out and lowers t1.
        if (p == 0) return q >= 0;
        double r = q / p;
        if (p < 0) { if (r > t1) return false; t0 = std::max(t0, r); }
        else { if (r < t0) return false; t1 = std::min(t1, r); }
        return true;
      };
      if (!clip(-ddx, x0 - bx0) || !clip(ddx, bx1 - x0) || !clip(-ddy, y0 - by0) ||
          !clip(ddy, by1 - y0))
        return;
      // Example on a bitmap 100 wide: from (10, 10) to (100010, 10), the right edge bx1 is 101, so
      // t1 is 91 / 100000 and the far end becomes (101, 10). The near end lies inside and is kept
      // exactly, without rounding.
      bool keep0 = inside(x0, y0), keep1 = inside(x1, y1);
      int nx0 = keep0 ? x0 : static_cast<int>(std::lround(x0 + t0 * ddx));
      int ny0 = keep0 ? y0 : static_cast<int>(std::lround(y0 + t0 * ddy));
      int nx1 = keep1 ? x1 : static_cast<int>(std::lround(x0 + t1 * ddx));
      int ny1 = keep1 ? y1 : static_cast<int>(std::lround(y0 + t1 * ddy));
      x0 = nx0; y0 = ny0; x1 = nx1; y1 = ny1;
    }
    const Pen& p = st.pen;
    std::uint32_t on = data()->encode(p.Colour()), off = data()->encode(st.bk);
    const auto& runs = Style_Runs(p.Style());
    int dx = std::abs(x1 - x0), dy = std::abs(y1 - y0);
    int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    // The loop draws this many pixels, so the end point itself stays unset: from (0, 0) to (4, 2)
    // it sets (0, 0), (1, 0), (2, 1) and (3, 1). In a chain of lines the next one begins on the
    // pixel left out, so an inverting pen does not flip a joint twice. A line of no length draws
    // nothing.
    int steps = std::max(dx, dy);
    int err = dx - dy;
    int x = x0, y = y0;
    std::size_t run = 0;
    // The dash pattern starts afresh with each line, so every segment of a polyline begins with an
    // on run.
    int left = runs.empty() ? 0 : runs[0];
    int minx = std::min(x0, x1), miny = std::min(y0, y1);
    for (int i = 0; i < steps; ++i) {
      bool draw_on = runs.empty() || (run % 2 == 0);
      if (draw_on) put(x, y, on, st.rop2);
      else if (st.bk_mode == OPAQUE) put(x, y, off, st.rop2);
      if (!runs.empty() && --left == 0) {
        run = (run + 1) % runs.size();
        left = runs[run];
      }
      // `err` weighs the steps due in x against those due in y. Both tests use the value from
      // before either step, so one round can move diagonally.
      int e2 = 2 * err;
      if (e2 > -dy) { err -= dy; x += sx; }
      if (e2 < dx) { err += dx; y += sy; }
    }
    data()->notify(QRect(minx, miny, dx + 1, dy + 1));
  }

  QRect pen_bounds(QRect r) const {
    int w = st.pen.Is_Valid() ? st.pen.Width() : 1;
    // Grown by the full pen width and one more pixel on each side, which is more than the half
    // width a centred outline needs: two pixels a side for a one-pixel pen.
    return r.adjusted(-w - 1, -w - 1, w + 1, w + 1);
  }

  // Anticlockwise angle (1/16 degree, Qt's unit) of the radial through a point,
  // measured as the ellipse's own parameter.
  static int Radial_Angle16(const QRect& box, int x, int y) {
    double cx = box.left() + box.width() / 2.0, cy = box.top() + box.height() / 2.0;
    // Held to at least 1, so that a box without width or height does not divide by zero.
    double a = std::max(1.0, box.width() / 2.0), b = std::max(1.0, box.height() / 2.0);
    // Dividing by the half axes stretches the ellipse to a circle, which is how Qt counts the
    // angles of an arc. The y difference is negated because screen rows grow downwards: a point
    // right of the centre gives 0, one straight above it 90 degrees, returned as 1440.
    double t = std::atan2(-(y - cy) / b, (x - cx) / a);
    return static_cast<int>(std::lround(t * 180.0 / M_PI * 16.0));
  }

  static int Span16(int a1, int a2) {
    // 5760 sixteenths are a full turn. From 1440 to 0 the difference of -1440 becomes 4320, three
    // quarters of the way round anticlockwise. Equal angles give 5760, so an arc whose two points
    // share a radial is the whole ellipse.
    int span = (a2 - a1) % 5760;
    if (span <= 0) span += 5760;
    return span;
  }

  void text_cell(QPainter& p, const QString& s, const QFontMetrics& fm, int w, bool marlett) {
    int h = fm.height();
    // The cell is drawn with its corner at the painter's origin; callers move or turn the painter
    // first. In opaque mode the background covers the full advance width and line height, blank
    // parts included.
    if (st.bk_mode == OPAQUE) p.fillRect(QRect(0, 0, w, h), col(st.bk));
    if (marlett) {
      draw_marlett(p, s, h);
      return;
    }
    p.setFont(paint_font());
    p.setPen(col(st.text));
    p.drawText(0, fm.ascent(), s);
  }

  // The few control glyphs the program uses, as polygons in a square cell.
  void draw_marlett(QPainter& p, const QString& s, int cell) {
    p.setPen(Qt::NoPen);
    p.setBrush(col(st.text));
    int x0 = 0;
    for (QChar ch : s) {
      // Positions are quarters of the cell: in a cell of 16, `3` is a triangle with its tip at (4,
      // 8) and its base from (12, 3) to (12, 13). `4`, `5` and `6` point right, up and down, and
      // `r` is a cross.
      double c = cell, m = c / 2.0, q = c / 4.0;
      QPolygonF poly;
      switch (ch.unicode()) {
        case '3': poly << QPointF(x0 + q, m) << QPointF(x0 + 3 * q, m - q - 1) << QPointF(x0 + 3 * q, m + q + 1); break;
        case '4': poly << QPointF(x0 + 3 * q, m) << QPointF(x0 + q, m - q - 1) << QPointF(x0 + q, m + q + 1); break;
        case '5': poly << QPointF(x0 + m, q) << QPointF(x0 + q - 1, 3 * q) << QPointF(x0 + 3 * q + 1, 3 * q); break;
        case '6': poly << QPointF(x0 + m, 3 * q) << QPointF(x0 + q - 1, q) << QPointF(x0 + 3 * q + 1, q); break;
        case 'r': {
          QPen pen(col(st.text));
          pen.setWidthF(std::max(1.0, c / 8.0));
          p.setPen(pen);
          p.drawLine(QPointF(x0 + q, q), QPointF(x0 + 3 * q, 3 * q));
          p.drawLine(QPointF(x0 + q, 3 * q), QPointF(x0 + 3 * q, q));
          // The cross needs a pen, the triangles none: left set, it would outline and so enlarge
          // the next glyph in the string.
          p.setPen(Qt::NoPen);
          break;
        }
        default: break;
      }
      if (!poly.isEmpty()) p.drawPolygon(poly);
      // A letter without a shape still takes up its cell, which matches the width of one cell a
      // letter that the callers measured.
      x0 += cell;
    }
  }
};

// These are defined here because Impl is complete only in this file, and destroying or moving its
// owning pointer needs the full type. A default-made or moved-from Dc has no Impl, which is why
// the methods test impl_ first.
Dc::Dc() = default;
Dc::~Dc() = default;
Dc::Dc(Dc&&) noexcept = default;
Dc& Dc::operator=(Dc&&) noexcept = default;

Dc Dc::Create_Memory() {
  Ensure_Gui();
  Dc dc;
  dc.impl_ = std::make_unique<Impl>();
  dc.impl_->st.bitmap = Stock_Bitmap();
  return dc;
}

Dc Dc::On_Bitmap(const Bitmap& b) {
  Dc dc = Create_Memory();
  // An empty bitmap is passed over: the context is still valid but keeps the one-pixel stock
  // bitmap, so drawing through it has next to no effect.
  if (b.Is_Valid()) dc.impl_->st.bitmap = b;
  return dc;
}

bool Dc::Is_Valid() const { return static_cast<bool>(impl_); }

Pen Dc::Select(const Pen& p) {
  // An invalid object changes nothing and gives back an empty one. On success the previous object
  // is returned, so that the caller can select it again when done; selecting the empty one back is
  // harmless for the same reason.
  if (!impl_ || !p.Is_Valid()) return Pen();
  return std::exchange(impl_->st.pen, p);
}
Brush Dc::Select(const Brush& b) {
  if (!impl_ || !b.Is_Valid()) return Brush();
  return std::exchange(impl_->st.brush, b);
}
Font Dc::Select(const Font& f) {
  if (!impl_ || !f.Is_Valid()) return Font();
  // Asks font(), not the state, so that a caller who selects the old font back gets the dialog
  // font even when none had been selected.
  Font old = impl_->font();
  impl_->st.font = f;
  return old;
}
Bitmap Dc::Select(const Bitmap& b) {
  if (!impl_ || !b.Is_Valid()) return Bitmap();
  return std::exchange(impl_->st.bitmap, b);
}
Pen Dc::Current_Pen() const { return impl_ ? impl_->st.pen : Pen(); }
Brush Dc::Current_Brush() const { return impl_ ? impl_->st.brush : Brush(); }
Font Dc::Current_Font() const { return impl_ ? impl_->font() : Font(); }
Bitmap Dc::Current_Bitmap() const { return impl_ ? impl_->st.bitmap : Bitmap(); }

COLORREF Dc::Set_Text_Colour(COLORREF c) {
  if (!impl_) return CLR_INVALID;
  return std::exchange(impl_->st.text, c & 0xFFFFFF);
}
COLORREF Dc::Set_Bk_Colour(COLORREF c) {
  if (!impl_) return CLR_INVALID;
  return std::exchange(impl_->st.bk, c & 0xFFFFFF);
}
COLORREF Dc::Text_Colour() const { return impl_ ? impl_->st.text : CLR_INVALID; }
COLORREF Dc::Bk_Colour() const { return impl_ ? impl_->st.bk : CLR_INVALID; }
int Dc::Set_Bk_Mode(int mode) {
  // 0 marks a refusal, either for want of an Impl or because the mode is unknown; the mode in
  // force then stays.
  if (!impl_ || (mode != OPAQUE && mode != TRANSPARENT)) return 0;
  return std::exchange(impl_->st.bk_mode, mode);
}
int Dc::Bk_Mode() const { return impl_ ? impl_->st.bk_mode : 0; }
int Dc::Set_ROP2(int mode) {
  if (!impl_ || mode < R2_BLACK || mode > R2_WHITE) return 0;
  return std::exchange(impl_->st.rop2, mode);
}
int Dc::ROP2() const { return impl_ ? impl_->st.rop2 : 0; }

int Dc::Get_Device_Caps(int index) const {
  if (!impl_) return 0;
  switch (index) {
    case BITSPIXEL: {
      auto* d = impl_->data();
      // A true-colour bitmap reports the depth the environment is set to, not the 32 bits it is
      // held in. Resolution and size come from the selected bitmap, so they change with it.
      if (!d || d->format == Bitmap::Format::Rgb) return Env().Bits_Per_Pixel();
      return d->format == Bitmap::Format::Indexed16 ? 4 : 1;
    }
    case LOGPIXELSX:
    case LOGPIXELSY: return impl_->st.bitmap.Resolution();
    case HORZRES: return impl_->st.bitmap.Width();
    case VERTRES: return impl_->st.bitmap.Height();
    default: return 0;
  }
}

int Dc::Save() {
  if (!impl_) return 0;
  impl_->saved.push_back(impl_->st);
  return static_cast<int>(impl_->saved.size());
}
bool Dc::Restore(int level) {
  if (!impl_) return false;
  int n = static_cast<int>(impl_->saved.size());
  // Negative levels count back from the newest: with three states saved, -1 means number 3 and -3
  // number 1. Positive ones are the numbers Save returned. Level 0, or one beyond the saved
  // states, is refused.
  int target = level < 0 ? n + level + 1 : level;  // the state saved as number `target`
  if (target < 1 || target > n) return false;
  impl_->st = impl_->saved[target - 1];
  // The state returned to is dropped along with those saved after it, so each saved number can be
  // restored once.
  impl_->saved.resize(target - 1);
  return true;
}

void Dc::Intersect_Clip_Rect(const RECT& r) {
  if (!impl_) return;
  // This QRect constructor takes the last column and row as part of the rectangle, hence the -1 on
  // the exclusive right and bottom.
  const QRect q(QPoint(r.Left, r.Top), QPoint(r.Right - 1, r.Bottom - 1));
  Impl::State& st = impl_->st;
  st.clip = st.clipped ? st.clip.intersected(q) : q.normalized();
  // An empty or reversed rectangle shuts out all drawing. `clipped` is still set afterwards: an
  // empty clip means "draw nowhere", which is not the same as no clip. Since each call can only
  // narrow the area, Remove_Clip or Restore is what widens it again.
  if (r.Right <= r.Left || r.Bottom <= r.Top) st.clip = QRect();
  st.clipped = true;
}
void Dc::Remove_Clip() {
  if (!impl_) return;
  impl_->st.clipped = false;
  impl_->st.clip = QRect();
}
bool Dc::Clip_Rect(RECT& r) const {
  if (!impl_ || !impl_->st.clipped) return false;
  const QRect& c = impl_->st.clip;
  // Back to an exclusive right and bottom; an empty clip is reported as an all-zero rectangle,
  // with true as the answer.
  r = c.isEmpty() ? RECT{} : RECT{c.left(), c.top(), c.right() + 1, c.bottom() + 1};
  return true;
}

POINTAPI Dc::Move_To(int x, int y) {
  if (!impl_) return {};
  return std::exchange(impl_->st.pos, POINTAPI{x, y});
}
POINTAPI Dc::Current_Position() const { return impl_ ? impl_->st.pos : POINTAPI{}; }

void Dc::Line_To(int x, int y) {
  if (!impl_) return;
  POINTAPI from = impl_->st.pos;
  // The position moves before any of the tests, so that a line not drawn, for want of a visible
  // pen say, still leaves the next one starting in the right place.
  impl_->st.pos = {x, y};
  if (!impl_->image()) return;
  const Pen& p = impl_->st.pen;
  if (!p.Is_Valid() || p.Style() == PS_NULL) return;
  // One-pixel lines go by thin_line, which leaves out the end pixel and fills the gaps of dashes.
  // Wider ones are left to the painter, with round ends that reach beyond both points.
  if (p.Width() <= 1) {
    impl_->thin_line(from.X, from.Y, x, y);
    return;
  }
  QRect b = impl_->pen_bounds(QRect(QPoint(std::min(from.X, x), std::min(from.Y, y)),
                                    QPoint(std::max(from.X, x), std::max(from.Y, y))));
  QPen qp = impl_->qpen();
  impl_->paint(b, impl_->st.rop2, [&](QPainter& q) {
    q.setPen(qp);
    q.drawLine(from.X, from.Y, x, y);
  });
}

void Dc::Polyline(const POINTAPI* pts, int n) {
  if (!impl_ || !pts || n < 2) return;
  // Line_To moves the current position, so it is put back at the end: a polyline neither starts
  // from it nor changes it.
  POINTAPI keep = impl_->st.pos;
  Move_To(pts[0].X, pts[0].Y);
  for (int i = 1; i < n; ++i) Line_To(pts[i].X, pts[i].Y);
  impl_->st.pos = keep;
}

namespace {
// 2 to the power 28. Two coordinates held to it lie at most 2 to the power 29 apart, which leaves
// a 32-bit int room for the pen margins too.
constexpr int kFar = 1 << 28;

// The shapes share one frame: the box (l, t, r, b) covers columns l .. r-1
// and rows t .. b-1, outlined with the pen and (when `fill`) filled with the
// brush, in the pen mix mode in force.
template <class F>
void Shape(Dc::Impl* d, int l, int t, int r, int b, bool fill, F&& draw) {
  // Empty and reversed boxes draw nothing; the corners are not swapped.
  if (!d || r <= l || b <= t) return;
  // Far-off coordinates are held where their differences cannot overflow.
  l = std::clamp(l, -kFar, kFar);
  t = std::clamp(t, -kFar, kFar);
  r = std::clamp(r, -kFar, kFar);
  b = std::clamp(b, -kFar, kFar);
  // Qt draws a one-pixel outline one column and row beyond the rectangle's size. For l = 0 and r =
  // 10 the rectangle is 9 wide and its outline covers columns 0 to 9, as the frame demands.
  QRect box(l, t, r - l - 1, b - t - 1);
  QPen qp = d->qpen();
  QBrush qb = fill ? d->qbrush(d->st.brush) : QBrush(Qt::NoBrush);
  d->paint(d->pen_bounds(QRect(l, t, r - l, b - t)), d->st.rop2, [&](QPainter& p) {
    p.setPen(qp);
    p.setBrush(qb);
    draw(p, box);
  });
}

// The start angle and span of an arc from (x1, y1) anticlockwise to (x2, y2).
std::pair<int, int> Arc_Angles(int l, int t, int r, int b, int x1, int y1, int x2, int y2) {
  // Has to be the same reduced box as in Shape, so that the angles are measured from the centre of
  // the ellipse that is drawn.
  QRect box(l, t, r - l - 1, b - t - 1);
  int a1 = Dc::Impl::Radial_Angle16(box, x1, y1), a2 = Dc::Impl::Radial_Angle16(box, x2, y2);
  return {a1, Dc::Impl::Span16(a1, a2)};
}
}  // namespace

void Dc::Rectangle(int l, int t, int r, int b) {
  Shape(impl_.get(), l, t, r, b, true, [](QPainter& p, const QRect& box) { p.drawRect(box); });
}

namespace {

// A star on a chart is a small filled ellipse, drawn thousands of times in
// the same few sizes and colours, and a painter set up for each one costs
// far more than its handful of pixels. The pixels the painter sets for a
// small box are the same wherever the box stands (whole-pixel positions,
// no antialiasing), so they are kept once per size, pen and brush, taken
// from the painter itself, and stamped. A box near the bitmap's edge, where
// the painter clips, is left to the painter.
constexpr int Stamp_Max_Side = 16;
// Room round the box in the sample pictures, for outline pixels that fall outside it.
constexpr int Stamp_Margin = 8;
constexpr std::size_t Stamps_Kept = 64;

struct Ellipse_Stamp {
  // These fields are the key. The colours are those the painter uses, after col(), so on a palette
  // bitmap they stand for stored values, and bitmaps with different palettes can share a stamp.
  // The format tells one-byte pixels from four-byte ones.
  int w = 0, h = 0;
  QRgb pen = 0, brush = 0;
  bool has_pen = false, has_brush = false;
  QImage::Format format = QImage::Format_Invalid;
  struct Pixel {
    int dx, dy;
    std::uint32_t value;  // the stored pixel, in its bytes (1 or 4)
  };
  std::vector<Pixel> pixels;  // relative to the box's top-left corner
  bool Same(const Ellipse_Stamp& o) const {
    return w == o.w && h == o.h && has_pen == o.has_pen && has_brush == o.has_brush &&
           (!has_pen || pen == o.pen) && (!has_brush || brush == o.brush) && format == o.format;
  }
};

bool Small_Shape_Stamps_On = true;

}  // namespace

// Applies to every context in the program. With stamps off each ellipse is drawn by the painter;
// those already kept stay for when it is turned on again.
void Set_Small_Shape_Stamps(bool on) { Small_Shape_Stamps_On = on; }

void Dc::Ellipse(int l, int t, int r, int b) {
  Dc::Impl* d = impl_.get();
  QImage* img = d ? d->image() : nullptr;
  const Pen& pen = d ? d->st.pen : Pen();
  const bool no_pen = !pen.Is_Valid() || pen.Style() == PS_NULL;
  // Bytes a pixel: 4 (true colour) or 1 (palette and mono bitmaps, held
  // as grey levels); the stamps copy the stored bytes.
  const int bytes = img ? img->depth() / 8 : 0;
  // A stamp replaces pixels, so it suits copy-pen alone. Hatches and tiles depend on where the
  // shape stands, and dashed or wide pens are not part of the key, so they are left out. The full
  // pen bounds must lie within the drawing area, because a stamp is not clipped to the clip
  // rectangle.
  if (Small_Shape_Stamps_On && img && (bytes == 4 || bytes == 1) && d->st.rop2 == R2_COPYPEN && r > l && b > t &&
      r - l <= Stamp_Max_Side &&
      b - t <= Stamp_Max_Side && std::abs(l) < kFar && std::abs(t) < kFar &&
      (no_pen || (pen.Style() == PS_SOLID && pen.Width() <= 1)) &&
      (d->st.brush.Type() == Brush::Kind::Solid || d->st.brush.Type() == Brush::Kind::Null) &&
      d->area().contains(d->pen_bounds(QRect(l, t, r - l, b - t)))) {
    Ellipse_Stamp key;
    key.w = r - l;
    key.h = b - t;
    key.has_pen = !no_pen;
    key.has_brush = d->st.brush.Type() == Brush::Kind::Solid;
    key.pen = key.has_pen ? d->col(pen.Colour()).rgba() : 0;
    key.brush = key.has_brush ? d->col(d->st.brush.Colour()).rgba() : 0;
    key.format = img->format();
    static std::vector<Ellipse_Stamp> stamps;
    const Ellipse_Stamp* stamp = nullptr;
    // At most Stamps_Kept entries, so a plain search will do.
    for (const Ellipse_Stamp& k : stamps)
      if (k.Same(key)) stamp = &k;
    if (!stamp) {
      // The painter's own pixels: drawn twice, on a ground of all-zero bytes
      // and on one of all-one bytes, so that every pixel it sets differs
      // from one of the two grounds (whatever the bitmap's storage).
      const QRect box(Stamp_Margin, Stamp_Margin, key.w - 1, key.h - 1);
      QImage grounds[2];
      for (int g = 0; g < 2; ++g) {
        grounds[g] = QImage(key.w + 2 * Stamp_Margin, key.h + 2 * Stamp_Margin, key.format);
        std::memset(grounds[g].bits(), g == 0 ? 0x00 : 0xFF, static_cast<std::size_t>(grounds[g].sizeInBytes()));
        QPainter p(&grounds[g]);
        // The context's own setup, pen and brush are used, so that the sample has the same hints
        // and colours as a direct drawing.
        d->setup(p);
        p.setPen(d->qpen());
        p.setBrush(d->qbrush(d->st.brush));
        p.drawEllipse(box);
      }
      const std::uint32_t all_ones = bytes == 4 ? 0xFFFFFFFFu : 0xFFu;
      for (int y = 0; y < grounds[0].height(); ++y) {
        for (int x = 0; x < grounds[0].width(); ++x) {
          // Cleared first, as a one-byte pixel fills just one of the four bytes; the rest must be
          // zero for the comparison with 0xFF to hold.
          std::uint32_t on_zero = 0, on_ones = 0;
          std::memcpy(&on_zero, grounds[0].constScanLine(y) + x * bytes, static_cast<std::size_t>(bytes));
          std::memcpy(&on_ones, grounds[1].constScanLine(y) + x * bytes, static_cast<std::size_t>(bytes));
          // A pixel drawn with any value but zero shows on the zero ground. One drawn as zero
          // cannot be seen there, but on the ground of ones it differs from all_ones. A pixel that
          // passes neither test was not touched and is not stored.
          if (on_zero != 0) key.pixels.push_back({x - Stamp_Margin, y - Stamp_Margin, on_zero});
          else if (on_ones != all_ones) key.pixels.push_back({x - Stamp_Margin, y - Stamp_Margin, on_ones});
        }
      }
      // When the store is full it is emptied whole and fills up again from what is drawn next. No
      // pointer into it outlives a call, so neither this nor a move of the vector's memory leaves
      // one dangling; `stamp` is taken after the push for that reason.
      if (stamps.size() >= Stamps_Kept) stamps.clear();
      stamps.push_back(std::move(key));
      stamp = &stamps.back();
    }
    for (const Ellipse_Stamp::Pixel& px : stamp->pixels) {
      const int x = l + px.dx, y = t + px.dy;
      // The area test above covers the pen bounds, two pixels round the box, while a stamp could
      // hold pixels up to eight away; this keeps every write within the image.
      if (x >= 0 && y >= 0 && x < img->width() && y < img->height())
        std::memcpy(img->scanLine(y) + x * bytes, &px.value, static_cast<std::size_t>(bytes));
    }
    d->data()->notify(d->pen_bounds(QRect(l, t, r - l, b - t)));
    return;
  }
  Shape(d, l, t, r, b, true, [](QPainter& p, const QRect& box) { p.drawEllipse(box); });
}

void Dc::Chord(int l, int t, int r, int b, int x1, int y1, int x2, int y2) {
  // The angles go from the first point anticlockwise to the second. A chord closes the arc with a
  // straight line and a pie through the centre; both are filled, while Arc passes false and leaves
  // the inside alone. The named captures in the lambdas are copies of the structured bindings.
  auto [a, span] = Arc_Angles(l, t, r, b, x1, y1, x2, y2);
  Shape(impl_.get(), l, t, r, b, true,
        [a = a, span = span](QPainter& p, const QRect& box) { p.drawChord(box, a, span); });
}

void Dc::Pie(int l, int t, int r, int b, int x1, int y1, int x2, int y2) {
  auto [a, span] = Arc_Angles(l, t, r, b, x1, y1, x2, y2);
  Shape(impl_.get(), l, t, r, b, true,
        [a = a, span = span](QPainter& p, const QRect& box) { p.drawPie(box, a, span); });
}

void Dc::Arc(int l, int t, int r, int b, int x1, int y1, int x2, int y2) {
  auto [a, span] = Arc_Angles(l, t, r, b, x1, y1, x2, y2);
  Shape(impl_.get(), l, t, r, b, false,
        [a = a, span = span](QPainter& p, const QRect& box) { p.drawArc(box, a, span); });
}

void Dc::Polygon(const POINTAPI* pts, int n) {
  if (!impl_ || !pts || n < 2) return;
  QPolygon poly;
  // Held to the same range as the other shapes, so that the width of the bounding box cannot
  // overflow.
  for (int i = 0; i < n; ++i)
    poly << QPoint(std::clamp(pts[i].X, -kFar, kFar), std::clamp(pts[i].Y, -kFar, kFar));
  QPen qp = impl_->qpen();
  QBrush qb = impl_->qbrush(impl_->st.brush);
  impl_->paint(impl_->pen_bounds(poly.boundingRect()), impl_->st.rop2, [&](QPainter& p) {
    p.setPen(qp);
    p.setBrush(qb);
    // Where the outline crosses itself, areas enclosed an even number of times stay unfilled, such
    // as the middle of a five-pointed star drawn in one stroke.
    p.drawPolygon(poly, Qt::OddEvenFill);
  });
}

void Dc::Polygon_Union(const std::vector<std::vector<POINTAPI>>& polygons) {
  if (!impl_) return;
  std::vector<QPolygon> shapes;
  QRect bounds;
  for (const std::vector<POINTAPI>& pts : polygons) {
    // Polygons of fewer than two points are passed over without stopping the others.
    if (pts.size() < 2) continue;
    QPolygon poly;
    for (const POINTAPI& q : pts) poly << QPoint(std::clamp(q.X, -kFar, kFar), std::clamp(q.Y, -kFar, kFar));
    bounds |= poly.boundingRect();
    shapes.push_back(std::move(poly));
  }
  if (shapes.empty()) return;
  QPen qp = impl_->qpen();
  QBrush qb = impl_->qbrush(impl_->st.brush);
  // One pass over the bitmap for all of them (a palette bitmap's shapes are
  // each drawn on a layer the size of the shape and copied over).
  impl_->paint(impl_->pen_bounds(bounds), impl_->st.rop2, [&](QPainter& p) {
    p.setPen(qp);
    p.setBrush(qb);
    // Each polygon is filled by itself, so an overlap is not left open as it would be in one
    // polygon with this rule. In the inverting modes all of them land on the one layer that is
    // mixed in once, so a pixel under two shapes is flipped a single time.
    for (const QPolygon& poly : shapes) p.drawPolygon(poly, Qt::OddEvenFill);
  });
}

void Dc::Fill_Rect(const RECT& r, const Brush& brush) {
  // The fill replaces what is there whatever pen mix mode is set, and has no outline.
  if (!impl_ || !brush.Is_Valid() || r.Right <= r.Left || r.Bottom <= r.Top) return;
  QRect box(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top);
  if (brush.Type() == Brush::Kind::Solid) {
    // One value over the box: written straight, without a painter (whose
    // fills of grey images go through a general, much slower path).
    QImage* img = impl_->image();
    Bitmap::Data* d = impl_->data();
    if (!img) return;
    box = box.intersected(impl_->area());
    if (box.isEmpty()) return;
    // Worked out once for the whole box, as finding the nearest palette entry for each pixel would
    // be wasteful.
    const std::uint32_t v = d->encode(brush.Colour());
    for (int y = box.top(); y <= box.bottom(); ++y) {
      if (d->compact())
        std::memset(img->scanLine(y) + box.left(), d->narrow(v), static_cast<std::size_t>(box.width()));
      else
        std::fill_n(reinterpret_cast<QRgb*>(img->scanLine(y)) + box.left(), box.width(), v);
    }
    d->notify(box);
    return;
  }
  QBrush qb = impl_->qbrush(brush);
  impl_->paint(box, R2_COPYPEN, [&](QPainter& p) { p.fillRect(box, qb); });
}

void Dc::Frame_Rect(const RECT& r, const Brush& brush) {
  if (r.Right <= r.Left || r.Bottom <= r.Top) return;
  // Four strips one pixel thick, inside the rectangle. They overlap at the corners, which does no
  // harm as Fill_Rect replaces pixels and does not mix them.
  Fill_Rect({r.Left, r.Top, r.Right, r.Top + 1}, brush);
  Fill_Rect({r.Left, r.Bottom - 1, r.Right, r.Bottom}, brush);
  Fill_Rect({r.Left, r.Top, r.Left + 1, r.Bottom}, brush);
  Fill_Rect({r.Right - 1, r.Top, r.Right, r.Bottom}, brush);
}

void Dc::Invert_Rect(const RECT& r) {
  QImage* img = impl_ ? impl_->image() : nullptr;
  if (!img) return;
  QRect box = QRect(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top).intersected(impl_->area());
  Bitmap::Data* bd = impl_->data();
  std::uint32_t mask = bd->value_mask();
  std::vector<std::uint32_t> scratch;
  for (int y = box.top(); y <= box.bottom(); ++y) {
    std::uint32_t* d = bd->begin_span(box.left(), y, box.width(), scratch);
    // Inverts the stored value: on a palette bitmap entry 3 becomes entry 12, whatever the two
    // colours are. Doing it a second time brings the first picture back.
    for (int x = 0; x < box.width(); ++x) d[x] = ((~d[x]) & mask) | 0xFF000000u;
    bd->end_span(box.left(), y, box.width(), scratch);
  }
  impl_->data()->notify(box);
}

void Dc::Draw_Edge(RECT& r, unsigned edge, unsigned flags) {
  if (!impl_) return;
  auto line = [&](int l, int t, int rr, int b, int colour_index) {
    Fill_Rect({l, t, rr, b}, Brush::Solid(Get_Sys_Colour(colour_index)));
  };
  // One border ring: top-left colour, then bottom-right colour over the corners.
  auto ring = [&](RECT& a, int tl, int br) {
    if (a.Right <= a.Left || a.Bottom <= a.Top) return;
    // Bottom and right are drawn after top and left, so the corners where they meet take the
    // second colour. The rectangle then shrinks by one pixel on the sides that were asked for,
    // ready for the next ring.
    if (flags & BF_TOP) line(a.Left, a.Top, a.Right, a.Top + 1, tl);
    if (flags & BF_LEFT) line(a.Left, a.Top, a.Left + 1, a.Bottom, tl);
    if (flags & BF_BOTTOM) line(a.Left, a.Bottom - 1, a.Right, a.Bottom, br);
    if (flags & BF_RIGHT) line(a.Right - 1, a.Top, a.Right, a.Bottom, br);
    if (flags & BF_TOP) ++a.Top;
    if (flags & BF_LEFT) ++a.Left;
    if (flags & BF_BOTTOM) --a.Bottom;
    if (flags & BF_RIGHT) --a.Right;
  };
  RECT a = r;
  // The outer ring goes first, as drawing it is what moves `a` in to where the inner one belongs.
  // When both a raised and a sunken bit are set for a ring, raised wins.
  if (edge & BDR_RAISEDOUTER) ring(a, COLOR_3DLIGHT, COLOR_3DDKSHADOW);
  else if (edge & BDR_SUNKENOUTER) ring(a, COLOR_3DSHADOW, COLOR_3DHILIGHT);
  if (edge & BDR_RAISEDINNER) ring(a, COLOR_3DHILIGHT, COLOR_3DSHADOW);
  else if (edge & BDR_SUNKENINNER) ring(a, COLOR_3DDKSHADOW, COLOR_3DLIGHT);
  if (flags & BF_MIDDLE) Fill_Rect(a, Brush::Solid(Get_Sys_Colour(COLOR_3DFACE)));
  // Hands the caller what is left inside: with both rings on all four sides, (0, 0, 20, 10) comes
  // back as (2, 2, 18, 8).
  if (flags & BF_ADJUST) r = a;
}

void Dc::Draw_Frame_Control(const RECT& r, unsigned type, unsigned state) {
  // Push buttons are the one type drawn; for any other the surface stays as it was.
  if (!impl_ || type != DFC_BUTTON) return;
  RECT a = r;
  if (state & DFCS_PUSHED) {
    Frame_Rect(a, Brush::Solid(Get_Sys_Colour(COLOR_3DDKSHADOW)));
    a = {a.Left + 1, a.Top + 1, a.Right - 1, a.Bottom - 1};
    Frame_Rect(a, Brush::Solid(Get_Sys_Colour(COLOR_3DSHADOW)));
    a = {a.Left + 1, a.Top + 1, a.Right - 1, a.Bottom - 1};
    Fill_Rect(a, Brush::Solid(Get_Sys_Colour(COLOR_3DFACE)));
  } else {
    Draw_Edge(a, EDGE_RAISED, BF_RECT | BF_MIDDLE);
  }
}

void Dc::Draw_Focus_Rect(const RECT& r) {
  QImage* img = impl_ ? impl_->image() : nullptr;
  if (!img || r.Right <= r.Left || r.Bottom <= r.Top) return;
  Bitmap::Data* bd = impl_->data();
  std::uint32_t mask = bd->value_mask();
  auto flip = [&](int x, int y) {
    // Every second pixel is chosen by its place on the bitmap, not in the rectangle, so the
    // pattern does not depend on where the rectangle starts. As the pixels are inverted, drawing
    // the same rectangle again removes it.
    if (!impl_->area().contains(x, y) || ((x + y) & 1)) return;
    bd->set_pixel(x, y, ((~bd->pixel(x, y)) & mask) | 0xFF000000u);
  };
  for (int x = r.Left; x < r.Right; ++x) {
    flip(x, r.Top);
    // In a rectangle one row high the top and bottom are the same row, and flipping it twice would
    // leave nothing to see. The same holds for the columns below, which also start and end one row
    // in, because the corners have been flipped already.
    if (r.Bottom - 1 > r.Top) flip(x, r.Bottom - 1);
  }
  for (int y = r.Top + 1; y < r.Bottom - 1; ++y) {
    flip(r.Left, y);
    if (r.Right - 1 > r.Left) flip(r.Right - 1, y);
  }
  impl_->data()->notify(QRect(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top));
}

COLORREF Dc::Set_Pixel(int x, int y, COLORREF c) {
  QImage* img = impl_ ? impl_->image() : nullptr;
  if (!img || !impl_->area().contains(x, y)) return CLR_INVALID;
  impl_->put(x, y, impl_->data()->encode(c), R2_COPYPEN);
  impl_->data()->notify(QRect(x, y, 1, 1));
  // Reads the pixel back, so the caller learns the colour that was really stored, on a palette
  // bitmap the nearest entry.
  return Get_Pixel(x, y);
}
COLORREF Dc::Get_Pixel(int x, int y) const {
  return impl_ ? impl_->st.bitmap.Colour_At(x, y) : CLR_INVALID;
}
int Dc::Get_Index(int x, int y) const { return impl_ ? impl_->st.bitmap.Index_At(x, y) : -1; }

// ------------------------------------------------------------ text
void Dc::Text_Out(int x, int y, std::string_view text) {
  if (!impl_ || !impl_->image() || text.empty()) return;
  const auto& fd = *impl_->font().data();
  QString s = Mapped_Text(fd, text);
  QFontMetrics fm(impl_->paint_font());
  bool marlett = fd.map == Font::Data::Map::Marlett;
  // Marlett glyphs are square, one line height wide each; other text takes the font's own advance.
  int w = marlett ? fm.height() * static_cast<int>(s.size()) : fm.horizontalAdvance(s);
  QTransform t;
  t.translate(x, y);
  // Qt turns clockwise for positive angles and an escapement runs anticlockwise, hence the sign.
  // The text turns about (x, y): at 90 degrees, text 50 wide and 12 high placed at (100, 100)
  // covers columns 100 to 112 and rows 50 to 100, reading upwards.
  if (fd.escapement_deg != 0) t.rotate(-fd.escapement_deg);
  // Two pixels more on each side, for rounding in the turn and for glyphs that lean out of their
  // cell.
  QRect bounds = t.mapRect(QRect(0, 0, w, fm.height())).adjusted(-2, -2, 2, 2);
  impl_->log_text(s, QRect(x, y, w, fm.height()), w, false, t.mapRect(QRect(0, 0, w, fm.height())));
  impl_->paint(bounds, R2_COPYPEN, [&](QPainter& p) {
    p.setTransform(t, true);  // after any offset of the layer it is drawn on
    impl_->text_cell(p, s, fm, w, marlett);
  });
}

void Set_Text_Log(Dc& dc, std::vector<Drawn_Text>* log) {
  // The list stays the caller's: it has to live until the log is set to null or the context is
  // gone. Save and Restore do not affect it.
  if (dc.impl()) dc.impl()->text_log = log;
}

SIZE Dc::Get_Text_Extent(std::string_view text) const {
  if (!impl_) return {};
  const auto& fd = *impl_->font().data();
  QFontMetrics fm(impl_->paint_font());
  QString s = Mapped_Text(fd, text);
  // The same rules as in Text_Out, so the size matches what will be drawn; an escapement is not
  // taken into account.
  if (fd.map == Font::Data::Map::Marlett) return {fm.height() * static_cast<int>(s.size()), fm.height()};
  return {fm.horizontalAdvance(s), fm.height()};
}

namespace {

// The end of a text cut to `width` as `width_of` measures it (see
// Cut_To_Width), cut between the characters a reader sees: a letter keeps
// its accents and vowel signs.
QString Cut_Text_To(const QString& s, int width, const std::function<int(const QString&)>& width_of) {
  // Text that fits is returned untouched, without a mark and with its trailing spaces.
  if (width_of(s) <= width) return s;
  const QString mark(QChar(0x2026));
  std::vector<qsizetype> ends;
  QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, s);
  // Collects the place where each visible character ends, the last being the end of the text. The
  // finder answers -1 when it has passed that, which stops the loop.
  for (qsizetype at = graphemes.toNextBoundary(); at > 0; at = graphemes.toNextBoundary()) ends.push_back(at);
  auto cut_at = [&](qsizetype end) {
    QString kept = s.left(end);
    while (!kept.isEmpty() && kept.back() == ' ') kept.chop(1);
    return kept + mark;
  };
  // The widths grow with the characters kept: the last end that fits.
  std::size_t lo = 0, hi = ends.size();
  // Finds how many of the leading ends fit. With five characters and a mark of 10 pixels each and
  // a width of 35, three characters need 40 and are too wide, two need 30 and fit: `lo` ends at 2,
  // and the cut is made after the second.
  while (lo < hi) {
    const std::size_t mid = (lo + hi) / 2;
    if (width_of(cut_at(ends[mid])) <= width) lo = mid + 1;
    else hi = mid;
  }
  if (lo > 0) return cut_at(ends[lo - 1]);
  // Not even one character fits beside the mark: the mark stands alone, or nothing at all when
  // that is too wide as well.
  return width_of(mark) <= width ? mark : QString();
}

}  // namespace

std::string Dc::Cut_To_Width(std::string_view text, int width) const {
  if (!impl_) return std::string(text);
  const auto& fd = *impl_->font().data();
  if (fd.map == Font::Data::Map::Marlett) return std::string(text);
  const QFontMetrics fm(impl_->paint_font());
  return From_QString(Cut_Text_To(To_QString(text), width, [&](const QString& t) {
    // Measured as it will be drawn but cut as it was given. The result still holds the caller's
    // own letters, so it can go to Text_Out, which maps them itself.
    return fm.horizontalAdvance(Mapped_Text(fd, From_QString(t)));
  }));
}

namespace {

// How far below the top of its line the letters of `s` reach, drawn in
// `font` with the baseline `ascent` below that top: the bottom of the
// lowest row of pixels they cover by a quarter or more; 0 without ink.
// Drawn on a picture of its own, so that a mark a script's font sets
// below its letter counts wherever the font puts it.
int Ink_Bottom(const QFont& font, const QString& s, int ascent, int width, int line_height) {
  if (s.isEmpty()) return 0;
  const int pad = 8;
  // Three line heights tall, to leave room for marks that hang far below the line, and 8 pixels
  // wider on either side for glyphs that lean out.
  QImage ink(width + 2 * pad, 3 * line_height + pad, QImage::Format_ARGB32_Premultiplied);
  ink.fill(Qt::transparent);
  QPainter p(&ink);
  p.setFont(font);
  p.setPen(Qt::black);
  p.drawText(pad, pad + ascent, s);
  // The painter has to be finished before the pixels of its image are read.
  p.end();
  // Searched from the bottom up, so the first row with ink is the answer. Row y of the picture is
  // row y - pad of the line, and one more turns it into a count: ink last seen on row 21 gives 21
  // - 8 + 1 = 14. Ink above the top of the line does not count.
  for (int y = ink.height() - 1; y >= pad; --y) {
    const auto* row = reinterpret_cast<const QRgb*>(ink.constScanLine(y));
    for (int x = 0; x < ink.width(); ++x)
      if (qAlpha(row[x]) >= 64) return y - pad + 1;
  }
  return 0;
}

}  // namespace

int Dc::Get_Text_Depth(std::string_view text) const {
  if (!impl_) return 0;
  const auto& fd = *impl_->font().data();
  const QFontMetrics fm(impl_->paint_font());
  if (fd.map == Font::Data::Map::Marlett) return fm.height();
  const QString s = Mapped_Text(fd, text);
  // At least the line height, so a caller can use the result as the room a line needs, even for
  // text without descenders.
  return std::max(fm.height(), Ink_Bottom(impl_->paint_font(), s, fm.ascent(), fm.horizontalAdvance(s), fm.height()));
}

Dc::Text_Metrics Dc::Get_Text_Metrics() const {
  Text_Metrics m;
  if (!impl_) return m;
  QFontMetrics fm(impl_->paint_font());
  m.Height = fm.height();
  m.Ascent = fm.ascent();
  m.Descent = fm.descent();
  // What the cell has beyond the em: a cell 13 pixels high for a font of 11 leaves 2. The em can
  // be read in pixels, as Font::Create always sets it so.
  m.Internal_Leading = fm.height() - impl_->font().data()->qfont.pixelSize();
  m.Ave_Char_Width = fm.averageCharWidth();
  return m;
}

int Dc::Draw_Text(std::string_view text, RECT& r, unsigned flags) {
  if (!impl_) return 0;
  const auto& fd = *impl_->font().data();
  bool marlett = fd.map == Font::Data::Map::Marlett;
  QFontMetrics fm(impl_->paint_font());
  QString all = Mapped_Text(fd, text);
  // "&x" marks an access key (shown plain here), "&&" is an ampersand.
  if (!(flags & DT_NOPREFIX)) {
    QString out;
    // The character after an "&" is kept whatever it is, so "Save && &Exit" becomes "Save & Exit";
    // a single "&" at the very end is dropped.
    for (qsizetype i = 0; i < all.size(); ++i) {
      if (all[i] == '&' && i + 1 < all.size()) ++i;
      else if (all[i] == '&') continue;
      out += all[i];
    }
    all = out;
  }
  // Each tab becomes eight spaces, not a jump to the next stop, so columns line up only if the
  // texts before them are equally wide.
  if (flags & DT_EXPANDTABS) all.replace('\t', QString(8, ' '));
  auto width_of = [&](const QString& s) {
    return marlett ? fm.height() * static_cast<int>(s.size()) : fm.horizontalAdvance(s);
  };
  QStringList lines;
  if (flags & DT_SINGLELINE) {
    QString s = all;
    // The pair is replaced before the single characters, so that one line end gives one space and
    // not two.
    s.replace("\r\n", " ").replace('\n', ' ').replace('\r', ' ');
    lines << s;
  } else {
    QString s = all;
    s.replace("\r\n", "\n").replace('\r', '\n');
    const QStringList raw = s.split('\n');
    int box_w = r.Right - r.Left;
    for (const QString& line : raw) {
      if (!(flags & DT_WORDBREAK) || width_of(line) <= box_w) {
        lines << line;
        continue;
      }
      QString cur;
      for (const QString& word : line.split(' ')) {
        QString trial = cur.isEmpty() ? word : cur + ' ' + word;
        // Words are added while the line still fits. A word wider than the box gets a line to
        // itself and is not split, so a line can still be wider than the box.
        if (!cur.isEmpty() && width_of(trial) > box_w) {
          lines << cur;
          cur = word;
        } else {
          cur = trial;
        }
      }
      lines << cur;
    }
  }
  int lh = fm.height();
  int total = lh * static_cast<int>(lines.size());
  // Only measures: the rectangle is set to the text's size and nothing is drawn. It comes before
  // the ellipsis step, so the size is that of the full text.
  if (flags & DT_CALCRECT) {
    int maxw = 0;
    for (const auto& l : lines) maxw = std::max(maxw, width_of(l));
    // Text broken over several lines keeps the width it was broken for; otherwise the right side
    // moves to the widest line.
    if (!(flags & DT_WORDBREAK) || lines.size() == 1) r.Right = r.Left + maxw;
    r.Bottom = r.Top + total;
    return total;
  }
  if ((flags & DT_END_ELLIPSIS) && !marlett)
    for (QString& l : lines) l = Cut_Text_To(l, r.Right - r.Left, width_of);
  int y = r.Top;
  if (flags & DT_SINGLELINE) {
    // Vertical placement is for single lines only. In a box 20 high, a line of 13 starts (20 - 13)
    // / 2 = 3 pixels down.
    if (flags & DT_VCENTER) y = r.Top + (r.Bottom - r.Top - lh) / 2;
    else if (flags & DT_BOTTOM) y = r.Bottom - lh;
  }
  QRect box(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top);
  // The wide margin lets unclipped text run out on either side of the rectangle. It costs nothing,
  // as paint cuts the bounds to the drawing area.
  QRect bounds(r.Left - 4096, y, r.Right - r.Left + 8192, total);
  if (!(flags & DT_NOCLIP)) bounds = bounds.intersected(box);
  // The notes and log entries below are made as the lines are painted, so when the bounds fall
  // wholly outside the drawing area none are made. Text_Out logs before painting and so does not
  // depend on this.
  impl_->paint(bounds, R2_COPYPEN, [&](QPainter& p) {
    // On the bitmap itself the painter may already carry the context's clip, which must be
    // narrowed and not replaced; on a layer it has none.
    if (!(flags & DT_NOCLIP)) p.setClipRect(box, p.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    int ly = y;
    for (const auto& l : lines) {
      int w = width_of(l);
      // (Control glyphs are drawn to fit their box.)
      if (!marlett && !(flags & DT_NOCLIP) && w > box.width()) Note_Cut_Drawn_Text(l, w, box.width());
      if (!marlett && !(flags & DT_NOCLIP) && Recording_Cut_Descents()) {
        // Letters reaching below the box (the tail of a "g", a mark under
        // a letter) are cut there.
        const int depth = Ink_Bottom(impl_->paint_font(), l, fm.ascent(), w, lh);
        if (ly + depth > box.y() + box.height()) Note_Cut_Descent(l, ly + depth - box.y(), box.height());
      }
      int x = r.Left;
      // When the line is wider than the rectangle the difference is negative, and it sticks out on
      // both sides, or on the left alone when aligned right.
      if (flags & DT_CENTER) x = r.Left + (r.Right - r.Left - w) / 2;
      else if (flags & DT_RIGHT) x = r.Right - w;
      impl_->log_text(l, box, w, !marlett && !(flags & DT_NOCLIP) && w > box.width(), QRect(x, ly, w, lh));
      if (!marlett && x >= 0 && x < impl_->image()->width() && x + w > impl_->image()->width())
        Note_Cut_Drawn_Text(l, w, impl_->image()->width() - x);  // runs off the surface
      p.save();
      p.translate(x, ly);
      impl_->text_cell(p, l, fm, w, marlett);
      p.restore();
      ly += lh;
    }
  });
  // For a centred or bottom line the result runs from the top of the rectangle to the foot of the
  // text: a line of 13 placed 3 pixels down gives 16.
  if (flags & DT_SINGLELINE) return (flags & (DT_VCENTER | DT_BOTTOM)) ? y - r.Top + lh : lh;
  return total;
}

// ------------------------------------------------------------ blits
namespace {

// Turns a source value into a destination value.
struct Converter {
  // Both are borrowed for the length of one blit. The tables are filled when the converter is
  // made, so palettes and colours must not change while it is in use.
  const Bitmap::Data* src;
  const Bitmap::Data* dst;
  COLORREF dst_text, dst_bk, src_bk;
  bool identity = false;
  std::uint32_t table[16] = {};
  std::unordered_map<std::uint32_t, std::uint32_t> cache;

  Converter(const Bitmap::Data* s, const Bitmap::Data* d, COLORREF dt, COLORREF db, COLORREF sb)
      : src(s), dst(d), dst_text(dt), dst_bk(db), src_bk(sb) {
    // Values can be carried over as they are when both formats match and, for palettes, all the
    // entries do too. The same index under another palette would be another colour.
    identity = s->format == d->format &&
               (s->format != Bitmap::Format::Indexed16 || s->palette == d->palette);
    if (s->format == Bitmap::Format::Indexed16)
      for (std::uint32_t i = 0; i < 16; ++i) table[i] = slow(0xFF000000u | i);
    if (s->format == Bitmap::Format::Mono) {
      table[0] = slow(0xFF000000u);
      table[1] = slow(0xFFFFFFFFu);
    }
  }
  std::uint32_t slow(std::uint32_t v) const {
    // Mono onto anything else: white takes the destination's background colour and black its text
    // colour. The other way round, only pixels exactly equal to the source's background colour
    // become white, all others black. Between palettes or true colour, the nearest colour the
    // destination has is taken.
    if (src->format == Bitmap::Format::Mono)
      return dst->encode((v & 0xFFFFFF) ? dst_bk : dst_text);
    COLORREF c = From_QRgb(src->decode(v));
    if (dst->format == Bitmap::Format::Mono) return c == src_bk ? 0xFFFFFFFFu : 0xFF000000u;
    return dst->encode(c);
  }
  // A compact source's stored byte (palette index, or 0 / 255 for mono).
  std::uint32_t from_byte(std::uint8_t b) {
    if (identity) return src->widen(b);
    if (src->format == Bitmap::Format::Indexed16) return table[b & 0xF];
    return table[b ? 1 : 0];
  }
  std::uint32_t operator()(std::uint32_t v) {
    if (identity) return v;
    if (src->format == Bitmap::Format::Indexed16) return table[v & 0xF];
    if (src->format == Bitmap::Format::Mono) return table[(v & 0xFFFFFF) ? 1 : 0];
    // True-colour sources have too many values for a table, so each is worked out when first met
    // and remembered; pictures tend to repeat colours, and a palette search for every pixel would
    // be slow.
    auto it = cache.find(v);
    if (it != cache.end()) return it->second;
    return cache[v] = slow(v);
  }
};

}  // namespace

bool Dc::Pat_Blt(int x, int y, int w, int h, std::uint32_t rop) {
  QImage* img = impl_ ? impl_->image() : nullptr;
  // False is for a call that makes no sense here: no bitmap, or an operation that needs a source.
  // A box wholly clipped away is a success with nothing to do.
  if (!img || Rop_Uses_Source(rop)) return false;
  QRect box = QRect(x, y, w, h).intersected(impl_->area());
  auto* d = impl_->data();
  std::uint32_t mask = d->value_mask();
  std::uint32_t pat = d->encode(impl_->st.brush.Colour());
  if (box.isEmpty()) return true;
  if (rop != DSTINVERT) {
    // One value for every pixel, whatever was there.
    const std::uint32_t v = Apply_Rop3(rop, 0, 0, pat, mask);
    for (int yy = box.top(); yy <= box.bottom(); ++yy) {
      if (d->compact())
        std::memset(img->scanLine(yy) + box.left(), d->narrow(v), static_cast<std::size_t>(box.width()));
      else
        std::fill_n(reinterpret_cast<QRgb*>(img->scanLine(yy)) + box.left(), box.width(), v);
    }
  } else {
    std::vector<std::uint32_t> scratch;
    for (int yy = box.top(); yy <= box.bottom(); ++yy) {
      std::uint32_t* row = d->begin_span(box.left(), yy, box.width(), scratch);
      for (int i = 0; i < box.width(); ++i) row[i] = Apply_Rop3(rop, 0, row[i], pat, mask);
      d->end_span(box.left(), yy, box.width(), scratch);
    }
  }
  d->notify(box);
  return true;
}

bool Dc::Bit_Blt(int x, int y, int w, int h, const Dc& src, int sx, int sy, std::uint32_t rop) {
  if (!Rop_Uses_Source(rop)) return Pat_Blt(x, y, w, h, rop);
  // Handled as a stretch to the same size, where the straight run for each row applies. Operations
  // without a source never look at `src`.
  return Stretch_Blt(x, y, w, h, src, sx, sy, w, h, rop);
}

bool Dc::Stretch_Blt(int x, int y, int w, int h, const Dc& src, int sx, int sy, int sw, int sh,
                     std::uint32_t rop) {
  if (!Rop_Uses_Source(rop)) return Pat_Blt(x, y, w, h, rop);
  QImage* img = impl_ ? impl_->image() : nullptr;
  QImage* simg = src.impl_ ? src.impl_->image() : nullptr;
  // Sizes of zero or less are refused; a negative size does not mirror the picture.
  if (!img || !simg || w <= 0 || h <= 0 || sw <= 0 || sh <= 0) return false;
  auto* d = impl_->data();
  auto* s = src.impl_->data();
  // A blit onto its own bitmap reads a copy, so overlapping areas move whole.
  QImage copy;
  const QImage* from = simg;
  // Two contexts with the same bitmap selected share one image, so this also catches a blit
  // between different contexts.
  if (simg == img) {
    copy = simg->copy();
    from = &copy;
  }
  // The text and background colours come from this context, for mono sources; the source's own
  // background colour decides what turns white on a mono target.
  Converter conv(s, d, impl_->st.text, impl_->st.bk, src.impl_->st.bk);
  std::uint32_t mask = d->value_mask();
  std::uint32_t pat = d->encode(impl_->st.brush.Colour());
  QRect target = QRect(x, y, w, h).intersected(impl_->area());
  if (target.isEmpty()) return true;
  // Source columns and rows of each destination pixel: [first, end).
  // Shrinking keeps what every dropped pixel has in common (AND).
  std::vector<int> cx0(target.width()), cx1(target.width());
  for (int i = 0; i < target.width(); ++i) {
    // Counted from the unclipped left edge, so clipping hides columns without shifting the rest.
    // Shrinking 10 columns to 4 gives the ranges 0-2, 2-5, 5-7 and 7-10, ends excluded. When
    // enlarging, several pixels share a column, and the max keeps each range at least one wide.
    // The products are 64 bits wide to avoid overflow.
    long long k = target.left() + i - x;
    cx0[i] = sx + static_cast<int>(k * sw / w);
    cx1[i] = std::max(cx0[i] + 1, sx + static_cast<int>((k + 1) * sw / w));
  }
  const int fw = from->width(), fh = from->height();
  const bool same_size = (w == sw && h == sh);
  std::vector<std::uint32_t> row(target.width());
  // The source columns read, [lo, hi).
  const int lo = std::max(0, cx0.front()), hi = std::min(fw, cx1.back());
  if (lo >= hi) return true;
  // Source rows as values from column lo on: a true-colour row is read in
  // place; compact rows [cached_y0, cached_y1) are widened once into
  // `source_rows`.
  std::vector<std::uint32_t> source_rows, target_span;
  const std::size_t stride = static_cast<std::size_t>(hi - lo);
  int cached_y0 = 0, cached_y1 = 0;
  auto source_row = [&](int yy) -> const std::uint32_t* {
    // The pointer stands for column `lo`, so users subtract it from their column. For a compact
    // source the row must have been widened by widen_source_rows just before.
    if (!s->compact()) return reinterpret_cast<const QRgb*>(from->constScanLine(yy)) + lo;
    return source_rows.data() + static_cast<std::size_t>(yy - cached_y0) * stride;
  };
  auto widen_source_rows = [&](int y0, int y1) {
    // When enlarging, neighbouring destination rows come from the same source rows, which are then
    // still here and need no second widening.
    if (!s->compact() || (y0 >= cached_y0 && y1 <= cached_y1)) return;
    source_rows.resize(static_cast<std::size_t>(y1 - y0) * stride);
    for (int yy = y0; yy < y1; ++yy) {
      const std::uint8_t* r = from->constScanLine(yy) + lo;
      std::uint32_t* o = source_rows.data() + static_cast<std::size_t>(yy - y0) * stride;
      for (std::size_t i = 0; i < stride; ++i) o[i] = s->widen(r[i]);
    }
    cached_y0 = y0;
    cached_y1 = y1;
  };
  // Palette onto palette alike (or mono onto mono): the stored bytes are
  // the values, and the simple operations work on them directly.
  const bool byte_rop = rop == SRCCOPY || rop == SRCPAINT || rop == SRCAND || rop == SRCINVERT ||
                        rop == NOTSRCCOPY;
  const bool bytes_alike = byte_rop && conv.identity && s->compact() && d->compact();
  // Inverting a palette byte would set its upper four bits; the mask keeps the result an index.
  // Mono bytes are 0 or 255 and use all eight bits.
  const std::uint8_t byte_mask = d->format == Bitmap::Format::Indexed16 ? 0x0F : 0xFF;
  for (int ty = target.top(); ty <= target.bottom(); ++ty) {
    long long j = ty - y;
    int y0 = sy + static_cast<int>(j * sh / h);
    int y1 = std::max(y0 + 1, sy + static_cast<int>((j + 1) * sh / h));
    y0 = std::max(y0, 0);
    y1 = std::min(y1, fh);
    if (y0 >= y1) continue;  // outside the source: the destination keeps its pixels
    // Gather the source row (AND over dropped rows and columns).
    bool simple = (y1 - y0 == 1);
    int first = -1, last = -1;
    if (same_size && simple) {
      // One source pixel for each: a straight run of the source row.
      int a = std::max(0, -cx0[0]);
      // Columns that fall outside the source are left out: when the source starts at column -3,
      // the first three destination pixels keep what they had.
      int b = std::min(target.width(), fw - cx0[0]);
      if (a >= b) continue;
      if (bytes_alike) {
        std::uint8_t* out = img->scanLine(ty) + target.left() + a;
        const std::uint8_t* in = from->constScanLine(y0) + cx0[0] + a;
        const int n = b - a;
        switch (rop) {
          // `in` and `out` cannot overlap, as a blit within one bitmap reads from the copy made
          // above.
          case SRCCOPY: std::memcpy(out, in, static_cast<std::size_t>(n)); break;
          case SRCPAINT: for (int i = 0; i < n; ++i) out[i] = (in[i] | out[i]) & byte_mask; break;
          case SRCAND: for (int i = 0; i < n; ++i) out[i] = (in[i] & out[i]) & byte_mask; break;
          case SRCINVERT: for (int i = 0; i < n; ++i) out[i] = (in[i] ^ out[i]) & byte_mask; break;
          default: for (int i = 0; i < n; ++i) out[i] = ~in[i] & byte_mask; break;  // NOTSRCCOPY
        }
        continue;
      }
      if (s->compact()) {
        const std::uint8_t* r = from->constScanLine(y0) + cx0[0];
        for (int i = a; i < b; ++i) row[i] = conv.from_byte(r[i]);
      } else {
        const std::uint32_t* srow = source_row(y0) + (cx0[0] + a - lo);
        if (conv.identity) std::copy(srow, srow + (b - a), row.begin() + a);
        else for (int i = a; i < b; ++i) row[i] = conv(srow[i - a]);
      }
      first = a;
      last = b - 1;
    } else {
      widen_source_rows(y0, y1);
      for (int i = 0; i < target.width(); ++i) {
        int a0 = std::max(cx0[i], 0), a1 = std::min(cx1[i], fw);
        // Outside the source. Since the ranges ascend, this happens only at the two ends, so the
        // zero lies outside first..last and is never written.
        if (a0 >= a1) { row[i] = 0; continue; }
        if (first < 0) first = i;
        last = i;
        // All ones, so that the first AND gives the source value itself. On mono sources black
        // wins: a thin black line survives shrinking. On palette sources it is the index bits that
        // are combined: 5 and 3 give 1.
        std::uint32_t v = 0xFFFFFFFFu;
        for (int yy = y0; yy < y1; ++yy) {
          const std::uint32_t* srow = source_row(yy);
          if (simple && a1 - a0 == 1) { v = srow[a0 - lo]; break; }
          for (int xx = a0; xx < a1; ++xx) v &= srow[xx - lo];
        }
        // Converted after the AND, so the combining is done on the source's own values, not on the
        // destination's.
        row[i] = conv(v);
      }
    }
    if (first < 0) continue;
    const int n = last - first + 1;
    const std::uint32_t* srcv = row.data() + first;
    if (rop == SRCCOPY && d->compact()) {
      // Nothing of the destination is read.
      std::uint8_t* out = img->scanLine(ty) + target.left() + first;
      // narrow turns the 32-bit value back into the stored byte. Since a copy does not need the
      // old pixels, the step of widening them is spared.
      for (int i = 0; i < n; ++i) out[i] = d->narrow(srcv[i]);
      continue;
    }
    std::uint32_t* drow = d->begin_span(target.left() + first, ty, n, target_span);
    // The operation is chosen once for a row and compiled into its own loop, instead of being
    // looked up for each pixel. The mask and the top byte are treated as in Apply_Rop3.
    auto mix = [&](auto op) {
      for (int i = 0; i < n; ++i) drow[i] = (op(srcv[i], drow[i]) & mask) | 0xFF000000u;
    };
    switch (rop) {
      case SRCCOPY: mix([](std::uint32_t a, std::uint32_t) { return a; }); break;
      case SRCPAINT: mix([](std::uint32_t a, std::uint32_t b) { return a | b; }); break;
      case SRCAND: mix([](std::uint32_t a, std::uint32_t b) { return a & b; }); break;
      case SRCINVERT: mix([](std::uint32_t a, std::uint32_t b) { return a ^ b; }); break;
      case NOTSRCCOPY: mix([](std::uint32_t a, std::uint32_t) { return ~a; }); break;
      default:
        // The remaining operations, MERGEPAINT for one, go through the general function, which
        // also has the brush value at hand.
        for (int i = 0; i < n; ++i) drow[i] = Apply_Rop3(rop, srcv[i], drow[i], pat, mask);
        break;
    }
    d->end_span(target.left() + first, ty, n, target_span);
  }
  // Covers the whole clipped target, even where rows or columns had no source and kept their
  // pixels.
  d->notify(target);
  return true;
}

}  // namespace mv
