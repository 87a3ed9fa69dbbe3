// The table layout engine of a screen (cMainForm) and the members a
// screen's content object offers it (Table_Content): together the view
// contract. The engine divides the main window into regions (title, date
// strip, body label, headings, row numbers, data), keeps an off-screen
// bitmap for each, draws the headings, row numbers and title, sizes the
// data bitmap and lets the content object draw its cells into it, lays out
// scrolling, keeps the column model (order, visibility, widths), resizes
// columns by dragging, highlights column and row bands and fills the
// table's pop-up menus. The main window paints from the layout the engine
// publishes (Main_Layout) and turns input into calls on the engine.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/tables/table_kit.h"
#include "app/tables/view_contract.h"
#include "magvar/records.h"
#include "platform/conventions.h"
#include "platform/seam.h"

namespace mv {

class cMainForm;

// ---------------------------------------------------------------- content
// What the engine, the main window and the cell model ask of a table
// screen's content object beyond the shell's contract. The column arrays
// are kept here as the engine last wrote them; a screen overrides only
// what it shows.
class Table_Content : public Screen_Content {
 public:
  virtual cMainForm& Engine() = 0;

  // The column model as the engine hands it over after every change.
  virtual std::int32_t ColmsInUse() const { return colms_in_use_; }
  virtual void ColmsInUse(std::int32_t v) { colms_in_use_ = v; }
  virtual std::int32_t Bottomlabels() const { return bottom_labels_; }
  virtual void Bottomlabels(std::int32_t v) { bottom_labels_ = v; }
  virtual std::vector<std::int32_t> MyColmPtr() const { return colm_ptr_; }
  virtual void MyColmPtr(const std::vector<std::int32_t>& v) { colm_ptr_ = v; }
  virtual std::vector<bool> MyColmVisible() const { return colm_visible_; }
  virtual void MyColmVisible(const std::vector<bool>& v) { colm_visible_ = v; }
  virtual std::vector<std::int32_t> MyColmWidths() const { return colm_widths_; }
  virtual void MyColmWidths(const std::vector<std::int32_t>& v) { colm_widths_ = v; }
  virtual std::vector<std::vector<std::string>> MyColmTitles() const { return colm_titles_; }
  virtual void MyColmTitles(const std::vector<std::vector<std::string>>& v) { colm_titles_ = v; }
  virtual std::vector<std::vector<std::int32_t>> MyMinWidth() const { return min_width_; }
  virtual void MyMinWidth(const std::vector<std::vector<std::int32_t>>& v) { min_width_ = v; }
  virtual std::vector<RECT> MyHeadingRect() const { return heading_rect_; }
  virtual void MyHeadingRect(const std::vector<RECT>& v) { heading_rect_ = v; }
  std::vector<std::vector<RECT>> MyLabelsRect() const override { return labels_rect_; }
  virtual void MyLabelsRect(const std::vector<std::vector<RECT>>& v) { labels_rect_ = v; }

  // Rebuilds the cell rectangles from the column model and writes
  // MyLabelsRect and MyHeadingRect back into the engine.
  virtual void Columns_Set_Working_Arrays() = 0;
  // Takes a whole column layout of `columns` entries (widths and data
  // column per display position, visibility per data column), hands it to
  // the engine and rebuilds the cells; false, taking nothing, when it does
  // not fit the screen's columns.
  bool Take_Column_Layout(std::size_t columns, const std::vector<std::int32_t>& widths,
                          const std::vector<bool>& visible, const std::vector<std::int32_t>& ptr);
  // Recomputes every column width (automatic widths).
  virtual void mnuAutoWidthAll(bool /*from_menu*/) {}
  // Draws every cell text into dc (the data bitmap: black, white text).
  virtual void Draw_Text_in_Black(Dc& dc) = 0;
  // Adds the screen's own hot spots (its date fields) to Main_HotSpot_Rects.
  virtual void SetHotSpots() {}
  // Number of data rows (general screens).
  virtual std::int32_t MyDataSize() const { return 0; }
  // The cell texts depend on which columns are shown (a Clocks time names
  // its zone where no column of its row does): a change of the columns
  // shown computes the table again.
  virtual bool Cells_Follow_Columns() const { return false; }

  // The date field(s) above the table: side 0 the screen's date field (the
  // plan's departure), 1 the plan's arrival.
  virtual void Begin_Editing(int /*side*/, const std::string& /*part*/) {}
  virtual void Dates_MouseDown(int /*side*/, long /*x*/, long /*y*/) {}
  virtual bool MyDateIsDisabled() const { return false; }  // plan departure

