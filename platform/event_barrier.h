// The one place where a failure inside the program's handling of an event
// stops: a handler that throws (a theory's failure raised as Theory_Error,
// memory running out, any other exception) ends only that handler. The
// failure is reported in a message box once the handler has returned, and
// the program goes on with its plan, sights and settings as they are.
//
// Every path by which the platform hands an event to the program (window
// input and painting, menu commands, control clicks, timers) runs through
// Event_Barrier; nothing between a handler and the barrier catches.
#pragma once

#include <exception>
#include <new>
#include <utility>

namespace mv {

// Reports a failed event: the box shows when the event loop next runs (not
// inside a paint or a half-finished handler). Failures that come while a
// report is waiting are counted into it, so a repeating failure shows one
// box. `what` is the failure's own words (may be null).
void Report_Event_Failure(const char* what, bool out_of_memory) noexcept;

// The text of the message box for a failure, and its title.
inline constexpr const char* Event_Failure_Title = "Marivane";

template <class Handler>
void Event_Barrier(Handler&& handler) noexcept {
  try {
    std::forward<Handler>(handler)();
  } catch (const std::bad_alloc&) {
    Report_Event_Failure(nullptr, true);
  } catch (const std::exception& e) {
    Report_Event_Failure(e.what(), false);
  } catch (...) {
    Report_Event_Failure(nullptr, false);
  }
}

}  // namespace mv
