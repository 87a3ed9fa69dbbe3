// A small table screen for the layout engine's tests: `rows` x `cols` cells
// whose texts name their place ("r7c3"), one row height apart, columns as
// wide as the engine says. It records what the engine and the cell model
// ask of it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/shell/cell_model.h"
#include "app/tables/column_helpers.h"
#include "app/shell/main_input.h"
#include "app/tables/menus.h"
#include "app/shell/shell.h"
#include "app/tables/table_kit.h"
#include "app/tables/table_layout.h"
#include "platform/environment.h"

namespace mv::testing {

// Feeds a layout engine a plain grid and answers its calls back with counters, flags and last
// arguments that a test can read. Table_Env prepares the globals, drawing objects and window that
// engine and table input share, so a test builds it before the table. Its Show then sets the
// canvas, makes the table current, restores the layout, loads and paints, in that order. Column
// arrays are held both in the engine and in the base class's fields, and
// Columns_Set_Working_Arrays writes the same rectangles to both.
class Fake_Table : public Table_Content {
 public:
  Fake_Table(std::string kind, int rows, int cols, int width = 80) : kind(std::move(kind)), rows(rows) {
    // The parameter of the same name has been moved from by now, so the member is read through
    // this.
    engine.OwnerName = this->kind;
    engine.AllColumns(cols - 1);
    engine.Set_Regions();
    std::vector<std::int32_t> widths(cols, width), ptr(cols);
    std::vector<std::vector<std::string>> titles(2, std::vector<std::string>(cols));
    std::vector<std::vector<std::int32_t>> mins(2, std::vector<std::int32_t>(cols, 30));
    for (int c = 0; c < cols; ++c) {
      ptr[c] = c;
      titles[0][c] = std::string("Column ").append(std::to_string(c));
      titles[1][c] = std::string("C").append(std::to_string(c));
      // Smallest widths run parallel to the two title rows: 60 for a long title such as "Column
      // 4", 30 for the short "C4".
      mins[0][c] = 60;
    }
    engine.MyColmWidths(widths);
    engine.MyColmTitles(titles);
    engine.MyMinWidth(mins);
    engine.MyColmPtr(ptr);
    engine.MyColmVisible(std::vector<bool>(cols, true));
    engine.ColmsInUse(cols - 1);
    colm_titles_ = titles;
    min_width_ = mins;
    colm_ptr_ = ptr;
    colm_widths_ = widths;
    colm_visible_.assign(cols, true);
    colms_in_use_ = cols - 1;
    // The engine points back at this object, so the table must stay at its address while the
    // engine is in use.
    engine.MyOwner = this;
    // Must follow the setters above, since it reads widths and last column back from the engine.
    // For NavPlan it makes plan_upper + 1 rows, here one, so a test that changes plan_upper has to
    // call it again.
    Columns_Set_Working_Arrays();
  }

  cMainForm& Engine() override { return engine; }
  Layout_Engine& MyForm() override { return engine; }
  std::string ClassType() const override { return kind; }

  void Load() override {
    Current_Kind = kind;
    engine.Draw_Headings();
    bool changed = false;
    engine.Resize_Horizontally(changed);
    engine.Set_HotSpots();
    CalcDates();
  }
  void CalcDates() override {
    ++calcs;
    engine.Resize_Vertically();
    engine.Draw_Text_in_Black();
    engine.Draw_MainBitmap();
    if (Main_Table_Window) Main_Table_Window->Invalidate_All();
  }
  void Force_Update() override { ++force_updates; }

  void Columns_Set_Working_Arrays() override {
    const std::vector<std::int32_t> widths = engine.MyColmWidths();
    const std::int32_t last = engine.ColmsInUse();
    std::vector<RECT> heads = Build_Heading_Rects(last, widths);
    const int n = kind == "NavPlan" ? plan_upper + 1 : rows;
    const std::int32_t rh = engine.MyRowHeight;
    std::vector<std::vector<RECT>> cells(n, std::vector<RECT>(last + 1));
    // Cells take their sides from the headings: with widths of 80 and rows of 25, row 2 in place 1
    // is 80 to 160 across and 50 to 75 down.
    for (int r = 0; r < n; ++r)
      for (std::int32_t c = 0; c <= last; ++c)
        cells[r][c] = RECT{heads[c].Left, r * rh, heads[c].Right, (r + 1) * rh};
    heading_rect_ = heads;
    labels_rect_ = cells;
    engine.MyHeadingRect(heads);
    engine.MyLabelsRect(cells);
    ++working_arrays;
  }
  // The text names the data column, not the place on screen: once column 1 is hidden, place 1
  // holds column 2 and its first cell reads "r0c2". A place beyond the pointer array falls back to
  // its own number.
  void Draw_Text_in_Black(Dc& dc) override {
    const std::vector<std::int32_t> ptr = colm_ptr_;
    for (std::size_t r = 0; r < labels_rect_.size(); ++r)
      for (std::size_t c = 0; c < labels_rect_[r].size(); ++c) {
        const RECT& cell = labels_rect_[r][c];
        std::string text = std::string("r").append(std::to_string(r)).append("c");
        text.append(std::to_string(c < ptr.size() ? ptr[c] : c));
        dc.Draw_Text(text, cell,
                     DT_CENTER | DT_SINGLELINE | DT_VCENTER);
        // Grid lines run one pixel inside the right and bottom edges, so they stay within their
        // own cell.
        dc.Move_To(cell.Left, cell.Bottom - 1);
        dc.Line_To(cell.Right, cell.Bottom - 1);
        dc.Move_To(cell.Right - 1, cell.Top);
        dc.Line_To(cell.Right - 1, cell.Bottom);
      }
  }
  std::int32_t MyDataSize() const override { return rows; }
  void mnuAutoWidthAll(bool) override { ++auto_widths; }

