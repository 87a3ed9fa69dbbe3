// A printed PDF file looked at as a viewer shows it: a page, or part of
// one, turned into grey dots by poppler's pdftoppm, at a resolution of the
// test's choosing.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "platform/tests/left_out.h"

namespace mv::testing {

struct Pdf_Dots {
  int Width = 0, Height = 0;
  std::string Grey;  // row by row, 0 black .. 255 white
  unsigned char At(int x, int y) const {
    return static_cast<unsigned char>(Grey[static_cast<std::size_t>(y) * Width + x]);
  }
};

// Whether poppler's tools, which read a printed PDF file back, are
// installed. Where they are not, what the caller goes on to do with them
// is left out, said at the caller (left_out.h: a failure under CI, a skip
// elsewhere).
inline bool Have_Poppler(Test_Place at = {}) {
  if (std::system("command -v pdftoppm >/dev/null 2>&1 && command -v pdfimages >/dev/null 2>&1") == 0) return true;
  Left_Out("poppler-utils (pdftoppm, pdfimages), which read a printed PDF file back (scripts/setup.sh installs them)",
           at);
  return false;
}

// The grey dots pdftoppm writes for `arguments` (which pages, at which
// resolution, which part) of the file `pdf`; none where it cannot read it.
inline Pdf_Dots Pdftoppm_Dots(const std::string& pdf, const std::string& arguments) {
  const std::string command = "pdftoppm -gray " + arguments + " '" + pdf + "' 2>/dev/null";
  Pdf_Dots d;
  FILE* f = popen(command.c_str(), "r");
  if (!f) return d;
  std::string pgm;
  char buf[65536];
  for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) pgm.append(buf, n);
  pclose(f);
  std::istringstream in(pgm);
  std::string magic;
  int maxval = 0;
  in >> magic >> d.Width >> d.Height >> maxval;
  in.get();
  if (magic != "P5" || d.Width <= 0 || d.Height <= 0 || !in) return Pdf_Dots{};
  d.Grey = pgm.substr(static_cast<std::size_t>(in.tellg()));
  if (d.Grey.size() < static_cast<std::size_t>(d.Width) * d.Height) return Pdf_Dots{};
  return d;
}

// `width` x `height` dots of the first page from (left, top), at `dpi`;
// none where pdftoppm cannot read the file.
inline Pdf_Dots Read_Pdf_Dots(const std::string& pdf, int dpi, int width, int height, int left = 0, int top = 0) {
  return Pdftoppm_Dots(pdf, "-f 1 -l 1 -r " + std::to_string(dpi) + " -x " + std::to_string(left) + " -y " +
                                std::to_string(top) + " -W " + std::to_string(width) + " -H " + std::to_string(height));
}

// The whole of page `page` (from 1) at `dpi`.
inline Pdf_Dots Read_Pdf_Page(const std::string& pdf, int page, int dpi) {
  const std::string n = std::to_string(page);
  return Pdftoppm_Dots(pdf, "-f " + n + " -l " + n + " -r " + std::to_string(dpi));
}

}  // namespace mv::testing
