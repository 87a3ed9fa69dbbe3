// Measures the controls' texts against the room their style gives them.
#include "platform/text_fit.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>

#include "platform/application.h"
#include "platform/qt_internal.h"

namespace mv {

namespace {

// A caption as shown: "&x" marks an access key, "&&" is an ampersand.
QString Shown(const QString& s) {
  QString out;
  for (qsizetype i = 0; i < s.size(); ++i) {
    if (s[i] == '&' && i + 1 < s.size()) ++i;
    else if (s[i] == '&') continue;
    out += s[i];
  }
  return out;
}

// The widest line of a text.
int Width_Of(const QFontMetrics& fm, const QString& s) {
  int w = 0;
  for (const QString& line : s.split('\n')) w = std::max(w, fm.horizontalAdvance(line));
  return w;
}

class Checker {
 public:
  explicit Checker(QString window) : window_(std::move(window)) {}

  void Check(QWidget* w) {
    if (!w->isVisible() || w->width() <= 0) return;
    // A control that reaches past its window's edge is cut there (frames,
    // which only group controls, may overhang by a rounding).
    const bool control = qobject_cast<QAbstractButton*>(w) || qobject_cast<QLabel*>(w) ||
                         qobject_cast<QComboBox*>(w) || qobject_cast<QLineEdit*>(w) ||
                         qobject_cast<QListWidget*>(w);
    if (QWidget* parent = w->parentWidget(); control && parent && !w->isWindow() &&
                                              w->geometry().right() >= parent->width() &&
                                              w->geometry().left() < parent->width())
      cut.push_back({From_QString(window_), "control past the edge", w->metaObject()->className(),
                     w->geometry().right() + 1, parent->width()});
    if (auto* b = qobject_cast<QPushButton*>(w)) Button(b, QStyle::SE_PushButtonContents, "button");
    else if (auto* c = qobject_cast<QCheckBox*>(w)) Button(c, QStyle::SE_CheckBoxContents, "check box");
    else if (auto* r = qobject_cast<QRadioButton*>(w)) Button(r, QStyle::SE_RadioButtonContents, "option button");
    else if (auto* l = qobject_cast<QLabel*>(w)) Label(l);
    else if (auto* c = qobject_cast<QComboBox*>(w)) Combo(c);
    else if (auto* e = qobject_cast<QLineEdit*>(w)) Edit(e);
    else if (auto* lw = qobject_cast<QListWidget*>(w)) List(lw);
  }

  std::vector<Cut_Text> cut;
  std::vector<std::string> texts;  // every text measured

 private:
  void Note(const char* kind, const QString& text, int width, int room) {
    texts.push_back(From_QString(text));
    if (width > room) cut.push_back({From_QString(window_), kind, From_QString(text), width, room});
  }

  void Button(QAbstractButton* b, QStyle::SubElement element, const char* kind) {
    QString text = Shown(b->text());
    if (text.isEmpty()) return;
    QStyleOptionButton opt;
    opt.initFrom(b);
    opt.text = b->text();
    opt.icon = b->icon();
    opt.iconSize = b->iconSize();
    QRect r = b->style()->subElementRect(element, &opt, b).intersected(b->rect());
    Note(kind, text, Width_Of(b->fontMetrics(), text), r.width());
  }

  void Label(QLabel* l) {
    QString text = l->text();
    if (text.isEmpty() || l->textFormat() == Qt::RichText) return;
    QRect r = l->contentsRect();
    int room = r.width() - 2 * l->margin() - std::max(0, l->indent());
    const QFontMetrics fm = l->fontMetrics();
    if (!l->wordWrap()) {
      Note("label", text, Width_Of(fm, text), room);
      return;
    }
    // A wrapped text breaks only between words: each word must fit, and
    // the lines it makes must fit the label's height.
    for (const QString& word : text.split(QRegularExpression("\\s+"), Qt::SkipEmptyParts))
      Note("label", word, fm.horizontalAdvance(word), room);
    QRect need = fm.boundingRect(QRect(0, 0, room, 100000), Qt::TextWordWrap | Qt::AlignLeft, text);
    if (need.height() > r.height() - 2 * l->margin())
      cut.push_back({From_QString(window_), "label (lines)", From_QString(text), need.height(),
                     r.height() - 2 * l->margin()});
  }

  void Combo(QComboBox* c) {
    QStyleOptionComboBox opt;
    opt.initFrom(c);
    opt.editable = c->isEditable();
    opt.frame = c->hasFrame();
    QRect r = c->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, c);
    // The closed box shows the chosen item; any item can be chosen.
    int room = r.width() - 2;
    const QFontMetrics fm = c->fontMetrics();
    for (int i = 0; i < c->count(); ++i)
      Note("combo box", c->itemText(i), fm.horizontalAdvance(c->itemText(i)), room);
    if (c->isEditable() && c->findText(c->currentText()) < 0)
      Note("combo box", c->currentText(), fm.horizontalAdvance(c->currentText()), room);
  }

  void Edit(QLineEdit* e) {
    QString text = e->text();
    if (text.isEmpty() || e->echoMode() != QLineEdit::Normal) return;
    Note("text box", text, e->fontMetrics().horizontalAdvance(text), Line_Edit_Text_Room(e));
  }

