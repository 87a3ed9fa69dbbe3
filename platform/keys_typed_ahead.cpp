// Keys typed ahead of the window that is to take them.
//
// A key typed right after the key that opens a dialog belongs to the
// dialog, however long it takes to show: Ctrl+F and at once "Vega" is a
// name for Find Star. The windows' code takes it so: a key goes to the
// window that has the keys when the program takes the key up. An X server
// sends each key to the window it has given the keys to when the key is
// pressed, and the program can ask it to give them to a dialog only once
// the command that opens the dialog has made it. So "Vega" went to the
// window under Find Star while Find Star was being made (where the command
// let waiting events through), or was lost once Find Star showed (the
// toolkit drops the keys of a window under a modal one), and Find Star
// showed another star; a menu key typed so opened a menu of the window
// under the dialog and ran its command.
//
// Here a key from the system goes into the program only once the program
// has handled the key or click before it, or that input's command has
// opened a window that now has the keys, and only while the keys are where
// the program has put them (a menu shown, a modal window, a window asked
// to take them). The keys that come meanwhile are held, in order, and
// handed back to the server one press at a time, for the window that then
// has the keys. Should the system never give the keys where they were
// asked for, a key waits two seconds at most, then goes where the system
// sends it.
#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "platform/application.h"
#include "platform/qt_internal.h"

namespace mv {

namespace {

// ---------------------------------------------------------------- input handled
// How many deliveries of the system's input (a key, a click, the shortcut
// a key runs) the program is inside, one within another.
int input_depth = 0;

bool Is_System_Input(const QEvent* e) {
  switch (e->type()) {
    case QEvent::Shortcut:
      return true;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::Close:
      return e->spontaneous();
    default:
      return false;
  }
}

void Input_Handled();

class Program_Application : public QApplication {
 public:
  using QApplication::QApplication;

