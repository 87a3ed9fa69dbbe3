// The file dialogs the program shows list and complete the names in a
// folder without reading a file of it: the print dialog's PDF file field
// as a folder is typed into it, its "..." (the program's own file dialog),
// and the file dialog of every open and save. The toolkit's own read the
// start of each file to tell its kind, and one whose reading waits for
// good (/proc/kmsg, read as root) held the dialog, and the program with it,
// for good. On a display only.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPrintDialog>
#include <QTimer>

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/application.h"
#include "platform/printer.h"
#include "platform/qt_internal.h"
#include "platform/tests/file_reads.h"
#include "platform/tests/left_out.h"
#include "platform/tests/named_pipe.h"

namespace mv {
namespace {

namespace fs = std::filesystem;

// A folder a navigator might type: files whose kind only their contents
// would tell, and a named pipe (which nothing may open: a reader would
// wait on it, and is let go after a minute, failing the test).
struct Listed_Folder {
  Listed_Folder() {
    path = fs::temp_directory_path() / ("mv_file_lists_" + std::to_string(::getpid()));
    fs::remove_all(path);
    fs::create_directories(path);
    for (const char* name : {"notes", "Passage.Voy", "Log"}) std::ofstream(path / name) << "Falmouth to Ushant\n";
    pipe.emplace((path / "pipe").string(), std::chrono::seconds(60));
  }
  ~Listed_Folder() {
    pipe.reset();
    std::error_code ec;
    fs::remove_all(path, ec);
  }
  Listed_Folder(const Listed_Folder&) = delete;
  Listed_Folder& operator=(const Listed_Folder&) = delete;
  std::set<std::string> Files() const { return {"Log", "Passage.Voy", "notes"}; }

  fs::path path;
  std::optional<testing::Named_Pipe> pipe;
};

// The navigator at the dialogs, every 30 ms while he lives: `step` is
// handed the visible dialog of type D (none: not called) and returns true
// when he is done with it.
template <class D>
class Navigator {
 public:
  explicit Navigator(std::function<bool(D&)> step) : step_(std::move(step)) {
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      if (done_) return;
      for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<D*>(top); d && d->isVisible()) {
          done_ = step_(*d);
          return;
        }
    });
    timer_.start(30);
  }
  bool Done() const { return done_; }

 private:
  std::function<bool(D&)> step_;
  QTimer timer_;
  bool done_ = false;
};

// Typing into a field as the navigator types, a key a tick, the loop
// running between keys (each key's completion runs in between): true once
// the whole text is in.
class Typist {
 public:
  explicit Typist(QString text) : text_(std::move(text)) {}
  bool Type_Into(QLineEdit& field) {
    if (next_ == 0) {
      field.setFocus();
      field.selectAll();
    }
    if (next_ >= text_.size()) return true;
    QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(text_[next_++]));
    QApplication::sendEvent(&field, &key);
    return false;
  }

 private:
  QString text_;
  qsizetype next_ = 0;
};

// The names the field's completion offers now, once they are on show.
std::set<std::string> Offered(QLineEdit& field) {
  std::set<std::string> names;
  QCompleter* c = field.completer();
  if (!c || !c->popup() || !c->popup()->isVisible()) return names;
  for (int i = 0; c->setCurrentRow(i); ++i) names.insert(fs::path(From_QString(c->currentCompletion())).filename());
  return names;
}

constexpr int Patience = 300;  // ticks a list or a completion may take to show

struct Pdf_Printer_Only {
  Pdf_Printer_Only() { Printers::Set_Discovery_Hook([] { return Printers::Discovery{{}, true}; }); }
  ~Pdf_Printer_Only() { Printers::Set_Discovery_Hook({}); }
  Pdf_Printer_Only(const Pdf_Printer_Only&) = delete;
  Pdf_Printer_Only& operator=(const Pdf_Printer_Only&) = delete;
};

// The folder typed into the print dialog's PDF file field: its files are
// offered, none of them read.
TEST(Dialogs_On_Display, ThePrintDialogCompletesAFolderTypedWithoutReadingItsFiles) {
  MV_NEEDS(!App::Headless(), testing::Display_Needed);
  Pdf_Printer_Only pdf;
  Listed_Folder folder;
  testing::File_Reads reads(folder.path.string());
  ASSERT_TRUE(reads.Watching());
  Typist typist(To_QString(folder.path.string() + "/"));
  std::set<std::string> offered;
  int waited = 0;
  Navigator<QPrintDialog> navigator([&](QPrintDialog& dialog) {
    auto* field = dialog.findChild<QLineEdit*>("filename");
    if (!field || !typist.Type_Into(*field)) return false;
    offered = Offered(*field);
    if (offered.size() < folder.Files().size() && ++waited < Patience) return false;
    dialog.reject();
    return true;
  });
  Print_Dialog_Request r;
  r.Printer = Printers::Current();
  EXPECT_FALSE(Print_Dialog(r));
  EXPECT_TRUE(navigator.Done());
  EXPECT_EQ(offered, folder.Files());
  EXPECT_EQ(reads.Taken(), std::set<std::string>{});
  EXPECT_FALSE(folder.pipe->Had_To_Free_A_Reader());
}

