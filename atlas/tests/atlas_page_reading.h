// Reading a printed atlas page as a person reads paper: the page printed
// with the atlas's print tool (its texts and its picture), a text's place
// on it, a star's black disc, and a star found by its name; and the chart
// zoomed as a person zooms it.
#pragma once

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "atlas/atlas_window.h"
#include "catalogue/catalogue_constants.h"
#include "catalogue/star_body_table.h"
#include "catalogue/star_names.h"
#include "platform/drawn_text.h"
#include "platform/printer.h"
#include "platform/window.h"
#include "screens/print_job.h"
#include "screens/tests/print_fixture.h"
#include "screens/tests/test_printer.h"

namespace mv::atlas_test {

// The magnifier clicked in the middle of the chart until it is at `zoom`
// (at most `clicks` clicks); the zoom reached.
inline std::int32_t Zoom_In_The_Middle(cPlotStars& atlas, std::int32_t zoom, int clicks) {
  std::int32_t mode = 2;
  atlas.Set_Picture_Function(mode);
  Window& w = atlas.Win();
  const int cx = w.Client_Width() / 2, cy = (atlas.Date_Rect().Bottom + w.Client_Height()) / 2;
  for (int click = 0; click < clicks && Atlas_Zoom < zoom; ++click) {
    w.Simulate_Mouse(Window::Mouse_Kind::Down, cx, cy, MK_LEFT);
    w.Simulate_Mouse(Window::Mouse_Kind::Up, cx, cy, MK_LEFT);
  }
  return Atlas_Zoom;
}

// A printed page as the print tool makes it: the texts drawn on it and the
// picture of the page.
struct Printed_Page {
  std::vector<Drawn_Text> texts;
  Bitmap picture;
};

// The print tool pressed, the page printed at 200 dots per inch on A4
// landscape into a PDF file among the artefacts.
inline Printed_Page Print_With_The_Tool(cPlotStars& atlas, const std::string& name) {
  const char* dir = std::getenv("MARIVANE_ARTEFACTS");
  const std::string pdf = std::string(dir && *dir ? dir : "/tmp") + "/" + name + ".pdf";
  std::filesystem::remove(pdf);
  Printers::Set_Discovery_Hook([] { return Printers::Discovery{{}, true}; });
  std::vector<std::vector<Drawn_Text>> pages;
  Printed_Page page;
  test::Test_Printer printer([&](const Printer_Settings& p) {
    auto doc = std::make_unique<Print_Document>(p, test::Geometry(200, 2230, 1560, 2339, 54, 47));
    doc->Record_Texts(pages);
    page.picture = doc->DC().Current_Bitmap();
    return doc;
  });
  Set_Print_Dialog_Hook([&](Print_Dialog_Request& r) {
    r.Printer.Device_Name = Pdf_Printer_Name;
    r.Printer.Output_File = pdf;
    return true;
  });
  const RECT tool = atlas.Tool_Rect(8);
  atlas.Win().Simulate_Mouse(Window::Mouse_Kind::Down, tool.Left + 5, tool.Top + 5, MK_LEFT);
  atlas.Win().Simulate_Mouse(Window::Mouse_Kind::Up, tool.Left + 5, tool.Top + 5, MK_LEFT);
  Set_Print_Dialog_Hook({});
  Printers::Set_Discovery_Hook({});
  if (!pages.empty()) page.texts = pages.front();
  if (dir && *dir && page.picture.Is_Valid()) page.picture.Save_Png(std::string(dir) + "/" + name + ".png");
  return page;
}

// The middle of the first text drawn as `text`; nullopt when there is none.
inline std::optional<POINTAPI> Text_Middle(const std::vector<Drawn_Text>& texts, const std::string& text) {
  for (const Drawn_Text& t : texts)
    if (t.Text == text) return POINTAPI{(t.Box.Left + t.Box.Right) / 2, (t.Box.Top + t.Box.Bottom) / 2};
  return std::nullopt;
}

// The middle of the largest black disc within `radius` pixels of (x, y) on
// the page, grid lines left out: a pixel in a black run of more than
// `line` pixels across or down is a line's, unless the pixels above and
// below it (or left and right) are black too, as inside a disc.
inline std::optional<std::pair<double, double>> Disc_Middle(const Bitmap& b, int x, int y, int radius, int line) {
  auto black = [&](int px, int py) { return Get_R(b.Colour_At(px, py)) < 128 && b.Colour_At(px, py) != CLR_INVALID; };
  auto run = [&](int px, int py, int dx, int dy) {
    int n = 1;
    for (int k = 1; k <= line && black(px + k * dx, py + k * dy); ++k) ++n;
    for (int k = 1; k <= line && black(px - k * dx, py - k * dy); ++k) ++n;
    return n;
  };
  auto ink = [&](int px, int py) {
    if (!black(px, py)) return false;
    if (run(px, py, 1, 0) > line && !(black(px, py - 1) && black(px, py + 1))) return false;
    if (run(px, py, 0, 1) > line && !(black(px - 1, py) && black(px + 1, py))) return false;
    return true;
  };
  const int w = 2 * radius + 1;
  std::vector<int> seen(static_cast<std::size_t>(w * w), 0);
  std::vector<std::pair<int, int>> best;
  for (int sy = y - radius; sy <= y + radius; ++sy)
    for (int sx = x - radius; sx <= x + radius; ++sx) {
      auto at = [&](int px, int py) -> int& { return seen[static_cast<std::size_t>((py - y + radius) * w + px - x + radius)]; };
      if (at(sx, sy) || !ink(sx, sy)) continue;
      std::vector<std::pair<int, int>> blob, todo{{sx, sy}};
      at(sx, sy) = 1;
      while (!todo.empty()) {
        auto [px, py] = todo.back();
        todo.pop_back();
        blob.push_back({px, py});
        for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
          const int nx = px + dx, ny = py + dy;
          if (std::abs(nx - x) > radius || std::abs(ny - y) > radius || at(nx, ny) || !ink(nx, ny)) continue;
          at(nx, ny) = 1;
          todo.push_back({nx, ny});
        }
      }
      if (blob.size() > best.size()) best = blob;
    }
  if (best.empty()) return std::nullopt;
  double sx = 0, sy = 0;
  for (auto [px, py] : best) {
    sx += px;
    sy += py;
  }
  return std::pair{sx / static_cast<double>(best.size()), sy / static_cast<double>(best.size())};
}

inline std::int32_t Star_Named(const std::string& name) {
  for (std::int32_t i = stardata::First_Star; i < 400 && i <= Star_Table_Upper_Bound(); ++i)
    if (Star_Main_Name(i) == name) return i;
  return -1;
}

}  // namespace mv::atlas_test