  void Begin_Editing(int side, const std::string& part) override {
    date_edits.push_back(std::to_string(side).append(part));
  }
  bool UseRemarks() const override { return remarks; }
  void UseRemarks(bool v) override { remarks = v; }
  std::int32_t Plan_Upper_Bound() const override { return plan_upper; }
  // Only notes the new bound; the rectangles keep their old count until Columns_Set_Working_Arrays
  // runs again.
  void Grow_Plan(std::int32_t upper) override {
    grown_to = upper;
    plan_upper = upper;
  }
  bool Cell_Test_Editable() override { return true; }
  std::string Plan_Name() const override { return "Falmouth to Horta"; }
  void Clear_Current_Cell() override { ++cleared; }
  bool MyDateIsDisabled() const override { return departure_disabled; }
  void Edit_Speed() override { ++speed_edits; }
  void Prepare_Insert_Column(std::int32_t d) override { prepared.push_back(d); }
  void Apply_Zone_From(std::int32_t row, std::int32_t minutes) override {
    zone_row = row;
    zone_minutes = minutes;
  }

  std::string kind;
  int rows;
  cMainForm engine;
  int calcs = 0, force_updates = 0, working_arrays = 0, auto_widths = 0, cleared = 0;
  std::vector<std::string> date_edits;
  bool remarks = false, departure_disabled = false;
  int speed_edits = 0;
  std::vector<std::int32_t> prepared;
  // The -1 values mean not called yet, as 0 is a possible row or bound.
  std::int32_t plan_upper = 0, grown_to = -1, zone_row = -1, zone_minutes = 0;
};

// The environment, drawing objects, menu model and window a table test
// runs in: a 1920 x 1080 screen (full-screen client 1920 x 1017, menu 20).
class Table_Env {
 public:
  explicit Table_Env(int full_cx = 1920, int client_w = 1280, int client_h = 800) {
    // The screen width has to be in place before the drawing metrics are taken from the
    // environment below.
    env.Full_CX = full_cx;
    Set_Environment(&env);
    Make_Drawing_Objects();
    Main_Menu = Design_Menu_Bar();
    window = std::make_unique<Surface_Window>(client_w, client_h);
    input = std::make_unique<cMainTable>(window.get());
    window->On_Paint = [this](const RECT& u) { input->SysMsg_Paint(u); };
    Screen_Work_Width = client_w;
    Screen_Work_Height = client_h;
    Main_Form = nullptr;  // no main form: the table keeps its scroll records alone
    // These globals outlive a test, so scrolling, focus and highlight are cleared lest one test
    // start where another stopped.
    Main_HScroll = {};
    Main_VScroll = {};
    Main_Top_Row = Main_First_Colm = 0;
    Cell_Row = Cell_Screen_Row = Cell_Colm = Cell_Data_Colm = 0;
    Cell_Focus_Shown = false;
    Cell_Focus = {};
    Cell_Sub_Row = false;
    Highlight_Band_Rect = {};
    Main_HotSpot_Rects.clear();
    Colm_Changed = VB_FALSE;
  }
  // The shared drawing objects, made on a context with the main window's
  // font as at start-up.
  void Make_Drawing_Objects() {
    // Old objects are deleted through the context they were made on, hence before main_dc is
    // replaced.
    if (GDI_Objects_Created()) Delete_GDI_Objects(main_dc);
    main_dc = Dc::Create_Memory();
    LOGFONT lf{};
    lf.lfHeight = -13;
    lf.lfWeight = 400;
    Set_Face_Name(lf, "MS Sans Serif");
    main_dc.Select(Font::Create(lf));
    Create_GDI_Objects(main_dc);
    Init_Drawing_Metrics(main_dc);
  }
  // A table declared after this object is destroyed first, so Current_Window may point at a dead
  // table until it is cleared here. The environment is withdrawn last, after the input and drawing
  // objects are gone.
  ~Table_Env() {
    Current_Window = nullptr;
    Current_Kind.clear();
    input.reset();
    if (GDI_Objects_Created()) Delete_GDI_Objects(main_dc);
    Set_Environment(nullptr);
  }
  // Makes `t` the screen shown, as the shell brings a screen up.
  void Show(Fake_Table& t) {
    t.engine.Canvas = window.get();
    Current_Window = &t;
    t.engine.Restore_Layout();
    t.Load();
    Cell_Data = t.MyLabelsRect();
    window->Update_Now();
  }
  Fixed_Environment env;
  Dc main_dc;
  std::unique_ptr<Surface_Window> window;
  std::unique_ptr<cMainTable> input;
};

}  // namespace mv::testing
