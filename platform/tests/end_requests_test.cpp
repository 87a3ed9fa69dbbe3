// Requests to end from outside: a termination signal ends the event loop
// (also one that came before the loop ran, and one that comes while a
// dialog waits for the navigator) instead of killing the program, and the
// desktop session's end asks the program's answerer when the user can be
// asked, lets it keep its work when nobody can, and ends the loop when the
// session is let end.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include <QApplication>
#include <QPrintDialog>
#include <QTimer>

#include "platform/application.h"
#include "platform/printer.h"
#include "platform/tests/left_out.h"

namespace mv {
namespace {

class End_Requests : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    static int argc = 1;
    static char name[] = "end_requests_test";
    static char* argv[] = {name, nullptr};
    App::Init(argc, argv);
  }
  void TearDown() override { App::Set_Session_End_Answerer(nullptr); }
};

// Runs the loop with a guard: a loop that nothing ends fails the test
// instead of hanging it.
int Run_Guarded(bool& guard_fired) {
  guard_fired = false;
  QTimer guard;
  guard.setSingleShot(true);
  QObject::connect(&guard, &QTimer::timeout, [&] {
    guard_fired = true;
    App::Quit(99);
  });
  guard.start(30000);
  return App::Run();
}

TEST_F(End_Requests, ATerminationSignalEndsTheLoopWithExitCodeZero) {
  for (int sig : {SIGTERM, SIGINT, SIGHUP}) {
    bool guard = false;
    QTimer::singleShot(0, [sig] { ::raise(sig); });
    EXPECT_EQ(Run_Guarded(guard), 0) << sig;
    EXPECT_FALSE(guard) << sig;
    EXPECT_EQ(App::Ended_By(), App::Loop_End::Signal) << sig;
  }
  // The program's own Quit is told apart.
  QTimer::singleShot(0, [] { App::Quit(3); });
  bool guard = false;
  EXPECT_EQ(Run_Guarded(guard), 3);
  EXPECT_EQ(App::Ended_By(), App::Loop_End::Quit);
}

TEST_F(End_Requests, ASignalBeforeTheLoopRunsEndsItAtOnce) {
  // Still starting: the signal waits, even through events handled on the way.
  ::raise(SIGTERM);
  App::Do_Events();
  bool guard = false;
  EXPECT_EQ(Run_Guarded(guard), 0);
  EXPECT_FALSE(guard);
  EXPECT_EQ(App::Ended_By(), App::Loop_End::Signal);
}

TEST_F(End_Requests, TheSameSignalAgainWhileTheFirstStillWaitsEndsTheProgramAtOnce) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // A program that never gets back to its loop still ends when asked twice.
  EXPECT_EXIT(
      {
        ::raise(SIGINT);
        ::raise(SIGINT);
        std::exit(0);
      },
      ::testing::KilledBySignal(SIGINT), "");
  // A session's SIGHUP right after its SIGTERM waits for the loop with it.
  ::raise(SIGTERM);
  ::raise(SIGHUP);
  bool guard = false;
  EXPECT_EQ(Run_Guarded(guard), 0);
  EXPECT_EQ(App::Ended_By(), App::Loop_End::Signal);
}

// A termination signal while the print dialog waits for the navigator
// ends the dialog and the loop, as a signal at any other time does, so
// that the program then keeps his work; the dialog says nothing was
// printed.
TEST(Dialogs_On_Display, ATerminationSignalWhileADialogIsOpenEndsItAndTheLoop) {
  MV_NEEDS(!App::Headless(), testing::Display_Needed);
  static int argc = 1;
  static char name[] = "end_requests_test";
  static char* argv[] = {name, nullptr};
  App::Init(argc, argv);
  Printers::Set_Discovery_Hook([] { return Printers::Discovery{{}, true}; });
  bool raised = false;
  QTimer navigator;
  QObject::connect(&navigator, &QTimer::timeout, [&raised] {
    for (QWidget* top : QApplication::topLevelWidgets())
      if (!raised && qobject_cast<QPrintDialog*>(top) && top->isVisible()) {
        raised = true;
        ::raise(SIGTERM);
      }
  });
  navigator.start(30);
  std::optional<bool> printed;
  bool open_after = false;
  QTimer::singleShot(0, [&] {
    Print_Dialog_Request r;
    r.Printer = Printers::Current();
    printed = Print_Dialog(r);
    for (QWidget* top : QApplication::topLevelWidgets())
      open_after = open_after || (qobject_cast<QPrintDialog*>(top) && top->isVisible());
  });
  bool guard = false;
  EXPECT_EQ(Run_Guarded(guard), 0);
  Printers::Set_Discovery_Hook({});
  EXPECT_FALSE(guard);
  EXPECT_TRUE(raised);
  EXPECT_EQ(App::Ended_By(), App::Loop_End::Signal);
  ASSERT_TRUE(printed.has_value()) << "the dialog still waits";
  EXPECT_FALSE(*printed);
  EXPECT_FALSE(open_after);
}

struct Answerer : App::Session_End_Answerer {
  bool unsaved = true;
  bool answer = true;
  std::vector<std::string> calls;
  bool Work_Unsaved() override {
    calls.push_back("unsaved?");
    return unsaved;
  }
  bool Ask_Session_May_End() override {
    calls.push_back("ask");
    return answer;
  }
  void Keep_Unsaved_Work() override { calls.push_back("keep"); }
};

TEST_F(End_Requests, TheSessionsEndAsksWhenItMayAndKeepsTheWorkWhenItMayNot) {
  Answerer a;
  App::Set_Session_End_Answerer(&a);
  // The user keeps the program: the session is asked to go on.
  a.answer = false;
  EXPECT_FALSE(App::Simulate_Session_End(true));
  EXPECT_EQ(a.calls, (std::vector<std::string>{"unsaved?", "ask"}));
  App::Do_Events();
  // The user lets the work go: the session's final word ends the loop.
  a.calls.clear();
  a.answer = true;
  EXPECT_TRUE(App::Simulate_Session_End(true));
  EXPECT_EQ(a.calls, (std::vector<std::string>{"unsaved?", "ask"}));
  bool guard = false;
  EXPECT_EQ(Run_Guarded(guard), 0);
  EXPECT_FALSE(guard);
  EXPECT_EQ(App::Ended_By(), App::Loop_End::Session);
  // Nobody may be asked: the work is kept at once.
  a.calls.clear();
  EXPECT_TRUE(App::Simulate_Session_End(false));
  EXPECT_EQ(a.calls, (std::vector<std::string>{"unsaved?", "keep"}));
  EXPECT_EQ(Run_Guarded(guard), 0);
  EXPECT_EQ(App::Ended_By(), App::Loop_End::Session);
  // Nothing unsaved: nothing to ask or keep.
  a.calls.clear();
  a.unsaved = false;
  EXPECT_TRUE(App::Simulate_Session_End(true));
  EXPECT_EQ(a.calls, std::vector<std::string>{"unsaved?"});
  EXPECT_EQ(Run_Guarded(guard), 0);
}

}  // namespace
}  // namespace mv
