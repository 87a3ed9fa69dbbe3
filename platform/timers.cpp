// The clock behind window timers: the event loop's, or a manual one that
// tests move by hand.
#include <QTimer>

#include <map>
#include <memory>

#include "platform/application.h"
#include "platform/event_barrier.h"
#include "platform/qt_internal.h"
#include "platform/timers_internal.h"

namespace mv {

namespace {

struct Entry {
  int interval = 0;
  long long due = 0;  // manual clock, ms
  std::function<void()> tick;
  std::unique_ptr<QTimer> real;
};

struct Registry {
  bool manual = false;
  long long now = 0;
  int next_id = 1;
  std::map<int, Entry> timers;

  void arm(int id, Entry& e) {
    if (manual) {
      e.real.reset();
      e.due = now + e.interval;
    } else {
      Ensure_Gui();
      e.real = std::make_unique<QTimer>();
      e.real->setInterval(e.interval);
      QObject::connect(e.real.get(), &QTimer::timeout, [this, id] { fire(id); });
      e.real->start();
    }
  }
  void fire(int id) {
    auto it = timers.find(id);
    if (it == timers.end()) return;
    auto tick = it->second.tick;  // the handler may stop this timer
    if (tick) Event_Barrier(tick);
  }
};

Registry& Reg() {
  static Registry r;
  return r;
}

}  // namespace

int Start_Timer(int interval_ms, std::function<void()> tick) {
  auto& r = Reg();
  int id = r.next_id++;
  Entry& e = r.timers[id];
  e.interval = std::max(1, interval_ms);
  e.tick = std::move(tick);
  r.arm(id, e);
  return id;
}

void Stop_Timer(int id) { Reg().timers.erase(id); }

namespace Timers {

void Use_Manual(bool manual) {
  auto& r = Reg();
  if (r.manual == manual) return;
  r.manual = manual;
  for (auto& [id, e] : r.timers) r.arm(id, e);
}

bool Manual() { return Reg().manual; }

void Advance(int ms) {
  auto& r = Reg();
  if (!r.manual || ms < 0) return;
  long long end = r.now + ms;
  for (;;) {
    int next = 0;
    long long due = end + 1;
    for (auto& [id, e] : r.timers)
      if (e.due <= end && e.due < due) {
        due = e.due;
        next = id;
      }
    if (!next) break;
    r.now = due;
    r.timers[next].due += r.timers[next].interval;
    r.fire(next);
  }
  r.now = end;
}

}  // namespace Timers

}  // namespace mv
