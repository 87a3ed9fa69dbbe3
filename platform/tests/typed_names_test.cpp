// A name typed into a file dialog is the name taken, exactly as typed: a
// double quote is a letter of a file name like any other, where the
// toolkit's own dialog reads it as the start of a list of quoted names and
// takes another file (a"b.Voy saved as b.Voy, zz"quoted.Voy as quoted.Voy
// beside it). So in every file dialog of the program: Open and Save As,
// and the PDF file's "..." in the print dialog. The navigator types the
// name into the dialog shown on a display and presses Return.
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QMessageBox>
#include <QPrintDialog>
#include <QThread>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/application.h"
#include "platform/printer.h"
#include "platform/qt_internal.h"
#include "platform/tests/left_out.h"

namespace mv {
namespace {

namespace fs = std::filesystem;

// A key of the keyboard pressed and let go in `w`: a character, or
// Return (`c` '\r'), or Ctrl+A (`c` 1).
void Press(QWidget& w, char c) {
  Qt::Key key = c == '\r' ? Qt::Key_Return : c == 1 ? Qt::Key_A : static_cast<Qt::Key>(std::toupper(static_cast<unsigned char>(c)));
  const Qt::KeyboardModifiers mods = c == 1 ? Qt::ControlModifier : Qt::NoModifier;
  const QString text = c == 1 ? QString() : c == '\r' ? QStringLiteral("\r") : QString(QChar(c));
  QKeyEvent down(QEvent::KeyPress, key, mods, text), up(QEvent::KeyRelease, key, mods, text);
  QApplication::sendEvent(&w, &down);
  QApplication::sendEvent(&w, &up);
}

// The navigator at a file dialog, every 20 ms while it waits: once one is
// shown, types `name` over the name the dialog proposes and presses
// Return; should a dialog still be shown a moment later, it is cancelled,
// and that is noted.
class File_Dialog_Navigator {
 public:
  explicit File_Dialog_Navigator(std::string name) : name_(std::move(name)) {
    QObject::connect(&timer_, &QTimer::timeout, [this] { Tick(); });
    timer_.start(20);
  }
  // Where `pick` is given, the navigator clicks the entry that shows it in
  // the list of names that are no text, instead of typing, and presses
  // Return; `listed` is what that list showed.
  File_Dialog_Navigator(std::string name, std::string pick) : File_Dialog_Navigator(std::move(name)) {
    pick_ = std::move(pick);
  }
  bool typed = false, left_open = false;
  std::vector<std::string> toolkit_said, listed;

