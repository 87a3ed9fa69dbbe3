#include "core/day_sources.h"

#include "core/day_internal.h"

namespace mv {

namespace day_detail {
Day_Context& Context() { return Day_Sources(); }
}  // namespace day_detail

}  // namespace mv
