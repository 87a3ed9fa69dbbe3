// The world map surface. The stored picture is a 1-bit Windows bitmap; it
// is decoded here rather than by the toolkit so that nothing but the bytes
// embedded in the program is needed.
#include "eclipses/eclipse_view.h"

#include <cstring>
#include <string>
#include <vector>

#include "catalogue/data_tables.h"
#include "core/little_endian.h"
#include "eclipses/eclipse_map.h"

namespace mv {

namespace {

constexpr std::int32_t World_Map_Table = 130;
constexpr int Map_W = 1418, Map_H = 970;

}  // namespace

Dc& Eclipse_Map_Mem_DC() {
  static Dc dc = [] {
    Dc d = Dc::Create_Memory();
    d.Set_Bk_Mode(TRANSPARENT);
    d.Select(Brush::Null());
    return d;
  }();
  return dc;
}

Bitmap Load_World_Map() {
  ++World_Map_Reads;
  Bitmap mono = Bitmap::Create_Mono(Map_W, Map_H);
  Dc dc = Dc::On_Bitmap(mono);
  dc.Pat_Blt(0, 0, Map_W, Map_H, WHITENESS);
  std::vector<std::uint8_t> b;
  std::string error;
  if (!Fetch_Stored_Table(Stored_Table{"", World_Map_Table}, b, error)) return mono;
  // BITMAPFILEHEADER "BM", then BITMAPINFOHEADER; only 1 bit per pixel,
  // uncompressed, is expected.
  if (b.size() < 62 || b[0] != 'B' || b[1] != 'M') return mono;
  const std::uint32_t off = Load_LE<std::uint32_t>(b.data() + 10);
  const std::uint32_t header = Load_LE<std::uint32_t>(b.data() + 14);
  const auto width = static_cast<std::int32_t>(Load_LE<std::uint32_t>(b.data() + 18));
  const auto height_raw = static_cast<std::int32_t>(Load_LE<std::uint32_t>(b.data() + 22));
  const int bits = Load_LE<std::uint16_t>(b.data() + 28);
  if (bits != 1 || Load_LE<std::uint32_t>(b.data() + 30) != 0 || width <= 0 || height_raw == 0) return mono;
  const std::size_t pal = 14 + header;
  if (pal + 8 > b.size()) return mono;
  // Which bit value is dark: the palette entry with the lower brightness.
  const int lum0 = b[pal] + b[pal + 1] + b[pal + 2];
  const int lum1 = b[pal + 4] + b[pal + 5] + b[pal + 6];
  const int dark_bit = lum0 <= lum1 ? 0 : 1;
  const bool bottom_up = height_raw > 0;
  const std::int32_t height = bottom_up ? height_raw : -height_raw;
  const std::size_t stride = ((static_cast<std::size_t>(width) + 31) / 32) * 4;
  if (off + stride * static_cast<std::size_t>(height) > b.size()) return mono;
  for (std::int32_t row = 0; row < height && row < Map_H; ++row) {
    const std::int32_t src_row = bottom_up ? height - 1 - row : row;
    const std::uint8_t* line = b.data() + off + stride * static_cast<std::size_t>(src_row);
    for (std::int32_t x = 0; x < width && x < Map_W; ++x) {
      const int bit = (line[x >> 3] >> (7 - (x & 7))) & 1;
      if (bit == dark_bit) dc.Set_Pixel(x, row, RGB(0, 0, 0));
    }
  }
  return mono;
}

void Make_Eclipse_Map_Bitmap(const std::int32_t& width, const std::int32_t& height) {
  Set_Eclipse_Map_Size(width, height);
  Eclipse_Map_Base_Bmp.Delete();
  Eclipse_Map_Work_Bmp.Delete();
  Eclipse_Plan_Layer_Bmp.Delete();
  Dc& map_dc = Eclipse_Map_Mem_DC();
  map_dc.Select(Mem_DC_Org_Bitmap.Is_Valid() ? Mem_DC_Org_Bitmap : Bitmap::Create_Mono(1, 1));
  Bitmap mono = Load_World_Map();
  Dc mono_dc = Dc::Create_Memory();
  mono_dc.Select(mono);

  Mem_DC.Select(Brush_Null);
  Eclipse_Map_Base_Bmp = Create_DIB_Section(width, height, VB_FALSE);
  Mem_DC.Select(Eclipse_Map_Base_Bmp);
  const COLORREF text = Mem_DC.Set_Text_Colour(RGB(153, 153, 153));
  const COLORREF back = Mem_DC.Set_Bk_Colour(RGB(255, 255, 255));
  Mem_DC.Stretch_Blt(0, 0, width, height, mono_dc, 0, 0, Map_W, Map_H, SRCCOPY);
  Mem_DC.Select(Pen_Black);
  Mem_DC.Select(Brush_Null);
  Mem_DC.Rectangle(0, 0, width, height);
  Mem_DC.Set_Text_Colour(RGB(0, 0, 0));
  Mem_DC.Set_Bk_Colour(back);
  (void)text;
  Mem_DC.Select(Mem_DC_Org_Bitmap);

  Eclipse_Plan_Layer_Bmp = Create_DIB_Section(width, height, VB_FALSE);
  Eclipse_Map_Work_Bmp = Create_DIB_Section(width, height, VB_FALSE);
  map_dc.Select(Eclipse_Map_Work_Bmp);
}

void Delete_Eclipse_Bitmaps() {
  Eclipse_Map_Mem_DC().Select(Bitmap::Create_Mono(1, 1));
  Eclipse_Page_Bitmap.Delete();
  Eclipse_Map_Base_Bmp.Delete();
  Eclipse_Map_Work_Bmp.Delete();
  Eclipse_Plan_Layer_Bmp.Delete();
}

}  // namespace mv