  bool notify(QObject* receiver, QEvent* e) override {
    if (!Is_System_Input(e)) return QApplication::notify(receiver, e);
    struct Inside {
      Inside() { ++input_depth; }
      ~Inside() {
        --input_depth;
        Input_Handled();
      }
    } inside;
    return QApplication::notify(receiver, e);
  }
};

// ---------------------------------------------------------------- the keys held
// Marks the keys handed back to the server (a byte the server passes on
// and the toolkit never reads), to tell them from the keys typed.
constexpr std::uint8_t Handed_Back = 0xA7;
// The XInput extension's events of a button pressed and let go.
constexpr std::uint16_t XI_Button_Press = 4, XI_Button_Release = 5;
// How long keys wait at most for the system to give a window the keys the
// program asked it for.
constexpr std::chrono::milliseconds Longest_Wait{2000};

xcb_window_t Xid(const QWidget* w) {
  const QWindow* h = w ? w->windowHandle() : nullptr;
  return h && h->handle() ? static_cast<xcb_window_t>(h->winId()) : 0;
}

// The program's window with this id, shown; null for another's.
QWidget* Program_Window(xcb_window_t id) {
  if (id == 0) return nullptr;
  QWidget* w = QWidget::find(static_cast<WId>(id));
  return w && w->isWindow() && w->isVisible() ? w : nullptr;
}

class Keys_Typed_Ahead : public QObject, public QAbstractNativeEventFilter {
 public:
  Keys_Typed_Ahead(xcb_connection_t* connection, QObject* parent) : QObject(parent), connection_(connection) {
    const char name[] = "XInputExtension";
    xcb_query_extension_reply_t* xi =
        xcb_query_extension_reply(connection_, xcb_query_extension(connection_, sizeof name - 1, name), nullptr);
    if (xi && xi->present) xi_opcode_ = xi->major_opcode;
    std::free(xi);
    // Without a window manager the server gives the keys of a window it
    // hides to the desktop, until the program asks for them back for the
    // window that takes them; a key typed meanwhile goes to the window
    // under the pointer, and where that is the desktop, to no window of
    // the program. Those come here too, to be held for that window.
    root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
    xcb_get_window_attributes_reply_t* a =
        xcb_get_window_attributes_reply(connection_, xcb_get_window_attributes(connection_, root_), nullptr);
    if (a) {
      const std::uint32_t mask = a->your_event_mask | XCB_EVENT_MASK_KEY_PRESS | XCB_EVENT_MASK_KEY_RELEASE |
                                 XCB_EVENT_MASK_PROPERTY_CHANGE;
      xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &mask);
      xcb_flush(connection_);
    }
    std::free(a);
    // A window manager may give the keys to a window of its own while it
    // moves them from a window it hides to the next (openbox, the moment a
    // dialog has gone, before the window under it has them); a key typed
    // then goes to that window, no window of the program. The window it
    // names on the desktop as its own is listened to as well, whenever it
    // names another.
    const char check[] = "_NET_SUPPORTING_WM_CHECK";
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
        connection_, xcb_intern_atom(connection_, 0, sizeof check - 1, check), nullptr);
    if (atom) wm_check_ = atom->atom;
    std::free(atom);
    Listen_To_Window_Manager();
    checks_.setInterval(20);
    connect(&checks_, &QTimer::timeout, this, [this] { Check(); });
  }

  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    if (type != "xcb_generic_event_t") return false;
    auto* e = static_cast<xcb_generic_event_t*>(message);
    switch (e->response_type & 0x7F) {
      case XCB_KEY_PRESS:
      case XCB_KEY_RELEASE:
        return Key(*reinterpret_cast<xcb_key_press_event_t*>(e));
      case XCB_BUTTON_PRESS:
        Clicked();
        [[fallthrough]];
      case XCB_BUTTON_RELEASE:
        Take_Off();
        return false;
      case XCB_GE_GENERIC: {
        const auto* g = reinterpret_cast<const xcb_ge_generic_event_t*>(e);
        if (xi_opcode_ == 0 || g->extension != xi_opcode_) return false;
        if (g->event_type == XI_Button_Press) Clicked();
        if (g->event_type == XI_Button_Press || g->event_type == XI_Button_Release) Take_Off();
        return false;
      }
      case XCB_FOCUS_IN:
      case XCB_FOCUS_OUT:
        Focus(*reinterpret_cast<const xcb_focus_in_event_t*>(e));
        return false;
      case XCB_PROPERTY_NOTIFY: {
        const auto* p = reinterpret_cast<const xcb_property_notify_event_t*>(e);
        if (p->window == root_ && wm_check_ != XCB_ATOM_NONE && p->atom == wm_check_) Listen_To_Window_Manager();
        return false;
      }
      default:
        return false;
    }
  }

  // The program asks the system to give `w` the keys.
  void Asked(QWidget* w) { asked_ = w; }

  // An input from the system has been handled, or one within it.
  void Handled() {
    if (!held_.empty()) QTimer::singleShot(0, this, [this] { Check(); });
  }

 private:
  struct Held {
    xcb_key_press_event_t key;
    bool sent = false;  // handed back to the server, not yet back
  };

  // A key or click let into the program, until it has been handled or its
  // command has opened a window that has the keys.
  struct Flight {
    bool on = false;
    bool passed = false;  // the toolkit has had it (its delivery has begun or is over)
    unsigned number = 0;
    int depth = 0;
    xcb_window_t focus = 0;
    QPointer<QWidget> modal, popup;
  };

  bool Key(const xcb_key_press_event_t& k) {
    const bool press = (k.response_type & 0x7F) == XCB_KEY_PRESS;
    if ((k.response_type & 0x80) && k.pad0 == Handed_Back) {
      // A key handed back comes back in the order it went: the first sent.
      auto it = std::find_if(held_.begin(), held_.end(), [](const Held& h) { return h.sent; });
      if (it == held_.end()) return false;
      it->sent = false;
      if (it == held_.begin() && May_Deliver()) {
        held_.pop_front();
        if (press) Take_Off();
        Keep_Checking();
        return false;
      }
      Keep_Checking();
      return true;
    }
    // The server sends the keys to the window that has them, or to a menu
    // that has taken them for a while.
    if (const QWidget* w = Program_Window(k.event); focus_ == 0 && w && w->windowType() != Qt::Popup) focus_ = k.event;
    // One typed to the desktop, or to the window manager's own window,
    // waits for the window that takes the keys.
    if (k.event == root_ || (wm_window_ != XCB_NONE && k.event == wm_window_) || !held_.empty() || !May_Deliver()) {
      held_.push_back({k});
      Keep_Checking();
      return true;
    }
    if (press) Take_Off();
    return false;
  }

  // Listens for the keys on the window the window manager names as its own.
  void Listen_To_Window_Manager() {
    if (wm_check_ == XCB_ATOM_NONE) return;
    xcb_get_property_reply_t* p = xcb_get_property_reply(
        connection_, xcb_get_property(connection_, 0, root_, wm_check_, XCB_ATOM_WINDOW, 0, 1), nullptr);
    xcb_window_t w = XCB_NONE;
    if (p && xcb_get_property_value_length(p) == sizeof w) w = *static_cast<const xcb_window_t*>(xcb_get_property_value(p));
    std::free(p);
    if (w == wm_window_) return;
    wm_window_ = XCB_NONE;
    if (w == XCB_NONE || w == root_) return;
    // The window may be gone already (a window manager that has ended):
    // then there is nothing to listen to.
    const std::uint32_t mask = XCB_EVENT_MASK_KEY_PRESS | XCB_EVENT_MASK_KEY_RELEASE;
    if (xcb_generic_error_t* error =
            xcb_request_check(connection_, xcb_change_window_attributes_checked(connection_, w, XCB_CW_EVENT_MASK, &mask))) {
      std::free(error);
      return;
    }
    wm_window_ = w;
  }

  // A click decides where the keys go: the window asked for them before
  // does not wait for them.
  void Clicked() { asked_.clear(); }

  void Focus(const xcb_focus_in_event_t& f) {
    if (f.detail == XCB_NOTIFY_DETAIL_POINTER || f.detail == XCB_NOTIFY_DETAIL_POINTER_ROOT ||
        f.detail == XCB_NOTIFY_DETAIL_NONE)
      return;
    // A menu grabbing the keyboard moves no keys.
    if (f.mode == XCB_NOTIFY_MODE_GRAB || f.mode == XCB_NOTIFY_MODE_UNGRAB) return;
    if ((f.response_type & 0x7F) == XCB_FOCUS_IN) focus_ = f.event;
    else if (f.event == focus_) focus_ = 0;
    if (!held_.empty()) QTimer::singleShot(0, this, [this] { Check(); });
  }

  // A key or click goes into the program.
  void Take_Off() {
    flight_.on = true;
    flight_.passed = false;
    const unsigned number = ++flights_;
    flight_.number = number;
    flight_.depth = input_depth;
    flight_.focus = focus_;
    flight_.modal = QApplication::activeModalWidget();
    flight_.popup = QApplication::activePopupWidget();
    // The toolkit hands over what it has made of the system's events as
    // one piece, before it handles what was posted meanwhile.
    QMetaObject::invokeMethod(
        this,
        [this, number] {
          if (flight_.number != number) return;
          flight_.passed = true;
          Check();
        },
        Qt::QueuedConnection);
  }

  // Whether the keys are with the window the program has put them in: a
  // menu shown, the modal window on top, the window last asked to take
  // them, else any window of the program.
  bool Keys_Where_Wanted() {
    if (QApplication::activePopupWidget()) return true;
    QWidget* wanted = nullptr;
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal->isVisible()) wanted = modal->window();
    else if (asked_ && asked_->isVisible()) wanted = asked_;
    if (!wanted) return Program_Window(focus_) != nullptr;
    if (Xid(wanted) != focus_) return false;
    if (wanted == asked_) asked_.clear();
    return true;
  }

  // The flight is over when the program has handled it, or when its
  // command has given the keys to another window of the program.
  void Land(bool keys_where_wanted) {
    if (!flight_.on || !flight_.passed) return;
    if (input_depth <= flight_.depth ||
        (keys_where_wanted &&
         (focus_ != flight_.focus || QApplication::activeModalWidget() != flight_.modal.data() ||
          QApplication::activePopupWidget() != flight_.popup.data())))
      flight_.on = false;
  }

  bool May_Deliver() {
    const bool where = Keys_Where_Wanted();
    Land(where);
    if (where) {
      waiting_ = false;
      return !flight_.on;
    }
    const auto now = std::chrono::steady_clock::now();
    if (!waiting_) {
      waiting_ = true;
      waiting_since_ = now;
    }
    return now - waiting_since_ >= Longest_Wait;
  }

  void Keep_Checking() {
    if (!checks_.isActive()) checks_.start();
  }

  // Hands back the keys held up to the next press, when they may go.
  void Check() {
    if (held_.empty()) {
      checks_.stop();
      return;
    }
    // Keys handed back come back before any more go.
    if (std::any_of(held_.begin(), held_.end(), [](const Held& h) { return h.sent; }) || !May_Deliver()) return;
    xcb_window_t to = Program_Window(focus_) ? focus_ : Xid(QApplication::activeWindow());
    if (to == 0) {
      // No window of the program has the keys any more.
      held_.clear();
      checks_.stop();
      return;
    }
    for (Held& h : held_) {
      xcb_key_press_event_t k = h.key;
      k.response_type &= 0x7F;
      k.event = to;
      k.child = XCB_NONE;
      k.pad0 = Handed_Back;
      xcb_send_event(connection_, 0, to, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&k));
      h.sent = true;
      if ((k.response_type & 0x7F) == XCB_KEY_PRESS) break;
    }
    xcb_flush(connection_);
  }

  xcb_connection_t* connection_;
  xcb_window_t root_ = 0;
  // The root's property naming the window manager's own window, and that window.
  xcb_atom_t wm_check_ = XCB_ATOM_NONE;
  xcb_window_t wm_window_ = XCB_NONE;
  std::uint8_t xi_opcode_ = 0;
  std::deque<Held> held_;
  // The window the server last said has the keys.
  xcb_window_t focus_ = 0;
  QPointer<QWidget> asked_;
  Flight flight_;
  unsigned flights_ = 0;
  bool waiting_ = false;
  std::chrono::steady_clock::time_point waiting_since_;
  QTimer checks_;
};

