// The application object, message boxes, file dialogs and the shell.
#include "platform/application.h"

#include <atomic>

#include <QAbstractEventDispatcher>
#include <QAbstractItemView>
#include <QApplication>
#include <QCursor>
#include <QDialogButtonBox>
#include <QDir>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSpacerItem>
#include <QUrl>

#include <QSessionManager>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "platform/end_request.h"
#include "platform/event_barrier.h"
#include "platform/file_replace.h"
#include "platform/names_alone.h"
#include "platform/names_not_text.h"
#include "platform/qt_internal.h"
#include "platform/text_codec.h"
#include "platform/web_page.h"

namespace mv {

namespace {

// A request to end from outside (log-out, a terminal's Ctrl+C or hang-up, a
// test harness) ends the event loop normally, so the program shuts down the
// way it does when it is told to end, keeping what is unsaved, with exit
// code 0. The signal handler only notes the signal and writes a byte to a
// pipe (both safe inside a handler); the event loop reads the pipe. The
// handler is installed before anything else starts, so a signal that comes
// during start-up waits in the pipe until the loop runs.
int g_signal_pipe[2] = {-1, -1};
App::Loop_End g_loop_end = App::Loop_End::Quit;
App::Session_End_Answerer* g_session_answerer = nullptr;

void On_End_Signal(int signal_number) {
  if (End_Request() == signal_number) {
    // The same request again while the first still waits for the loop
    // (Ctrl+C pressed twice at a program that is stuck, or never runs a
    // loop): end at once, as asked. Another signal on the heels of the
    // first (a session's SIGHUP after its SIGTERM) waits with it.
    ::signal(signal_number, SIG_DFL);
    ::raise(signal_number);
    return;
  }
  const int saved = errno;
  // Noted for the program's own waits too: a read that waits gives up.
  Note_End_Request(signal_number);
  const char b = 1;
  [[maybe_unused]] auto n = ::write(g_signal_pipe[1], &b, 1);
  errno = saved;
}

void Catch_End_Signals() {
  if (g_signal_pipe[0] >= 0) return;
  if (::pipe2(g_signal_pipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
  struct sigaction sa {};
  sa.sa_handler = On_End_Signal;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_RESTART;
  for (int s : {SIGTERM, SIGINT, SIGHUP}) sigaction(s, &sa, nullptr);
}

// A request to end that comes while no loop runs (the program still
// starting, letting waiting events through) is kept for the loop to come.
bool g_end_pending = false;

void End_Loop(App::Loop_End why) {
  g_loop_end = why;
  g_end_pending = true;
  QCoreApplication::exit(0);
}

// The session manager's final word (its "die") reaches the application as
// a Quit event, on which the toolkit would close every window, asking the
// user again. The program ends its loop instead and shuts down as it does
// when told to end from outside.
class Session_Quit_Filter : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (e->type() != QEvent::Quit || watched != qApp) return false;
    End_Loop(App::Loop_End::Session);
    return true;
  }
};

bool Session_Ending(const std::function<bool()>& may_ask) {
  App::Session_End_Answerer* a = g_session_answerer;
  if (!a || !a->Work_Unsaved()) return true;
  if (may_ask()) return a->Ask_Session_May_End();
  a->Keep_Unsaved_Work();
  return true;
}

// Once the application object exists: the loop watches the pipe and the
// session's requests.
void Watch_End_Requests() {
  static bool watching = false;
  if (watching || !qApp) return;
  watching = true;
  Catch_End_Signals();
  if (g_signal_pipe[0] >= 0) {
    auto* notifier = new QSocketNotifier(g_signal_pipe[0], QSocketNotifier::Read, qApp);
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] {
      char b[16];
      while (::read(g_signal_pipe[0], b, sizeof b) > 0) {
      }
      End_Loop(App::Loop_End::Signal);
    });
  }
  qApp->installEventFilter(new Session_Quit_Filter(qApp));
#ifndef QT_NO_SESSIONMANAGER
  QObject::connect(qApp, &QGuiApplication::commitDataRequest, qApp, [](QSessionManager& m) {
    if (Session_Ending([&m] { return m.allowsInteraction(); })) m.release();
    else m.cancel();
  });
#endif
}

}  // namespace

