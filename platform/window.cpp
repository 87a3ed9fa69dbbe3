// Windows over Qt widgets: a frame (menu bar, scroll bars) around a client
// widget that shows the window's persistent surface.
#include "platform/window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <functional>
#include <map>
#include <vector>

#include "platform/application.h"
#include "platform/environment.h"
#include "platform/event_barrier.h"
#include "platform/qt_internal.h"
#include "platform/text_codec.h"
#include "platform/timers_internal.h"

// The toolkit's own entry for a key's shortcuts, as its test library sends
// a key: the shortcuts of the window that has the keys, true when one took it.
Q_GUI_EXPORT bool qt_sendShortcutOverrideEvent(QObject* o, ulong timestamp, int k, Qt::KeyboardModifiers mods,
                                               const QString& text = QString(), bool autorep = false,
                                               ushort count = 1);

namespace mv {

// ================================================================ menus
struct Menu::Impl {
  std::vector<std::unique_ptr<Menu_Item>> items;
  Menu* parent = nullptr;
  std::function<void()> on_changed;  // set by a window's menu bar
};

Menu::Menu() : impl_(std::make_unique<Impl>()) {}
Menu::~Menu() = default;

Menu_Item& Menu::Add(const std::string& caption, std::function<void()> on_click) {
  auto item = std::make_unique<Menu_Item>();
  item->Caption = caption;
  item->On_Click = std::move(on_click);
  impl_->items.push_back(std::move(item));
  Changed();
  return *impl_->items.back();
}

Menu& Menu::Add_Sub(const std::string& caption) {
  Menu_Item& item = Add(caption);
  item.Sub = std::make_unique<Menu>();
  item.Sub->impl_->parent = this;
  return *item.Sub;
}

void Menu::Remove(int i) {
  if (i < 0 || i >= Count()) return;
  impl_->items.erase(impl_->items.begin() + i);
  Changed();
}
void Menu::Clear() {
  impl_->items.clear();
  Changed();
}
int Menu::Count() const { return static_cast<int>(impl_->items.size()); }
Menu_Item& Menu::Item(int i) { return *impl_->items.at(i); }
const Menu_Item& Menu::Item(int i) const { return *impl_->items.at(i); }

namespace {
std::string Without_Ampersands(const std::string& s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '&' && i + 1 < s.size()) ++i;
    else if (s[i] == '&') continue;
    out += s[i];
  }
  return out;
}
}  // namespace

Menu_Item* Menu::Find(const std::string& caption) {
  std::string want = Without_Ampersands(caption);
  for (auto& it : impl_->items)
    if (Without_Ampersands(it->Caption) == want) return it.get();
  return nullptr;
}

bool Menu::Click(int i) {
  if (i < 0 || i >= Count()) return false;
  Menu_Item& it = Item(i);
  if (!it.Enabled || !it.Visible || it.Caption == "-") return false;
  auto click = it.On_Click;  // the handler may change the menu
  if (click) Event_Barrier(click);
  return true;
}

void Menu::Changed() {
  Menu* m = this;
  while (m->impl_->parent) m = m->impl_->parent;
  if (m->impl_->on_changed) m->impl_->on_changed();
}

namespace {

// Fills a Qt menu from a model; `chosen` receives (menu, index) of a triggered item.
void Fill_Qt_Menu(QMenu* qm, Menu& model) {
  // Clearing a menu deletes its actions but not the submenus made for it:
  // those go too (later, as one of them may be running the command that
  // refills this menu), so that a refill keeps nothing.
  for (QMenu* old : qm->findChildren<QMenu*>(Qt::FindDirectChildrenOnly)) old->deleteLater();
  qm->clear();
  for (int i = 0; i < model.Count(); ++i) {
    Menu_Item& it = model.Item(i);
    if (!it.Visible) continue;
    if (it.Caption == "-") {
      qm->addSeparator();
      continue;
    }
    if (it.Sub) {
      QMenu* sub = qm->addMenu(To_QString(it.Caption));
      sub->setEnabled(it.Enabled);
      Menu* sm = it.Sub.get();
      Fill_Qt_Menu(sub, *sm);
      QObject::connect(sub, &QMenu::aboutToShow, sub, [sub, sm] { Fill_Qt_Menu(sub, *sm); });
      continue;
    }
    QAction* a = qm->addAction(To_QString(it.Caption));
    a->setEnabled(it.Enabled);
    a->setCheckable(it.Checked);
    a->setChecked(it.Checked);
    a->setData(i);
    if (!it.Shortcut.empty()) a->setShortcut(QKeySequence(To_QString(it.Shortcut)));
    Menu* m = &model;
    QObject::connect(a, &QAction::triggered, a, [m, i] { m->Click(i); });
  }
}

// The `used`-th of a menu bar's kept drop-downs or commands, made when
// there are not that many yet.
template <class T>
T* Reused(std::vector<QPointer<T>>& kept, std::size_t& used, QMenuBar* bar) {
  if (used == kept.size()) kept.emplace_back();
  QPointer<T>& slot = kept[used++];
  if (!slot) slot = new T(bar);
  return slot.data();
}

// A drop-down of a window's menu bar. Escape closes it and leaves the bar
// as well: the keys are back where they were in the window, a value being
// typed going on with the next key. The toolkit left the bar selected,
// taking the next keys for itself (a digit typed after the menu was lost,
// and a letter opened the menu it names).
class Bar_Drop_Down : public QMenu {
 public:
  using QMenu::QMenu;

