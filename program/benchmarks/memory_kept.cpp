// What the program keeps as it is used: the whole program on an off-screen
// main window, driven through its menus as a user drives it, with the
// memory in use measured between the steps.
//
//   memory_kept [switches] [opens]
//
// prints, for one run:
//   - the start-up to the first filled window (seconds, resident memory);
//   - the memory kept per screen switch, after every screen was shown once;
//   - the memory kept per open and close of the Star Atlas, the Almanac,
//     Find Star and the Sights window, after each was opened once;
//   - the resident memory with every screen shown and every window open,
//     and once they are closed again.
// "Heap" is the C library's heap in use after the freed pages were handed
// back (mallinfo2 after malloc_trim); "resident" is /proc/self/statm's.
// A kept figure near zero means nothing grows with use; it may be a little
// below zero when a cache filled by the first pass is trimmed.
#include <malloc.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>

#include "almanac/almanac_window.h"
#include "catalogue/find_star/find_star.h"
#include "app/shell/first_use.h"
#include "app/shell/first_use_form.h"
#include "program/program_parts.h"
#include "app/shell/main_window.h"
#include "app/shell/shell.h"
#include "atlas/atlas_window.h"
#include "catalogue/data_tables.h"
#include "platform/application.h"
#include "sights/sights_window.h"

namespace mv {
namespace {

struct Memory {
  double heap_kb = 0;
  double resident_kb = 0;
};

Memory Measure() {
  for (int k = 0; k < 3; ++k) App::Do_Events();
  malloc_trim(0);
  Memory m;
  struct mallinfo2 mi = mallinfo2();
  m.heap_kb = static_cast<double>(mi.uordblks + mi.hblkhd) / 1024.0;
  std::ifstream statm("/proc/self/statm");
  long size = 0, resident = 0;
  statm >> size >> resident;
  m.resident_kb = static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / 1024.0;
  return m;
}

// The memory kept per repetition of `step`, after `step` ran three times.
// The events each step leaves are handled before the next, as the
// program's event loop would: on a display the toolkit fills a window's
// screen buffers (shared with the display server, about 6 MB for the atlas)
// the first time it handles them, and keeps them for the window's life.
void Kept_Per(const char* what, int times, const std::function<void()>& step_alone) {
  auto step = [&] {
    step_alone();
    App::Do_Events();
  };
  for (int k = 0; k < 3; ++k) step();
  if (times <= 0) return;
  Memory before = Measure();
  for (int k = 0; k < times; ++k) step();
  Memory after = Measure();
  std::printf("%-34s %6.1f kB heap  %6.1f kB resident  (%d times)\n", what,
              (after.heap_kb - before.heap_kb) / times,
              (after.resident_kb - before.resident_kb) / times, times);
}

}  // namespace
}  // namespace mv

int main(int argc, char** argv) {
  using namespace mv;
  const auto started = std::chrono::steady_clock::now();
  const int switches = argc > 1 ? std::atoi(argv[1]) : 40;
  const int opens = argc > 2 ? std::atoi(argv[2]) : 10;
  // Off-screen unless a display is asked for.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  App::Init(argc, argv);
  Set_Data_Library_Folder(MV_LIBRARY_FOLDER);
  // Nobody answers: notes and questions take their first button.
  Set_Message_Box_Hook([](const Message_Box_Request&) { return IDOK; });
  frmAbout::Modal_Hook = [](frmAbout&) {};
  Find_Star::Modal_Hook = [](Find_Star&) {};
  First_Use_Active = false;

  Install_Program_Parts();
  Main_Window main_window;
  Connect_Main_Window(main_window);
  main_window.Start();
  Window& win = main_window.Platform_Window();
  win.Paint_Now();
  Memory start = Measure();
  const double start_s = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::printf("%-34s %6.3f s, %6.1f MB resident, %6.1f MB heap\n", "start-up to the first filled window",
              start_s, start.resident_kb / 1024.0, start.heap_kb / 1024.0);

  Menu_Item* screen_menu = win.Menu_Bar().Find("    &Screen    ");
  if (!screen_menu || !screen_menu->Sub) {
    std::fprintf(stderr, "no Screen menu\n");
    return 1;
  }
  Menu& screens = *screen_menu->Sub;
  auto show = [&](int index) {
    screens.Click(index);
    win.Paint_Now();
  };
  const int order[] = {Screen_AltAz, Screen_Clocks, Screen_Moon_Phases, Screen_Solar_Bodies, Screen_Voyage,
                       Screen_Main};
  for (int index : order) show(index);
  int next = 0;
  Kept_Per("kept per screen switch", switches, [&] { show(order[next++ % 6]); });

  // The separate windows of the Screen menu, each with its platform window
  // while it exists.
  struct Separate {
    const char* what;
    int index;
    std::function<Window*()> window;
  };
  const Separate atlas{"kept per open/close of Star Atlas", Screen_Star_Atlas, [] { return &PlotStars().Win(); }};
  const Separate almanac{"kept per open/close of Almanac", Screen_Almanac, [] {
                           fAlmanac* a = Almanac_Window();
                           return a ? &a->Platform_Window() : nullptr;
                         }};
  const Separate sights{"kept per open/close of Sights", Screen_Sights, [] {
                          cSights* s = Sights_Form();
                          return s ? &s->window() : nullptr;
                        }};
  auto open_close = [&](const Separate& w) {
    Kept_Per(w.what, opens, [&] {
      screens.Click(w.index);
      if (Window* shown = w.window()) {
        shown->Paint_Now();
        shown->Close();
      }
      win.Paint_Now();
    });
  };
  open_close(atlas);
  open_close(almanac);
  // Find Star belongs to the AltAz screen; its dialog closes by itself here.
  show(Screen_AltAz);
  Menu_Item* find = win.Menu_Bar().Find("    &Find Star    ");
  Kept_Per("kept per open/close of Find Star", opens, [&] {
    if (find && find->On_Click) find->On_Click();
    win.Paint_Now();
  });
  open_close(sights);

  // Every screen shown and every window open at once.
  for (int index : order) show(index);
  for (const Separate* w : {&atlas, &almanac, &sights}) {
    screens.Click(w->index);
    if (Window* shown = w->window()) shown->Paint_Now();
  }
  Memory all = Measure();
  std::printf("%-34s %6.1f MB resident, %6.1f MB heap\n", "every window open once", all.resident_kb / 1024.0,
              all.heap_kb / 1024.0);

  // Closed windows give back their drawings (a hidden window keeps its
  // surface for the next opening).
  for (const Separate* w : {&atlas, &almanac, &sights})
    if (Window* shown = w->window()) shown->Close();
  Memory closed = Measure();
  std::printf("%-34s %6.1f MB resident, %6.1f MB heap\n", "every window closed again", closed.resident_kb / 1024.0,
              closed.heap_kb / 1024.0);

  main_window.End_Without_Asking();
  return 0;
}
