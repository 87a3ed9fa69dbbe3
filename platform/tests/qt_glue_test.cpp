// The translation from the toolkit's events to the window's events: keys,
// mouse buttons, scroll-bar actions; the toolkit's menus and images behind
// the platform's.
#include <filesystem>

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScrollBar>

#include <gtest/gtest.h>

#include "platform/application.h"
#include "platform/qt_internal.h"
#include "platform/window.h"

namespace mv {
namespace {

QScrollBar* Bar(Window& w, Qt::Orientation o) {
  for (auto* b : Client_Widget_Of(w)->window()->findChildren<QScrollBar*>())
    if (b->orientation() == o) return b;
  return nullptr;
}

TEST(Qt_Glue, KeysBecomeVirtualKeysAndCharacters) {
  Window w;
  int key = -1, shift = -1, ascii = -1;
  w.On_Key_Down = [&](int k, int s) { key = k; shift = s; };
  w.On_Key_Press = [&](int a) { ascii = a; };
  QKeyEvent ctrl_d(QEvent::KeyPress, Qt::Key_D, Qt::ControlModifier, QString(QChar(4)));
  QApplication::sendEvent(Client_Widget_Of(w), &ctrl_d);
  EXPECT_EQ(key, 'D');
  EXPECT_EQ(shift, CTRL_MASK);
  EXPECT_EQ(ascii, 4);
  QKeyEvent euro(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(QChar(0x20AC)));
  QApplication::sendEvent(Client_Widget_Of(w), &euro);
  EXPECT_EQ(ascii, 0x80);  // the Windows-1252 code of the euro sign
  // A character the code page cannot hold is still a key typed: it comes
  // as the code of none, for the window to refuse.
  for (char32_t c : {U'\u0151', U'\u2192', U'\U0001F600'}) {
    QKeyEvent other(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString::fromUcs4(&c, 1));
    ascii = -1;
    QApplication::sendEvent(Client_Widget_Of(w), &other);
    EXPECT_EQ(ascii, Char_Not_In_Cp1252) << static_cast<unsigned>(c);
  }
  QKeyEvent pgdn(QEvent::KeyPress, Qt::Key_PageDown, Qt::ShiftModifier);
  ascii = -1;
  QApplication::sendEvent(Client_Widget_Of(w), &pgdn);
  EXPECT_EQ(key, VK_NEXT);
  EXPECT_EQ(shift, SHIFT_MASK);
  EXPECT_EQ(ascii, -1);  // no character
  QKeyEvent ret(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
  QApplication::sendEvent(Client_Widget_Of(w), &ret);
  EXPECT_EQ(ascii, 13);
  // Delete comes with the DEL character as its text: no character typed.
  QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier, QString(QChar(0x7F)));
  ascii = -1;
  QApplication::sendEvent(Client_Widget_Of(w), &del);
  EXPECT_EQ(key, VK_DELETE);
  EXPECT_EQ(ascii, -1);
}

TEST(Qt_Glue, MouseButtonsHeldAndReleased) {
  Window w;
  Mouse_Args down, up;
  w.On_Mouse_Down = [&](const Mouse_Args& a) { down = a; };
  w.On_Mouse_Up = [&](const Mouse_Args& a) { up = a; };
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(12, 34), QPointF(12, 34), Qt::RightButton,
                    Qt::LeftButton | Qt::RightButton, Qt::ShiftModifier);
  QApplication::sendEvent(Client_Widget_Of(w), &press);
  EXPECT_EQ(down.Button, MK_LEFT | MK_RIGHT);
  EXPECT_EQ(down.Shift, SHIFT_MASK);
  EXPECT_EQ(down.X, 12);
  EXPECT_EQ(down.Y, 34);
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(12, 34), QPointF(12, 34),
                      Qt::RightButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(Client_Widget_Of(w), &release);
  EXPECT_EQ(up.Button, MK_RIGHT);
}

TEST(Qt_Glue, ScrollBarActionsReachTheOwnerAndWaitForIt) {
  Window w;
  w.Show_Scroll_Bar(SB_VERT, true);
  Scroll_Info s;
  s.Max = 100;
  s.Page = 10;
  s.Pos = 40;
  w.Set_Scroll_Info(SB_VERT, s);
  std::vector<int> codes;
  w.On_Scroll = [&](int bar, int code, int) {
    if (bar == SB_VERT) codes.push_back(code);
  };
  QScrollBar* bar = Bar(w, Qt::Vertical);
  ASSERT_NE(bar, nullptr);
  bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  EXPECT_EQ(w.Get_Scroll_Pos(SB_VERT), 40);  // the owner did not move it
  EXPECT_EQ(bar->value(), 40);
  bar->triggerAction(QAbstractSlider::SliderPageStepSub);
  EXPECT_EQ((std::vector<int>{SB_LINEDOWN, SB_ENDSCROLL, SB_PAGEUP, SB_ENDSCROLL}), codes);
  // An owner that follows the request moves the bar.
  w.On_Scroll = [&](int bar_id, int code, int) {
    if (code == SB_LINEDOWN) w.Set_Scroll_Pos(bar_id, w.Get_Scroll_Pos(bar_id) + 1);
  };
  bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  EXPECT_EQ(w.Get_Scroll_Pos(SB_VERT), 41);
  EXPECT_EQ(bar->value(), 41);
}

// The toolkit's menus and commands under a window's frame.
std::pair<qsizetype, qsizetype> Menus_And_Commands(Window& w) {
  QWidget* frame = Client_Widget_Of(w)->window();
  return {frame->findChildren<QMenu*>().size(), frame->findChildren<QAction*>().size()};
}

TEST(Qt_Glue, MenuBarRefreshesKeepNoMenusOrCommandsBehind) {
  // A menu command that changes the menus, as choosing a screen does: each
  // change refreshes the bar, whose drop-downs and commands are refilled,
  // not added to.
  Window w;
  int chosen = 0, found = 0;
  Menu& bar = w.Menu_Bar();
  Menu& screens = bar.Add_Sub("&Screen");
  screens.Add("&Main", [&] {
    ++chosen;
    bar.Item(1).Enabled = chosen % 2 == 0;
    screens.Changed();
  });
  screens.Add_Sub("&Recent").Add("a.voy");
  bar.Add("&Find", [&] { ++found; });
  QMenuBar* menu_bar = Client_Widget_Of(w)->window()->findChild<QMenuBar*>();
  ASSERT_NE(menu_bar, nullptr);
  auto choose = [&] {
    // The drop-down's first command, as the user picks it.
    QMenu* drop_down = menu_bar->actions().at(0)->menu();
    ASSERT_NE(drop_down, nullptr);
    drop_down->actions().at(0)->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  };
  choose();
  const auto first = Menus_And_Commands(w);
  for (int k = 0; k < 21; ++k) choose();
  EXPECT_EQ(chosen, 22);
  EXPECT_EQ(Menus_And_Commands(w), first);
  // The bar's own command still runs once.
  ASSERT_EQ(menu_bar->actions().size(), 2);
  menu_bar->actions()[1]->trigger();
  EXPECT_EQ(found, 1);
}

TEST(Qt_Glue, PaletteAndMonoBitmapsKeepOneBytePerPixel) {
  const int w = 1001, h = 300;
  struct Case {
    Bitmap bitmap;
    qsizetype bytes_per_pixel;
  } cases[] = {{Bitmap::Create_Indexed16(w, h, std::vector<COLORREF>(16, 0)), 1},
               {Bitmap::Create_Mono(w, h), 1},
               {Bitmap::Create_Rgb(w, h), 4}};
  for (const Case& c : cases) {
    ASSERT_TRUE(c.bitmap.Is_Valid());
    // Rows are padded to four bytes.
    EXPECT_LE(c.bitmap.data()->image.sizeInBytes(), (c.bytes_per_pixel * w + 3) * h);
  }
}

}  // namespace
}  // namespace mv