  // Voyage plan.
  virtual void Edit_Speed() {}
  virtual bool UseRemarks() const { return false; }
  virtual void UseRemarks(bool) {}
  virtual void Menus_Create_Rows() {}
  virtual std::int32_t Plan_Upper_Bound() const { return 0; }  // of Way_Points
  virtual void Grow_Plan(std::int32_t /*new_upper_bound*/) {}
  virtual bool Cell_Test_Editable() { return false; }
  virtual std::string Plan_Name() const { return {}; }
  virtual void Plan_Name(const std::string&) {}
  virtual double Plan_ETD() const { return 0; }
  virtual bool Plan_Has_No_Arrival() const { return false; }  // ETD = ETA
  // The moment the date field shows has a date, within the years shown, in
  // the other calendar (the date menu's calendar item is offered then).
  virtual bool Calendar_Switch_Allowed() const { return true; }
  // Clears the current plan cell (Delete key).
  virtual void Clear_Current_Cell() {}
  // Applies a zone (minutes) from the current row on (clocks, plan).
  virtual void Apply_Zone_From(std::int32_t /*row*/, std::int32_t /*minutes*/) {}

  // Moon Phases: the eclipse map under the table and its panel.
  virtual std::int32_t Eclipse_Page_Height() const { return 0; }
  virtual std::int32_t Eclipse_Panel_Right() const { return 0; }
  virtual void Draw_Below_Data(Dc& /*window*/, const RECT& /*update*/, long /*dx*/, long /*dy*/) {}
  // Clicks and drags on the panel below the data (window coordinates).
  virtual void Panel_MouseDown(long /*x*/, long /*y*/) {}
  virtual void Panel_MouseUp(long /*x*/, long /*y*/) {}
  virtual void Panel_Drag(long /*x*/, long /*y*/) {}

  // AltAz: fills the texts of a column about to be shown (catalogue numbers).
  virtual void Prepare_Insert_Column(std::int32_t /*data_column*/) {}