QPointer<Keys_Typed_Ahead> g_keys_typed_ahead;

void Input_Handled() {
  if (g_keys_typed_ahead) g_keys_typed_ahead->Handled();
}

xcb_connection_t* Program_Connection() {
  if (QGuiApplication::platformName() != "xcb") return nullptr;
  auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 ? x11->connection() : nullptr;
}

}  // namespace

QApplication* New_Application(int& argc, char** argv) { return new Program_Application(argc, argv); }

void Hold_Keys_Typed_Ahead() {
  if (g_keys_typed_ahead || !qApp) return;
  xcb_connection_t* connection = Program_Connection();
  if (!connection) return;
  g_keys_typed_ahead = new Keys_Typed_Ahead(connection, qApp);
  qApp->installNativeEventFilter(g_keys_typed_ahead);
}

void Note_Keys_Asked_Ahead(QWidget* window) {
  if (g_keys_typed_ahead) g_keys_typed_ahead->Asked(window);
}

// ---------------------------------------------------------------- a keyboard for tests
namespace {

// The focus of X's keys that follows the pointer (PointerRoot).
constexpr xcb_window_t Pointer_Root = 1;

// The keyboard of the display, as a second client of the server sees it.
class Display_Keyboard {
 public:
  Display_Keyboard() {
    connection_ = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection_)) return;
    const xcb_setup_t* setup = xcb_get_setup(connection_);
    root_ = xcb_setup_roots_iterator(setup).data->root;
    first_ = setup->min_keycode;
    const int count = setup->max_keycode - setup->min_keycode + 1;
    xcb_get_keyboard_mapping_reply_t* map = xcb_get_keyboard_mapping_reply(
        connection_, xcb_get_keyboard_mapping(connection_, first_, static_cast<std::uint8_t>(count)), nullptr);
    if (!map) return;
    per_code_ = map->keysyms_per_keycode;
    const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(map);
    syms_.assign(syms, syms + xcb_get_keyboard_mapping_keysyms_length(map));
    std::free(map);
    ready_ = per_code_ > 0;
  }
  ~Display_Keyboard() { xcb_disconnect(connection_); }
  bool Ready() const { return ready_; }

  // The key that types `sym` first, 0 for none.
  xcb_keycode_t Code(xcb_keysym_t sym) const {
    for (std::size_t i = 0; i < syms_.size(); i += per_code_)
      if (syms_[i] == sym) return static_cast<xcb_keycode_t>(first_ + i / per_code_);
    return 0;
  }

  // A key down or up, with the modifiers held (X's state bits), sent to
  // the window with the keys when the server gets it.
  void Send(bool press, xcb_keycode_t code, std::uint16_t state) {
    xcb_get_input_focus_reply_t* f = xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr);
    xcb_window_t to = f ? f->focus : XCB_NONE;
    std::free(f);
    if (to == root_ || to == Pointer_Root) {
      // Keys given to the desktop go to the window under the pointer.
      xcb_query_pointer_reply_t* p = xcb_query_pointer_reply(connection_, xcb_query_pointer(connection_, root_), nullptr);
      to = p && p->child != XCB_NONE ? p->child : root_;
      std::free(p);
    }
    xcb_key_press_event_t k{};
    k.response_type = press ? XCB_KEY_PRESS : XCB_KEY_RELEASE;
    k.detail = code;
    k.time = XCB_CURRENT_TIME;
    k.root = root_;
    k.event = to;
    k.state = state;
    k.same_screen = 1;
    // A window of the program takes the key; any other window's keys go to
    // the clients that listen for them there (on the desktop, on a window
    // manager's own window), as a keyboard's do.
    const std::uint32_t to_whom = QWidget::find(static_cast<WId>(to)) ? XCB_EVENT_MASK_NO_EVENT
                                  : press                             ? XCB_EVENT_MASK_KEY_PRESS
                                                                      : XCB_EVENT_MASK_KEY_RELEASE;
    xcb_send_event(connection_, 0, XCB_SEND_EVENT_DEST_ITEM_FOCUS, to_whom, reinterpret_cast<const char*>(&k));
    xcb_flush(connection_);
  }

 private:
  xcb_connection_t* connection_ = nullptr;
  xcb_window_t root_ = 0;
  xcb_keycode_t first_ = 0;
  int per_code_ = 0;
  std::vector<xcb_keysym_t> syms_;
  bool ready_ = false;
};