namespace App {

void Init(int& argc, char** argv) {
  Catch_End_Signals();
  if (!QCoreApplication::instance()) {
    QApplication* app = Start_Application(argc, argv);
    app->setApplicationName("Marivane");
    Use_Dialog_Font();
    // The program decides when it ends (its main window asks first).
    app->setQuitOnLastWindowClosed(false);
  }
  Watch_End_Requests();
}

int Run() {
  Ensure_Gui();
  Watch_End_Requests();
  if (g_end_pending) {
    g_end_pending = false;
    Clear_End_Request();
    return 0;
  }
  g_loop_end = Loop_End::Quit;
  const int code = QCoreApplication::exec();
  g_end_pending = false;
  Clear_End_Request();
  return code;
}

Loop_End Ended_By() { return g_loop_end; }

void Set_Session_End_Answerer(Session_End_Answerer* answerer) { g_session_answerer = answerer; }

bool Simulate_Session_End(bool may_ask) {
  Ensure_Gui();
  Watch_End_Requests();
  const bool may_end = Session_Ending([may_ask] { return may_ask; });
  // The final word comes later, from inside the loop, as the session
  // manager's does.
  if (may_end)
    QTimer::singleShot(0, qApp, [] {
      QEvent quit(QEvent::Quit);
      QCoreApplication::sendEvent(qApp, &quit);
    });
  return may_end;
}

void Quit(int code) {
  g_loop_end = Loop_End::Quit;
  if (QCoreApplication::instance()) QCoreApplication::exit(code);
}

namespace {
std::atomic<int> beeps_sounded{0};
}

void Beep() {
  ++beeps_sounded;
  // Silent without a display.
  if (!Headless()) QApplication::beep();
}

int Beeps_Sounded() { return beeps_sounded.load(); }

void Do_Events() {
  if (!QCoreApplication::instance()) return;
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents(QEventLoop::AllEvents);
}

bool Headless() {
  Ensure_Gui();
  return QGuiApplication::platformName() == "offscreen" ||
         QGuiApplication::platformName() == "minimal";
}

POINTAPI Cursor_Pos() {
  Ensure_Gui();
  QPoint p = QCursor::pos();
  return {p.x(), p.y()};
}

void Set_Override_Cursor(Cursor c) {
  Ensure_Gui();
  Qt::CursorShape s = c == Cursor::Hourglass ? Qt::WaitCursor
                      : c == Cursor::Cross   ? Qt::CrossCursor
                                             : Qt::ArrowCursor;
  if (QGuiApplication::overrideCursor()) QGuiApplication::changeOverrideCursor(QCursor(s));
  else QGuiApplication::setOverrideCursor(QCursor(s));
}

void Restore_Override_Cursor() {
  Ensure_Gui();
  while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
}

namespace {
std::function<bool(const std::string&)>& Open_File_Hook() {
  static std::function<bool(const std::string&)> hook;
  return hook;
}
}  // namespace

void Set_Open_File_Hook(std::function<bool(const std::string&)> hook) { Open_File_Hook() = std::move(hook); }

bool Open_File(const std::string& path, const std::string& section) {
  if (auto& hook = Open_File_Hook()) return hook(section.empty() ? path : path + "#" + section);
  Ensure_Gui();
  if (!QFileInfo::exists(To_QString(path))) return false;
  // A viewer needs a display to show the page on.
  const char* x = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if (!(x && *x) && !(wayland && *wayland)) return false;
  QUrl url = QUrl::fromLocalFile(To_QString(path));
  if (!section.empty()) url.setFragment(To_QString(section));
  if (Start_Web_Page_Viewer(From_QString(QString::fromUtf8(url.toEncoded())), path, !section.empty())) return true;
  // Last, whatever the toolkit finds to open it with (xdg-open, which may
  // open it at its top).
  if (Headless()) return false;
  return QDesktopServices::openUrl(url);
}

Version_Info Program_Version() {
  return {MARIVANE_VERSION_MAJOR, MARIVANE_VERSION_MINOR, MARIVANE_VERSION_PATCH};
}

bool Key_Held(int vk) {
  Ensure_Gui();
  Qt::KeyboardModifiers m = QGuiApplication::queryKeyboardModifiers();
  Qt::MouseButtons b = QGuiApplication::mouseButtons();
  switch (vk) {
    case VK_SHIFT: return m & Qt::ShiftModifier;
    case VK_CONTROL: return m & Qt::ControlModifier;
    case VK_MENU: return m & Qt::AltModifier;
    case 1: return b & Qt::LeftButton;
    case 2: return b & Qt::RightButton;
    case 4: return b & Qt::MiddleButton;
    default: return false;
  }
}

}  // namespace App