 protected:
  std::int32_t colms_in_use_ = -1, bottom_labels_ = 0;
  std::vector<std::int32_t> colm_ptr_, colm_widths_;
  std::vector<bool> colm_visible_;
  std::vector<std::vector<std::string>> colm_titles_;
  std::vector<std::vector<std::int32_t>> min_width_;
  std::vector<RECT> heading_rect_;
  std::vector<std::vector<RECT>> labels_rect_;
};

// ---------------------------------------------------------------- layout
// One region of the window: its area in window coordinates, its bitmap and
// the values the painter needs.
struct Layout_Region {
  RECT Area{};
  Bitmap Bmp;              // the region's bitmap (the data bitmap for Data)
  std::int32_t S1 = 0, S2 = 0, S3 = 0, S4 = 0, S5 = 0, S6 = 0;
  // Data: the table's y at the bitmap's top (a long voyage plan draws
  // only the rows about those shown).
  std::int32_t Origin_Y = 0;
};

// The layout the main window paints from. Data: S2 the horizontal scroll
// offset, S4 the right limit, S5 the bottom of the data.
struct Window_Layout {
  RECT TitleRect{};
  Bitmap TitleBmp;
  RECT TitleTextRect{};
  RECT TitleFrameRect{};
  Layout_Region Dates, BodyLabel, Headings, RowIndex, Data;
};

// Published for the screen shown.
inline Window_Layout Main_Layout;
inline std::int32_t Main_Layout_Value = 25;  // row height
inline RECT Main_Title_Hot_Rect{}, Main_Headings_Hot_Rect{}, Main_RowIndex_Hot_Rect{},
    Main_Data_Hot_Rect{};
inline std::vector<RECT> Main_Heading_Hot_Rects;  // headings in window coordinates
inline std::int32_t Main_Colms_In_Use = 0;
// The date strip's hot spots (the screen's SetHotSpots fills them).
inline std::vector<RECT> Main_HotSpot_Rects;
// The highlighted band for the painter; empty when none.
inline RECT Highlight_Band_Rect{};
inline RECT Body_Label_Rect{};
// Automatic column widths are in force.
inline VBool Colm_Changed = VB_TRUE;
// The highlight tint, ANDed with the window's pixels.
inline constexpr COLORREF Highlight_Colour = RGB(183, 203, 225);

// Left of the voyage plan's title: whether the ship's position follows the
// plan (the dead-reckoning mode "Plan"), in red when it does not.
inline const char* Plan_Status_Text(bool in_use) { return in_use ? "In Use" : "Not In Use"; }

// The main window's table surface; an engine without a Canvas of its own
// takes it at Set_Regions.
inline Table_Window* Main_Table_Window = nullptr;

// The shared editor as the layout engine uses it: Tab, Shift+Tab and the
// arrows between the date parts above the table, the voyage plan's title
// and its speed. The shell answers with its editor and its current-cell
// model while the main window runs (its window is the edits' window); the
// engine asks Bound() first and, with no main window, no edit runs.
class Table_Editing {
 public:
  virtual ~Table_Editing() = default;
  // An edit runs (a cell, a date part, the title or the speed).
  virtual bool Edit_Active() = 0;
  // The running edit has nothing typed yet (its initial value is shown).
  virtual bool Edit_Text_Empty() = 0;
  // The running edit's field: a date part ("Day", "Month", "Year", "Hour",
  // "Minute", "Second"), "Title", "Speed" or a cell's field word; empty
  // when none runs.
  virtual std::string Edit_Field() = 0;
  // The running edit's rectangle, window coordinates; empty when none.
  virtual RECT Edit_Rect() = 0;
  // Ends the running edit, committing what was typed.
  virtual void Edit_End() = 0;
  // Ends the edit of a date part for another part of the same date field,
  // committing what was typed: the typing of the field goes on.
  virtual void Edit_End_Within_Field() { Edit_End(); }
  // Passes a key (a key code) to the running edit.
  virtual void Edit_KeyDown(int& key_code) = 0;
  // Puts the running edit's initial text back and repaints it.
  virtual void Edit_Restore_Initial() = 0;
  // Starts an edit of the voyage plan's title over `cell` (window
  // coordinates) on `text`; a key_ascii other than 0 is typed first.
  virtual void Title_Edit(const RECT& cell, const std::string& text, int key_ascii) = 0;
  // Makes the table cell under the running edit's middle the current cell
  // (Down from a date part goes back into the table).
  virtual void Cell_From_Caret() = 0;
};
inline Seam<Table_Editing> Table_Editor{"Table_Editing", Seam_Life::While_Open};

// The main window's scroll bars, set again from the engine's scroll
// records (Main_VScroll, Main_HScroll) after a layout changed them. The
// main window's table input answers while it exists.
class Table_Scroll_Bars {
 public:
  virtual ~Table_Scroll_Bars() = default;
  virtual void ReSet_VScroll() = 0;
  virtual void ReSet_HScroll() = 0;
};
inline Seam<Table_Scroll_Bars> Main_Scroll_Bars{"Table_Scroll_Bars", Seam_Life::While_Open};

// What the main window lays over the shown screen's table: the hover
// pop-up, which explains the cell under a resting pointer. The engine says
// when the shown screen's cells are drawn anew, whichever window asked (a
// time or a position changed in the star atlas or the Sights window while
// the pointer rests on the main window), so that nothing laid over them
// explains what is no longer shown. The main window's table input answers
// while it exists.
class Table_Overlay {
 public:
  virtual ~Table_Overlay() = default;
  virtual void Cells_Redrawn() = 0;
};
inline Seam<Table_Overlay> Main_Overlay{"Table_Overlay", Seam_Life::While_Open};

// The Print command of a table screen and of the eclipse page below the
// Moon Phases table. The print job sits above the engine and answers; the
// eclipse page's printing is the eclipse code's.
class Table_Printing {
 public:
  virtual ~Table_Printing() = default;
  // Prints the table `screen` shows: printer check, print dialog and the
  // job, whose owner word the engine answers (MyPrinter_WhoAreYou).
  virtual void Print_Screen(cMainForm& screen) = 0;
};
inline Seam<Table_Printing> Table_Printer{"Table_Printing"};

class Eclipse_Printing {
 public:
  virtual ~Eclipse_Printing() = default;
  // Prints the eclipse map (map true) or the eclipse diagram with its
  // legend, each through the print dialog.
  virtual void Print_Eclipse_Page(bool map) = 0;
};
inline Seam<Eclipse_Printing> Eclipse_Printer{"Eclipse_Printing"};

// The undo history of the voyage plan and of the Clocks screen's zones,
// which the voyage code keeps: the engine, the shared menus and the
// screens save the state before a change they make.
class Table_Undo {
 public:
  virtual ~Table_Undo() = default;
  // Empties the redo history and saves the state of the screen shown for
  // Undo: with `data_change` its data, else its column layout.
  virtual void Undo_Save_State(bool data_change) = 0;
  // The same, and with a data change the plan counts as changed (unsaved).
  virtual void Undo_Save_State_Changed(bool data_change) = 0;
};
inline Seam<Table_Undo> Plan_Undo{"Table_Undo"};

// ---------------------------------------------------------------- engine
class cMainForm : public Layout_Engine {
 public:
  cMainForm();
  ~cMainForm() override;

