// A question closed without an answer (Escape, the box's close button)
// gives what a question nobody answered gives: Cancel where the box has
// it, else the default its caller made the answer that changes nothing.
// The toolkit on its own takes No for them in a Yes/No box, and a No may
// let go of unsaved work.
#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

#include <string>

#include "platform/application.h"
#include "platform/qt_internal.h"
#include "platform/tests/left_out.h"

namespace mv {
namespace {

enum class Closed_By { Escape, Close_Box };

// What the box comes to when the navigator closes it so.
void Close(QWidget& box, Closed_By how) {
  if (how == Closed_By::Escape) {
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&box, &escape);
  } else {
    box.close();
  }
}

struct Unanswered_Case {
  unsigned style;
  int answer;
};
const Unanswered_Case Unanswered_Cases[] = {
    {MB_YESNO, IDYES},                  // "Restore it?": No would let the copy go
    {MB_YESNO | MB_DEFBUTTON2, IDNO},   // a default of No, where No changes nothing
    {MB_YESNOCANCEL, IDCANCEL},
    {MB_OKCANCEL, IDCANCEL},
    {MB_OK, IDOK},
};

std::string Name(unsigned style, Closed_By how) {
  return "style " + std::to_string(style) + (how == Closed_By::Escape ? ", Escape" : ", close box");
}

// The box as Message_Box shows it, closed by the navigator's key or the
// close box: the button it counts as clicked.
TEST(Dialogs, EscapeAndTheCloseBoxGiveTheAnswerOfAQuestionNobodyAnswered) {
  for (const Unanswered_Case& c : Unanswered_Cases)
    for (Closed_By how : {Closed_By::Escape, Closed_By::Close_Box}) {
      SCOPED_TRACE(Name(c.style, how));
      EXPECT_EQ(Message_Box_Unanswered(c.style), c.answer);
      Built_Message_Box b = Build_Message_Box("Voyage Plan was not saved.\r\n\nRestore it?", "Unsaved Changes",
                                              c.style);
      b.box->show();
      Close(*b.box, how);
      int answer = 0;
      for (const auto& [button, id] : b.buttons)
        if (button == b.box->clickedButton()) answer = id;
      EXPECT_EQ(answer, c.answer);
    }
}

// The same through Message_Box on a display, where the box is shown and
// waits for the navigator (the off-screen platform answers unseen).
TEST(Dialogs_On_Display, EscapeAndTheCloseBoxGiveTheAnswerOfAQuestionNobodyAnswered) {
  MV_NEEDS(!App::Headless(), testing::Display_Needed);
  for (const Unanswered_Case& c : Unanswered_Cases)
    for (Closed_By how : {Closed_By::Escape, Closed_By::Close_Box}) {
      SCOPED_TRACE(Name(c.style, how));
      bool closed = false;
      QTimer navigator;
      QObject::connect(&navigator, &QTimer::timeout, [&] {
        QWidget* box = QApplication::activeModalWidget();
        if (closed || !box || !box->isVisible()) return;
        closed = true;
        Close(*box, how);
      });
      navigator.start(20);
      EXPECT_EQ(Message_Box("Voyage Plan was not saved.\r\n\nRestore it?", "Unsaved Changes", c.style), c.answer);
      EXPECT_TRUE(closed);
    }
}

}  // namespace
}  // namespace mv