// ---------------------------------------------------------------- keys after a dialog
namespace {

// Whether a top-level widget is one of the program's windows or dialogs,
// which take the keys: not a menu, a list dropped down or a tool tip.
bool Takes_Keys(const QWidget* w) {
  const Qt::WindowType type = w->windowType();
  return w->isWindow() && type != Qt::Popup && type != Qt::ToolTip && type != Qt::SplashScreen;
}

// The window that opened a dialog takes the keys back when the dialog
// closes, whatever dialog it is (the program's own, a message box, a file
// or print dialog, one of the toolkit's inside those). A window manager
// does it on most desktops; without one the keys go nowhere, or to
// whatever window the pointer is over, until a click. So is a window
// closed while it has the keys: they go back to the one that had them
// when it opened.
class Keys_Given_Back : public QObject {
 public:
  explicit Keys_Given_Back(QObject* parent) : QObject(parent) {
    due_.setInterval(0);
    connect(&due_, &QTimer::timeout, this, [this] { Give_Due_Keys(false); });
    // The program waiting for the system has done all it had to do.
    if (QAbstractEventDispatcher* d = QAbstractEventDispatcher::instance())
      connect(d, &QAbstractEventDispatcher::aboutToBlock, this, [this] {
        if (!giving_.empty()) Give_Due_Keys(true);
      });
  }
  // The window the program last asked the system to give the keys to, or
  // means to give them to, until the system says it has given them to a
  // window.
  QPointer<QWidget> asked_;

  // The program asks the system to give `w` the keys.
  void Asked(QWidget* w) {
    asked_ = w;
    last_asked_ = w;
    ++asks_;
  }

  bool eventFilter(QObject* watched, QEvent* e) override {
    if (!watched->isWidgetType()) return false;
    auto* w = static_cast<QWidget*>(watched);
    switch (e->type()) {
      case QEvent::WindowActivate:
        asked_.clear();
        closed_.clear();
        if (!Takes_Keys(w)) break;
        // A window closed before the system gave it the keys it was asked
        // for (its own button clicked, the click asking for them) has them
        // where it is shown no more: they go back to its opener.
        if (w->isVisible()) last_active_ = w;
        else Give_Keys(Opener_Of(w), Wait_Depth());
        break;
      case QEvent::WindowDeactivate:
        if (Takes_Keys(w)) Lost_Keys(w);
        break;
      case QEvent::Show:
        if (Takes_Keys(w)) Opened(w);
        break;
      case QEvent::Hide:
        if (Takes_Keys(w)) Closed(w);
        break;
      default:
        break;
    }
    return false;
  }

 private:
  struct Opened_Window {
    QPointer<QWidget> window, opener;
    int depth = 0;  // of the program's waits as it opened
  };
  // Keys to give back once the wait of the window closed is over.
  struct Giving {
    QPointer<QWidget> opener;
    int opened_depth, closed_depth;
    unsigned asks;  // the program's asks for the keys so far
  };

  // How many waits the program is inside (a dialog's, one inside another's).
  static int Wait_Depth() { return QThread::currentThread()->loopLevel(); }

  void Opened(QWidget* w) {
    Forget(w);
    // The window with the keys now: the one the program has asked them
    // for where the system has not yet given them to it (a window that
    // shows a note as it opens), else the one the system said has them;
    // else the one it belongs to; else the last that had them (none has
    // them on a desktop without a window manager once an earlier dialog
    // closed). One closing as this one opens (the system has not said yet)
    // stands for the window it was opened from: it will be gone.
    QWidget* active = asked_ && asked_ != w && asked_->isVisible() ? asked_.data() : QApplication::activeWindow();
    QWidget* parent = w->parentWidget() ? w->parentWidget()->window() : nullptr;
    QWidget* opener = nullptr;
    for (QWidget* candidate : {active, parent, last_active_.data()})
      if (!opener && candidate != w) opener = Shown_Along(candidate);
    opened_.push_back({w, opener, Wait_Depth()});
  }

  void Closed(QWidget* w) {
    const Opened_Window* o = Record_Of(w);
    const QPointer<QWidget> opener = o ? o->opener : nullptr;
    if (w->isModal() || Has_Keys(w)) Give_Keys(opener, o ? o->depth : Wait_Depth());
    else if (opener) closed_.push_back({w, opener});
  }

  // The system tells of the keys after it has handled a window's coming
  // and going: a window closed before the system gave it the keys takes
  // them from its opener all the same, to nowhere. They go back.
  void Lost_Keys(QWidget* w) {
    for (const Opened_Window& c : closed_)
      if (c.opener == w) {
        closed_.clear();
        QPointer<QWidget> opener(w);
        QTimer::singleShot(0, this, [this, opener] {
          const QWidget* active = QApplication::activeWindow();
          if (!active || !active->isVisible()) Give_Keys(opener, Wait_Depth());
        });
        return;
      }
  }

