// The window that opened a dialog takes the keys back when the dialog
// closes, whatever dialog it was (the program's own, a message box, a file
// dialog to open or to save, taken or cancelled, the print dialog), so that
// Alt with a letter then opens its menu; on a desktop without a window
// manager (the tests' X server has none) nothing else gives them back, and
// the keys went to whatever window the pointer was over, a letter typed
// into it where it was the window that had opened the dialog. Alt with a
// letter is a menu's key in any case: never a character typed.
#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "platform/application.h"
#include "platform/printer.h"
#include "platform/tests/events_until.h"
#include "platform/tests/left_out.h"
#include "platform/window.h"

namespace mv {
namespace {

namespace fs = std::filesystem;

bool Until(const std::function<bool()>& done, std::chrono::milliseconds wait = std::chrono::seconds(2)) {
  return testing::Events_Until(done, wait);
}

// A key pressed in the dialog that has the keys, as the navigator presses
// it once the dialog shows, in each of `dialogs` dialogs one after the
// other; whether each showed.
class Navigator {
 public:
  explicit Navigator(Qt::Key key, int dialogs = 1) : left_(dialogs) {
    QObject::connect(&timer_, &QTimer::timeout, [this, key] {
      QWidget* dialog = QApplication::activeModalWidget();
      if (left_ == 0 || !dialog || dialog == last_ || !dialog->isVisible() || !dialog->isActiveWindow()) return;
      --left_;
      last_ = dialog;
      QWidget* to = dialog->focusWidget() ? dialog->focusWidget() : dialog;
      QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
      QApplication::sendEvent(to, &press);
    });
    timer_.start(20);
  }
  bool Pressed() const { return left_ == 0; }