// The program's file dialog, to save and to open, proposing a file of the
// folder: the folder is listed and a name typed into it completed, and no
// file of it read, the one proposed included.
TEST(Dialogs_On_Display, TheFileDialogListsAndCompletesAFolderWithoutReadingItsFiles) {
  MV_NEEDS(!App::Headless(), testing::Display_Needed);
  Listed_Folder folder;
  for (bool save : {true, false}) {
    SCOPED_TRACE(save ? "save" : "open");
    testing::File_Reads reads(folder.path.string());
    ASSERT_TRUE(reads.Watching());
    Typist typist(To_QString(folder.path.string() + "/"));
    std::set<std::string> listed, offered;
    int waited_for_list = 0, waited_for_names = 0;
    Navigator<QFileDialog> navigator([&](QFileDialog& dialog) {
      auto* files = dialog.findChild<QFileSystemModel*>();
      auto* field = dialog.findChild<QLineEdit*>("fileNameEdit");
      if (!files || !field) return false;
      if (listed.size() < folder.Files().size() && ++waited_for_list < Patience) {
        const QModelIndex at = files->index(To_QString(folder.path.string()));
        listed.clear();
        for (int i = 0; i < files->rowCount(at); ++i) listed.insert(From_QString(files->index(i, 0, at).data().toString()));
        return false;
      }
      if (!typist.Type_Into(*field)) return false;
      offered = Offered(*field);
      if (offered.size() < folder.Files().size() && ++waited_for_names < Patience) return false;
      dialog.reject();
      return true;
    });
    File_Dialog_Request r;
    r.Title = save ? "Save Plan As" : "Open Plan";
    r.Initial_Folder = folder.path.string();
    r.File_Name = "notes";
    r.Save = save;
    EXPECT_EQ(File_Dialog(r), "");
    EXPECT_TRUE(navigator.Done());
    EXPECT_EQ(listed, folder.Files());
    EXPECT_EQ(offered, folder.Files());
    EXPECT_EQ(reads.Taken(), std::set<std::string>{});
  }
  EXPECT_FALSE(folder.pipe->Had_To_Free_A_Reader());
}

// The print dialog's "..." beside its PDF file opens the program's file
// dialog, proposing the file the field names, and what is chosen there
// goes into the field, the PDF printer chosen. The toolkit opened its own,
// which read the file proposed.
TEST(Dialogs_On_Display, ThePrintDialogsBrowseButtonOpensTheProgramsFileDialog) {
  MV_NEEDS(!App::Headless(), testing::Display_Needed);
  Pdf_Printer_Only pdf;
  Listed_Folder folder;
  testing::File_Reads reads(folder.path.string());
  ASSERT_TRUE(reads.Watching());
  const std::string named = (folder.path / "notes").string(), chosen = (folder.path / "Passage.pdf").string();
  std::vector<File_Dialog_Request> asked;
  Set_File_Dialog_Hook([&](const File_Dialog_Request& q) {
    asked.push_back(q);
    return chosen;
  });
  int toolkits_own = 0;
  Navigator<QFileDialog> toolkit([&](QFileDialog& dialog) {
    ++toolkits_own;
    dialog.reject();
    return false;
  });
  std::string field_after;
  bool pdf_chosen = false;
  int step = 0;
  Navigator<QPrintDialog> navigator([&](QPrintDialog& dialog) {
    auto* field = dialog.findChild<QLineEdit*>("filename");
    auto* browse = dialog.findChild<QAbstractButton*>("fileBrowser");
    auto* printers = dialog.findChild<QComboBox*>("printers");
    if (!field || !browse || !printers) return false;
    if (step++ == 0) {
      field->setText(To_QString(named));
      QMetaObject::invokeMethod(browse, "click", Qt::QueuedConnection);
      return false;
    }
    if (field->text() == To_QString(named) && step < Patience) return false;
    field_after = From_QString(field->text());
    pdf_chosen = printers->currentIndex() == printers->count() - 1;
    dialog.reject();
    return true;
  });
  Print_Dialog_Request r;
  r.Printer = Printers::Current();
  EXPECT_FALSE(Print_Dialog(r));
  Set_File_Dialog_Hook({});
  EXPECT_TRUE(navigator.Done());
  EXPECT_EQ(toolkits_own, 0) << "the toolkit's own file dialog opened";
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].File_Name, named);
  EXPECT_TRUE(asked[0].Save);
  EXPECT_FALSE(asked[0].Confirm_Overwrite);
  EXPECT_EQ(field_after, chosen);
  EXPECT_TRUE(pdf_chosen);
  EXPECT_EQ(reads.Taken(), std::set<std::string>{});
}

}  // namespace
}  // namespace mv
