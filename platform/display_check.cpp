// Whether the display the program is to show on can be reached, asked
// before the toolkit is started: the toolkit, started on a display that
// cannot be reached, aborts the process (a core where cores are kept)
// with a word about reinstalling. The program says itself which display
// it could not reach and what to set, and ends with a failure status,
// having read and written nothing.
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QLibraryInfo>
#include <QPluginLoader>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <clocale>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <set>
#include <string>
#include <vector>

#include "platform/qt_internal.h"
#include "platform/text_codec.h"

namespace mv {

namespace {

std::string Env_Text(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

std::vector<std::string> Split(const std::string& text, char at) {
  std::vector<std::string> parts;
  std::size_t from = 0;
  for (;;) {
    const std::size_t to = text.find(at, from);
    parts.push_back(text.substr(from, to == std::string::npos ? std::string::npos : to - from));
    if (to == std::string::npos) return parts;
    from = to + 1;
  }
}

// One display platform the toolkit would try, and how it fared.
struct Display_Try {
  std::string shown;    // the display, as the navigator is told of it
  std::string advice;   // what to set so that it can be reached
  std::string problem;  // why it cannot be reached; "" when it can, or cannot be told here
};

constexpr const char* Set_Display = "set DISPLAY to an X display that is running (a desktop session sets it)";
constexpr const char* Set_Wayland =
    "set WAYLAND_DISPLAY to a Wayland display that is running (a desktop session sets it)";

// The platforms the toolkit has: the keys of the platform plugins in the
// folders it looks in. Their descriptions are read from the files; no
// plugin is loaded. Empty when none is found: then nothing is judged by it.
std::set<std::string> Installed_Platforms() {
  QStringList folders;
  for (const QString& f : QString::fromLocal8Bit(qgetenv("QT_QPA_PLATFORM_PLUGIN_PATH")).split(':', Qt::SkipEmptyParts))
    folders << f;
  for (const QString& f : QString::fromLocal8Bit(qgetenv("QT_PLUGIN_PATH")).split(':', Qt::SkipEmptyParts))
    folders << f + "/platforms";
  folders << QLibraryInfo::path(QLibraryInfo::PluginsPath) + "/platforms";
  char self[4096];
  const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
  if (n > 0) folders << QFileInfo(QString::fromLocal8Bit(self, static_cast<int>(n))).path() + "/platforms";
  std::set<std::string> keys;
  for (const QString& folder : folders) {
    const QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files)) {
      const QJsonObject meta = QPluginLoader(dir.filePath(name)).metaData();
      if (!meta.value("IID").toString().contains("QPlatformIntegrationFactoryInterface")) continue;
      for (const QJsonValue& key : meta.value("MetaData").toObject().value("Keys").toArray())
        keys.insert(key.toString().toLower().toStdString());
    }
  }
  return keys;
}

// Whether something listens on the local socket `path` (an abstract name
// when `abstract`). A full backlog counts as listening.
bool Socket_Answers(const std::string& path, bool abstract) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::size_t at = abstract ? 1 : 0;
  if (at + path.size() >= sizeof address.sun_path) return true;  // not to be told here
  std::memcpy(address.sun_path + at, path.data(), path.size());
  const socklen_t length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + at + path.size() + (abstract ? 0 : 1));
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) return true;
  const bool answers = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), length) == 0 || errno == EAGAIN;
  ::close(fd);
  return answers;
}

// An X display: DISPLAY, "[host]:number[.screen]". Only one on this
// machine is looked for (its server's socket, by name and in the socket
// folder, as the toolkit's X library looks); one on another host is the
// toolkit's to reach.
Display_Try X_Display() {
  Display_Try t{"The X display", Set_Display, ""};
  const std::string display = Env_Text("DISPLAY");
  if (display.empty()) {
    t.problem = "DISPLAY is not set";
    return t;
  }
  t.shown = "The X display \"" + display + "\"";
  const std::size_t colon = display.rfind(':');
  if (colon == std::string::npos) return t;
  const std::string host = display.substr(0, colon);
  const std::string number = display.substr(colon + 1, display.find('.', colon) - colon - 1);
  if ((!host.empty() && host != "unix") || number.empty() ||
      !std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return t;
  const std::string socket = "/tmp/.X11-unix/X" + number;
  if (!Socket_Answers(socket, true) && !Socket_Answers(socket, false))
    t.problem = "no X server answers at " + socket;
  return t;
}

// A Wayland display: WAYLAND_DISPLAY (else "wayland-0"), a socket in
// XDG_RUNTIME_DIR unless the name is a path.
Display_Try Wayland_Display() {
  std::string name = Env_Text("WAYLAND_DISPLAY");
  Display_Try t{"The Wayland display \"" + (name.empty() ? std::string("wayland-0") : name) + "\"", Set_Wayland, ""};
  if (!Env_Text("WAYLAND_SOCKET").empty()) return t;  // handed over open: not to be told here
  if (name.empty()) name = "wayland-0";
  std::string path = name;
  if (name[0] != '/') {
    const std::string runtime = Env_Text("XDG_RUNTIME_DIR");
    if (runtime.empty()) {
      t.problem = "XDG_RUNTIME_DIR, the folder of its socket, is not set";
      t.advice = "set XDG_RUNTIME_DIR and WAYLAND_DISPLAY to a Wayland display that is running (a desktop "
                 "session sets them)";
      return t;
    }
    path = runtime + "/" + name;
  }
  if (!Socket_Answers(path, false)) t.problem = "nothing answers at " + path;
  return t;
}

// The platforms asked for: by the command line's -platform, else by
// QT_QPA_PLATFORM ("name[:options]", several tried in turn after ";");
// else those the toolkit takes by itself on this desktop: Wayland where a
// Wayland session or display is named, and X. Empty when nothing at all
// names a display.
std::vector<std::string> Platforms_Asked(int argc, char** argv, std::string& asked_by) {
  std::string asked;
  for (int i = 1; i + 1 < argc; ++i)
    if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0) {
      asked = argv[i + 1];
      asked_by = "-platform";
    }
  if (asked.empty() && !Env_Text("QT_QPA_PLATFORM").empty()) {
    asked = Env_Text("QT_QPA_PLATFORM");
    asked_by = "QT_QPA_PLATFORM";
  }
  std::vector<std::string> names;
  if (!asked.empty()) {
    for (const std::string& entry : Split(asked, ';')) {
      std::string name = entry.substr(0, entry.find(':'));
      name = English_Lower(name);
      if (!name.empty()) names.push_back(name);
    }
    return names;
  }
  const bool wayland = !Env_Text("WAYLAND_DISPLAY").empty() || Env_Text("XDG_SESSION_TYPE") == "wayland";
  if (wayland) names.push_back("wayland");
  if (wayland || !Env_Text("DISPLAY").empty()) names.push_back("xcb");
  return names;
}

