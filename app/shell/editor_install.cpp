/*
 * Joins the shared editor to the main window on one side and to the layout engine on the other.
 * Install_Editor remembers the window, gives the date fields their drawing objects and binds
 * table_editing, through which the engine's calls reach the editor's own functions. A title typed
 * goes back the other way, from the editor through table_title_owner to the engine of the table
 * shown. End_Main_Window_Edits clears the remembered window and the binding together, so that
 * neither outlives the window.
 */
#include "app/shell/editor_install.h"

#include "app/tables/cell_state.h"
#include "app/tables/current_screen.h"
#include "app/tables/subclass.h"
#include "app/editor/dates_control.h"
#include "app/drawing/drawing_objects.h"
#include "app/editor/editor.h"
#include "app/shell/cell_model.h"
#include "app/shell/shell.h"
#include "app/tables/table_layout.h"
#include "platform/environment.h"
#include "platform/text_codec.h"

namespace mv {

// Mem_DC is handed over by its address, the rest is assigned as it stands now. After the fonts,
// the screen width or the cell shapes change, this has to run again for the date fields to get the
// new ones.
void Use_Shared_Drawing_Objects() {
  Field_Drawing_Objects& d = Field_Drawing();
  d.Mem_DC = &Mem_DC;
  d.Mem_DC_Org_Bitmap = Mem_DC_Org_Bitmap;
  d.Font_Standard = Font_Standard;
  d.Font_Bold = Font_Bold;
  d.Font_Current = Font_Current;
  d.Brush_White = Brush_White;
  d.Grey_Text = Get_Sys_Colour(COLOR_GRAYTEXT);
  d.Screen_Width = Screen_Width;
  d.Digit_Height = Digit_Height;
  d.BC_Width = BC_Width;
  // The indices are positions in Cell_Rect_Templates, with gaps between them: reordering that
  // table changes the date fields' shapes without any compile error.
  const RECT* t = Cell_Rect_Templates;
  d.Two_Digit = t[0];
  d.Full_Month = t[1];
  d.Year = t[2];
  d.Date_Frame = t[6];
  d.Time_Frame = t[8];
  d.Full_Day = t[9];
  d.Short_Day = t[10];
  d.Time_Frame_Short = t[11];
  d.Short_Month = t[13];
}

namespace {

// Repaints a running edit after its window painted over it.
void Repaint_Edit() {
  if (!Is_True(Edit_Active)) return;
  if (Edit_Text.empty()) {
    // Empty Edit_Text means nothing has been typed and the field still shows its initial value,
    // which has a painting routine of its own. Typed text is drawn again by running the key
    // handler with key 0.
    Edit_Paint_Initial();
  } else {
    int key = 0;
    Edit_KeyPress(key);
  }
}

}  // namespace

void Main_Window_Edit_Form::KeyDown(int key_code, int shift) {
  // The cast gives null for a window whose form is no cMainForm; the key is then dropped.
  if (!Current_Window) return;
  if (auto* engine = dynamic_cast<cMainForm*>(&Current_Window->MyForm())) engine->KeyDown(key_code, shift);
}

// Main_First_Colm holds pixels, not a column number: cMainTable sets it from the left edge of a
// heading.
int Main_Window_Edit_Form::Scroll_X() const { return static_cast<int>(Main_First_Colm); }

namespace {

// Not owned. Null until Install_Editor and again after End_Main_Window_Edits.
Editor_Owner_Form* main_edit_form = nullptr;

// The title of the table shown, as the owner of its edit: the title
// committed goes to that table's layout engine.
class Table_Title_Owner final : public Title_Edit_Owner {
 public:
  void Title_Edit_End(const std::string& text) override {
    if (!Current_Window) return;
    if (auto* engine = dynamic_cast<cMainForm*>(&Current_Window->MyForm())) engine->Title_Edit_End(text);
  }
};
// A lasting object, because Edit_Req keeps its address after Start_Title_Edit has returned.
Table_Title_Owner table_title_owner;

// The voyage plan's title, edited where it is drawn.
void Start_Title_Edit(const RECT& cell, const std::string& text, int key_ascii) {
  // A running edit must end before the next line overwrites the request it was started from.
  if (Is_True(Edit_Active)) Edit_End();
  Edit_Req = Edit_Request{};
  Edit_Req.Owner = &table_title_owner;
  Edit_Req.OwnerForm = main_edit_form;
  Edit_Req.Kind = "Title";
  Edit_Req.Field = "Title";
  Edit_Req.Cell = cell;
  Edit_Req.hFont = Font_Small;
  Edit_Req.Align = 1;
  Edit_Req.Initial = text;
  Edit_Start();
  Edit_Show_Caret();
  // Zero means the edit was opened by a click. A key that opened it is typed in here, once the
  // edit exists, so that it becomes the first character.
  if (key_ascii != 0) {
    int key = key_ascii;
    Edit_KeyPress(key);
  }
}

// The editor as the layout engine reaches it while the main window runs.
class Main_Window_Table_Editing final : public Table_Editing {
 public:
  // The mv:: prefixes matter in this class: its methods hide the editor's functions of the same
  // names, and a plain Edit_End() would call itself without end.
  bool Edit_Active() override { return Is_True(mv::Edit_Active); }
  bool Edit_Text_Empty() override { return Edit_Text.empty(); }
  std::string Edit_Field() override { return mv::Edit_Field; }
  RECT Edit_Rect() override { return mv::Edit_Rect; }
  void Edit_End() override { mv::Edit_End(); }
  void Edit_End_Within_Field() override { mv::Edit_End_Within_Field(); }
  void Edit_KeyDown(int& key_code) override { mv::Edit_KeyDown(key_code); }
  void Edit_Restore_Initial() override { Repaint_Edit(); }
  void Title_Edit(const RECT& cell, const std::string& text, int key_ascii) override {
    Start_Title_Edit(cell, text, key_ascii);
  }
  void Cell_From_Caret() override { mv::Cell_From_Caret(); }
};
Main_Window_Table_Editing table_editing;

}  // namespace

Editor_Owner_Form* Main_Edit_Form() { return main_edit_form; }

Dates_Canvas* Main_Dates_Canvas() { return dynamic_cast<Dates_Canvas*>(main_edit_form); }

void End_Main_Window_Edits(Editor_Owner_Form* form) {
  // A form other than the installed one changes nothing, so a window that closes late cannot
  // unhook its successor.
  if (!form || form != main_edit_form) return;
  main_edit_form = nullptr;
  Table_Editor.Bind(nullptr);
}

void Repaint_Main_Edit(const RECT& painted) { Edit_Repaint(main_edit_form, painted); }

void Cancel_Main_Edit() {
  Edit_Cancel();
}

// Two null pointers also compare equal, so the answer means something only while an edit runs;
// cMainTable tests Editing() first.
bool Main_Edit_Is_On_Main_Window() { return Edit_Owner_Form == main_edit_form; }

void Install_Editor(Editor_Owner_Form* main_window) {
  main_edit_form = main_window;
  Use_Shared_Drawing_Objects();
  // Given null, the engine is cut off from the editor, though the drawing objects have still been
  // refreshed.
  Table_Editor.Bind(main_window ? &table_editing : nullptr);
}

}  // namespace mv
