// A table screen's column layout as undo keeps it: widths per display
// position, visibility per data column, data column per display position.
#pragma once

#include <cstdint>
#include <vector>

namespace mv {

struct Column_Layout {
  std::vector<std::int32_t> Widths;
  std::vector<std::int16_t> Visible;
  std::vector<std::int32_t> Ptr;
  bool operator==(const Column_Layout&) const = default;
};

}  // namespace mv