// What the navigator is told when no display can be reached: each one
// tried and why not, then what to set.
std::string Unreached_Text(const std::vector<Display_Try>& tries) {
  std::string text = "Marivane: no display can be reached to show the program on.\n";
  std::vector<std::string> advice;
  for (const Display_Try& t : tries) {
    text += "  " + t.shown + ": " + t.problem + ".\n";
    if (std::find(advice.begin(), advice.end(), t.advice) == advice.end()) advice.push_back(t.advice);
  }
  for (std::size_t i = 0; i < advice.size(); ++i) {
    std::string a = advice[i];
    if (i == 0) a[0] = English_Upper(a[0]);
    text += (i == 0 ? "" : ", or ") + a;
  }
  text += ".\nOr start Marivane from a desktop session. Nothing has been read or changed.\n";
  return text;
}

// Every display the platforms asked for would show on, judged.
std::vector<Display_Try> Try_Displays(const std::vector<std::string>& names, const std::string& asked_by,
                                      bool& one_answers) {
  const std::set<std::string> installed = Installed_Platforms();
  std::vector<Display_Try> tries;
  one_answers = false;
  for (const std::string& name : names) {
    Display_Try t;
    if (name == "xcb") t = X_Display();
    else if (name.rfind("wayland", 0) == 0) t = Wayland_Display();
    else t = {"The display platform \"" + name + "\"", "set " + asked_by + " to another platform, or leave it out", ""};
    if (!asked_by.empty()) t.shown += ", asked for by " + asked_by;
    if (t.problem.empty() && !installed.empty() && installed.count(name) == 0) {
      std::string list;
      for (const std::string& k : installed) list += (list.empty() ? "" : ", ") + k;
      t.problem = "the toolkit has no platform \"" + name + "\" (it has " + list + ")";
      t.advice = (asked_by.empty() ? std::string("QT_QPA_PLATFORM") : asked_by) + " to one of those, or leave it out";
      t.advice = "set " + t.advice;
    }
    if (t.problem.empty()) one_answers = true;
    tries.push_back(t);
  }
  return tries;
}

// Said when the toolkit, started on a display that seemed to answer,
// cannot start its platform after all (a display on another host, one that
// refuses this user), and who said what before the toolkit started.
std::string g_unreached_text;
QtMessageHandler g_said_before = nullptr;

void While_Starting(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type != QtFatalMsg) {
    // What the toolkit says as it starts is said as ever.
    if (g_said_before) g_said_before(type, context, message);
    return;
  }
  // The toolkit gives up on the display: the program says why itself and
  // ends, where the toolkit would abort. The toolkit's own reason is said
  // first, unless it is only that no platform could be started.
  if (!message.contains("no Qt platform plugin could be initialized") && g_said_before)
    g_said_before(QtCriticalMsg, context, message);
  std::cerr << g_unreached_text << std::flush;
  std::_Exit(EXIT_FAILURE);
}

}  // namespace

void Require_Display(int argc, char** argv) {
  std::string asked_by;
  const std::vector<std::string> names = Platforms_Asked(argc, argv, asked_by);
  if (names.empty()) {
    std::cerr << "Marivane: there is no display to show the program on (neither DISPLAY nor\n"
                 "WAYLAND_DISPLAY is set). Start it from a desktop session. Nothing has been\n"
                 "read or changed.\n";
    std::exit(EXIT_FAILURE);
  }
  bool one_answers = false;
  std::vector<Display_Try> tries = Try_Displays(names, asked_by, one_answers);
  if (!one_answers) {
    std::cerr << Unreached_Text(tries);
    std::exit(EXIT_FAILURE);
  }
  for (Display_Try& t : tries)
    if (t.problem.empty()) t.problem = "the toolkit could not start on it (it says why above)";
  g_unreached_text = Unreached_Text(tries);
}

QApplication* Start_Application(int& argc, char** argv) {
  Require_Display(argc, argv);
  g_said_before = qInstallMessageHandler(While_Starting);
  QApplication* app = New_Application(argc, argv);  // lives for the rest of the process
  // The toolkit has set the C library's locale from the user's language.
  // Numbers are not the language's to write: with a decimal comma, printf
  // would write "2,5" and strtod read "2.5" as 2. The mark the navigator
  // sees is the program's own decision (number_format.h).
  std::setlocale(LC_NUMERIC, "C");
  qInstallMessageHandler(g_said_before);
  g_said_before = nullptr;
  Give_Keys_Back_After_Dialogs();
  Hold_Keys_Typed_Ahead();
  return app;
}

}  // namespace mv
