#include "catalogue/star_limits.h"

namespace mv {

std::int32_t Star_Limit_From_File(std::int32_t stored) {
  // A number of this edition wins where the two editions share one.
  for (std::int32_t limit : Star_Limit_Entries)
    if (stored == limit) return stored;
  for (int i = 0; i < Star_Limit_Entry_Count; ++i)
    if (stored == Earlier_Star_Limit_Entries[i]) return Star_Limit_Entries[i];
  return stored;
}

}  // namespace mv
