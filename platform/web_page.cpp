#include "platform/web_page.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <cstdlib>

#include "platform/qt_internal.h"

namespace mv {

namespace {

// A value of a desktop entry's file with its escapes read: \s a blank, \n,
// \t and \r their characters, \\ a backslash.
std::string Unescape_Entry_Value(const std::string& value) {
  std::string out;
  for (std::size_t i = 0; i < value.size(); ++i) {
    const char c = value[i];
    if (c != '\\' || i + 1 == value.size()) {
      out += c;
      continue;
    }
    const char n = value[++i];
    switch (n) {
      case 's': out += ' '; break;
      case 'n': out += '\n'; break;
      case 't': out += '\t'; break;
      case 'r': out += '\r'; break;
      case '\\': out += '\\'; break;
      default:
        out += '\\';
        out += n;
        break;
    }
  }
  return out;
}

// The words of a desktop entry's command line: apart by blanks, a word in
// double quotes whole, where \" \` \$ and \\ stand for their second
// character. False where a quote is not closed.
bool Split_Entry_Command(const std::string& line, std::vector<std::string>& words) {
  words.clear();
  std::string word;
  bool in_word = false, quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quoted) {
      if (c == '"') {
        quoted = false;
      } else if (c == '\\' && i + 1 < line.size() &&
                 (line[i + 1] == '"' || line[i + 1] == '`' || line[i + 1] == '$' || line[i + 1] == '\\')) {
        word += line[++i];
      } else {
        word += c;
      }
    } else if (c == ' ' || c == '\t' || c == '\n') {
      if (in_word) words.push_back(word);
      word.clear();
      in_word = false;
    } else if (c == '"') {
      quoted = true;
      in_word = true;
    } else {
      word += c;
      in_word = true;
    }
  }
  if (quoted) return false;
  if (in_word) words.push_back(word);
  return true;
}

std::string Env_Or(const char* name, const std::string& otherwise) {
  const char* v = std::getenv(name);
  return v && *v ? std::string(v) : otherwise;
}

// The desktop entry of the id `id` (as "firefox-esr.desktop") under the
// applications folder `folder`: an id names a file in a folder below it
// with a "-" where the path has "/".
QString Find_Entry_In(const QString& folder, const QString& id) {
  const QString direct = folder + '/' + id;
  if (QFileInfo(direct).isFile()) return direct;
  for (qsizetype dash = id.indexOf('-'); dash > 0; dash = id.indexOf('-', dash + 1)) {
    const QString sub = folder + '/' + id.left(dash);
    if (!QFileInfo(sub).isDir()) continue;
    const QString found = Find_Entry_In(sub, id.mid(dash + 1));
    if (!found.isEmpty()) return found;
  }
  return {};
}

// The desktop entry `id` where the data folders hold it: the user's own
// first, then the system's, in their order.
QString Find_Desktop_Entry(const QString& id) {
  const std::string home = Env_Or("HOME", "");
  QStringList folders;
  folders << To_QString(Env_Or("XDG_DATA_HOME", home.empty() ? std::string() : home + "/.local/share"));
  folders << To_QString(Env_Or("XDG_DATA_DIRS", "/usr/local/share:/usr/share")).split(':', Qt::SkipEmptyParts);
  for (const QString& f : folders) {
    if (f.isEmpty()) continue;
    const QString found = Find_Entry_In(f + "/applications", id);
    if (!found.isEmpty()) return found;
  }
  return {};
}

// The Exec value of the desktop entry in `file`; empty where the entry is
// hidden, runs in a terminal (there is none to give it) or has none.
std::string Entry_Exec(const QString& file) {
  QFile f(file);
  if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
  bool in_entry = false;
  std::string exec;
  while (!f.atEnd()) {
    const QString line = QString::fromUtf8(f.readLine()).trimmed();
    if (line.startsWith('[')) {
      if (in_entry) break;  // the entry's group is over
      in_entry = line == "[Desktop Entry]";
      continue;
    }
    if (!in_entry) continue;
    const qsizetype eq = line.indexOf('=');
    if (eq <= 0) continue;
    const QString key = line.left(eq).trimmed();
    const QString value = line.mid(eq + 1).trimmed();
    if (key == "Exec") exec = From_QString(value);
    if ((key == "Hidden" || key == "Terminal") && value == "true") return {};
  }
  return exec;
}