  // Whether `w`, closing, had the keys: it is the active window, or none
  // is (the toolkit lets go of a window's keys as it closes it), or the
  // one said to be was closed before.
  static bool Has_Keys(const QWidget* w) {
    const QWidget* active = QApplication::activeWindow();
    return !active || active == w || !active->isVisible();
  }

  // Gives the keys back, the system asked for them and the program having
  // them, once the wait of the window closed is over and its caller has
  // done with it: the window taking the keys may have more to show (a
  // first-use note is taken for shown only then), and the system, asked
  // while the wait was still ending, gave them back within it, where the
  // note came again. A window closed outside a wait of its own gives them
  // as soon as the program next turns to its events. `opened_depth` is the
  // depth of the program's waits as the closed window opened.
  void Give_Keys(const QPointer<QWidget>& opener, int opened_depth) {
    // The window to have them from now: one opened meanwhile (a message
    // box on the heels of a file dialog) is its.
    if (QWidget* to = Keys_Go_To(opener)) {
      asked_ = to;
      last_active_ = to;
    }
    giving_.push_back({opener, opened_depth, Wait_Depth(), asks_});
    due_.start();
  }

  // The keys whose window's wait is over go back: the program is out of
  // it, or waits for the system (`idle`: every caller has done).
  void Give_Due_Keys(bool idle) {
    const int depth = Wait_Depth();
    std::vector<QPointer<QWidget>> wanted;
    std::erase_if(giving_, [&](const Giving& g) {
      const bool over = idle || g.closed_depth <= g.opened_depth || depth < g.closed_depth;
      // Asked for another window since (by the closed window's caller,
      // once the wait was over: the atlas after its note): that one.
      if (over) wanted.push_back(asks_ != g.asks && last_asked_ ? last_asked_ : g.opener);
      return over;
    });
    if (giving_.empty()) due_.stop();
    for (const QPointer<QWidget>& want : wanted)
      if (QWidget* to = Keys_Go_To(want)) {
        Take_Keys(to);
        last_active_ = to;
      }
    // Those asks were this watcher's own.
    for (Giving& g : giving_) g.asks = asks_;
  }

  // A dialog still open above the others (one under a message box it
  // opened, or one opened since) has the keys; else `opener`, or where it
  // is closed too (a file dialog that closed before the message box it
  // led to), the window that opened it, and so on.
  QWidget* Keys_Go_To(const QPointer<QWidget>& opener) const {
    QWidget* to = nullptr;
    for (auto o = opened_.rbegin(); o != opened_.rend() && !to; ++o)
      if (o->window && o->window->isModal() && o->window->isVisible()) to = o->window;
    if (!to) to = Shown_Along(opener);
    return to && to->isEnabled() ? to : nullptr;
  }

  // `w` where it is shown, else the first shown of the windows it was
  // opened from, one after the other.
  QWidget* Shown_Along(QWidget* w) const {
    // (Two windows each shown again from the other name each other.)
    for (int hops = 0; w && hops < 16; w = Opener_Of(w), ++hops)
      if (w->isVisible()) return w;
    return nullptr;
  }

  const Opened_Window* Record_Of(const QWidget* w) const {
    for (auto o = opened_.rbegin(); o != opened_.rend(); ++o)
      if (o->window == w) return &*o;
    return nullptr;
  }
  QWidget* Opener_Of(const QWidget* w) const {
    const Opened_Window* o = Record_Of(w);
    return o ? o->opener.data() : nullptr;
  }

  // A window shown again has its opener anew; those gone are forgotten.
  void Forget(QWidget* w) {
    std::erase_if(opened_, [w](const Opened_Window& o) { return !o.window || o.window == w; });
  }

  // Every window shown that is still there, with the window it was opened
  // from, the latest last.
  std::vector<Opened_Window> opened_;
  // Windows closed while the system had not yet given them the keys.
  std::vector<Opened_Window> closed_;
  QPointer<QWidget> last_active_;
  std::vector<Giving> giving_;
  QTimer due_;
  QPointer<QWidget> last_asked_;
  unsigned asks_ = 0;
};

}  // namespace

namespace {
QPointer<Keys_Given_Back> g_keys_given_back;
}  // namespace

void Give_Keys_Back_After_Dialogs() {
  if (g_keys_given_back || !qApp) return;
  g_keys_given_back = new Keys_Given_Back(qApp);
  qApp->installEventFilter(g_keys_given_back);
}