 protected:
  void keyPressEvent(QKeyEvent* e) override {
    const bool escape = e->key() == Qt::Key_Escape && !(e->modifiers() & ~Qt::KeypadModifier);
    const QPointer<QMenuBar> bar = qobject_cast<QMenuBar*>(parentWidget());
    QMenu::keyPressEvent(e);
    if (!escape || isVisible() || !bar || !bar->activeAction()) return;
    // The bar is left as the toolkit leaves it on a second Escape.
    QKeyEvent leave(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(bar.data(), &leave);
  }
};

std::function<int(const Menu&)>& Popup_Hook() {
  static std::function<int(const Menu&)> hook;
  return hook;
}

}  // namespace

// ================================================================ keys
namespace {
// The toolkit's keys and the program's codes of them, where the keypad
// makes no difference (the first of a code's keys is its own).
struct Key_Code {
  int qt, vk;
};
constexpr Key_Code Key_Codes[] = {
    {Qt::Key_Backspace, VK_BACK},  {Qt::Key_Tab, VK_TAB},         {Qt::Key_Backtab, VK_TAB},
    {Qt::Key_Return, VK_RETURN},   {Qt::Key_Enter, VK_RETURN},    {Qt::Key_Shift, VK_SHIFT},
    {Qt::Key_Control, VK_CONTROL}, {Qt::Key_Alt, VK_MENU},        {Qt::Key_Pause, VK_PAUSE},
    {Qt::Key_Escape, VK_ESCAPE},   {Qt::Key_Space, VK_SPACE},     {Qt::Key_PageUp, VK_PRIOR},
    {Qt::Key_PageDown, VK_NEXT},   {Qt::Key_End, VK_END},         {Qt::Key_Home, VK_HOME},
    {Qt::Key_Left, VK_LEFT},       {Qt::Key_Up, VK_UP},           {Qt::Key_Right, VK_RIGHT},
    {Qt::Key_Down, VK_DOWN},       {Qt::Key_Insert, VK_INSERT},   {Qt::Key_Delete, VK_DELETE},
    {Qt::Key_Comma, VK_OEM_COMMA}, {Qt::Key_Equal, VK_OEM_PLUS},  {Qt::Key_Asterisk, VK_MULTIPLY},
};
}  // namespace

int Virtual_Key(const QKeyEvent* e) {
  int k = e->key();
  bool keypad = e->modifiers() & Qt::KeypadModifier;
  if (k >= Qt::Key_A && k <= Qt::Key_Z) return 'A' + (k - Qt::Key_A);
  if (k >= Qt::Key_0 && k <= Qt::Key_9) return keypad ? VK_NUMPAD0 + (k - Qt::Key_0) : '0' + (k - Qt::Key_0);
  if (k >= Qt::Key_F1 && k <= Qt::Key_F12) return VK_F1 + (k - Qt::Key_F1);
  for (const Key_Code& c : Key_Codes)
    if (c.qt == k) return c.vk;
  switch (k) {
    case Qt::Key_Period: return keypad ? VK_DECIMAL : VK_OEM_PERIOD;
    case Qt::Key_Minus: return keypad ? VK_SUBTRACT : VK_OEM_MINUS;
    case Qt::Key_Plus: return keypad ? VK_ADD : VK_OEM_PLUS;
    case Qt::Key_Slash: return keypad ? VK_DIVIDE : 191;
    default: return 0;
  }
}

int Shift_Bits(Qt::KeyboardModifiers m) {
  return ((m & Qt::ShiftModifier) ? SHIFT_MASK : 0) | ((m & Qt::ControlModifier) ? CTRL_MASK : 0) |
         ((m & Qt::AltModifier) ? ALT_MASK : 0);
}

int Button_Bits(Qt::MouseButtons b) {
  return ((b & Qt::LeftButton) ? MK_LEFT : 0) | ((b & Qt::RightButton) ? MK_RIGHT : 0) |
         ((b & Qt::MiddleButton) ? MK_MIDDLE : 0);
}

namespace {
char32_t character_typed = 0;
}  // namespace

char32_t Character_Typed() { return character_typed; }

Typing_Character::Typing_Character(const QKeyEvent* e) : kept_(character_typed) {
  const QString t = e->text();
  character_typed = t.isEmpty() ? 0 : t.toUcs4().value(0);
}
Typing_Character::Typing_Character(char32_t c) : kept_(character_typed) { character_typed = c; }
Typing_Character::~Typing_Character() { character_typed = kept_; }

int Character_Ascii(char32_t typed) {
  // A digit of the Arabic script is the digit it is.
  const char32_t c = Western_Digit_Of(typed);
  // Delete carries the DEL character in its text; like the other editing
  // keys it types nothing.
  if (c == 0x7F) return 0;
  if (c >= 32 || (c > 0 && c < 27)) {
    int b = Unicode_To_Cp1252(c);
    return b < 0 ? Char_Not_In_Cp1252 : b;
  }
  return 0;
}

// The typed character as Windows-1252, or 0.
int Key_Ascii(const QKeyEvent* e, int vk, int shift) {
  switch (vk) {
    case VK_RETURN: return 13;
    case VK_BACK: return 8;
    case VK_ESCAPE: return 27;
    case VK_TAB: return 9;
    default: break;
  }
  QString t = e->text();
  if (!t.isEmpty())
    if (const int ascii = Character_Ascii(t.toUcs4().value(0)); ascii != 0) return ascii;
  if ((shift & CTRL_MASK) && vk >= 'A' && vk <= 'Z') return vk - 'A' + 1;
  return 0;
}

namespace {

Qt::CursorShape Shape(Cursor c) {
  switch (c) {
    case Cursor::Hourglass: return Qt::WaitCursor;
    case Cursor::Cross: return Qt::CrossCursor;
    case Cursor::Size_WE: return Qt::SizeHorCursor;
    case Cursor::Size_NS: return Qt::SizeVerCursor;
    case Cursor::Size_All: return Qt::SizeAllCursor;
    case Cursor::Hand: return Qt::PointingHandCursor;
    case Cursor::IBeam: return Qt::IBeamCursor;
    case Cursor::No: return Qt::ForbiddenCursor;
    default: return Qt::ArrowCursor;
  }
}

QRect Q(const RECT& r) { return QRect(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top); }

class Client_Widget;
class Frame_Widget;

// A line of the platform's own scrolling, in pixels.
constexpr int Pan_Line = 20;

std::vector<Window*>& All_Windows() {
  static std::vector<Window*> all;
  return all;
}

}  // namespace

// ================================================================ window
struct Window::Impl {
  Window* self = nullptr;
  Style style = Style::Main;
  QPointer<QWidget> frame;
  // The client sits in a view that the menu bar and scroll bars leave
  // free; the view shows the whole client, or, while the platform scrolls a
  // window of fixed layout (pan_size not empty), the part at `pan`.
  QPointer<QWidget> view;
  QPointer<QWidget> client;
  QSize pan_size;
  QPoint pan;
  QPointer<QMenuBar> menubar;
  // The menu bar's drop-downs, made once and refilled by every refresh
  // (a refresh runs on every change of a menu, often from a command of
  // that very menu, so they are neither remade nor deleted).
  std::vector<QPointer<Bar_Drop_Down>> bar_menus;
  std::vector<QPointer<QAction>> bar_actions;  // its commands, likewise
  QPointer<QScrollBar> bars[2];
  Scroll_Info info[2];
  bool bar_shown[2] = {false, false};
  Bitmap surface;
  Dc dc;
  QRegion pending;
  bool in_paint = false;
  Menu menu_bar;
  int client_w = 640, client_h = 480;
  // caret
  bool caret_exists = false, caret_blink_on = true;
  int caret_hide = 1;  // shown when 0
  QRect caret;
  QTimer* blink = nullptr;
  Cursor cursor = Cursor::Arrow;
  std::map<int, int> timers;  // window id -> clock id
  QEventLoop* modal_loop = nullptr;
  QPoint last_mouse{-1, -1};
  bool inside = false;
  bool key_preview = false;

  void layout();
  void fit_on_screen(bool opening);
  void pan_by(int bar, int code, int track);
  bool panning() const { return !pan_size.isEmpty(); }
  void ensure_surface(int w, int h);
  void run_pending_paint();
  void dispatch_mouse(Mouse_Kind kind, const Mouse_Args& a);
  void dispatch_key_down(int vk, int shift, int ascii);
  void dispatch_key_press(int ascii);
  bool menu_key(const QKeyEvent* e);
  bool open_menu(const QKeyEvent* e);
  void dispatch_key_up(int vk, int shift);
  void dispatch_wheel(const Mouse_Args& a);
  void dispatch_leave();
  void dispatch_scroll(int bar, int code, int track);
  void route_mouse(Mouse_Kind kind, const Mouse_Args& a);
  void scroll_action(int bar, int action);
  int apply_scroll(int bar);
  bool query_close();
};

namespace {

class Client_Widget : public QWidget {
 public:
  Client_Widget(Window::Impl* w, QWidget* parent) : QWidget(parent), w_(w) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
  }