  void List(QListWidget* lw) {
    const QFontMetrics fm = lw->fontMetrics();
    int margin = lw->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, lw) + 1;
    int room = lw->viewport()->width() - 2 * margin;
    for (int i = 0; i < lw->count(); ++i) {
      QString t = lw->item(i)->text();
      Note("list box", t, fm.horizontalAdvance(t), room);
    }
  }

  QString window_;
};

// Where the texts of kind T drawn go while they are recorded; null
// otherwise. Cut_Text: those drawn cut; Drawn_Text: every one.
template <class T>
std::vector<T>*& Recorder() {
  static std::vector<T>* recorder = nullptr;
  return recorder;
}

template <class T>
void Start_Recording() {
  delete Recorder<T>();
  Recorder<T>() = new std::vector<T>;
}

template <class T>
std::vector<T> Stop_Recording() {
  std::vector<T> out;
  if (Recorder<T>()) out = std::move(*Recorder<T>());
  delete Recorder<T>();
  Recorder<T>() = nullptr;
  return out;
}

Checker Checked_Tree(QWidget* top) {
  Checker c(top->windowTitle());
  c.Check(top);
  for (QWidget* w : top->findChildren<QWidget*>())
    if (w->window() == top) c.Check(w);  // a child window is checked as itself
  return c;
}

std::vector<Cut_Text> Check_Tree(QWidget* top) { return std::move(Checked_Tree(top).cut); }

}  // namespace

std::string Describe(const std::vector<Cut_Text>& cut) {
  std::string out;
  for (const Cut_Text& c : cut)
    out += c.Window + ": " + c.Kind + " \"" + c.Text + "\" needs " + std::to_string(c.Width) + " px, has " +
           std::to_string(c.Room) + "\n";
  return out;
}

std::vector<Cut_Text> Cut_Texts(Window& w) {
  QWidget* client = Client_Widget_Of(w);
  if (!client) return {};
  App::Do_Events();
  return Check_Tree(client->window());
}

std::vector<std::string> Texts_Of_Shown_Windows() {
  Ensure_Gui();
  QCoreApplication::processEvents();
  std::vector<std::string> all;
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (!top->isVisible() || qobject_cast<QMenu*>(top)) continue;
    const std::vector<std::string> texts = Checked_Tree(top).texts;
    all.insert(all.end(), texts.begin(), texts.end());
  }
  return all;
}

std::vector<Cut_Text> Cut_Texts_Of_Shown_Windows(const std::string& png_prefix) {
  Ensure_Gui();
  QCoreApplication::processEvents();
  std::vector<Cut_Text> all;
  int n = 0;
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (!top->isVisible()) continue;
    if (qobject_cast<QMenu*>(top)) continue;
    auto cut = Check_Tree(top);
    all.insert(all.end(), cut.begin(), cut.end());
    if (png_prefix.empty()) continue;
    QDir().mkpath(QFileInfo(To_QString(png_prefix)).path());
    QString title = top->windowTitle().trimmed();
    title.replace(QRegularExpression("[^A-Za-z0-9]+"), "_");
    top->grab().save(To_QString(png_prefix + std::to_string(++n) + "_") + title + ".png", "PNG");
  }
  return all;
}

std::vector<Cut_Text> Message_Box_Cut_Texts(const std::string& text, const std::string& title,
                                            unsigned style, const std::string& png_path) {
  Built_Message_Box b = Build_Message_Box(text, title, style);
  QMessageBox& box = *b.box;
  box.show();
  QCoreApplication::processEvents();
  auto cut = Check_Tree(&box);
  QString t = box.windowTitle();
  if (box.width() < Title_Bar_Room(t))
    cut.push_back({From_QString(t), "title", From_QString(t), Title_Bar_Room(t), box.width()});
  if (!png_path.empty()) box.grab().save(To_QString(png_path), "PNG");
  box.hide();
  return cut;
}

void Start_Recording_Cut_Drawn_Texts() { Start_Recording<Cut_Text>(); }
std::vector<Cut_Text> Stop_Recording_Cut_Drawn_Texts() { return Stop_Recording<Cut_Text>(); }

void Note_Cut_Drawn_Text(const QString& text, int width, int room) {
  if (auto* r = Recorder<Cut_Text>()) r->push_back({"", "drawn text", From_QString(text), width, room});
}

namespace {
// A text whose letters its box cuts at the bottom, recorded apart from
// those cut at the side.
struct Cut_Descent {
  Cut_Text cut;
};
}  // namespace

void Start_Recording_Cut_Descents() { Start_Recording<Cut_Descent>(); }
std::vector<Cut_Text> Stop_Recording_Cut_Descents() {
  std::vector<Cut_Text> out;
  for (Cut_Descent& d : Stop_Recording<Cut_Descent>()) out.push_back(std::move(d.cut));
  return out;
}

bool Recording_Cut_Descents() { return Recorder<Cut_Descent>() != nullptr; }

void Note_Cut_Descent(const QString& text, int height, int room) {
  if (auto* r = Recorder<Cut_Descent>()) r->push_back({{"", "drawn text cut below", From_QString(text), height, room}});
}

void Start_Recording_Drawn_Texts() { Start_Recording<Drawn_Text>(); }
std::vector<Drawn_Text> Stop_Recording_Drawn_Texts() { return Stop_Recording<Drawn_Text>(); }

std::vector<Drawn_Text>* Drawn_Text_Recorder() { return Recorder<Drawn_Text>(); }

}  // namespace mv