void Note_Keys_Asked(QWidget* window) {
  if (!window || !Takes_Keys(window)) return;
  if (g_keys_given_back) g_keys_given_back->Asked(window);
  Note_Keys_Asked_Ahead(window);
}

// ---------------------------------------------------------------- message box
namespace {

std::function<int(const Message_Box_Request&)>& Box_Hook() {
  static std::function<int(const Message_Box_Request&)> hook;
  return hook;
}

std::function<std::string(const File_Dialog_Request&)>& File_Hook() {
  static std::function<std::string(const File_Dialog_Request&)> hook;
  return hook;
}

}  // namespace

std::vector<int> Message_Box_Buttons(unsigned style) {
  switch (style & 0xF) {
    case MB_OKCANCEL: return {IDOK, IDCANCEL};
    case MB_ABORTRETRYIGNORE: return {IDABORT, IDRETRY, IDIGNORE};
    case MB_YESNOCANCEL: return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO: return {IDYES, IDNO};
    case MB_RETRYCANCEL: return {IDRETRY, IDCANCEL};
    default: return {IDOK};
  }
}

int Message_Box_Default(unsigned style) {
  auto b = Message_Box_Buttons(style);
  std::size_t k = (style & MB_DEFBUTTON3) ? 2 : (style & MB_DEFBUTTON2) ? 1 : 0;
  return b[std::min(k, b.size() - 1)];
}

int Message_Box_Unanswered(unsigned style) {
  for (int id : Message_Box_Buttons(style))
    if (id == IDCANCEL) return IDCANCEL;
  return Message_Box_Default(style);
}

void Set_Message_Box_Hook(std::function<int(const Message_Box_Request&)> hook) {
  Box_Hook() = std::move(hook);
}

int Title_Bar_Room(const QString& title) {
  // The title bar's font is the window manager's, mostly a bold face of
  // the dialog font's size; beside the title go the window's icon and its
  // close button.
  QFont f = QApplication::font();
  f.setBold(true);
  return QFontMetrics(f).horizontalAdvance(title) + 120;
}

Built_Message_Box Build_Message_Box(const std::string& text, const std::string& title, unsigned style) {
  Ensure_Gui();
  Built_Message_Box b;
  b.box = std::make_unique<QMessageBox>();
  QMessageBox& box = *b.box;
  box.setWindowTitle(To_QString(title));
  box.setText(To_QString(text));
  switch (style & 0xF0) {
    case MB_ICONSTOP: box.setIcon(QMessageBox::Critical); break;
    case MB_ICONQUESTION: box.setIcon(QMessageBox::Question); break;
    case MB_ICONEXCLAMATION: box.setIcon(QMessageBox::Warning); break;
    case MB_ICONINFORMATION: box.setIcon(QMessageBox::Information); break;
    default: break;
  }
  for (int id : Message_Box_Buttons(style)) {
    QMessageBox::StandardButton sb = QMessageBox::Ok;
    switch (id) {
      case IDCANCEL: sb = QMessageBox::Cancel; break;
      case IDABORT: sb = QMessageBox::Abort; break;
      case IDRETRY: sb = QMessageBox::Retry; break;
      case IDIGNORE: sb = QMessageBox::Ignore; break;
      case IDYES: sb = QMessageBox::Yes; break;
      case IDNO: sb = QMessageBox::No; break;
      default: break;
    }
    QAbstractButton* button = box.addButton(sb);
    b.buttons.push_back({button, id});
    if (id == Message_Box_Default(style)) box.setDefaultButton(static_cast<QPushButton*>(button));
    // Escape and the close box answer nothing: they give what a question
    // nobody answered gives. The toolkit would take No for them where
    // there is no Cancel, and No may be an answer that changes something
    // (a copy of unsaved work let go of).
    if (id == Message_Box_Unanswered(style)) box.setEscapeButton(button);
  }
  // A short text with a long title ("Marivane Version") would make a box
  // too narrow for its own title: the box widens to show it whole.
  if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
    grid->addItem(new QSpacerItem(Title_Bar_Room(box.windowTitle()), 0, QSizePolicy::Minimum,
                                  QSizePolicy::Minimum),
                  grid->rowCount(), 0, 1, grid->columnCount());
  return b;
}

int Message_Box(const std::string& text, const std::string& title, unsigned style) {
  if (auto& hook = Box_Hook()) return hook({text, title, style});
  Ensure_Gui();
  // Nobody sees the question: its default might save over a file ("Save
  // changes?" Yes), so the answer is the one that changes nothing.
  if (App::Headless()) return Message_Box_Unanswered(style);
  Built_Message_Box b = Build_Message_Box(text, title, style);
  b.box->exec();
  QAbstractButton* clicked = b.box->clickedButton();
  for (auto& [button, id] : b.buttons)
    if (button == clicked) return id;
  return Message_Box_Unanswered(style);
}