 private:
  void Tick() {
    // A warning of the toolkit's own over the dialog is read and closed.
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      toolkit_said.push_back(From_QString(box->text()));
      box->close();
      return;
    }
    QFileDialog* dialog = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
      if (auto* d = qobject_cast<QFileDialog*>(top); d && d->isVisible()) dialog = d;
    if (!dialog) return;
    auto* edit = dialog->findChild<QLineEdit*>("fileNameEdit");
    if (!edit) return;
    if (!typed) {
      // The name is typed with the dialog active and its name field in
      // the keyboard's focus, as the navigator types it.
      if (!edit->hasFocus() && ++ticks_to_focus_ < 25) {
        dialog->activateWindow();
        edit->setFocus();
        return;
      }
      typed = true;
      if (!pick_.empty()) {
        auto* list = dialog->findChild<QListWidget*>("namesNotText");
        if (!list || !list->isVisible()) {
          left_open = true;
          dialog->reject();
          return;
        }
        for (int i = 0; i < list->count(); ++i) {
          listed.push_back(From_QString(list->item(i)->text()));
          if (listed.back() != pick_) continue;
          const QRect r = list->visualItemRect(list->item(i));
          QMouseEvent down(QEvent::MouseButtonPress, r.center(), list->viewport()->mapToGlobal(r.center()),
                           Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
          QMouseEvent up(QEvent::MouseButtonRelease, r.center(), list->viewport()->mapToGlobal(r.center()),
                         Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
          QApplication::sendEvent(list->viewport(), &down);
          QApplication::sendEvent(list->viewport(), &up);
        }
        QTimer::singleShot(0, edit, [edit] { Press(*edit, '\r'); });
        return;
      }
      Press(*edit, 1);
      for (char c : name_) Press(*edit, c);
      // Return once this tick is over, as the navigator's key comes: what
      // it opens runs under the watch of the next ticks.
      QTimer::singleShot(0, edit, [edit] { Press(*edit, '\r'); });
      return;
    }
    if (++ticks_after_ > 25) {
      left_open = true;
      dialog->reject();
    }
  }
  std::string name_, pick_;
  int ticks_to_focus_ = 0, ticks_after_ = 0;
  QTimer timer_;
};

// A folder of its own for the files the dialogs are shown, and what the
// program's message boxes say, kept in `said`.
class Typed_Names_Scene {
 public:
  Typed_Names_Scene() {
    folder_ = fs::temp_directory_path() / ("mv_typed_names_" + std::to_string(::getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    Set_Message_Box_Hook([this](const Message_Box_Request& r) {
      said.push_back(r.Title + ": " + r.Text);
      return IDOK;
    });
  }
  ~Typed_Names_Scene() {
    Set_Message_Box_Hook({});
    fs::remove_all(folder_);
  }
  Typed_Names_Scene(const Typed_Names_Scene&) = delete;
  Typed_Names_Scene& operator=(const Typed_Names_Scene&) = delete;
  const fs::path& Folder() const { return folder_; }
  void Make(const std::string& name) const { std::ofstream(folder_ / name) << "a plan"; }
  // The file dialog the program shows (Save As or Open) in the folder,
  // driven by the navigator made before: the path it gives.
  std::string Shown(bool save) const {
    File_Dialog_Request r;
    r.Save = save;
    r.Title = save ? "Save Voyage File As" : "Open Voyage File";
    r.Filter = "Voyage Files (*.Voy)|*.Voy";
    r.Initial_Folder = folder_.string();
    r.File_Name = save ? "Untitled" : "";
    r.Confirm_Overwrite = false;
    return File_Dialog(r);
  }
  // The file dialog the program shows (Save As or Open) in the folder,
  // `typed` typed into it: the path it gives.
  std::string Chosen(bool save, const std::string& typed) const {
    File_Dialog_Navigator navigator(typed);
    const std::string chosen = Shown(save);
    EXPECT_TRUE(navigator.typed);
    EXPECT_FALSE(navigator.left_open) << "Return did not take the name";
    EXPECT_EQ(navigator.toolkit_said, std::vector<std::string>{});
    return chosen;
  }
  std::vector<std::string> said;

 private:
  fs::path folder_;
};

// The print dialog shown for `r`, its "..." beside the PDF file pressed
// (the file dialog driven by the navigator made before), then cancelled:
// the PDF file its field named then.
std::string Browsed_In_Print_Dialog(Print_Dialog_Request& r) {
  std::string shown;
  bool browsed = false;
  int waits = 0;  // the program's waits as the print dialog waits
  QTimer print_dialog;
  QObject::connect(&print_dialog, &QTimer::timeout, [&] {
    auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
    if (!dialog) return;
    auto* browse = dialog->findChild<QToolButton*>("fileBrowser");
    auto* file = dialog->findChild<QLineEdit*>("filename");
    if (!browse || !file) return;
    if (!browsed) {
      browsed = true;
      waits = QThread::currentThread()->loopLevel();
      QMetaObject::invokeMethod(browse, "click", Qt::QueuedConnection);
      return;
    }
    // The file dialog gone, its wait still ending: its answer is not in
    // the field yet.
    if (QThread::currentThread()->loopLevel() > waits) return;
    shown = From_QString(file->text());
    dialog->reject();
  });
  print_dialog.start(50);
  EXPECT_FALSE(Print_Dialog(r));
  Printers::Set_Discovery_Hook({});
  return shown;
}

struct Typed_Case {
  const char* typed;
  bool in_folder;  // typed as a name in the folder shown, else after the folder's own path
};
// zz"quoted.Voy and b.Voy with quoted.Voy and b.Voy beside them: the
// files the toolkit took in their place.
const Typed_Case Typed_Cases[] = {
    {"a\"b.Voy", true},       {"a\"b.Voy", false},   {"zz\"quoted.Voy", true}, {"\"quoted.Voy\"", true},
    {"it's mine.Voy", true},  {"end\".Voy", true},    {"\"", true},
};

TEST(Dialogs_On_Display, SaveAsTakesTheNameTypedWithQuotesInIt) {
  MV_NEEDS(!App::Headless(), testing::Display_Needed);
  Typed_Names_Scene scene;
  scene.Make("quoted.Voy");
  scene.Make("b.Voy");
  for (const Typed_Case& c : Typed_Cases) {
    SCOPED_TRACE(c.typed);
    const std::string typed = c.in_folder ? c.typed : (scene.Folder() / c.typed).string();
    EXPECT_EQ(scene.Chosen(true, typed), (scene.Folder() / c.typed).string());
  }
  EXPECT_EQ(scene.said, std::vector<std::string>{});
}

TEST(Dialogs_On_Display, OpenTakesTheNameTypedWithQuotesInItOrSaysItIsNotThere) {
  MV_NEEDS(!App::Headless(), testing::Display_Needed);
  Typed_Names_Scene scene;
  scene.Make("quoted.Voy");
  scene.Make("b.Voy");
  for (const Typed_Case& c : Typed_Cases) {
    SCOPED_TRACE(c.typed);
    scene.Make(c.typed);
    const std::string typed = c.in_folder ? c.typed : (scene.Folder() / c.typed).string();
    EXPECT_EQ(scene.Chosen(false, typed), (scene.Folder() / c.typed).string());
    fs::remove(scene.Folder() / c.typed);
  }
  EXPECT_EQ(scene.said, std::vector<std::string>{});
  // Not there: said, and the dialog stays open (the navigator cancels it).
  const std::string missing = (scene.Folder() / "x\"b.Voy").string();
  File_Dialog_Request r;
  r.Title = "Open Voyage File";
  r.Initial_Folder = scene.Folder().string();
  File_Dialog_Navigator navigator("x\"b.Voy");
  EXPECT_EQ(File_Dialog(r), "");
  EXPECT_TRUE(navigator.left_open);
  EXPECT_EQ(scene.said, std::vector<std::string>{"Open Voyage File: " + missing +
                                                 "\nFile not found.\nPlease verify the correct file name was given."});
}

// The print dialog's "..." beside the PDF file opens the file dialog in
// which the name is typed: the PDF file is the one typed.
TEST(Dialogs_On_Display, ThePdfFilesDialogTakesTheNameTyped) {
  MV_NEEDS(!App::Headless(), testing::Display_Needed);
  Typed_Names_Scene scene;
  scene.Make("b.pdf");
  Printers::Set_Discovery_Hook([] { return Printers::Discovery{{}, true}; });
  Print_Dialog_Request r;
  r.Printer = Printers::Current();
  r.Printer.Output_File = (scene.Folder() / "Passage.pdf").string();
  File_Dialog_Navigator navigator("a\"b.pdf");
  const std::string shown = Browsed_In_Print_Dialog(r);
  EXPECT_TRUE(navigator.typed);
  EXPECT_EQ(shown, (scene.Folder() / "a\"b.pdf").string());
}

// A plan whose name is no text (bytes 0xFF 0xFE, as another system wrote
// it): the toolkit's list leaves it out, and no name typed can reach it.
// The dialog lists it apart by its bytes, among the files of the filter
// (not notes\xFF.txt, nor the folder folder\xFF), and, picked there, it is
// the file opened; in Save As, the file saved over. It was not listed at
// all, with no word.
TEST(Dialogs_On_Display, AFileWhoseNameIsNoTextIsListedAndCanBeChosen) {
  MV_NEEDS(!App::Headless(), testing::Display_Needed);
  Typed_Names_Scene scene;
  scene.Make("Passage.Voy");
  scene.Make("\xFF\xFE.Voy");
  scene.Make("notes\xFF.txt");
  fs::create_directory(scene.Folder() / "folder\xFF");
  for (const bool save : {false, true}) {
    SCOPED_TRACE(save ? "Save As" : "Open");
    File_Dialog_Navigator navigator("", "\\xFF\\xFE.Voy");
    EXPECT_EQ(scene.Shown(save), (scene.Folder() / "\xFF\xFE.Voy").string());
    EXPECT_EQ(navigator.listed, std::vector<std::string>{"\\xFF\\xFE.Voy"});
    EXPECT_FALSE(navigator.left_open) << "no list of the names that are no text";
  }
  EXPECT_EQ(scene.said, std::vector<std::string>{});
}

// A name longer than the folder takes (255 bytes on most, which 128
// accented letters pass as 256): Save As says so and stays open for
// another; one of 255 bytes is taken. The toolkit greyed its Save button
// without a word.
TEST(Dialogs_On_Display, SaveAsSaysANameIsTooLong) {
  MV_NEEDS(!App::Headless(), testing::Display_Needed);
  Typed_Names_Scene scene;
  const std::string fits = std::string(251, 'a') + ".Voy";
  {
    File_Dialog_Navigator taken(fits);
    EXPECT_EQ(scene.Shown(true), (scene.Folder() / fits).string());
    EXPECT_FALSE(taken.left_open);
    EXPECT_EQ(scene.said, std::vector<std::string>{});
  }
  for (const std::size_t bytes : {std::size_t{256}, std::size_t{300}}) {
    SCOPED_TRACE(bytes);
    scene.said.clear();
    File_Dialog_Navigator navigator(std::string(bytes - 4, 'a') + ".Voy");
    EXPECT_EQ(scene.Shown(true), "");
    EXPECT_TRUE(navigator.left_open);
    ASSERT_EQ(scene.said.size(), 1u) << "nothing said";
    EXPECT_NE(scene.said[0].find("The name is too long (" + std::to_string(bytes) +
                                 " bytes, where a name there can have at most 255)"),
              std::string::npos)
        << scene.said[0];
  }
}

// A PDF file whose name is no text, picked in the print dialog's "...":
// its field holds text alone, and the letters would name another file, so
// the navigator is told, and the field keeps the name it had.
TEST(Dialogs_On_Display, ThePdfFileIsNoFileWhoseNameIsNoText) {
  MV_NEEDS(!App::Headless(), testing::Display_Needed);
  Typed_Names_Scene scene;
  scene.Make("\xFF\xFE.pdf");
  Printers::Set_Discovery_Hook([] { return Printers::Discovery{{}, true}; });
  Print_Dialog_Request r;
  r.Printer = Printers::Current();
  r.Printer.Output_File = (scene.Folder() / "Passage.pdf").string();
  File_Dialog_Navigator navigator("", "\\xFF\\xFE.pdf");
  const std::string shown = Browsed_In_Print_Dialog(r);
  EXPECT_EQ(navigator.listed, std::vector<std::string>{"\\xFF\\xFE.pdf"});
  EXPECT_EQ(shown, (scene.Folder() / "Passage.pdf").string());
  ASSERT_EQ(scene.said.size(), 1u);
  EXPECT_NE(scene.said[0].find("\\xFF\\xFE.pdf\nA PDF file cannot be given a name that is not text."), std::string::npos)
      << scene.said[0];
}

// The print dialog's PDF file named with a name longer than the folder
// takes: refused, saying the name is too long, where the toolkit called
// the file "not writable".
TEST(Dialogs_On_Display, ThePdfFileSaysANameIsTooLong) {
  MV_NEEDS(!App::Headless(), testing::Display_Needed);
  Typed_Names_Scene scene;
  Printers::Set_Discovery_Hook([] { return Printers::Discovery{{}, true}; });
  Print_Dialog_Request r;
  r.Printer = Printers::Current();
  r.Printer.Output_File = (scene.Folder() / (std::string(252, 'p') + ".pdf")).string();
  std::vector<std::string> toolkit_said;
  bool pressed = false;
  QTimer print_dialog;
  QObject::connect(&print_dialog, &QTimer::timeout, [&] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      toolkit_said.push_back(From_QString(box->text()));
      box->close();
      return;
    }
    auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
    if (!dialog) return;
    if (pressed) {
      dialog->reject();
      return;
    }
    auto* buttons = dialog->findChild<QDialogButtonBox*>(QString(), Qt::FindDirectChildrenOnly);
    if (!buttons) return;
    pressed = true;
    QMetaObject::invokeMethod(buttons, "accepted", Qt::QueuedConnection);
  });
  print_dialog.start(50);
  EXPECT_FALSE(Print_Dialog(r));
  Printers::Set_Discovery_Hook({});
  EXPECT_TRUE(pressed);
  EXPECT_EQ(toolkit_said, std::vector<std::string>{});
  ASSERT_EQ(scene.said.size(), 1u);
  EXPECT_NE(scene.said[0].find("The name is too long (256 bytes, where a name there can have at most 255)"),
            std::string::npos)
      << scene.said[0];
}

}  // namespace
}  // namespace mv