 protected:
  void paintEvent(QPaintEvent* e) override {
    w_->run_pending_paint();
    QPainter p(this);
    const QImage& img = w_->surface.data()->image;
    p.drawImage(e->rect(), img, e->rect());
    if (w_->caret_exists && w_->caret_hide == 0 && w_->caret_blink_on) {
      p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
      p.fillRect(w_->caret, Qt::white);
    }
  }
  Mouse_Args args(QMouseEvent* e, bool released) {
    Mouse_Args a;
    a.Button = released ? Button_Bits(e->button()) : Button_Bits(e->buttons());
    a.Shift = Shift_Bits(e->modifiers());
    a.X = e->position().toPoint().x();
    a.Y = e->position().toPoint().y();
    return a;
  }
  void mousePressEvent(QMouseEvent* e) override {
    w_->dispatch_mouse(Window::Mouse_Kind::Down, args(e, false));
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    w_->dispatch_mouse(Window::Mouse_Kind::Up, args(e, true));
  }
  void mouseDoubleClickEvent(QMouseEvent* e) override {
    w_->dispatch_mouse(Window::Mouse_Kind::Double_Click, args(e, false));
  }
  void mouseMoveEvent(QMouseEvent* e) override {
    w_->dispatch_mouse(Window::Mouse_Kind::Move, args(e, false));
  }
  void wheelEvent(QWheelEvent* e) override {
    Mouse_Args a;
    a.Button = Button_Bits(e->buttons());
    a.Shift = Shift_Bits(e->modifiers());
    a.X = e->position().toPoint().x();
    a.Y = e->position().toPoint().y();
    a.Delta = e->angleDelta().y();
    w_->dispatch_wheel(a);
  }
  void leaveEvent(QEvent*) override { w_->dispatch_leave(); }
  void keyPressEvent(QKeyEvent* e) override {
    if (w_->menu_key(e)) return;
    // Tab in a window whose controls have a tab order, the keys being in
    // none of them (its face clicked): the first control takes them, or
    // the last going back.
    if (!(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) &&
        (e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab) &&
        Tab_Into_Controls(window(), e->key() == Qt::Key_Tab && !(e->modifiers() & Qt::ShiftModifier)))
      return;
    int vk = Virtual_Key(e);
    int shift = Shift_Bits(e->modifiers());
    {
      const Typing_Character typing(e);
      w_->dispatch_key_down(vk, shift, Key_Ascii(e, vk, shift));
    }
    // A key that types more than one character (a compose sequence, an
    // input method's word) types the others after the first, each as if
    // typed alone: none is lost without the field's word on it.
    const QList<uint> typed = e->text().toUcs4();
    for (qsizetype i = 1; i < typed.size(); ++i) {
      const Typing_Character typing(typed[i]);
      w_->dispatch_key_press(Character_Ascii(typed[i]));
    }
  }
  void keyReleaseEvent(QKeyEvent* e) override {
    if (e->isAutoRepeat()) return;
    w_->dispatch_key_up(Virtual_Key(e), Shift_Bits(e->modifiers()));
  }
  bool focusNextPrevChild(bool) override { return false; }  // Tab reaches the window

 private:
  Window::Impl* w_;
};

class Frame_Widget : public QWidget {
 public:
  Frame_Widget(Window::Impl* w, QWidget* parent, Qt::WindowFlags f) : QWidget(parent, f), w_(w) {}

 protected:
  void resizeEvent(QResizeEvent*) override { w_->layout(); }
  void closeEvent(QCloseEvent* e) override {
    if (w_->query_close()) e->accept();
    else e->ignore();
  }
  void hideEvent(QHideEvent*) override {
    if (w_->modal_loop) w_->modal_loop->quit();
  }
  void changeEvent(QEvent* e) override {
    if (e->type() == QEvent::ActivationChange && w_->self->On_Activate)
      Event_Barrier([&] { w_->self->On_Activate(isActiveWindow()); });
    QWidget::changeEvent(e);
  }

 private:
  Window::Impl* w_;
};

}  // namespace

void Window::Impl::ensure_surface(int w, int h) {
  w = std::max(1, w);
  h = std::max(1, h);
  if (surface.Is_Valid() && surface.Width() >= w && surface.Height() >= h) return;
  int nw = std::max(w, surface.Width()), nh = std::max(h, surface.Height());
  Bitmap fresh = Bitmap::Create_Rgb(nw, nh);
  fresh.data()->image.fill(To_QRgb(Get_Sys_Colour(COLOR_WINDOW)));
  if (surface.Is_Valid()) {
    QPainter p(&fresh.data()->image);
    p.drawImage(0, 0, surface.data()->image);
    surface.data()->changed = nullptr;
  }
  surface = fresh;
  surface.data()->changed = [this](const QRect& r) {
    if (!in_paint && client) client->update(r);
  };
  dc.Select(surface);
}

void Window::Impl::layout() {
  if (!frame || !client) return;
  int top = 0;
  if (menubar && !menubar->isHidden()) {
    int mh = menubar->sizeHint().height();
    menubar->setGeometry(0, 0, frame->width(), mh);
    top = mh;
  }
  const int bar_w = Get_System_Metrics(SM_CXVSCROLL), bar_h = Get_System_Metrics(SM_CYHSCROLL);
  if (panning()) {
    // The platform's own bars, where the frame leaves the client short;
    // once the frame holds it all, the client follows the frame again.
    const int fw = frame->width(), fh = frame->height() - top;
    bool across = false, down = false;
    for (int pass = 0; pass < 2; ++pass) {
      across = pan_size.width() > fw - (down ? bar_w : 0);
      down = pan_size.height() > fh - (across ? bar_h : 0);
    }
    bar_shown[SB_HORZ] = across;
    bar_shown[SB_VERT] = down;
    if (!across && !down) {
      pan_size = QSize();
      pan = QPoint();
    }
  }
  int vw = bar_shown[SB_VERT] ? bar_w : 0;
  int hh = bar_shown[SB_HORZ] ? bar_h : 0;
  int view_w = std::max(0, frame->width() - vw), view_h = std::max(0, frame->height() - top - hh);
  view->setGeometry(0, top, view_w, view_h);
  bars[SB_VERT]->setGeometry(view_w, top, vw, view_h);
  bars[SB_HORZ]->setGeometry(0, top + view_h, view_w, hh);
  bars[SB_VERT]->setVisible(bar_shown[SB_VERT]);
  bars[SB_HORZ]->setVisible(bar_shown[SB_HORZ]);
  int cw = view_w, ch = view_h;
  if (panning()) {
    cw = std::max(view_w, pan_size.width());
    ch = std::max(view_h, pan_size.height());
    const int most[2] = {cw - view_w, ch - view_h};
    const int page[2] = {view_w, view_h};
    pan = QPoint(std::clamp(pan.x(), 0, most[SB_HORZ]), std::clamp(pan.y(), 0, most[SB_VERT]));
    for (int b = 0; b < 2; ++b) {
      info[b].Min = 0;
      info[b].Max = (b == SB_HORZ ? cw : ch) - 1;
      info[b].Page = page[b];
      info[b].Pos = b == SB_HORZ ? pan.x() : pan.y();
      apply_scroll(b);
    }
  }
  client->setGeometry(-pan.x(), -pan.y(), cw, ch);
  int old_w = client_w, old_h = client_h;
  if (cw == old_w && ch == old_h) return;
  client_w = cw;
  client_h = ch;
  ensure_surface(cw, ch);
  // Newly exposed parts are painted by the owner.
  QRegion exposed = QRegion(0, 0, cw, ch) - QRegion(0, 0, old_w, old_h);
  pending += exposed;
  if (self->On_Resize) Event_Barrier([&] { self->On_Resize(cw, ch); });
  client->update();
}