// ---------------------------------------------------------------- failed events
namespace {

// One report at a time: failures that come while a report waits or shows
// are counted into it (a handler failing on every paint shows one box).
struct Event_Failure_Report {
  bool waiting = false;
  std::string first;
  int more = 0;
};

Event_Failure_Report& Failure_Report() {
  static Event_Failure_Report r;
  return r;
}

void Show_Event_Failure() {
  auto& r = Failure_Report();
  std::string text = "This action could not be finished:\n" + r.first;
  if (r.more > 0) text += "\n(and " + std::to_string(r.more) + " more failures)";
  text += "\n\nThe program keeps running with your voyage plan, sights and settings.";
  try {
    Message_Box(text, Event_Failure_Title, MB_OK | MB_ICONEXCLAMATION);
  } catch (...) {
    // The failure is already on the error stream.
  }
  r = {};
}

}  // namespace

void Report_Event_Failure(const char* what, bool out_of_memory) noexcept {
  try {
    auto& r = Failure_Report();
    std::string words = out_of_memory ? "There was not enough memory."
                        : what && *what ? std::string(what)
                                        : std::string("An unexpected error occurred.");
    std::cerr << "Marivane: " << words << std::endl;
    if (r.waiting) {
      ++r.more;
      return;
    }
    r.waiting = true;
    r.first = std::move(words);
    // Shown from the event loop, never inside the paint or handler that
    // failed; without an application object (plain tests) at once.
    if (QCoreApplication::instance()) QTimer::singleShot(0, qApp, [] { Show_Event_Failure(); });
    else Show_Event_Failure();
  } catch (...) {
    // Nothing more can be done without memory; the program goes on.
  }
}

// ---------------------------------------------------------------- file dialogs
void Set_File_Dialog_Hook(std::function<std::string(const File_Dialog_Request&)> hook) {
  File_Hook() = std::move(hook);
}

std::string File_Dialog_Start(const File_Dialog_Request& r) {
  QString folder = To_QString(r.Initial_Folder);
  QString name = To_QString(r.File_Name);
  if (QDir::isAbsolutePath(name)) {
    folder = QFileInfo(name).path();
    name = QFileInfo(name).fileName();
  }
  if (folder.isEmpty() || !QFileInfo(folder).isDir()) folder = QDir::homePath();
  return From_QString(name.isEmpty() ? folder : QDir(folder).filePath(name));
}

namespace {

// A path whose names are too long to read at a glance (a message's line
// grows as wide as its longest word): a long name shown by its first and
// last letters, the folders on their own line.
std::string Name_Shortened(const std::string& path) {
  const std::filesystem::path p(path);
  const std::u32string name = Utf8_To_U32(p.filename().string());
  constexpr std::size_t Shown = 30;
  const std::string shown = name.size() <= 2 * Shown ? p.filename().string()
                                                     : U32_To_Utf8(name.substr(0, Shown)) + "\u2026" +
                                                           U32_To_Utf8(name.substr(name.size() - Shown));
  return p.parent_path().string() + "/\n" + shown;
}

// The toolkit's own file dialog reads a name holding a double quote as a
// list of quoted names ("a" "b"): typed as a"b.Voy, the file chosen was
// b.Voy, and zz"quoted.Voy chose quoted.Voy. Here a quote is a letter of
// a file name like any other, and the name typed is the one chosen,
// exactly as typed. One the dialog cannot take (a file to open that is
// not there) is refused, saying so, and the dialog stays open; so is a
// name longer than its folder takes, where the toolkit greyed its button
// without a word. Files whose names are no text, which the toolkit's list
// leaves out, are listed below it by their bytes, and can be chosen there.
class Typed_Name_Dialog : public QFileDialog {
 public:
  using QFileDialog::QFileDialog;
  // The path chosen where the name typed held a quote; "" where the
  // toolkit took the name itself.
  const QString& Chosen() const { return chosen_; }
  // The path chosen of a file whose name is no text, as the system names
  // it; "" for none.
  const std::string& Chosen_Bytes() const { return chosen_bytes_; }
  // A name proposed that is no text (the plan's own file, to save it
  // again): picked in the list below, so that the file it names is the one
  // taken, not another of the letters the toolkit shows it by.
  void Propose_Not_Text(const std::string& name) { proposed_not_text_ = name; }

