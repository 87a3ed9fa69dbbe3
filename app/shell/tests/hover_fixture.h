// A window without a display, the shared drawing objects made from the
// main window's font, and the window timers on a clock the test moves by
// hand.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "app/drawing/drawing_objects.h"
#include "app/hover/hover_help.h"
#include "app/shell/tests/table_fake.h"
#include "platform/application.h"
#include "platform/environment.h"
#include "platform/window.h"

namespace mv::testing {

// The window as the hover help sees it, counting the areas it invalidates.
class Counting_Help_Window : public Platform_Help_Window {
 public:
  using Platform_Help_Window::Platform_Help_Window;
  void Invalidate(const RECT& r) override {
    invalidated.push_back(r);
    Platform_Help_Window::Invalidate(r);
  }
  std::vector<RECT> invalidated;
};

class Hover_Fixture : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    static int argc = 1;
    static char name[] = "app_test";
    static char* argv[] = {name, nullptr};
    App::Init(argc, argv);
  }
  void SetUp() override {
    Timers::Use_Manual(true);
    table = std::make_unique<Table_Env>();  // environment and shared drawing objects
    win.Set_Client_Size(400, 300);
    win.Show();
  }
  void TearDown() override {
    table.reset();
    Timers::Use_Manual(false);
  }
  // The pointer comes to (x, y): the platform knows it, and the window's
  // raw mouse-move handler hands it to the hover help.
  void Move(Hover_Help& h, int x, int y, const Hover_Help::Tests& tests, int buttons = 0) {
    win.Simulate_Mouse(Window::Mouse_Kind::Move, x, y, buttons);
    h.Mouse_Move(buttons, x, y, tests);
  }

  std::unique_ptr<Table_Env> table;
  Window win;
};

}  // namespace mv::testing
