// Service slots: the replaceable entries (std::function) through which one
// part of the program calls another that it must not know by name. The
// program fills every slot at start-up. A slot nothing filled holds a stand-in
// that does the harmless thing -- and says so: calling it hands the slot's
// name to the reporter before the stand-in runs, so that a test which
// forgot to fill a slot it relies on does not pass for the wrong reason.
// Plain C++, no toolkit.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace mv {

// Who hears of a call to an unfilled slot. Empty (the default): nobody;
// the test programs put a reporter here that fails the running test.
using Unfilled_Slot_Reporter = std::function<void(const std::string& slot)>;
inline Unfilled_Slot_Reporter& Unfilled_Slot_Report() {
  static Unfilled_Slot_Reporter reporter;
  return reporter;
}

inline void Report_Unfilled_Slot(const std::string& slot) {
  if (const Unfilled_Slot_Reporter& r = Unfilled_Slot_Report()) r(slot);
}

// The stand-in an unfilled slot holds: its name and the harmless action.
template <class Signature>
struct Unfilled_Slot;

template <class R, class... Args>
struct Unfilled_Slot<R(Args...)> {
  std::string Name;
  std::function<R(Args...)> Stand_In;
  R operator()(Args... args) const {
    Report_Unfilled_Slot(Name);
    return Stand_In(std::forward<Args>(args)...);
  }
};

// Leaves `slot` unfilled: it does what `stand_in` does and reports `name`.
template <class R, class... Args, class F>
void Leave_Unfilled(std::function<R(Args...)>& slot, std::string name, F&& stand_in) {
  slot = Unfilled_Slot<R(Args...)>{std::move(name), std::function<R(Args...)>(std::forward<F>(stand_in))};
}

// True while nothing has filled the slot (an empty function counts too).
template <class Signature>
bool Is_Unfilled(const std::function<Signature>& slot) {
  return !slot || slot.template target<Unfilled_Slot<Signature>>() != nullptr;
}

// Collects the names of the unfilled slots of a set, for a check that the
// program filled them all.
struct Unfilled_Slot_List {
  std::vector<std::string> Names;
  template <class Signature>
  void Check(const std::function<Signature>& slot, const std::string& name) {
    if (Is_Unfilled(slot)) Names.push_back(name);
  }
};

}  // namespace mv