// The desktop entry id of the program the desktop opens web pages with,
// as xdg-mime tells it; empty where it cannot say.
QString Web_Page_Entry_Id() {
  const QString xdg_mime = QStandardPaths::findExecutable("xdg-mime");
  if (xdg_mime.isEmpty()) return {};
  QProcess query;
  query.start(xdg_mime, {"query", "default", "text/html"});
  if (!query.waitForFinished(5000)) {
    query.kill();
    query.waitForFinished(1000);
    return {};
  }
  if (query.exitStatus() != QProcess::NormalExit || query.exitCode() != 0) return {};
  // One id a line, or several apart by ';': the first is the default.
  const QString answer = QString::fromLocal8Bit(query.readAllStandardOutput());
  for (const QString& line : answer.split('\n', Qt::SkipEmptyParts))
    for (const QString& id : line.split(';', Qt::SkipEmptyParts))
      if (!id.trimmed().isEmpty()) return id.trimmed();
  return {};
}

// Starts the command, left running on its own; false where its program is
// not found or does not start.
bool Start_Detached(const Command_Words& command) {
  if (command.empty() || command.front().empty()) return false;
  QString program = To_QString(command.front());
  if (program.contains('/')) {
    if (!QFileInfo(program).isExecutable()) return false;
  } else {
    program = QStandardPaths::findExecutable(program);
    if (program.isEmpty()) return false;
  }
  QStringList args;
  for (std::size_t i = 1; i < command.size(); ++i) args << To_QString(command[i]);
  return QProcess::startDetached(program, args);
}

}  // namespace

Viewer_Command Desktop_Entry_Command(const std::string& exec, const std::string& address, const std::string& path) {
  std::vector<std::string> words;
  if (!Split_Entry_Command(Unescape_Entry_Value(exec), words)) return {};
  Command_Words command;
  bool given = false, whole = false;
  for (const std::string& word : words) {
    std::string out;
    bool dropped = false;  // a field code that stands for nothing here
    for (std::size_t i = 0; i < word.size(); ++i) {
      if (word[i] != '%' || i + 1 == word.size()) {
        out += word[i];
        continue;
      }
      const char code = word[++i];
      if (code == 'u' || code == 'U') {
        out += address;
        given = whole = true;
      } else if (code == 'f' || code == 'F') {
        out += path;
        given = true;
      } else if (code == '%') {
        out += '%';
      } else {
        dropped = true;
      }
    }
    if (out.empty() && dropped) continue;
    command.push_back(out);
  }
  if (!given || command.empty()) return {};
  return {command, whole};
}

std::vector<Command_Words> Browser_Commands(const std::string& browser, const std::string& address) {
  std::vector<Command_Words> commands;
  std::size_t from = 0;
  while (from <= browser.size()) {
    std::size_t colon = browser.find(':', from);
    if (colon == std::string::npos) colon = browser.size();
    const std::string one = browser.substr(from, colon - from);
    from = colon + 1;
    Command_Words command;
    bool placed = false;
    for (const QString& w : QProcess::splitCommand(To_QString(one))) {
      const std::string word = From_QString(w);
      std::string out;
      for (std::size_t i = 0; i < word.size(); ++i) {
        if (word[i] == '%' && i + 1 < word.size() && word[i + 1] == 's') {
          out += address;
          placed = true;
          ++i;
        } else if (word[i] == '%' && i + 1 < word.size() && word[i + 1] == '%') {
          out += '%';
          ++i;
        } else {
          out += word[i];
        }
      }
      command.push_back(out);
    }
    if (command.empty()) continue;
    if (!placed) command.push_back(address);
    commands.push_back(command);
  }
  return commands;
}

bool Start_Web_Page_Viewer(const std::string& address, const std::string& path, bool at_section) {
  Viewer_Command desktop;
  const QString id = Web_Page_Entry_Id();
  if (!id.isEmpty()) {
    const QString entry = Find_Desktop_Entry(id);
    if (!entry.isEmpty()) desktop = Desktop_Entry_Command(Entry_Exec(entry), address, path);
  }
  const bool desktop_first = desktop.Takes_Address || !at_section;
  if (desktop_first && Start_Detached(desktop.Words)) return true;
  for (const Command_Words& command : Browser_Commands(Env_Or("BROWSER", ""), address))
    if (Start_Detached(command)) return true;
  return !desktop_first && Start_Detached(desktop.Words);
}

}  // namespace mv