void Window::Impl::run_pending_paint() {
  if (pending.isEmpty() || in_paint) return;
  QRect r = pending.boundingRect().intersected(QRect(0, 0, client_w, client_h));
  pending = QRegion();
  if (r.isEmpty() || !self->On_Paint) return;
  in_paint = true;
  Event_Barrier([&] { self->On_Paint(RECT{r.left(), r.top(), r.right() + 1, r.bottom() + 1}); });
  in_paint = false;
}

namespace {
unsigned input_count = 0;

// The inputs being handled, the latest last (a modal window's loop handles
// its own inside its opener's), and the work waiting for each to be
// handled (App::After_Input).
struct Input_Handled {
  std::vector<std::function<void()>> after;
};
std::vector<Input_Handled> inputs_handled;

// Handles one input: `handle`, then the work asked to follow it.
template <class Handler>
void Handle_Input(Handler&& handle) {
  ++input_count;
  inputs_handled.emplace_back();
  Event_Barrier(std::forward<Handler>(handle));
  // Work asked for while following runs after it, still for this input.
  while (!inputs_handled.back().after.empty()) {
    std::vector<std::function<void()>> after;
    after.swap(inputs_handled.back().after);
    for (auto& task : after) Event_Barrier(task);
  }
  inputs_handled.pop_back();
}
}  // namespace

unsigned App::Input_Count() { return input_count; }

void App::After_Input(std::function<void()> task) {
  if (!task) return;
  if (inputs_handled.empty()) {
    Event_Barrier(task);
    return;
  }
  inputs_handled.back().after.push_back(std::move(task));
}

void Window::Impl::dispatch_mouse(Mouse_Kind kind, const Mouse_Args& a) {
  last_mouse = QPoint(a.X, a.Y);
  inside = true;
  Handle_Input([&] { route_mouse(kind, a); });
}

void Window::Impl::route_mouse(Mouse_Kind kind, const Mouse_Args& a) {
  switch (kind) {
    case Mouse_Kind::Down:
      if (self->On_Mouse_Down) self->On_Mouse_Down(a);
      break;
    case Mouse_Kind::Up:
      if (self->On_Mouse_Up) self->On_Mouse_Up(a);
      break;
    case Mouse_Kind::Double_Click:
      if (self->On_Double_Click) self->On_Double_Click(a);
      else if (self->On_Mouse_Down) self->On_Mouse_Down(a);
      break;
    case Mouse_Kind::Move:
      if (self->On_Set_Cursor) self->On_Set_Cursor();
      if (self->On_Mouse_Move) self->On_Mouse_Move(a);
      break;
  }
}

void Window::Impl::dispatch_key_down(int vk, int shift, int ascii) {
  Handle_Input([&] {
    if (self->On_Key_Down) self->On_Key_Down(vk, shift);
    if (ascii && self->On_Key_Press) self->On_Key_Press(ascii);
  });
}

void Window::Impl::dispatch_key_press(int ascii) {
  if (ascii && self->On_Key_Press) Handle_Input([&] { self->On_Key_Press(ascii); });
}

void Window::Impl::dispatch_key_up(int vk, int shift) {
  if (self->On_Key_Up) Event_Barrier([&] { self->On_Key_Up(vk, shift); });
}

namespace {

// Alt held with a key that types (Alt+F, Alt+S; not Ctrl+Alt, with which
// some keyboards type a letter of their own).
bool Is_Menu_Chord(const QKeyEvent* e) {
  const Qt::KeyboardModifiers m = e->modifiers();
  if (!(m & Qt::AltModifier) || (m & (Qt::ControlModifier | Qt::MetaModifier))) return false;
  const int vk = Virtual_Key(e);
  if ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9')) return true;
  const QString text = e->text();
  return !text.isEmpty() && text.at(0).isPrint();
}

// The letter after the single "&" of a caption ("    &File    ": F), upper
// case; 0 where it has none.
char32_t Access_Letter(const QString& caption) {
  for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != u'&') continue;
    if (caption[i + 1] == u'&') {
      ++i;
      continue;
    }
    return caption.mid(i + 1).toUpper().toUcs4().value(0);
  }
  return 0;
}

// Whether `w` lies under a modal window shown now: in none of the windows
// the modal one belongs to, nor in one that belongs to it. The toolkit gives
// such a window no keys, and none of its menus opens.
bool Under_Modal(const QWidget* w) {
  const QWidget* modal = QApplication::activeModalWidget();
  if (!modal || !w) return false;
  for (const QWidget* top = w->window(); top; top = top->parentWidget() ? top->parentWidget()->window() : nullptr)
    if (top == modal) return false;
  return true;
}

// The top-level window a window lies in: a child window's menus are those
// of the window it lies in.
Window* Top_Window_Of(const QWidget* frame) {
  const QWidget* top = frame ? frame->window() : nullptr;
  for (Window* w : All_Windows())
    if (top && w->impl()->frame.data() == top) return w;
  return nullptr;
}

}  // namespace

// Alt with a key that types is a menu's key, never a character typed,
// whatever the state of the windows. The menu bar takes its access keys
// through the toolkit's shortcuts while its window has the keys; one that
// reaches the window all the same (on a desktop without a window manager
// the keys go to the window under the pointer while no window has them) is
// taken here: the window takes the keys and opens that menu, or runs that
// command. A key no menu has goes no further than the handlers' key down,
// which drop it. True for every such key.
bool Window::Impl::menu_key(const QKeyEvent* e) {
  const Menu_Chord chord = Take_Menu_Chord(*self, e);
  if (chord == Menu_Chord::None) return false;
  if (chord == Menu_Chord::Not_A_Menu) {
    const int vk = Virtual_Key(e), shift = Shift_Bits(e->modifiers());
    Handle_Input([&] {
      if (self->On_Key_Down) self->On_Key_Down(vk, shift);
    });
  }
  return true;
}

void Ask_For_Keys(QWidget* window) {
  // Asked whatever the program takes to be so: the system may have given
  // them to another window since it last said.
  if (QWindow* w = window ? window->windowHandle() : nullptr) {
    Note_Keys_Asked(window);
    w->requestActivate();
  }
}

void Take_Keys(QWidget* window) {
  if (!window || !window->isVisible()) return;
  Ask_For_Keys(window);
  // The program's keys are there at once; the system's follow once it has
  // done what it was asked.
  if (!window->isActiveWindow()) QApplication::setActiveWindow(window);
}

Menu_Chord Take_Menu_Chord(Window& w, const QKeyEvent* e) {
  if (!Is_Menu_Chord(e)) return Menu_Chord::None;
  Window* top = Top_Window_Of(w.impl()->frame.data());
  return top && top->impl()->open_menu(e) ? Menu_Chord::Menu_Opened : Menu_Chord::Not_A_Menu;
}

