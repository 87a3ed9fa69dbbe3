// Stand-ins for the platform's main window: they record what the shell
// asks of them and answer message boxes from a script.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "app/tables/host.h"
#include "app/tables/menus.h"
#include "app/tables/subclass.h"

namespace mv::testing {

struct Box {
  std::string text, title;
  Msg_Buttons buttons;
};

class Fake_Host : public Main_Window_Host {
 public:
  Msg_Answer Message_Box(const std::string& text, const std::string& title,
                         Msg_Buttons buttons) override {
    boxes.push_back({text, title, buttons});
    if (answers.empty()) {
      if (buttons == Msg_Buttons::Yes_No_Cancel_Default_Cancel) return Msg_Answer::Cancel;
      return buttons == Msg_Buttons::Yes_No_Cancel ? Msg_Answer::Yes : Msg_Answer::OK;
    }
    Msg_Answer a = answers.front();
    answers.pop_front();
    return a;
  }
  void Apply_Menus(const Menu_Tree& m) override {
    shown_menus = m;
    ++menu_updates;
  }
  void Invalidate() override { ++invalidations; }
  void Process_Events() override { ++event_passes; }
  bool Open_Document(const std::string& path, const std::string& section) override {
    documents.push_back(section.empty() ? path : path + "#" + section);
    return documents_open;
  }
  void Close() override { ++close_requests; }
  int Client_Width() const override { return 800; }
  int Client_Height() const override { return 600; }

  std::deque<Msg_Answer> answers;
  std::vector<Box> boxes;
  std::vector<std::string> documents;  // each a path, then "#" and the section asked for
  bool documents_open = true;  // a viewer is there to show them
  Menu_Tree shown_menus;
  int menu_updates = 0, invalidations = 0, event_passes = 0, close_requests = 0;
};

// A window whose default handling records the messages passed on to it.
class Fake_Window : public Subclassed_Window {
 public:
  std::int32_t Default_Proc(std::uint32_t msg, std::int32_t, std::int32_t) override {
    forwarded.push_back(msg);
    return 0;
  }
  POINTAPI Screen_To_Client(POINTAPI p) const override { return {p.X - origin.X, p.Y - origin.Y}; }
  void Update_Scroll_Bar(bool vertical, const Scroll_Bar_State& s) override {
    (vertical ? v_updates : h_updates)++;
    (void)s;
  }
  POINTAPI origin{100, 50};
  std::vector<std::uint32_t> forwarded;
  int v_updates = 0, h_updates = 0;
};

}  // namespace mv::testing

#include "app/tables/current_screen.h"
#include "app/tables/view_contract.h"

namespace mv::testing {

// A screen that records what the shell calls on it.
class Fake_Engine : public Layout_Engine {
 public:
  void Restore_Layout() override { ++restores; }
  void SetScrollBars() override { ++scroll_bar_sets; }
  void mnuPrint() override { ++prints; }
  void mnuPrint_Eclipse() override { ++eclipse_prints; }
  std::vector<RECT> MyHeadingRect() const override { return headings; }
  std::vector<RECT> headings;
  int restores = 0, scroll_bar_sets = 0, prints = 0, eclipse_prints = 0;
};

class Fake_Screen : public Screen_Content {
 public:
  explicit Fake_Screen(std::string kind) : kind(std::move(kind)) {}
  Layout_Engine& MyForm() override { return engine; }
  std::string ClassType() const override { return kind; }
  void Load() override {
    Current_Kind = kind;
    ++loads;
  }
  void CalcDates() override { ++calcs; }
  void Force_Update() override { ++updates; }
  std::string kind;
  Fake_Engine engine;
  int loads = 0, calcs = 0, updates = 0;
};

}  // namespace mv::testing
