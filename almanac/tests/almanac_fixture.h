// Shared drawing objects for the almanac's drawing tests, made on a memory
// context with the main window's font as at start-up, and a page computed
// once per date.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "almanac/almanac_page.h"
#include "app/editor/dates_control.h"
#include "app/drawing/drawing_objects.h"
#include "app/shell/editor_install.h"
#include "core/calendar.h"
#include "platform/gdi.h"

namespace mv::test {

inline void Ensure_Drawing_Objects() {
  static Dc main_dc;
  if (GDI_Objects_Created()) return;
  main_dc = Dc::Create_Memory();
  Create_Drawing_Objects_On(main_dc);
  Use_Shared_Drawing_Objects();
}

inline std::string Almanac_Artefacts() {
  const char* env = std::getenv("MARIVANE_ARTEFACTS");
  std::filesystem::path dir = env && *env ? env : std::filesystem::temp_directory_path() / "marivane_artefacts";
  std::filesystem::create_directories(dir);
  return dir.string();
}

// 0h UT of a Gregorian date.
inline double Day_Of(int year, int month, int day) {
  SYSTEMTIME t{};
  t.wYear = static_cast<std::uint16_t>(year);
  t.wMonth = static_cast<std::uint16_t>(month);
  t.wDay = static_cast<std::uint16_t>(day);
  return Date_To_J2000(t, false);
}

// Pages are costly; each date is computed once per run.
inline const cAlmanac& Page_Of(double jd) {
  static std::map<double, cAlmanac> pages;
  auto it = pages.find(jd);
  if (it == pages.end()) {
    it = pages.emplace(jd, cAlmanac()).first;
    it->second.MyJD(jd);
  }
  return it->second;
}

// Dark pixels (not white) of a bitmap inside a rectangle.
inline int Ink(const Bitmap& b, const RECT& r) {
  int n = 0;
  for (int y = r.Top; y < r.Bottom; ++y)
    for (int x = r.Left; x < r.Right; ++x) {
      COLORREF c = b.Colour_At(x, y);
      if (c != CLR_INVALID && Get_R(c) + Get_G(c) + Get_B(c) < 3 * 128) ++n;
    }
  return n;
}

// The right-most column holding ink in a rectangle, -1 when none.
inline int Right_Ink(const Bitmap& b, const RECT& r) {
  for (int x = r.Right - 1; x >= r.Left; --x)
    if (Ink(b, RECT{x, r.Top, x + 1, r.Bottom}) > 0) return x;
  return -1;
}

}  // namespace mv::test