bool Window::Impl::open_menu(const QKeyEvent* e) {
  if (!frame || !menubar || menubar->isHidden() || Under_Modal(frame)) return false;
  const int vk = Virtual_Key(e);
  const char32_t typed = e->text().toUpper().toUcs4().value(0);
  for (QAction* a : menubar->actions()) {
    if (!a->isVisible() || !a->isEnabled()) continue;
    const char32_t letter = Access_Letter(a->text());
    if (letter == 0 || (letter != typed && letter != static_cast<char32_t>(vk))) continue;
    Take_Keys(frame.data());
    if (a->menu()) menubar->setActiveAction(a);
    else a->trigger();
    return true;
  }
  return false;
}

void Window::Impl::dispatch_wheel(const Mouse_Args& a) {
  Handle_Input([&] {
    if (self->On_Wheel) self->On_Wheel(a);
    else if (panning() && bar_shown[SB_VERT]) pan_by(SB_VERT, SB_THUMBPOSITION, info[SB_VERT].Pos - a.Delta / 120 * 3 * Pan_Line);
  });
}

void Window::Impl::dispatch_leave() {
  inside = false;
  if (self->On_Mouse_Leave) Event_Barrier([&] { self->On_Mouse_Leave(); });
}

void Window::Impl::dispatch_scroll(int bar, int code, int track) {
  if (panning()) pan_by(bar, code, track);
  else if (self->On_Scroll) Event_Barrier([&] { self->On_Scroll(bar, code, track); });
}

namespace {

// The desktop's decorations around a top-level widget (title bar, borders)
// as the desktop reports them; none before it has shown the widget.
QMargins Decorations_Shown(const QWidget* w) {
  const QRect inner = w->geometry(), outer = w->frameGeometry();
  return QMargins(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                  outer.bottom() - inner.bottom());
}

// A window's decorations: its own once shown, else those of a window of the
// program the desktop has decorated, else as the system metrics give them.
QMargins Decorations(const QWidget* frame) {
  QMargins m = Decorations_Shown(frame);
  if (!m.isNull()) return m;
  for (Window* w : All_Windows()) {
    const QWidget* f = w->impl()->frame.data();
    if (f && f->isWindow() && f->isVisible() && !(m = Decorations_Shown(f)).isNull()) return m;
  }
  const int side = Get_System_Metrics(SM_CXFRAME), bottom = Get_System_Metrics(SM_CYFRAME);
  return QMargins(side, Get_System_Metrics(SM_CYCAPTION) + bottom, side, bottom);
}

RECT To_Rect(const QRect& r) { return {r.left(), r.top(), r.right() + 1, r.bottom() + 1}; }

}  // namespace

// Where a top-level window stands: inside the work area of the screen it
// opens on, decorations included. Opening, a window larger than the work
// area is made to fit it; one that lays itself out for its size (it has an
// On_Resize) shows and scrolls what it can, and for one of fixed layout the
// platform keeps the client at its size and scrolls it in the smaller frame.
// A window the program has placed, or that is already shown, is moved in as
// far as its size allows; one never placed is left to the desktop, which
// puts a window that fits where it can be seen. A fixed layout grown while
// shown is fitted the same way.
void Window::Impl::fit_on_screen(bool opening) {
  if (!frame || !frame->isWindow()) return;
  const QMargins m = Decorations(frame);
  const bool placed = frame->testAttribute(Qt::WA_Moved) || frame->isVisible();
  QRect near = frame->frameGeometry();
  if (!placed) {
    if (const QWidget* owner = frame->parentWidget()) near = owner->window()->frameGeometry();
    else if (const QWidget* active = QApplication::activeWindow()) near = active->frameGeometry();
  }
  const RECT wa = Env().Work_Area(To_Rect(near));
  const QRect area(wa.Left, wa.Top, wa.Right - wa.Left, wa.Bottom - wa.Top);
  const QSize room = area.size().shrunkBy(m);
  if ((opening || !self->On_Resize) && (frame->width() > room.width() || frame->height() > room.height())) {
    if (!self->On_Resize && !panning()) pan_size = QSize(client_w, client_h);
    frame->resize(std::min(frame->width(), room.width()), std::min(frame->height(), room.height()));
    layout();
  }
  if (!placed) return;
  const QSize outer = frame->size().grownBy(m);
  const QPoint at = frame->frameGeometry().topLeft();
  const int x = std::max(area.left(), std::min(at.x(), area.left() + area.width() - outer.width()));
  const int y = std::max(area.top(), std::min(at.y(), area.top() + area.height() - outer.height()));
  if (x != at.x() || y != at.y()) frame->move(x, y);
}

void Window::Impl::pan_by(int bar, int code, int track) {
  Scroll_Info& s = info[bar];
  int pos = s.Pos;
  switch (code) {
    case SB_LINEUP: pos -= Pan_Line; break;
    case SB_LINEDOWN: pos += Pan_Line; break;
    case SB_PAGEUP: pos -= s.Page; break;
    case SB_PAGEDOWN: pos += s.Page; break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: pos = track; break;
    case SB_TOP: pos = s.Min; break;
    case SB_BOTTOM: pos = s.Max; break;
    default: return;
  }
  s.Pos = pos;
  const int now = apply_scroll(bar);
  if (bar == SB_HORZ) pan.setX(now);
  else pan.setY(now);
  if (client) client->move(-pan.x(), -pan.y());
}

namespace {
int Max_Pos(const Scroll_Info& s) {
  int m = s.Page > 0 ? s.Max - s.Page + 1 : s.Max;
  return std::max(s.Min, m);
}
}  // namespace

int Window::Impl::apply_scroll(int bar) {
  Scroll_Info& s = info[bar];
  s.Pos = std::clamp(s.Pos, s.Min, Max_Pos(s));
  if (QScrollBar* b = bars[bar]) {
    QSignalBlocker block(b);
    b->setRange(s.Min, Max_Pos(s));
    b->setPageStep(std::max(1, s.Page));
    b->setSingleStep(1);
    b->setValue(s.Pos);
  }
  return s.Pos;
}

void Window::Impl::scroll_action(int bar, int action) {
  QScrollBar* b = bars[bar];
  int code;
  switch (action) {
    case QAbstractSlider::SliderSingleStepAdd: code = SB_LINEDOWN; break;
    case QAbstractSlider::SliderSingleStepSub: code = SB_LINEUP; break;
    case QAbstractSlider::SliderPageStepAdd: code = SB_PAGEDOWN; break;
    case QAbstractSlider::SliderPageStepSub: code = SB_PAGEUP; break;
    case QAbstractSlider::SliderToMinimum: code = SB_TOP; break;
    case QAbstractSlider::SliderToMaximum: code = SB_BOTTOM; break;
    case QAbstractSlider::SliderMove: code = SB_THUMBTRACK; break;
    default: return;
  }
  int track = b ? b->sliderPosition() : info[bar].Pos;
  info[bar].Track_Pos = track;
  // The bar moves only where the owner puts it.
  if (code != SB_THUMBTRACK && b) b->setSliderPosition(info[bar].Pos);
  dispatch_scroll(bar, code, track);
  if (code != SB_THUMBTRACK) dispatch_scroll(bar, SB_ENDSCROLL, track);
}

bool Window::Impl::query_close() {
  // A question that fails keeps the window open: nothing is lost.
  bool close = false;
  Event_Barrier([&] { close = !self->On_Query_Close || self->On_Query_Close(); });
  if (!close) return false;
  if (self->On_Close) Event_Barrier([&] { self->On_Close(); });
  return true;
}

