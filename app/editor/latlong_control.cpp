#include "app/editor/latlong_control.h"

#include <algorithm>

#include "app/editor/dates_control.h"
#include "core/formatting.h"
#include "platform/conventions.h"
#include "platform/number_format.h"

namespace mv {

namespace {

RECT Grown(RECT r, int by) {
  r.Left -= by;
  r.Top -= by;
  r.Right += by;
  r.Bottom += by;
  return r;
}

RECT Moved_Right(RECT r, int dx) {
  r.Left += dx;
  r.Right += dx;
  return r;
}

std::string Trimmed(const std::string& s) {
  size_t b = s.find_first_not_of(' ');
  return b == std::string::npos ? std::string() : s.substr(b);
}

}  // namespace

void cLatLong::MyLatLongPosn(const RECT& r) {
  Box1_ = RECT{r.Right + 25, r.Top, r.Right + 25 + Field_Width_, r.Bottom};
  Frame1_ = Grown(Box1_, 3);
  Box2_ = Moved_Right(Box1_, Field_Width_ + 25);
  Frame2_ = Moved_Right(Frame1_, Field_Width_ + 25);
}

void cLatLong::MyShaDecPosn(const RECT& r) {
  Box2_ = RECT{r.Right + 25, r.Top, r.Right + 25 + Field_Width_, r.Bottom};
  Frame2_ = Grown(Box2_, 3);
  Box1_ = Moved_Right(Box2_, Field_Width_ + 15);
  Frame1_ = Moved_Right(Frame2_, Field_Width_ + 15);
}

void cLatLong::MyAltAzPosn(const RECT& r) {
  Box1_ = RECT{r.Right + 25, r.Top, r.Right + 25 + Field_Width_, r.Bottom};
  Frame1_ = Grown(Box1_, 3);
  Box2_ = Moved_Right(Box1_, Field_Width_ + 15);
  Box2_.Right -= 15;
  Frame2_ = Moved_Right(Frame1_, Field_Width_ + 15);
}

void cLatLong::Draw_Pair(Dc& dc, bool enabled, const std::string& first, const std::string& second) {
  const Field_Drawing_Objects& d = Field_Drawing();
  dc.Fill_Rect(Frame1_, d.Brush_White);
  dc.Fill_Rect(Frame2_, d.Brush_White);
  RECT f1 = Frame1_, f2 = Frame2_;
  const unsigned edge = enabled ? EDGE_SUNKEN : EDGE_ETCHED;
  dc.Draw_Edge(f1, edge, BF_RECT);
  dc.Draw_Edge(f2, edge, BF_RECT);
  if (!enabled) dc.Set_Text_Colour(d.Grey_Text);
  int old_mode = dc.Set_Bk_Mode(TRANSPARENT);
  dc.Draw_Text(first, Box1_, DT_RIGHT);
  dc.Draw_Text(second, Box2_, DT_RIGHT);
  dc.Set_Bk_Mode(old_mode);
  dc.Set_Text_Colour(RGB(0, 0, 0));
}

void cLatLong::DrawMe(Dc& dc, bool enabled) { Draw_Pair(dc, enabled, Lat_Text_, Longt_Text_); }

void cLatLong::DrawMe_AltAz(Dc& dc, bool enabled) { Draw_Pair(dc, enabled, Alt_Text_, Az_Text_); }

void cLatLong::DrawMe_Sights(Dc& dc) {
  const Field_Drawing_Objects& d = Field_Drawing();
  Font old = dc.Select(Font_);
  int old_mode = dc.Set_Bk_Mode(TRANSPARENT);
  // The whole span of the field, the gap between its boxes included: its
  // owner may have written across both (a message in place of the
  // position), and nothing of that may stay beside the two angles.
  dc.Fill_Rect(Span(), d.Brush_White);
  dc.Draw_Text(Lat_Text_, Box1_, DT_RIGHT);
  dc.Draw_Text(Longt_Text_, Box2_, DT_RIGHT);
  dc.Set_Bk_Mode(old_mode);
  dc.Select(d.Font_Current.Is_Valid() ? d.Font_Current : old);
}

RECT cLatLong::Span() const {
  return RECT{std::min(Frame1_.Left, Frame2_.Left), std::min(Frame1_.Top, Frame2_.Top),
              std::max(Frame1_.Right, Frame2_.Right), std::max(Frame1_.Bottom, Frame2_.Bottom)};
}

void cLatLong::Edit_Lat() {
  Edit_Req = Edit_Request{};
  Edit_Req.hFont = Field_Drawing().Font_Current;
  Edit_Req.Cell = Box1_;
  Edit_Req.Field = "Lat";
  Edit_Req.Value = Latitude_;
  Edit_Req.Initial = Lat_Text_;
  Edit_Common_Call();
}

void cLatLong::Edit_Long() {
  Edit_Req = Edit_Request{};
  Edit_Req.hFont = Field_Drawing().Font_Current;
  Edit_Req.Cell = Box2_;
  Edit_Req.Field = "Long";
  Edit_Req.Value = Longitude_;
  Edit_Req.Initial = Longt_Text_;
  Edit_Common_Call();
}

void cLatLong::Edit_Common_Call() {
  Edit_Req.Cell.Top += Offset_;
  Edit_Req.Cell.Bottom += Offset_;
  Edit_Req.Owner = Owner_;
  Edit_Req.OwnerForm = Owner_Form_;
  Edit_Req.Kind = Kind_;
  Edit_Req.Align = 2;
  Edit_Start();
  if (Owner_Form_) Owner_Form_->Update_Window();
  Edit_Show_Caret();
}

void cLatLong::Latitude(float v) {
  Latitude_ = v;
  Lat_Text_ = Trimmed(Format_Latitude(v, Dec_Places_, false));
}

void cLatLong::Longitude(float v) {
  Longitude_ = v;
  Second_Is_SHA_ = false;
  Longt_Text_ = Trimmed(Format_Longitude(v, Dec_Places_, false));
}

void cLatLong::SHA(float v) {
  Longitude_ = v;
  Second_Is_SHA_ = true;
  Longt_Text_ = Trimmed(Format_Angle_DM(v, Dec_Places_, false));
}

void cLatLong::Altitude(float v) {
  Altitude_ = v;
  Alt_Text_ = Trimmed(Format_Angle_DM(v, Dec_Places_, false));
}

void cLatLong::Azimuth(double v) {
  Azimuth_ = v;
  Az_Text_ = Format_Number(Round_Even(v * Deg_Per_Rad, 1), "000\xC2\xB0.0");
}

void cLatLong::ResetDecPlaces(std::int32_t n) {
  Dec_Places_ = n;
  Lat_Text_ = Trimmed(Format_Latitude(Latitude_, n, false));
  // A longitude keeps its E or W; only an SHA is a plain angle.
  Longt_Text_ = Second_Is_SHA_ ? Trimmed(Format_Angle_DM(Longitude_, n, false))
                               : Trimmed(Format_Longitude(Longitude_, n, false));
}

void cLatLong::FontType(const Font& font) {
  Font_ = font;
  Field_Drawing_Objects& d = Field_Drawing();
  static Dc own;
  Dc* dc = d.Mem_DC;
  if (!dc) {
    if (!own.Is_Valid()) own = Dc::Create_Memory();
    dc = &own;
  }
  Font old = dc->Select(font);
  Field_Width_ = dc->Get_Text_Extent("000\xC2\xB0 00'.00 W").cx + 1;
  dc->Select(d.Font_Current.Is_Valid() ? d.Font_Current : old);
}

}  // namespace mv