Display_Keyboard* Keyboard() {
  if (!Program_Connection()) return nullptr;
  static Display_Keyboard keyboard;
  return keyboard.Ready() ? &keyboard : nullptr;
}

// The X key symbol of a virtual key.
xcb_keysym_t Key_Symbol(int vk) {
  if (vk >= 'A' && vk <= 'Z') return static_cast<xcb_keysym_t>(vk - 'A' + 'a');
  if (vk >= '0' && vk <= '9') return static_cast<xcb_keysym_t>(vk);
  if (vk >= VK_F1 && vk <= VK_F12) return 0xFFBE + static_cast<xcb_keysym_t>(vk - VK_F1);
  switch (vk) {
    case VK_BACK: return 0xFF08;
    case VK_TAB: return 0xFF09;
    case VK_RETURN: return 0xFF0D;
    case VK_ESCAPE: return 0xFF1B;
    case VK_SPACE: return 0x20;
    case VK_PRIOR: return 0xFF55;
    case VK_NEXT: return 0xFF56;
    case VK_END: return 0xFF57;
    case VK_HOME: return 0xFF50;
    case VK_LEFT: return 0xFF51;
    case VK_UP: return 0xFF52;
    case VK_RIGHT: return 0xFF53;
    case VK_DOWN: return 0xFF54;
    case VK_DELETE: return 0xFFFF;
    case VK_OEM_PERIOD: return 0x2E;
    case VK_OEM_COMMA: return 0x2C;
    case VK_OEM_MINUS: return 0x2D;
    default: return 0;
  }
}