Window::Window(Style style, Window* parent) : impl_(std::make_unique<Impl>()) {
  Ensure_Gui();
  Impl& w = *impl_;
  w.self = this;
  All_Windows().push_back(this);
  w.style = style;
  QWidget* parent_widget = nullptr;
  Qt::WindowFlags flags = Qt::Window;
  if (parent) {
    parent_widget = style == Style::Child ? parent->impl_->client.data() : parent->impl_->frame.data();
    if (style == Style::Child) flags = Qt::Widget;
    else if (style == Style::Tool) flags = Qt::Tool;
    else if (style == Style::Dialog) flags = Qt::Dialog;
  } else if (style == Style::Dialog) {
    flags = Qt::Dialog;
  }
  auto* frame = new Frame_Widget(&w, parent_widget, flags);
  w.frame = frame;
  w.view = new QWidget(frame);
  w.client = new Client_Widget(&w, w.view);
  for (int b = 0; b < 2; ++b) {
    auto* sb = new QScrollBar(b == SB_VERT ? Qt::Vertical : Qt::Horizontal, frame);
    sb->hide();
    sb->setRange(0, 0);
    sb->setFocusPolicy(Qt::NoFocus);  // keys stay with the window
    w.bars[b] = sb;
    QObject::connect(sb, &QAbstractSlider::actionTriggered, sb,
                     [this, b](int action) { impl_->scroll_action(b, action); });
    QObject::connect(sb, &QAbstractSlider::sliderReleased, sb, [this, b] {
      Impl& i = *impl_;
      int track = i.bars[b]->sliderPosition();
      i.info[b].Track_Pos = track;
      i.dispatch_scroll(b, SB_THUMBPOSITION, track);
      i.dispatch_scroll(b, SB_ENDSCROLL, track);
    });
  }
  w.dc = Dc::Create_Memory();
  w.ensure_surface(w.client_w, w.client_h);
  w.client_w = w.client_h = 0;  // the first layout reports the size
  w.menu_bar.impl()->on_changed = [this] { Refresh_Menu_Bar(); };
  frame->resize(640, 480);
  w.layout();
  // A control taking the focus in a window the platform scrolls is
  // scrolled into view.
  QObject::connect(qApp, &QApplication::focusChanged, frame, [this](QWidget*, QWidget* now) {
    Impl& i = *impl_;
    if (!now || !i.panning() || !i.client || !i.view || now == i.client || !i.client->isAncestorOf(now)) return;
    const QRect r(now->mapTo(i.client.data(), QPoint(0, 0)), now->size());
    const QRect seen(i.pan, i.view->size());
    int x = i.pan.x(), y = i.pan.y();
    if (r.right() > seen.right()) x = r.right() + 1 - seen.width();
    if (r.bottom() > seen.bottom()) y = r.bottom() + 1 - seen.height();
    i.pan_by(SB_HORZ, SB_THUMBPOSITION, std::min(x, r.left()));
    i.pan_by(SB_VERT, SB_THUMBPOSITION, std::min(y, r.top()));
  });
}

Window::~Window() {
  auto& all = All_Windows();
  all.erase(std::remove(all.begin(), all.end(), this), all.end());
  for (auto& [id, clock] : impl_->timers) Stop_Timer(clock);
  impl_->menu_bar.impl()->on_changed = nullptr;
  if (impl_->surface.Is_Valid()) impl_->surface.data()->changed = nullptr;
  if (impl_->modal_loop) impl_->modal_loop->quit();
  delete impl_->frame.data();
}

void Window::Set_Caption(const std::string& c) {
  if (impl_->frame) impl_->frame->setWindowTitle(To_QString(c));
}
std::string Window::Caption() const {
  return impl_->frame ? From_QString(impl_->frame->windowTitle()) : std::string();
}

void Window::Set_Client_Size(int w, int h) {
  Impl& i = *impl_;
  if (!i.frame) return;
  if (i.panning()) {
    // A new layout: the platform's scrolling of the old one ends.
    i.pan_size = QSize();
    i.pan = QPoint();
    i.bar_shown[SB_HORZ] = i.bar_shown[SB_VERT] = false;
  }
  int top = (i.menubar && !i.menubar->isHidden()) ? i.menubar->sizeHint().height() : 0;
  int vw = i.bar_shown[SB_VERT] ? Get_System_Metrics(SM_CXVSCROLL) : 0;
  int hh = i.bar_shown[SB_HORZ] ? Get_System_Metrics(SM_CYHSCROLL) : 0;
  i.frame->resize(std::max(1, w) + vw, std::max(1, h) + top + hh);
  i.layout();
  if (i.frame->isVisible()) i.fit_on_screen(false);
}

void Window::Move_To(int x, int y) {
  if (!impl_->frame) return;
  impl_->frame->move(x, y);
  if (impl_->frame->isVisible()) impl_->fit_on_screen(false);
}
int Window::Client_Width() const { return impl_->client_w; }
int Window::Client_Height() const { return impl_->client_h; }

RECT Window::Window_Rect() const {
  if (!impl_->frame) return {};
  QRect g = impl_->frame->frameGeometry();
  if (impl_->style == Style::Child) {
    QPoint tl = impl_->frame->mapToGlobal(QPoint(0, 0));
    g = QRect(tl, impl_->frame->size());
  }
  return {g.left(), g.top(), g.right() + 1, g.bottom() + 1};
}

POINTAPI Window::Client_To_Screen(POINTAPI p) const {
  if (!impl_->client) return p;
  QPoint q = impl_->client->mapToGlobal(QPoint(p.X, p.Y));
  return {q.x(), q.y()};
}
POINTAPI Window::Screen_To_Client(POINTAPI p) const {
  if (!impl_->client) return p;
  QPoint q = impl_->client->mapFromGlobal(QPoint(p.X, p.Y));
  return {q.x(), q.y()};
}

void Window::Set_Min_Client_Size(int w, int h) {
  if (impl_->frame) impl_->frame->setMinimumSize(std::max(0, w), std::max(0, h));
}

void Window::Set_Icon(const Bitmap& icon) {
  if (!impl_->frame || !icon.Is_Valid()) return;
  QImage img(icon.Width(), icon.Height(), QImage::Format_RGB32);
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) img.setPixel(x, y, To_QRgb(icon.Colour_At(x, y)));
  impl_->frame->setWindowIcon(QIcon(QPixmap::fromImage(img)));
}

void Window::Show() {
  if (!impl_->frame) return;
  bool first = !impl_->frame->isVisible();
  if (first) impl_->fit_on_screen(true);
  impl_->frame->show();
  if (first) {
    Invalidate();
    if (!impl_->frame->focusWidget() && impl_->client) impl_->client->setFocus();
  }
}
void Window::Hide() {
  if (!impl_->frame) return;
  // A frame hidden with the control that has the keys in it: the keys go
  // on along the window's tab order.
  const QWidget* had = impl_->style == Style::Child ? impl_->frame->window()->focusWidget() : nullptr;
  const bool inside = had && impl_->frame->isAncestorOf(had);
  impl_->frame->hide();
  if (inside) Pass_Keys_On(had);
}
bool Window::Is_Visible() const { return impl_->frame && impl_->frame->isVisible(); }

