// The calendar of the view on show pinned for a test: Gregorian unless the
// test says Julian.
#pragma once

#include "core/calendar.h"

namespace mv::testing_support {

struct Fixed_View_Calendar final : View_Calendar {
  bool Julian = false;
  Fixed_View_Calendar() = default;
  explicit Fixed_View_Calendar(bool julian) : Julian(julian) {}
  bool Julian_Dates() const override { return Julian; }
};

// A fixed calendar bound for the life of a scope.
class Pinned_View_Calendar {
 public:
  explicit Pinned_View_Calendar(bool julian = false) : calendar_(julian), binding_(Screen_Calendar, calendar_) {}
  void Julian(bool julian) { calendar_.Julian = julian; }

 private:
  Fixed_View_Calendar calendar_;
  Seam_Binding<View_Calendar> binding_;
};

}  // namespace mv::testing_support