  // Public state.
  Table_Content* MyOwner = nullptr;
  std::string OwnerName;
  Table_Window* Canvas = nullptr;
  Bitmap DateBmp, TitleBmp;
  std::int32_t MyRowHeight = 25;
  std::int32_t LeftColm = 0, RightColm = 0, ClickedColm = 0;
  std::int32_t StartRow = 0, EndRow = 0, ClickedRow = 0;
  std::int32_t MyVScrollMax = 0, MyHScrollMax = 0;

  bool Resizing() const override { return resizing_; }
  bool HighlightingAll() const override { return highlighting_all_; }
  bool HighlightingRows() const override { return highlighting_rows_; }
  bool HighlightingColumns() const override { return highlighting_columns_; }

  // Regions, drawing and scrolling.
  void Set_Regions();
  void Restore_Layout() override;
  void SetScrollBars() override;
  void Set_HotSpots();
  void Draw_Text_in_Black();
  void Draw_RowIndex();
  void Draw_Headings();
  void Draw_Title();
  void Draw_MainBitmap();
  void Resize_Window();
  void Resize_Vertically();
  void Resize_Horizontally(bool& changed);
  void KeyDown(int& key_code, int& shift);
  void Title_Edit_Start(int key_ascii);
  void Title_Edit_End(const std::string& text);
  void Load_Planet_Label_Bmp(Dc& dc);
  void mnuPrint() override;
  void mnuPrint_Eclipse() override;
  // Answers the print job's WhoAreYou: the kind word of the screen shown.
  void MyPrinter_WhoAreYou(std::string& Owner) const;

  // Columns, highlighting, resizing and menus.
  void Draw_after_Column_Changes(std::vector<std::int32_t> new_ptr, std::vector<bool> new_visible,
                                 bool recalc);
  void Reset_Arrays_for_ColumnWidths(std::int32_t& first);
  void Resize_Start(double& x);
  void Resize_MoveLine(std::int32_t x);
  void Resize_End() override;
  void Highlight_All(bool on) override { Highlight_All(on, false, false); }
  void Highlight_All(bool on, bool quiet, bool draw);
  void Highlight_Column_Start(std::int32_t colm1, std::int32_t colm2 = 0);
  void Highlight_Column_Change(double& x);
  void Highlight_Column_Engine(bool on) override { Highlight_Column_Engine(on, false, false); }
  void Highlight_Column_Engine(bool on, bool quiet, bool draw);
  void Highlight_Row_Start(std::int32_t row1, std::int32_t row2 = 0);
  void Highlight_Row_Change(double y);
  void Highlight_Row_Engine(bool on) override { Highlight_Row_Engine(on, false, false); }
  void Highlight_Row_Engine(bool on, bool quiet, bool draw);
  void Get_Highlighted_Columns(std::int32_t& l, std::int32_t& r) const {
    l = LeftColm;
    r = RightColm;
  }
  void Menus_Create_Dates(long, long);
  void Menus_Create_Columns();
  void mnuAutoWidth(const std::vector<std::vector<std::string>>& texts);
  void Redraw_for_Change_in_Colm_Widths();
  void mnuHide();
  void mnuInsert(const std::string& caption) override;

