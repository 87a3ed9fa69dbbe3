#include "screens/print_title.h"

#include <algorithm>
#include <cstdlib>

namespace mv {

namespace {

// The font at another height, of the sign the font's own height has.
Font At_Height(const Font& font, std::int32_t magnitude) {
  LOGFONT lf = font.Log_Font();
  lf.lfHeight = lf.lfHeight < 0 ? -magnitude : magnitude;
  return Font::Create(lf);
}

std::int32_t Magnitude(const Font& font) {
  return font.Is_Valid() ? std::abs(font.Log_Font().lfHeight) : 0;
}

// The largest height from `low` to `high` at which `fits` holds, fits being
// true up to some height and false above it; 0 when it holds at none.
template <class F>
std::int32_t Largest_Fitting(std::int32_t low, std::int32_t high, F fits) {
  std::int32_t found = 0;
  while (low <= high) {
    const std::int32_t mid = low + (high - low) / 2;
    if (fits(mid)) {
      found = mid;
      low = mid + 1;
    } else {
      high = mid - 1;
    }
  }
  return found;
}

// A piece broken at its blanks into lines no wider than `width`; a word
// wider than that stands on a line of its own.
std::vector<std::string> Broken(Dc& dc, const std::string& text, std::int32_t width) {
  std::vector<std::string> lines;
  std::string line;
  std::size_t at = 0;
  while (at < text.size()) {
    // The next word with the blanks before it, which stay between words.
    const std::size_t start = text.find_first_not_of(' ', at);
    if (start == std::string::npos) break;
    const std::size_t end = std::min(text.find(' ', start), text.size());
    const std::string word = text.substr(start, end - start);
    const std::string trial = line.empty() ? word : line + text.substr(at, start - at) + word;
    if (!line.empty() && dc.Get_Text_Extent(trial).cx > width) {
      lines.push_back(line);
      line = word;
    } else {
      line = trial;
    }
    at = end;
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

}  // namespace

Print_Title::Print_Title(Dc& dc, const std::vector<Title_Piece>& pieces, const RECT& box, const Font& font,
                         const Font& smallest) {
  box_bottom_ = bottom_ = box.Bottom;
  font_ = font;
  std::vector<Title_Piece> shown;
  for (const Title_Piece& p : pieces)
    if (!p.Text.empty()) shown.push_back(p);
  if (shown.empty() || !font.Is_Valid()) return;
  const Font kept = dc.Current_Font();
  const std::int32_t left = box.Left, right = box.Right, width = std::max(0, box.Right - box.Left);
  auto width_of = [&](const std::string& s) { return dc.Get_Text_Extent(s).cx; };
  auto piece = [&](unsigned align) -> const Title_Piece* {
    for (const Title_Piece& p : shown)
      if (p.Align == align) return &p;
    return nullptr;
  };

  // One line: where each piece stands, empty when they do not all fit.
  auto one_line = [&](std::int32_t top) {
    std::vector<Placed> line;
    const std::int32_t gap = width_of("00");
    const std::int32_t h = dc.Get_Text_Extent("Tg").cy;
    const Title_Piece* l = piece(DT_LEFT);
    const Title_Piece* c = piece(DT_CENTER);
    const Title_Piece* r = piece(DT_RIGHT);
    const std::int32_t wl = l ? width_of(l->Text) : 0, wc = c ? width_of(c->Text) : 0,
                       wr = r ? width_of(r->Text) : 0;
    // The room between the side pieces, each kept a gap away.
    const std::int32_t lo = left + (l ? wl + (c || r ? gap : 0) : 0);
    const std::int32_t hi = right - (r ? wr + (c ? gap : 0) : 0);
    if (hi - lo < wc || (l && wl > width) || (r && wr > width)) return line;
    // Each piece at its place across the line, the middle one in the room
    // between the others where the middle of the line is not.
    const RECT band{left, top, right, top + h};
    if (l) line.push_back({l->Text, band, DT_LEFT});
    if (c) {
      const std::int32_t middle = left + (width - wc) / 2;
      const std::int32_t x = std::clamp(middle, lo, hi - wc);
      line.push_back(x == middle ? Placed{c->Text, band, DT_CENTER}
                                 : Placed{c->Text, RECT{x, top, x + wc, top + h}, DT_LEFT});
    }
    if (r) line.push_back({r->Text, band, DT_RIGHT});
    return line;
  };

  const std::int32_t full = Magnitude(font);
  const std::int32_t floor = std::min(full, std::max<std::int32_t>(1, Magnitude(smallest)));
  auto fits_one_line = [&](std::int32_t m) {
    dc.Select(At_Height(font, m));
    return !one_line(box.Top).empty();
  };
  dc.Select(font);
  if (!one_line(box.Top).empty()) {
    placed_ = one_line(box.Top);
    lines_ = 1;
  } else if (const std::int32_t smaller = Largest_Fitting(floor, full - 1, fits_one_line); smaller > 0) {
    font_ = At_Height(font, smaller);
    dc.Select(font_);
    placed_ = one_line(box.Top);
    lines_ = 1;
  } else {
    // A line for each piece, in the largest size in which each fits.
    auto each_fits = [&](std::int32_t m) {
      dc.Select(At_Height(font, m));
      for (const Title_Piece& p : shown)
        if (width_of(p.Text) > width) return false;
      return true;
    };
    std::int32_t m = Largest_Fitting(floor, full, each_fits);
    std::vector<std::pair<std::string, unsigned>> lines;
    if (m > 0) {
      for (const Title_Piece& p : shown) lines.emplace_back(p.Text, p.Align);
    } else {
      // Broken at blanks in the floor's size, smaller where a word needs it.
      auto words_fit = [&](std::int32_t k) {
        dc.Select(At_Height(font, k));
        for (const Title_Piece& p : shown)
          for (const std::string& s : Broken(dc, p.Text, width))
            if (width_of(s) > width) return false;
        return true;
      };
      m = words_fit(floor) ? floor : std::max<std::int32_t>(1, Largest_Fitting(1, floor - 1, words_fit));
      dc.Select(At_Height(font, m));
      for (const Title_Piece& p : shown)
        for (const std::string& s : Broken(dc, p.Text, width)) lines.emplace_back(s, p.Align);
    }
    font_ = m == full ? font : At_Height(font, m);
    dc.Select(font_);
    const std::int32_t h = dc.Get_Text_Extent("Tg").cy;
    std::int32_t top = box.Top;
    for (const auto& [text, align] : lines) {
      placed_.push_back({text, RECT{left, top, right, top + h}, align});
      top += h;
    }
    lines_ = static_cast<std::int32_t>(lines.size());
  }
  dc.Select(font_);
  for (const Placed& p : placed_) {
    bottom_ = std::max(bottom_, p.Box.Bottom);
    if (width_of(p.Text) > p.Box.Right - p.Box.Left) whole_ = false;
  }
  dc.Select(kept);
}

void Print_Title::Draw(Dc& dc) const {
  if (placed_.empty()) return;
  const Font kept = dc.Select(font_);
  for (const Placed& p : placed_) dc.Draw_Text(p.Text, p.Box, p.Align | DT_SINGLELINE | DT_NOPREFIX);
  dc.Select(kept);
}

}  // namespace mv