  void accept() override {
    QLineEdit* edit = Name_Edit();
    const QString typed = edit ? edit->text() : QString();
    if (const Name_Not_Text* picked = Picked_Not_Text(typed)) {
      chosen_bytes_ = Folder_Bytes() + "/" + picked->bytes;
      QDialog::accept();
      return;
    }
    const QString path = Path_Typed(typed);
    if (!typed.isEmpty()) {
      if (std::string why = Name_Length_Refusal(From_QString(path)); !why.empty()) {
        why[0] = English_Upper(why[0]);
        Message_Box(Name_Shortened(From_QString(path)) + "\n" + why + ".\nPlease give a shorter name.",
                    From_QString(windowTitle()), MB_OK | MB_ICONEXCLAMATION);
        return;
      }
    }
    if (!typed.contains(u'"')) return QFileDialog::accept();
    const QFileInfo info(path);
    if (info.isDir()) {
      // A folder typed is opened, as the toolkit opens one.
      setDirectory(path);
      edit->clear();
      return;
    }
    if (acceptMode() == AcceptOpen && !info.exists()) {
      Message_Box(From_QString(path) + "\nFile not found.\nPlease verify the correct file name was given.",
                  From_QString(windowTitle()), MB_OK | MB_ICONEXCLAMATION);
      return;
    }
    chosen_ = path;
    QDialog::accept();
  }

 protected:
  void showEvent(QShowEvent* e) override {
    QFileDialog::showEvent(e);
    // The toolkit takes a name with a quote for no name, or a list, and
    // turns its button off for some, and marks the files the list names
    // in the folder shown (b.Voy for a"b.Voy): the button on, for the name
    // is taken as typed, and no other file marked as the one chosen. (The
    // widgets are made as the dialog is first shown.)
    QLineEdit* edit = Name_Edit();
    auto* buttons = findChild<QDialogButtonBox*>("buttonBox");
    auto* files = findChild<QAbstractItemView*>("listView");
    if (watching_ || !edit || !buttons || !files) return;
    watching_ = true;
    // The button on where the toolkit turns it off for a name it cannot
    // take: one with a quote, taken as typed; one too long, which the
    // button then refuses, saying why; one no text, picked below.
    connect(edit, &QLineEdit::textChanged, this, [this, edit, buttons, files](const QString& text) {
      const bool quoted = text.contains(u'"');
      if (!quoted && !Picked_Not_Text(text) && Name_Length_Refusal(From_QString(Path_Typed(text))).empty()) return;
      for (QAbstractButton* b : buttons->buttons())
        if (buttons->buttonRole(b) == QDialogButtonBox::AcceptRole) b->setEnabled(true);
      // Typed, not a file clicked in the list, whose name is set there.
      if (quoted && edit->hasFocus() && files->selectionModel()) files->selectionModel()->clearSelection();
    });
    List_Names_Not_Text();
  }