 private:
  QTimer timer_;
  int left_;
  QPointer<QWidget> last_;
};

// A window with menus, whose client types what it is given.
class Window_With_Menus {
 public:
  Window_With_Menus() {
    Menu& file = w.Menu_Bar().Add_Sub("    &File    ");
    file.Add("&Open");
    w.Menu_Bar().Add("    &Options    ");
    w.Menu_Bar().Add_Sub("    &Screen    ").Add("&Voyage");
    w.On_Key_Press = [this](int ascii) { typed += static_cast<char>(ascii); };
    w.Set_Client_Size(500, 300);
    w.Show();
    w.Activate();
  }
  ~Window_With_Menus() { w.Hide(); }
  Window w{Window::Style::Main};
  std::string typed;
};

// The menu shown in `w` closed with Escape, which leaves the menu bar too.
void Close_Menu(Window& w) {
  while (!w.Open_Menu().empty()) {
    w.Simulate_Keyboard(VK_ESCAPE);
    App::Do_Events();
  }
}

// A first-use note of `owner`, shown until the navigator presses Return
// in it; whether it showed.
bool Show_Note(Window& owner) {
  Window note(Window::Style::Dialog, &owner);
  note.Set_Caption("  Non-Recurring Message");
  note.Set_Client_Size(300, 100);
  note.On_Key_Down = [&note](int key, int) {
    if (key == VK_RETURN) note.Hide();
  };
  Navigator navigator(Qt::Key_Return);
  note.Show_Modal();
  return navigator.Pressed();
}

struct Dialog_Case {
  const char* what;
  Qt::Key key;  // that closes it
  std::function<void(const fs::path& folder)> open;
  int dialogs = 1;  // shown one after the other
};

TEST(Dialogs_On_Display, TheWindowThatOpenedADialogTakesTheKeysBackWhenItCloses) {
  MV_NEEDS(!App::Headless(), testing::Display_Needed);
  const fs::path folder = fs::temp_directory_path() / ("mv_keys_after_dialogs_" + std::to_string(::getpid()));
  fs::create_directories(folder);
  std::ofstream(folder / "Passage.Voy") << "plan";
  Printers::Set_Discovery_Hook([] { return Printers::Discovery{{}, true}; });
  Window_With_Menus main;
  ASSERT_TRUE(Until([&] { return App::Active_Window() == &main.w; })) << "the window never had the keys";
  auto file_dialog = [&main](bool save, const std::string& name) {
    return [&main, save, name](const fs::path& f) {
      File_Dialog_Request r;
      r.Save = save;
      r.Title = save ? "Save Voyage Plan As" : "Open Voyage Plan";
      r.Filter = "Voyage files (*.Voy)|*.Voy";
      r.Initial_Folder = f.string();
      r.File_Name = name;
      r.Default_Ext = "Voy";
      r.Owner = &main.w;
      File_Dialog(r);
    };
  };
  const Dialog_Case cases[] = {
      {"a message box answered", Qt::Key_Return,
       [](const fs::path&) { Message_Box("Voyage Plan has been changed\r\n\nSave changes?", "Exiting", MB_YESNOCANCEL); }},
      {"a message box closed with Escape", Qt::Key_Escape,
       [](const fs::path&) { Message_Box("The plan could not be read.", "Voyage Plan", MB_OK); }},
      {"File > Open taken", Qt::Key_Return, file_dialog(false, "Passage.Voy")},
      {"File > Open cancelled", Qt::Key_Escape, file_dialog(false, "")},
      {"Save As taken", Qt::Key_Return, file_dialog(true, "Landfall.Voy")},
      {"Save As cancelled", Qt::Key_Escape, file_dialog(true, "Landfall.Voy")},
      {"File > Open taken, then a message box (the file could not be loaded)", Qt::Key_Return,
       [&file_dialog](const fs::path& f) {
         file_dialog(false, "Passage.Voy")(f);
         Message_Box("The voyage plan\r\ncould not be loaded.", "Voyage File Not Loaded", MB_OK);
       },
       2},
      {"the print dialog cancelled", Qt::Key_Escape,
       [](const fs::path&) {
         Print_Dialog_Request r;
         r.Printer = Printers::Current();
         Print_Dialog(r);
       }},
      {"the program's own dialog", Qt::Key_Escape,
       [&main](const fs::path&) {
         Window dialog(Window::Style::Dialog, &main.w);
         dialog.Set_Caption("Options");
         dialog.Set_Client_Size(300, 200);
         dialog.On_Key_Down = [&dialog](int key, int) {
           if (key == VK_ESCAPE) dialog.Hide();
         };
         dialog.Show_Modal();
       }},
  };
  for (const Dialog_Case& c : cases) {
    SCOPED_TRACE(c.what);
    {
      Navigator navigator(c.key, c.dialogs);
      c.open(folder);
      EXPECT_TRUE(navigator.Pressed()) << "not every dialog showed";
    }
    EXPECT_TRUE(Until([&] { return App::Active_Window() == &main.w; }))
        << "the window that opened the dialog did not take the keys back";
    main.w.Simulate_Keyboard('F', ALT_MASK, "f");
    EXPECT_EQ(main.w.Open_Menu(), "    &File    ");
    Close_Menu(main.w);
    EXPECT_EQ(main.typed, "") << "Alt+F typed into the window";
    main.typed.clear();
  }
  Printers::Set_Discovery_Hook({});
  fs::remove_all(folder);
}

// The keys typed on the keyboard at once after the key that opens a dialog,
// as a quick hand types them, reach the dialog, in order, however long it
// takes to show, and none the window under it, whatever dialog it is; the
// command that opens it takes its time and lets waiting events through
// meanwhile, as the catalogue's loading does. The keys went to the window
// under the dialog until the dialog showed ("Vega" was typed there, Alt+S
// opened its Screen menu and "V" ran the menu's Voyage command), and were
// lost once it showed, the toolkit dropping the keys of a window under a
// modal one: the message box kept its question, the file dialogs their
// names, and the dialogs stayed open, Escape never reaching them.
TEST(Dialogs_On_Display, KeysTypedAsADialogOpensReachIt) {
  MV_NEEDS(!App::Headless(), testing::Display_Needed);
  const fs::path folder = fs::temp_directory_path() / ("mv_keys_typed_ahead_" + std::to_string(::getpid()));
  fs::create_directories(folder);
  std::ofstream(folder / "Passage.Voy") << "plan";
  Printers::Set_Discovery_Hook([] { return Printers::Discovery{{}, true}; });
  Window_With_Menus main;
  bool voyage_chosen = false;
  main.w.Menu_Bar().Find("    &Screen    ")->Sub->Find("&Voyage")->On_Click = [&] { voyage_chosen = true; };
  // What is typed there, Ctrl+O aside.
  main.w.On_Key_Press = [&main](int ascii) {
    if (ascii >= ' ') main.typed += static_cast<char>(ascii);
  };
  ASSERT_TRUE(Until([&] { return App::Active_Window() == &main.w; })) << "the window never had the keys";
  std::string answer;  // what the dialog gave its opener
  auto file_dialog = [&](bool save) {
    File_Dialog_Request r;
    r.Save = save;
    r.Title = save ? "Save Voyage Plan As" : "Open Voyage Plan";
    r.Filter = "Voyage files (*.Voy)|*.Voy";
    r.Initial_Folder = folder.string();
    r.Default_Ext = "Voy";
    r.Owner = &main.w;
    answer = fs::path(File_Dialog(r)).filename().string();
  };
  struct Typed_Case {
    const char* what;
    std::function<void()> type;  // after Ctrl+O
    std::function<void()> open;
    const char* answer;
  };
  const Typed_Case cases[] = {
      {"the program's own dialog",
       [] {
         App::Type_On_Keyboard('S', ALT_MASK);
         App::Type_Text_On_Keyboard("Vega");
         App::Type_On_Keyboard(VK_ESCAPE);
       },
       [&] {
         Window dialog(Window::Style::Dialog, &main.w);
         dialog.Set_Caption("  Find Star");
         dialog.Set_Client_Size(300, 100);
         dialog.On_Key_Press = [&answer](int ascii) {
           if (ascii >= ' ') answer += static_cast<char>(ascii);
         };
         dialog.On_Key_Down = [&dialog](int key, int) {
           if (key == VK_ESCAPE) dialog.Hide();
         };
         dialog.Show_Modal();
       },
       "Vega"},
      {"a message box", [] { App::Type_Text_On_Keyboard("y"); },
       [&] { answer = Message_Box("Save changes?", "Exiting", MB_YESNO | MB_DEFBUTTON2) == IDYES ? "Yes" : "No"; },
       "Yes"},
      {"File > Open",
       [] {
         App::Type_Text_On_Keyboard("Passage.Voy");
         App::Type_On_Keyboard(VK_RETURN);
       },
       [&] { file_dialog(false); }, "Passage.Voy"},
      {"Save As",
       [] {
         App::Type_Text_On_Keyboard("Landfall");
         App::Type_On_Keyboard(VK_RETURN);
       },
       [&] { file_dialog(true); }, "Landfall.Voy"},
      {"the print dialog", [] { App::Type_On_Keyboard(VK_ESCAPE); },
       [&] {
         Print_Dialog_Request r;
         r.Printer = Printers::Current();
         answer = Print_Dialog(r) ? "printed" : "cancelled";
       },
       "cancelled"},
  };
  const Typed_Case* now = nullptr;
  bool opened = false;
  main.w.On_Key_Down = [&](int key, int shift) {
    if (key != 'O' || shift != CTRL_MASK || !now) return;
    // A command that takes its time to make its dialog, letting waiting
    // events through meanwhile.
    for (int i = 0; i < 20; ++i) {
      App::Do_Events();
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    opened = true;
    now->open();
  };
  for (const Typed_Case& c : cases) {
    SCOPED_TRACE(c.what);
    now = &c;
    opened = false;
    answer.clear();
    voyage_chosen = false;
    std::string menu_behind;
    bool closed_by_hand = false;
    // The navigator closes a dialog still open after ten seconds himself,
    // and looks at the window under it meanwhile.
    QTimer navigator;
    const auto start = std::chrono::steady_clock::now();
    QObject::connect(&navigator, &QTimer::timeout, [&] {
      if (menu_behind.empty()) menu_behind = main.w.Open_Menu();
      QWidget* dialog = QApplication::activeModalWidget();
      if (!dialog || std::chrono::steady_clock::now() - start < std::chrono::seconds(10)) return;
      closed_by_hand = true;
      QWidget* to = dialog->focusWidget() ? dialog->focusWidget() : dialog;
      QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
      QApplication::sendEvent(to, &escape);
    });
    navigator.start(20);
    ASSERT_TRUE(App::Type_On_Keyboard('O', CTRL_MASK));
    c.type();
    EXPECT_TRUE(Until([&] { return opened && !QApplication::activeModalWidget() && App::Active_Window() == &main.w; },
                      std::chrono::seconds(15)));
    navigator.stop();
    if (menu_behind.empty()) menu_behind = main.w.Open_Menu();
    Close_Menu(main.w);
    EXPECT_EQ(answer, c.answer) << "the keys typed as the dialog opened did not reach it";
    EXPECT_FALSE(closed_by_hand) << "the keys typed as the dialog opened did not close it";
    EXPECT_EQ(main.typed, "") << "the keys typed went to the window under the dialog";
    EXPECT_EQ(menu_behind, "") << "a menu of the window under the dialog opened";
    EXPECT_FALSE(voyage_chosen) << "a command of the window under the dialog ran";
    main.typed.clear();
  }
  Printers::Set_Discovery_Hook({});
  fs::remove_all(folder);
}

// A window that shows a note when it takes the keys, as long as the note
// is still to be shown (the main window shows a screen's first-use note
// so): the note closed, the window takes the keys back and the note is
// not shown again, being shown by then.
TEST(Dialogs_On_Display, TakingTheKeysBackAfterANoteShowsItNoMore) {
  MV_NEEDS(!App::Headless(), testing::Display_Needed);
  Window_With_Menus main;
  bool to_show = true;
  int shown = 0;
  main.w.On_Activate = [&](bool active) {
    if (!active || !to_show) return;
    // A note that came back would come back for good: three are enough.
    if (++shown == 3) to_show = false;
    Show_Note(main.w);
    to_show = false;
  };
  main.w.Activate();
  EXPECT_TRUE(Until([&] { return shown > 0 && App::Active_Window() == &main.w; }));
  App::Do_Events();
  EXPECT_EQ(shown, 1) << "the note came again";
}

// A window of the program closed while it has the keys (the Sights
// window by its File > Exit Sights, from its menu) gives them back to the
// window it was opened from.
TEST(Dialogs_On_Display, AWindowClosedWithTheKeysGivesThemBack) {
  MV_NEEDS(!App::Headless(), testing::Display_Needed);
  Window_With_Menus main;
  ASSERT_TRUE(Until([&] { return App::Active_Window() == &main.w; }));
  for (bool from_its_menu : {false, true}) {
    SCOPED_TRACE(from_its_menu ? "closed from its menu" : "closed");
    auto sights = std::make_unique<Window>(Window::Style::Main);
    sights->Set_Caption("Sights");
    sights->Menu_Bar().Add_Sub("    &File    ").Add("E&xit Sights", [&sights] { sights->Close(); });
    sights->Set_Client_Size(400, 300);
    sights->Show();
    sights->Activate();
    ASSERT_TRUE(Until([&] { return App::Active_Window() == sights.get(); }));
    if (from_its_menu) {
      sights->Simulate_Keyboard('F', ALT_MASK, "f");
      ASSERT_EQ(sights->Open_Menu(), "    &File    ");
      sights->Simulate_Keyboard('X', 0, "x");
    } else {
      sights->Close();
    }
    EXPECT_TRUE(Until([&] { return App::Active_Window() == &main.w; })) << "the keys went nowhere";
    sights.reset();
  }
}

// The X server has done every request the program has made so far.
void Server_Has_Done() {
  auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
  ASSERT_NE(x11, nullptr);
  xcb_connection_t* c = x11->connection();
  std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
}

// Three rounds of a dialog over `main` closed by Escape typed on the
// keyboard: the moment the server has hidden it, `type` types Alt+S on the
// keyboard (true once typed), and the Screen menu of `main` opens.
void Expect_Alt_S_Typed_As_Dialogs_Close(Window_With_Menus& main, const std::function<bool()>& type,
                                         const char* lost) {
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    Window dialog(Window::Style::Dialog, &main.w);
    dialog.Set_Caption("Find Star");
    dialog.Set_Client_Size(300, 200);
    bool typed = false;
    dialog.On_Key_Down = [&](int key, int) {
      if (key != VK_ESCAPE) return;
      dialog.Hide();
      Server_Has_Done();
      typed = type();
    };
    QTimer escape;
    QObject::connect(&escape, &QTimer::timeout, [&] {
      if (App::Active_Window() != &dialog) return;
      escape.stop();
      App::Type_On_Keyboard(VK_ESCAPE);
    });
    escape.start(20);
    dialog.Show_Modal();
    ASSERT_TRUE(typed) << "the dialog was not closed by Escape";
    EXPECT_TRUE(Until([&] { return main.w.Open_Menu() == "    &Screen    "; })) << lost;
    Close_Menu(main.w);
    EXPECT_EQ(main.typed, "");
    main.typed.clear();
  }
}

// A key typed on the keyboard the moment a dialog has gone from the screen,
// the program still busy with the key that closed it, reaches the window
// that takes the keys back, the pointer resting off the program's windows.
// Without a window manager the server gives the keys of the window it hides
// to the desktop, and the program asked for them back only after: a key
// typed meanwhile went to the window under the pointer, here none (Escape
// closing Find Star and at once Alt+S opened no menu).
TEST(Dialogs_On_Display, AKeyTypedAsADialogClosesReachesTheWindowThatTakesTheKeysBack) {
  MV_NEEDS(!App::Headless(), testing::Display_Needed);
  Window_With_Menus main;
  ASSERT_TRUE(Until([&] { return App::Active_Window() == &main.w; }));
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  const QPoint off(screen.right() - 2, screen.bottom() - 2);
  for (const QWidget* w : QApplication::topLevelWidgets())
    ASSERT_FALSE(w->isVisible() && w->frameGeometry().contains(off)) << "no place off the program's windows";
  QCursor::setPos(off);
  Expect_Alt_S_Typed_As_Dialogs_Close(main, [] { return App::Type_On_Keyboard('S', ALT_MASK); },
                                      "the key typed as the dialog closed went nowhere");
}

// A key typed the moment a dialog has gone, while the window manager holds
// the keys on a window of its own (openbox gives them to the window it names
// as its own before it gives them to the window under the dialog), reaches
// the window that then takes them: the letter of Alt+S went to the window
// manager's window, the program saw only the keys let go, and Escape closing
// Find Star and at once Alt+S opened no menu. The tests' display has no
// window manager: a second client plays the part of one.
TEST(Dialogs_On_Display, AKeyTypedWhileTheWindowManagerHoldsTheKeysReachesTheWindowThatTakesThem) {
  MV_NEEDS(!App::Headless(), testing::Display_Needed);
  Window_With_Menus main;
  ASSERT_TRUE(Until([&] { return App::Active_Window() == &main.w; }));
  QWidget* main_frame = QApplication::activeWindow();
  ASSERT_NE(main_frame, nullptr);
  xcb_connection_t* manager = xcb_connect(nullptr, nullptr);
  ASSERT_FALSE(xcb_connection_has_error(manager));
  struct Manager_Ends {
    xcb_connection_t* c;
    ~Manager_Ends() { xcb_disconnect(c); }
  } ends{manager};
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(manager)).data->root;
  // Its own window, off the screen, named on the desktop.
  const xcb_window_t own = xcb_generate_id(manager);
  const std::uint32_t override_redirect = 1;
  xcb_create_window(manager, XCB_COPY_FROM_PARENT, own, root, -100, -100, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                    XCB_COPY_FROM_PARENT, XCB_CW_OVERRIDE_REDIRECT, &override_redirect);
  xcb_map_window(manager, own);
  const char check[] = "_NET_SUPPORTING_WM_CHECK";
  xcb_intern_atom_reply_t* atom =
      xcb_intern_atom_reply(manager, xcb_intern_atom(manager, 0, sizeof check - 1, check), nullptr);
  ASSERT_NE(atom, nullptr);
  const xcb_atom_t named = atom->atom;
  std::free(atom);
  xcb_change_property(manager, XCB_PROP_MODE_REPLACE, root, named, XCB_ATOM_WINDOW, 32, 1, &own);
  std::free(xcb_get_input_focus_reply(manager, xcb_get_input_focus(manager), nullptr));
  struct Name_Gone {
    xcb_connection_t* c;
    xcb_window_t root;
    xcb_atom_t named;
    ~Name_Gone() {
      xcb_delete_property(c, root, named);
      xcb_flush(c);
    }
  } name_gone{manager, root, named};
  Server_Has_Done();
  App::Do_Events();
  // The pointer rests on the program's window.
  QCursor::setPos(main_frame->frameGeometry().center());
  Expect_Alt_S_Typed_As_Dialogs_Close(
      main,
      [&] {
        // The window manager takes the keys the dialog had, and gives them
        // to the window under it once the letter has been typed.
        xcb_set_input_focus(manager, XCB_INPUT_FOCUS_POINTER_ROOT, own, XCB_CURRENT_TIME);
        std::free(xcb_get_input_focus_reply(manager, xcb_get_input_focus(manager), nullptr));
        const bool typed = App::Type_On_Keyboard('S', ALT_MASK);
        xcb_set_input_focus(manager, XCB_INPUT_FOCUS_POINTER_ROOT, static_cast<xcb_window_t>(main_frame->winId()),
                            XCB_CURRENT_TIME);
        xcb_flush(manager);
        return typed;
      },
      "the key typed while the window manager held the keys went nowhere");
}

// A window shown and asked for the keys that shows a note at once, before
// the system has given it the keys (the Sights window's first-use note as
// it opens over the main window): the note closed, the window it belongs to
// has the keys, where they went back to the window under it, whose menu
// Alt+F then opened.
TEST(Dialogs_On_Display, AWindowThatShowsANoteAsItOpensTakesTheKeysWhenTheNoteCloses) {
  MV_NEEDS(!App::Headless(), testing::Display_Needed);
  Window_With_Menus main;
  ASSERT_TRUE(Until([&] { return App::Active_Window() == &main.w; }));
  Window sights(Window::Style::Main);
  sights.Set_Caption("Sights");
  sights.Menu_Bar().Add_Sub("    &File    ").Add("&New Set");
  sights.Set_Client_Size(400, 300);
  sights.Show();
  sights.Activate();
  ASSERT_TRUE(Show_Note(sights)) << "the note never showed";
  EXPECT_TRUE(Until([&] { return App::Active_Window() == &sights; })) << "the keys went to another window";
  for (int i = 0; i < 20; ++i) {
    App::Do_Events();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_EQ(App::Active_Window(), &sights) << "the keys went back to the window under it";
  sights.Hide();
}

// Alt with a letter reaching a window that has not the keys (where the
// system gives the keys to the window under the pointer while none has
// them): the window takes them and opens that menu; a letter no menu has
// types nothing. Shown off screen as on a display.
TEST(Dialogs, AltWithALetterOpensTheMenuOfAWindowWithoutTheKeysAndTypesNothing) {
  static int argc = 1;
  static char name[] = "keys_after_dialogs_test";
  static char* argv[] = {name, nullptr};
  App::Init(argc, argv);
  Window_With_Menus main;
  Window other(Window::Style::Main);
  other.Set_Client_Size(200, 100);
  other.Show();
  other.Activate();
  ASSERT_TRUE(Until([&] { return App::Active_Window() == &other; }));
  // Without Alt, a letter given to the window is typed there.
  main.w.Simulate_Keyboard('Q', 0, "q");
  EXPECT_EQ(main.typed, "q");
  main.typed.clear();
  main.w.Simulate_Keyboard('S', ALT_MASK, "s");
  EXPECT_EQ(main.w.Open_Menu(), "    &Screen    ");
  EXPECT_TRUE(Until([&] { return App::Active_Window() == &main.w; }));
  Close_Menu(main.w);
  for (char letter : {'Q', 'S', 'F'}) {
    other.Activate();
    ASSERT_TRUE(Until([&] { return App::Active_Window() == &other; }));
    main.w.Simulate_Keyboard(letter, ALT_MASK, std::string(1, static_cast<char>(letter + 32)));
    Close_Menu(main.w);
  }
  EXPECT_EQ(main.typed, "");
  // Escape that closes a menu leaves the menu bar with it: the next key is
  // the window's again, where the bar took it for its own.
  main.w.Simulate_Keyboard('F', ALT_MASK, "f");
  ASSERT_EQ(main.w.Open_Menu(), "    &File    ");
  Close_Menu(main.w);
  main.w.Simulate_Keyboard('Q', 0, "q");
  EXPECT_EQ(main.typed, "q");
  other.Hide();
}

}  // namespace
}  // namespace mv