void Window::Show_Modal() {
  if (!impl_->frame) return;
  impl_->frame->setWindowModality(Qt::ApplicationModal);
  Show();
  QEventLoop loop;
  impl_->modal_loop = &loop;
  if (impl_->frame->isVisible()) loop.exec();
  impl_->modal_loop = nullptr;
  if (impl_->frame) impl_->frame->setWindowModality(Qt::NonModal);
}

bool Window::Close() {
  if (!impl_->frame) return true;
  if (!impl_->frame->isVisible()) return impl_->query_close();
  return impl_->frame->close();
}

void Window::Activate() {
  if (!impl_->frame) return;
  impl_->frame->raise();
  // The windows it owns stay above it, as a window manager keeps them:
  // without one the atlas raised after its note hid its chart options.
  for (QWidget* owned : impl_->frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (owned->isWindow() && owned->isVisible() &&
        (owned->windowType() == Qt::Tool || owned->windowType() == Qt::Dialog))
      owned->raise();
  // The system is asked, though the toolkit counts the window active where
  // a window of its own has the keys (the atlas under its chart options),
  // and would ask nothing.
  Ask_For_Keys(impl_->frame.data());
}
bool Window::Is_Active() const { return impl_->frame && impl_->frame->isActiveWindow(); }
void Window::Set_Focus() {
  if (impl_->client) impl_->client->setFocus();
}
void Window::Set_Enabled(bool on) {
  if (impl_->frame) impl_->frame->setEnabled(on);
}

Dc& Window::Get_Dc() { return impl_->dc; }
Bitmap Window::Surface() const { return impl_->surface; }

void Window::Invalidate() { Invalidate(RECT{0, 0, impl_->client_w, impl_->client_h}); }
void Window::Invalidate(const RECT& r) {
  QRect q = Q(r).intersected(QRect(0, 0, impl_->client_w, impl_->client_h));
  if (q.isEmpty()) return;
  impl_->pending += q;
  if (impl_->client) impl_->client->update(q);
}

void Window::Paint_Now() {
  QRect r = impl_->pending.boundingRect();
  impl_->run_pending_paint();
  if (impl_->client && impl_->client->isVisible()) impl_->client->repaint(r);
}

bool Window::Grab_Png(const std::string& path) {
  if (!impl_->frame) return false;
  impl_->run_pending_paint();
  QPixmap pm = impl_->frame->grab();
  return pm.save(To_QString(path), "PNG");
}

Menu& Window::Menu_Bar() { return impl_->menu_bar; }

void Window::Refresh_Menu_Bar() {
  Impl& i = *impl_;
  if (!i.frame) return;
  if (!i.menubar) {
    i.menubar = new QMenuBar(i.frame);
    i.menubar->setNativeMenuBar(false);
  }
  i.menubar->clear();
  Menu& m = i.menu_bar;
  std::size_t drop_downs = 0, commands = 0;
  for (int k = 0; k < m.Count(); ++k) {
    Menu_Item& it = m.Item(k);
    if (!it.Visible) continue;
    if (it.Sub) {
      QMenu* qm = Reused(i.bar_menus, drop_downs, i.menubar.data());
      qm->setTitle(To_QString(it.Caption));
      i.menubar->addMenu(qm);
      qm->setEnabled(it.Enabled);
      Menu* sm = it.Sub.get();
      Fill_Qt_Menu(qm, *sm);
      QObject::disconnect(qm, &QMenu::aboutToShow, nullptr, nullptr);
      QObject::connect(qm, &QMenu::aboutToShow, qm, [qm, sm] { Fill_Qt_Menu(qm, *sm); });
    } else {
      QAction* a = Reused(i.bar_actions, commands, i.menubar.data());
      a->setText(To_QString(it.Caption));
      i.menubar->addAction(a);
      a->setEnabled(it.Enabled);
      QObject::disconnect(a, &QAction::triggered, nullptr, nullptr);
      QObject::connect(a, &QAction::triggered, a, [&m, k] { m.Click(k); });
    }
  }
  bool show = m.Count() > 0;
  int before = i.client_h;
  i.menubar->setVisible(show);
  // Keep the client area's size: the frame grows by the menu bar.
  if (show && i.frame->height() - i.menubar->sizeHint().height() < before && before > 0)
    i.frame->resize(i.frame->width(), before + i.menubar->sizeHint().height() +
                                          (i.bar_shown[SB_HORZ] ? Get_System_Metrics(SM_CYHSCROLL) : 0));
  i.layout();
}

int Window::Track_Popup(Menu& menu, int x, int y) {
  if (auto& hook = Popup_Hook()) {
    int k = hook(menu);
    if (k >= 0 && k < menu.Count()) menu.Click(k);
    return k;
  }
  if (App::Headless() || !impl_->client) return -1;
  QMenu qm;
  Fill_Qt_Menu(&qm, menu);
  QAction* a = qm.exec(impl_->client->mapToGlobal(QPoint(x, y)));
  if (!a) return -1;
  bool ok = false;
  int k = a->data().toInt(&ok);
  return ok ? k : -1;
}

int Window::Set_Scroll_Info(int bar, const Scroll_Info& s, unsigned mask) {
  if (bar != SB_HORZ && bar != SB_VERT) return 0;
  Scroll_Info& d = impl_->info[bar];
  if (mask & SIF_RANGE) {
    d.Min = s.Min;
    d.Max = std::max(s.Min, s.Max);
  }
  if (mask & SIF_PAGE) d.Page = std::max(0, s.Page);
  if (mask & SIF_POS) d.Pos = s.Pos;
  if (d.Max == d.Min) d.Pos = d.Min;
  return impl_->apply_scroll(bar);
}

Scroll_Info Window::Get_Scroll_Info(int bar) const {
  if (bar != SB_HORZ && bar != SB_VERT) return {};
  return impl_->info[bar];
}

int Window::Set_Scroll_Pos(int bar, int pos) {
  Scroll_Info s;
  s.Pos = pos;
  return Set_Scroll_Info(bar, s, SIF_POS);
}
int Window::Get_Scroll_Pos(int bar) const { return Get_Scroll_Info(bar).Pos; }

void Window::Show_Scroll_Bar(int bar, bool show) {
  if (bar != SB_HORZ && bar != SB_VERT) return;
  if (impl_->bar_shown[bar] == show) return;
  impl_->bar_shown[bar] = show;
  impl_->layout();
}
bool Window::Scroll_Bar_Visible(int bar) const {
  return (bar == SB_HORZ || bar == SB_VERT) && impl_->bar_shown[bar];
}

void Window::Create_Caret(int w, int h) {
  Impl& i = *impl_;
  i.caret_exists = true;
  i.caret_hide = 1;  // a new caret starts hidden
  i.caret.setSize(QSize(std::max(1, w), std::max(1, h)));
  if (!i.blink) {
    i.blink = new QTimer(i.frame);
    i.blink->setInterval(530);
    QObject::connect(i.blink, &QTimer::timeout, i.blink, [this] {
      impl_->caret_blink_on = !impl_->caret_blink_on;
      if (impl_->client) impl_->client->update(impl_->caret);
    });
  }
  if (i.client) i.client->update(i.caret);
}
void Window::Set_Caret_Pos(int x, int y) {
  Impl& i = *impl_;
  if (i.client) i.client->update(i.caret);
  i.caret.moveTo(x, y);
  i.caret_blink_on = true;
  if (i.client) i.client->update(i.caret);
}
void Window::Show_Caret() {
  Impl& i = *impl_;
  if (!i.caret_exists) return;
  if (i.caret_hide > 0) --i.caret_hide;
  if (i.caret_hide == 0 && i.blink && !App::Headless()) i.blink->start();
  i.caret_blink_on = true;
  if (i.client) i.client->update(i.caret);
}
void Window::Hide_Caret() {
  Impl& i = *impl_;
  if (!i.caret_exists) return;
  ++i.caret_hide;
  if (i.client) i.client->update(i.caret);
}
void Window::Destroy_Caret() {
  Impl& i = *impl_;
  if (i.blink) i.blink->stop();
  if (i.client) i.client->update(i.caret);
  i.caret_exists = false;
  i.caret_hide = 1;
}
bool Window::Caret_Visible() const { return impl_->caret_exists && impl_->caret_hide == 0; }
POINTAPI Window::Caret_Pos() const { return {impl_->caret.x(), impl_->caret.y()}; }

void Window::Set_Cursor(Cursor c) {
  impl_->cursor = c;
  if (impl_->client) impl_->client->setCursor(Shape(c));
}
Cursor Window::Current_Cursor() const { return impl_->cursor; }

POINTAPI Window::Mouse_Pos() const {
  if (App::Headless() || !impl_->client) return {impl_->last_mouse.x(), impl_->last_mouse.y()};
  QPoint p = impl_->client->mapFromGlobal(QCursor::pos());
  return {p.x(), p.y()};
}

void Window::Capture_Mouse(bool on) {
  if (!impl_->client) return;
  if (on) impl_->client->grabMouse();
  else impl_->client->releaseMouse();
}

void Window::Set_Timer(int id, int ms, std::function<void()> tick) {
  Kill_Timer(id);
  impl_->timers[id] = Start_Timer(ms, std::move(tick));
}
void Window::Kill_Timer(int id) {
  auto it = impl_->timers.find(id);
  if (it == impl_->timers.end()) return;
  Stop_Timer(it->second);
  impl_->timers.erase(it);
}

void Window::Simulate_Mouse(Mouse_Kind kind, int x, int y, int button, int shift) {
  Mouse_Args a;
  a.Button = button;
  a.Shift = shift;
  a.X = x;
  a.Y = y;
  impl_->dispatch_mouse(kind, a);
}
void Window::Simulate_Wheel(int x, int y, int delta, int shift) {
  Mouse_Args a;
  a.Shift = shift;
  a.X = x;
  a.Y = y;
  a.Delta = delta;
  impl_->last_mouse = QPoint(x, y);
  impl_->dispatch_wheel(a);
}
void Window::Simulate_Leave() { impl_->dispatch_leave(); }
void Window::Simulate_Key(int vk, int shift, int ascii) {
  impl_->dispatch_key_down(vk, shift, ascii);
  impl_->dispatch_key_up(vk, shift);
}
void Window::Simulate_Typing(std::string_view utf8) {
  QWidget* client = impl_->client.data();
  if (!client) return;
  for (char32_t c : Utf8_To_U32(utf8)) {
    const QString text = QString::fromUcs4(&c, 1);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
    QApplication::sendEvent(client, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, text);
    QApplication::sendEvent(client, &release);
  }
}
void Window::Simulate_Key_Text(std::string_view utf8) {
  QWidget* client = impl_->client.data();
  if (!client) return;
  const QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
  QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
  QApplication::sendEvent(client, &press);
  QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, text);
  QApplication::sendEvent(client, &release);
}
namespace {
// The toolkit's key of a letter, a digit or a key of Key_Codes, for the
// keys tests press.
int Qt_Key_Of(int vk) {
  if (vk >= 'A' && vk <= 'Z') return Qt::Key_A + (vk - 'A');
  if (vk >= '0' && vk <= '9') return Qt::Key_0 + (vk - '0');
  if (vk >= VK_F1 && vk <= VK_F12) return Qt::Key_F1 + (vk - VK_F1);
  for (const Key_Code& c : Key_Codes)
    if (c.vk == vk) return c.qt;
  return Qt::Key_unknown;
}
}  // namespace