 private:
  QLineEdit* Name_Edit() const { return findChild<QLineEdit*>("fileNameEdit"); }
  // The folder shown, as the system names it.
  std::string Folder_Bytes() const { return QFile::encodeName(directory().absolutePath()).toStdString(); }
  // The patterns of the filter chosen ("Voyage Files (*.Voy)": "*.Voy").
  std::vector<std::string> Filter_Patterns() const {
    std::vector<std::string> patterns;
    const QString filter = selectedNameFilter();
    const qsizetype open = filter.lastIndexOf(u'('), close = filter.lastIndexOf(u')');
    const QString list = open >= 0 && close > open ? filter.mid(open + 1, close - open - 1) : filter;
    for (const QString& p : list.split(u' ', Qt::SkipEmptyParts)) patterns.push_back(From_QString(p));
    return patterns;
  }
  // The files of the folder shown whose names are no text, listed below
  // the toolkit's list (and the list hidden where there are none), as the
  // folder or the filter changes.
  void List_Names_Not_Text() {
    if (!not_text_) {
      auto* grid = qobject_cast<QGridLayout*>(layout());
      if (!grid) return;
      not_text_label_ = new QLabel(QStringLiteral("Files whose names are not text, by their bytes:"), this);
      not_text_ = new QListWidget(this);
      not_text_->setObjectName("namesNotText");
      not_text_->setMaximumHeight(not_text_->fontMetrics().height() * 4 + 8);
      const int row = grid->rowCount();
      grid->addWidget(not_text_label_, row, 0, 1, grid->columnCount());
      grid->addWidget(not_text_, row + 1, 0, 1, grid->columnCount());
      connect(this, &QFileDialog::directoryEntered, this, [this] { List_Names_Not_Text(); });
      connect(this, &QFileDialog::filterSelected, this, [this] { List_Names_Not_Text(); });
      connect(not_text_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (QLineEdit* edit = Name_Edit(); edit && row >= 0 && static_cast<std::size_t>(row) < not_text_names_.size())
          edit->setText(To_QString(not_text_names_[static_cast<std::size_t>(row)].shown));
      });
      connect(not_text_, &QListWidget::itemDoubleClicked, this, [this] { accept(); });
    }
    not_text_names_ = Names_Not_Text_In(Folder_Bytes(), Filter_Patterns());
    not_text_->clear();
    for (const Name_Not_Text& n : not_text_names_) not_text_->addItem(To_QString(n.shown));
    not_text_label_->setVisible(!not_text_names_.empty());
    not_text_->setVisible(!not_text_names_.empty());
    for (std::size_t i = 0; i < not_text_names_.size(); ++i)
      if (not_text_names_[i].bytes == proposed_not_text_) not_text_->setCurrentRow(static_cast<int>(i));
    proposed_not_text_.clear();
  }
  // The file whose name is no text that the list below holds chosen and
  // the name field shows; none where another name was typed or clicked.
  const Name_Not_Text* Picked_Not_Text(const QString& typed) const {
    if (!not_text_) return nullptr;
    const int row = not_text_->currentRow();
    if (row < 0 || static_cast<std::size_t>(row) >= not_text_names_.size()) return nullptr;
    const Name_Not_Text& n = not_text_names_[static_cast<std::size_t>(row)];
    return To_QString(n.shown) == typed ? &n : nullptr;
  }
  // The name typed, in the folder shown unless it names its own; "~" and
  // "~/..." are the home folder, as the toolkit reads them in a name
  // without a quote, unless a file of that name is here.
  QString Path_Typed(const QString& typed) const {
    if (QDir::isAbsolutePath(typed)) return typed;
    QString here = directory().absolutePath();
    if (!here.endsWith(u'/')) here += u'/';
    if ((typed == "~" || typed.startsWith("~/")) && !QFileInfo::exists(here + typed))
      return QDir::homePath() + typed.mid(1);
    return here + typed;
  }
  QString chosen_;
  std::string chosen_bytes_;
  bool watching_ = false;
  std::string proposed_not_text_;
  QLabel* not_text_label_ = nullptr;
  QListWidget* not_text_ = nullptr;
  std::vector<Name_Not_Text> not_text_names_;
};

}  // namespace

std::string File_Dialog(const File_Dialog_Request& r) {
  if (auto& hook = File_Hook()) return hook(r);
  Ensure_Gui();
  if (App::Headless()) return {};
  // "Text (*.a)|*.a|All|*.*" -> "Text (*.a);;All (*.*)"
  QStringList parts = To_QString(r.Filter).split('|');
  QStringList filters;
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    QString desc = parts[i], pat = parts[i + 1];
    pat.replace(';', ' ');
    filters << (desc.contains('(') ? desc : desc + " (" + pat + ")");
  }
  const QString dir = To_QString(File_Dialog_Start(r));
  QFileDialog::Options opt;
  if (!r.Confirm_Overwrite) opt |= QFileDialog::DontConfirmOverwrite;
  // Its lists go by the names alone before it is given a folder to list or
  // a name to propose: the toolkit reads the start of the file it proposes.
  // A name typed is taken as typed, quotes and all.
  Names_Alone_Icons icons;
  Typed_Name_Dialog dialog(nullptr, To_QString(r.Title));
  dialog.setIconProvider(&icons);
  dialog.setOptions(opt);
  dialog.setAcceptMode(r.Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(r.Save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  if (!filters.isEmpty()) dialog.setNameFilters(filters);
  const QFileInfo start(dir);
  if (start.isDir()) {
    dialog.setDirectory(dir);
  } else {
    dialog.setDirectory(start.path());
    dialog.selectFile(start.fileName());
  }
  if (!Is_Utf8_Text(r.File_Name)) dialog.Propose_Not_Text(std::filesystem::path(r.File_Name).filename().string());
  if (dialog.exec() != QDialog::Accepted) return {};
  if (!dialog.Chosen_Bytes().empty()) return dialog.Chosen_Bytes();
  QString chosen = dialog.Chosen();
  if (chosen.isEmpty() && !dialog.selectedFiles().isEmpty()) chosen = dialog.selectedFiles().constFirst();
  if (chosen.isEmpty()) return {};
  if (r.Save && !r.Default_Ext.empty() && QFileInfo(chosen).suffix().isEmpty())
    chosen += "." + To_QString(r.Default_Ext);
  return From_QString(chosen);
}

}  // namespace mv
