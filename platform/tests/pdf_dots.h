// A printed PDF file looked at as a viewer shows it: part of a page turned
// into grey dots by poppler's pdftoppm, at a resolution of the test's
// choosing.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

namespace mv::testing {

struct Pdf_Dots {
  int Width = 0, Height = 0;
  std::string Grey;  // row by row, 0 black .. 255 white
  unsigned char At(int x, int y) const {
    return static_cast<unsigned char>(Grey[static_cast<std::size_t>(y) * Width + x]);
  }
};

inline bool Have_Pdftoppm() { return std::system("command -v pdftoppm >/dev/null 2>&1") == 0; }

// `width` x `height` dots of the first page from (left, top), at `dpi`;
// none where pdftoppm cannot read the file.
inline Pdf_Dots Read_Pdf_Dots(const std::string& pdf, int dpi, int width, int height, int left = 0, int top = 0) {
  const std::string command = "pdftoppm -f 1 -l 1 -gray -r " + std::to_string(dpi) + " -x " + std::to_string(left) +
                              " -y " + std::to_string(top) + " -W " + std::to_string(width) + " -H " +
                              std::to_string(height) + " '" + pdf + "' 2>/dev/null";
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

}  // namespace mv::testing