void Window::Simulate_Keyboard(int vk, int shift, std::string_view utf8) {
  Impl& i = *impl_;
  // Where the system's key goes: an open menu, else the focus in this
  // window; nowhere in a window under a modal one.
  if (!i.frame || Under_Modal(i.frame)) return;
  QWidget* to = QApplication::activePopupWidget();
  if (to) {
    if (QWidget* f = to->focusWidget()) to = f;
  } else {
    to = i.frame->focusWidget() ? i.frame->focusWidget() : i.client.data();
  }
  if (!to) return;
  Qt::KeyboardModifiers m;
  if (shift & SHIFT_MASK) m |= Qt::ShiftModifier;
  if (shift & CTRL_MASK) m |= Qt::ControlModifier;
  if (shift & ALT_MASK) m |= Qt::AltModifier;
  const int key = Qt_Key_Of(vk);
  const QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
  // First the shortcuts of the window that has the keys, as the toolkit
  // tries them for a key from the system.
  if (qt_sendShortcutOverrideEvent(to, 0, key, m, text)) return;
  QPointer<QWidget> target(to);
  QKeyEvent press(QEvent::KeyPress, key, m, text);
  QApplication::sendEvent(target.data(), &press);
  if (!target) return;
  QKeyEvent release(QEvent::KeyRelease, key, m, text);
  QApplication::sendEvent(target.data(), &release);
}

std::string Window::Open_Menu() const {
  const QWidget* shown = QApplication::activePopupWidget();
  for (const QPointer<Bar_Drop_Down>& m : impl_->bar_menus)
    if (shown && m.data() == shown) return From_QString(m->title());
  return {};
}

void Window::Simulate_Scroll(int bar, int code, int track) {
  if (bar != SB_HORZ && bar != SB_VERT) return;
  impl_->info[bar].Track_Pos = track;
  impl_->dispatch_scroll(bar, code, track);
}

Window* App::Active_Window() {
  for (Window* w : All_Windows())
    if (w->Is_Active()) return w;
  return nullptr;
}

std::vector<Window*> App::Shown_Windows() {
  std::vector<Window*> shown;
  for (Window* w : All_Windows())
    if (const QWidget* f = w->impl()->frame.data(); f && f->isWindow() && f->isVisible()) shown.push_back(w);
  return shown;
}

Window* App::Window_At(POINTAPI p) { return Top_Window_Of(QApplication::topLevelAt(QPoint(p.X, p.Y))); }

void Window::Lock_Update(bool locked) {
  if (!impl_->client) return;
  impl_->client->setUpdatesEnabled(!locked);
  if (!locked) impl_->client->update();
}

void Window::Set_Key_Preview(bool on) { impl_->key_preview = on; }
bool Window::Key_Preview() const { return impl_->key_preview; }

QWidget* Client_Widget_Of(Window& w) { return w.impl()->client.data(); }

void Preview_Key_Down(Window& w, int vk, int shift, int ascii) {
  if (!w.Key_Preview()) return;
  if (w.On_Key_Down) w.On_Key_Down(vk, shift);
  if (ascii && w.On_Key_Press) w.On_Key_Press(ascii);
}

void Set_Popup_Menu_Hook(std::function<int(const Menu&)> hook) { Popup_Hook() = std::move(hook); }

}  // namespace mv
