/*
 * Turns typed signs, hours and minutes into a zone offset and stores it in the program's settings
 * or the current plan. A control passes each part, with the offset and side it shows, to a
 * function that keeps, holds or refuses the result. Held offsets stay inside the control; kept
 * ones go through the storage interface, whose two implementations read and write global data
 * directly.
 */
#include "options/zone_control.h"

#include <cstdlib>

#include "app/settings/local_zone.h"
#include "app/settings/user_data.h"
#include "core/navplan.h"
#include "core/time_zone.h"

namespace mv {

Zone_Part Zone_Part_Typed(std::int32_t shown, bool west, const std::string& field, int value) {
  // An hour has 60 minutes: minutes past 59 are no part of a zone.
  if (field == "Minutes" && (value < 0 || value > 59)) return {Zone_Part::Taken::Refused, shown};
  const int a = std::abs(shown);
  if (field == "Sign") west = value != 0;
  // The size is worked out without its sign, so division and remainder split it cleanly. With
  // +12:45 shown (765), hours of 9 give 540 + 45 = 585, and minutes of 30 typed next give 540 + 30
  // = 570; west makes that -570.
  const int size = field == "Hour" ? value * 60 + a % 60 : field == "Minutes" ? a / 60 * 60 + value : a;
  const std::int32_t offset = west ? -size : size;
  if (Zone_Can_Be_Set(offset)) return {Zone_Part::Taken::Kept, offset};
  // A sign is read before the hours, and hours before the minutes: what
  // the parts still to come can make a zone of waits for them.
  const bool waits = field == "Sign" || (field == "Hour" && Zone_Can_Be_Set(west ? -value * 60 : value * 60));
  return {waits ? Zone_Part::Taken::Held : Zone_Part::Taken::Refused, offset};
}

namespace {

class Program_Zone final : public Zone_Kept {
 public:
  std::int32_t In_Force() const override { return TZ_Bias; }
  State Kept() const override { return {TZ_Bias, Is_True(User_Settings.AutoTZ)}; }
  void Keep(const State& state) override {
    TZ_Bias = state.offset;
    User_Settings.AutoTZ = state.follows ? VB_TRUE : VB_FALSE;
  }
};

class Plan_Zone final : public Zone_Kept {
 public:
  explicit Plan_Zone(int row) : row_(row) {}
  std::int32_t In_Force() const override {
    const Plan_Header& p = Current_Plan;
    if (row_ == 0) return Zone_In_Force(Departure_Zone(p), p.ETD);
    if (row_ == 1) return Zone_In_Force(Arrival_Zone(p), p.ETA);
    return p.TimeOffset;
  }
  // The stored offset can differ from the one in force while the zone follows the computer, so
  // both are needed to put a zone back.
  State Kept() const override {
    const Plan_Header& p = Current_Plan;
    if (row_ == 0) return {p.ETDZone, Plan_Zone_Follows_Computer(p, Plan_Departure_Zone_Taken)};
    if (row_ == 1) return {p.ETAZone, Plan_Zone_Follows_Computer(p, Plan_Arrival_Zone_Taken)};
    return {p.TimeOffset, false};
  }
  void Keep(const State& state) override {
    Plan_Header& p = Current_Plan;
    if (row_ == 0) {
      // The field is 16 bits wide, so the offset must fit that range before it gets here.
      p.ETDZone = static_cast<std::int16_t>(state.offset);
      Set_Plan_Zone_Follows_Computer(p, Plan_Departure_Zone_Taken, state.follows);
    } else if (row_ == 1) {
      p.ETAZone = static_cast<std::int16_t>(state.offset);
      Set_Plan_Zone_Follows_Computer(p, Plan_Arrival_Zone_Taken, state.follows);
    } else {
      p.TimeOffset = state.offset;
    }
  }

 private:
  int row_;
};

}  // namespace

std::unique_ptr<Zone_Kept> Program_Zone_Kept() { return std::make_unique<Program_Zone>(); }

std::unique_ptr<Zone_Kept> Plan_Zone_Kept(int row) { return std::make_unique<Plan_Zone>(row); }

void Zone_Control::Reset() {
  west_ = false;
  typed_.reset();
  before_.reset();
}

std::int32_t Zone_Control::Shown() const { return typed_.value_or(zone_->In_Force()); }

bool Zone_Control::West() const {
  if (typed_) return *typed_ < 0;
  const std::int32_t v = zone_->In_Force();
  // Zero carries no sign, so the side is remembered apart: west chosen at 0:00, then hours of 5,
  // gives -300.
  return v < 0 || (v == 0 && west_);
}

Zone_Control::Taken Zone_Control::Part(const std::string& field, int value) {
  const Zone_Part part = Zone_Part_Typed(Shown(), West(), field, value);
  if (part.taken == Zone_Part::Taken::Held) {
    typed_ = part.offset;
    return Taken::Held;
  }
  // Refused, the part is as if never typed: what the run typed before it
  // still waits for the parts to come.
  if (part.taken == Zone_Part::Taken::Refused) return Taken::Refused;
  typed_.reset();
  if (field == "Sign") west_ = value != 0;
  return Set(part.offset) ? Taken::Changed : Taken::As_It_Was;
}

bool Zone_Control::End_Typing() {
  const bool waiting = typed_.has_value();
  typed_.reset();
  return waiting;
}

void Zone_Control::Set_Elsewhere() {
  west_ = false;
  typed_.reset();
  // A state remembered from before the outside change must go, or typing the old offset again
  // would bring that state back over it.
  before_.reset();
}

bool Zone_Control::Set(std::int32_t offset) {
  const std::int32_t now = zone_->In_Force();
  if (offset == now) return false;
  if (!before_) before_ = Before{zone_->Kept(), now};
  // Compared with the offset that was in force, not the stored one. A following zone at 120
  // changed to 180 stops following; set to 120 again, it gets its stored offset and its following
  // back.
  if (offset == before_->in_force) {
    zone_->Keep(before_->kept);
    before_.reset();
  } else {
    zone_->Keep({offset, false});
  }
  return true;
}

}  // namespace mv
