// One check for every window with a first-use note of its own.
#pragma once

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "app/shell/first_use.h"
#include "app/tables/tests/fakes.h"
#include "app/shell/tests/note_recorder.h"
#include "platform/application.h"
#include "platform/window.h"

namespace mv::testing {

// On a first run the window shows its note the first time it opens, not on
// reopening, and once more after the notes are reinstated (Options > Misc).
// Another window brought forward while the note is up (here the main
// window) does not keep the front: the window that asked takes it back.
inline void Check_First_Use_Note(const std::function<void()>& open, const std::string& key,
                                 const std::function<Window&()>& window, const std::function<void()>& close) {
  Fake_Host host;
  Main_Window_Host* keep = Host;
  Host = &host;
  Set_Default_Flags();
  Window main_window;
  main_window.Set_Client_Size(200, 100);
  main_window.Show();
  Note_Recorder recorder;
  recorder.on_note = [&] { main_window.Activate(); };
  open();
  EXPECT_EQ(recorder.notes.size(), 1U);
  if (!recorder.notes.empty()) {
    EXPECT_EQ(recorder.notes[0], std::string(First_Use_Caption) + "|" + Get_FirstUse_Message(key));
  }
  App::Do_Events();
  EXPECT_TRUE(window().Is_Active());
  EXPECT_FALSE(main_window.Is_Active());
  recorder.on_note = nullptr;
  close();
  open();
  EXPECT_EQ(recorder.notes.size(), 1U);
  close();
  Set_Default_Flags();
  open();
  EXPECT_EQ(recorder.notes.size(), 2U);
  close();
  Host = keep;
  First_Use_Active = false;
  First_Use_Flags = {};
}

}  // namespace mv::testing
