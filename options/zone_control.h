// The zone controls of the Options dialog: a zone's offset shown as a sign
// and hours and minutes in a box, set by typing its parts or by clicking
// its sign. The Time page has one, the program's zone; the Times page
// three, the plan's departure and arrival zones and the offset specified
// for its arrival times. Each is one Zone_Control over the place its zone
// is kept.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace mv {

// A zone offset typed in one run, part by part in the order it is read:
// its sign, its hours, its minutes. `shown` is the offset the control
// shows, minutes east of Greenwich (the one typed so far, or the zone
// kept), `west` its side (an offset of 0:00 keeps the side typed or
// clicked); `field` is "Sign" (`value` 1 west, 0 east), "Hour" or
// "Minutes" and `value` the number typed, the other parts as shown. The
// offset is kept when it is one a zone can have (Zone_Can_Be_Set). A
// sign, or hours, that make none with the parts shown beside them but
// that the parts still to come can make one of are held: -, 09, 30 typed
// over +12:45 is -9:30, and 12, 00 typed over -3:30 is -12:00. Anything
// else is refused, minutes of 60 or more too: an hour has 60 minutes.
struct Zone_Part {
  enum class Taken { Kept, Held, Refused };
  Taken taken = Taken::Refused;
  std::int32_t offset = 0;  // the offset with the part typed
};
Zone_Part Zone_Part_Typed(std::int32_t shown, bool west, const std::string& field, int value);

// Where a zone control's zone is kept.
class Zone_Kept {
 public:
  // The zone as it is kept: its offset as stored, minutes east of
  // Greenwich, and whether it was taken from the computer and follows it.
  struct State {
    std::int32_t offset = 0;
    bool follows = false;
    bool operator==(const State&) const = default;
  };
  virtual ~Zone_Kept() = default;
  // The offset the zone has, minutes east: where it follows the computer,
  // the one in force at the time the zone is for.
  virtual std::int32_t In_Force() const = 0;
  virtual State Kept() const = 0;
  virtual void Keep(const State& state) = 0;
};

// The program's zone: TZ_Bias, following the computer while AutoTZ is set.
std::unique_ptr<Zone_Kept> Program_Zone_Kept();
// The plan's departure zone (row 0) and arrival zone (row 1), each in
// force at its time, and the offset specified for its arrival times
// (row 2).
std::unique_ptr<Zone_Kept> Plan_Zone_Kept(int row);

class Zone_Control {
 public:
  explicit Zone_Control(std::unique_ptr<Zone_Kept> zone) : zone_(std::move(zone)) {}

  // The control as the dialog opens: nothing typed, no side chosen, no
  // change made.
  void Reset();
  // The offset shown: the one typed so far in a run that has made no zone
  // yet, else the zone's in force.
  std::int32_t Shown() const;
  // The side of Greenwich shown: an offset of 0:00 keeps the side last
  // typed or clicked, so that the hours typed next take it.
  bool West() const;
  // What a part did to the zone.
  enum class Taken { Changed, As_It_Was, Held, Refused };
  // A part typed ("Hour" or "Minutes", `value` the number typed), or the
  // sign typed or clicked ("Sign", `value` 1 for west). A part held waits
  // for the next; a part refused (the caller sounds the warning) is as if
  // never typed: the zone as it was, and what the run typed before it
  // still waiting.
  Taken Part(const std::string& field, int value);
  // Whether a run of typing waits for its next part.
  bool Typing() const { return typed_.has_value(); }
  // The run of typing ends: true where a sign or hours still waiting made
  // no zone, and are refused (the caller sounds the warning).
  bool End_Typing();
  // The zone was set otherwise than through the control (a button of its
  // page): the control starts from it afresh.
  void Set_Elsewhere();

 private:
  // The control sets the zone `offset`: the navigator's choice, kept as
  // set. One the zone has already is no choice; and back at the offset it
  // had before the control first changed it, the zone is again as it was
  // then, following the computer where it did: a control that ends as it
  // began has changed nothing.
  bool Set(std::int32_t offset);

  std::unique_ptr<Zone_Kept> zone_;
  bool west_ = false;
  std::optional<std::int32_t> typed_;
  struct Before {
    Zone_Kept::State kept;
    std::int32_t in_force = 0;
  };
  std::optional<Before> before_;
};

}  // namespace mv