  // Column model properties (arrays are copied whole).
  void MyColmWidths(const std::vector<std::int32_t>& v) { ColmWidths = v; }
  std::vector<std::int32_t> MyColmWidths() const { return ColmWidths; }
  void MyColmTitles(const std::vector<std::vector<std::string>>& v) { ColmTitles = v; }
  std::vector<std::vector<std::string>> MyColmTitles() const { return ColmTitles; }
  void MyMinWidth(const std::vector<std::vector<std::int32_t>>& v) { MinWidth = v; }
  void MyColmPtr(const std::vector<std::int32_t>& v) { ColmPtr = v; }
  void MyLabelsRect(const std::vector<std::vector<RECT>>& v) { LabelsRect = v; }
  void MyHeadingRect(const std::vector<RECT>& v) { HeadingRect = v; }
  std::vector<RECT> MyHeadingRect() const override { return HeadingRect; }
  void MyColmVisible(const std::vector<bool>& v) { ColmVisible = v; }
  void AllColumns(std::int32_t v) { all_columns_ = v; }
  std::int32_t AllColumns() const { return all_columns_; }
  std::int32_t ColmsInUse() const { return colms_in_use_; }
  void ColmsInUse(std::int32_t v) { colms_in_use_ = v; }
  std::int32_t Bottomlabels() const { return bottom_labels_; }
  void Bottomlabels(std::int32_t v) { bottom_labels_ = v; }

  // Read-outs for tests and the painter.
  const Window_Layout& Layout() const { return layout_; }
  const RECT& Headings_Rect() const { return HeadingsRect; }
  const RECT& Data_Rect() const { return DataRect; }
  const RECT& Dates_Rect() const { return DatesRect; }
  const RECT& Title_Frame() const { return TitleFrame; }
  const Bitmap& Data_Bitmap() const { return data_bmp_; }
  // The rows the data bitmap holds: from Data_First_Row (at its top), as
  // many as Data_Row_Count; every row unless the voyage plan is long.
  std::int32_t Data_First_Row() const { return data_first_row_; }
  std::int32_t Data_Row_Count() const { return data_row_count_; }
  // Counts the data bitmap's redrawings: marks drawn on an earlier one
  // are gone and must not be erased from this one.
  std::uint32_t Data_Generation() const { return data_generation_; }
  const Bitmap& Heading_Bitmap() const { return heading_bmp_; }
  const Horizontal_Scroll_Info& HScroll_Record() const { return hscroll_; }
  const Vertical_Scroll_Info& VScroll_Record() const { return vscroll_; }
  // The size the last Draw_Text_in_Black asked for (before reuse).
  std::int32_t Data_Request_Width() const { return request_w_; }
  std::int32_t Data_Request_Height() const { return request_h_; }
  std::int32_t Resize_Column() const { return resize_colm_; }
  std::int32_t Resize_Line_X() const { return resize_x_; }

 private:
  void Draw_Resize_Line(std::int32_t x);
  void Tint(Dc& dc, long x, long y, long w, long h);
  void Invalidate(long l, long t, long r, long b);
  void Invalidate_All();
  bool Is(const char* kind) const { return OwnerName == kind; }
  std::int32_t Min_Width(int kind, std::int32_t d) const;
  std::string Title(int kind, std::int32_t d) const;

  bool resizing_ = false, highlighting_all_ = false, highlighting_rows_ = false,
       highlighting_columns_ = false;
  Bitmap heading_bmp_, data_bmp_, label_bmp_, rowindex_bmp_;
  RECT TitleFrame{}, TitleRect{}, DatesRect{}, HeadingsRect{}, DataRect{}, RowIndexRect{};

  std::vector<std::vector<std::string>> ColmTitles;
  std::vector<std::vector<std::int32_t>> MinWidth;
  std::vector<std::int32_t> ColmPtr, ColmWidths;
  std::vector<bool> ColmVisible;
  std::int32_t all_columns_ = 0, colms_in_use_ = -1, bottom_labels_ = 0;
  std::vector<std::vector<RECT>> LabelsRect;
  std::vector<RECT> HeadingRect;

  std::int32_t resize_colm_ = 0, resize_x_ = 0;
  std::int32_t request_w_ = 0, request_h_ = 0;
  std::int32_t data_first_row_ = 0, data_row_count_ = 0x7FFFFFFF;
  std::uint32_t data_generation_ = 0;
  // The voyage plan's bitmap holds the page shown (the data must be drawn
  // again when it scrolls outside).
  bool Data_Window_Holds_Page() const;
  Window_Layout layout_;
  Horizontal_Scroll_Info hscroll_;
  Vertical_Scroll_Info vscroll_;
  std::int32_t last_rows_ = 0, last_avail_ = 0;
  // Previous bands: columns (x1, x2, c1, c2), rows (y1, y2, s, e).
  std::int32_t col_x1_ = 0, col_x2_ = 0, col_c1_ = 0, col_c2_ = 0;
  std::int32_t row_y1_ = 0, row_y2_ = 0, row_s_ = 0, row_e_ = 0;
};

}  // namespace mv