namespace mv {
namespace {

TEST(Qt_Glue, FileDialogsOpenWhereTheProposedFileIs) {
  // Save As proposes a full path in the documents folder; Open proposes no
  // name. Both must start in the same folder, and a documents folder that
  // does not exist gives way to the home folder for both.
  const std::string folder = ::testing::TempDir() + "file_dialog_start";
  std::filesystem::create_directories(folder);
  File_Dialog_Request save;
  save.Initial_Folder = folder;
  save.File_Name = folder + "/13 Dec 26.Sight";
  EXPECT_EQ(File_Dialog_Start(save), folder + "/13 Dec 26.Sight");
  File_Dialog_Request open;
  open.Initial_Folder = folder;
  EXPECT_EQ(File_Dialog_Start(open), folder);
  File_Dialog_Request named;
  named.Initial_Folder = folder;
  named.File_Name = "Plan.Voy";
  EXPECT_EQ(File_Dialog_Start(named), folder + "/Plan.Voy");

  const std::string missing = folder + "/no such folder";
  open.Initial_Folder = missing;
  save.Initial_Folder = missing;
  save.File_Name = missing + "/13 Dec 26.Sight";
  const std::string home = QDir::homePath().toStdString();
  EXPECT_EQ(File_Dialog_Start(open), home);
  EXPECT_EQ(File_Dialog_Start(save), home + "/13 Dec 26.Sight");
}

}  // namespace
}  // namespace mv
