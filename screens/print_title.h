// The title of a printed page: one line of pieces, each at the left, in
// the middle or at the right of the page (the sights page: its date, its
// time and zone, its position), or a single piece in the middle. Whatever
// the paper, every piece is printed whole and none over another: the line
// is set smaller where it is too long for the page, and broken onto
// further lines where even the page's text size is too large for it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "magvar/records.h"
#include "platform/gdi.h"

namespace mv {

struct Title_Piece {
  std::string Text;
  unsigned Align = DT_CENTER;  // DT_LEFT, DT_CENTER or DT_RIGHT; one piece of each at most
};

class Print_Title {
 public:
  Print_Title() = default;
  // Lays the pieces out across `box` from its top, measured on `dc`:
  // 1. on one line in `font`, each piece at its place (the middle one moved
  //    aside, towards the wider room, where a side piece would reach it),
  //    with at least two figures' width between two pieces;
  // 2. else on one line in a smaller font, down to the size of `smallest`
  //    (the text under the title: a title no smaller than its page's text);
  // 3. else each piece on a line of its own, in the largest of those sizes
  //    in which each fits its line;
  // 4. else in the size of `smallest`, a piece broken at its blanks onto
  //    as many lines as it takes, in a size smaller still where a single
  //    word is wider than the page.
  // The font selected in `dc` is left as it was.
  Print_Title(Dc& dc, const std::vector<Title_Piece>& pieces, const RECT& box, const Font& font,
              const Font& smallest);

  // Draws the title; the font selected in `dc` is left as it was.
  void Draw(Dc& dc) const;
  // The bottom of the title: that of `box` while it takes one line of the
  // height the box was made for, lower when it takes more.
  std::int32_t Bottom() const { return bottom_; }
  // How much lower the title reaches than the box it was given.
  std::int32_t Growth() const { return bottom_ - box_bottom_; }
  std::int32_t Lines() const { return lines_; }
  // Every line of it is printed whole: none is wider than the box (on a
  // box too narrow for a single letter none can be).
  bool Whole() const { return whole_; }
  // The font it prints in: `font`, or a smaller one made for it.
  const Font& Font_Used() const { return font_; }

 private:
  struct Placed {
    std::string Text;
    RECT Box;  // the line across the page, or the piece's own where it stands aside
    unsigned Align;
  };
  Font font_;
  std::vector<Placed> placed_;
  std::int32_t bottom_ = 0, box_bottom_ = 0, lines_ = 0;
  bool whole_ = true;
};

}  // namespace mv