constexpr std::uint16_t X_Shift = 1, X_Control = 4, X_Alt = 8;

}  // namespace

namespace {

// A key typed: its modifiers go down first and come up last, as fingers
// press them.
bool Type_Symbol(xcb_keysym_t sym, int shift) {
  Display_Keyboard* k = Keyboard();
  if (!k) return false;
  const xcb_keycode_t code = k->Code(sym);
  if (code == 0) return false;
  struct Modifier {
    int bit;
    xcb_keysym_t sym;
    std::uint16_t state;
  };
  const Modifier modifiers[] = {{SHIFT_MASK, 0xFFE1, X_Shift}, {CTRL_MASK, 0xFFE3, X_Control}, {ALT_MASK, 0xFFE9, X_Alt}};
  std::uint16_t state = 0;
  for (const Modifier& m : modifiers)
    if (shift & m.bit) {
      k->Send(true, k->Code(m.sym), state);
      state |= m.state;
    }
  k->Send(true, code, state);
  k->Send(false, code, state);
  for (auto m = std::rbegin(modifiers); m != std::rend(modifiers); ++m)
    if (shift & m->bit) {
      k->Send(false, k->Code(m->sym), state);
      state &= static_cast<std::uint16_t>(~m->state);
    }
  return true;
}

}  // namespace

bool App::Type_On_Keyboard(int vk, int shift) {
  const xcb_keysym_t sym = Key_Symbol(vk);
  return sym != 0 && Type_Symbol(sym, shift);
}

bool App::Type_Text_On_Keyboard(std::string_view text) {
  for (char c : text) {
    // A capital is its letter's key with Shift; the other characters are
    // their own keys' symbols.
    const bool capital = c >= 'A' && c <= 'Z';
    const xcb_keysym_t sym = static_cast<unsigned char>(capital ? c - 'A' + 'a' : c);
    if (sym < 0x20 || sym > 0x7E || !Type_Symbol(sym, capital ? SHIFT_MASK : 0)) return false;
  }
  return true;
}

}  // namespace mv
