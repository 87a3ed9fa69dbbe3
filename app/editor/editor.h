// The shared in-place editor. The program has no edit controls: one editor,
// shared by every window, edits one value at a time straight in the
// owner's window. An owner (a table cell, a part of a date field, a cell of
// the Options dialog, ...) describes the value in Edit_Req, calls
// Edit_Start and Edit_Show_Caret, and then passes its keys and clicks to the
// editor while Edit_Active is set. Each key goes to the field handler of the
// edit's kind and field; on commit the handler hands the value back to the
// owner through the call-backs below.
//
// Text inside the editor (Edit_Text) is one byte per character in
// Windows-1252, as the layouts count characters (the degree sign is 0xB0);
// the request's Initial and every text handed to an owner are UTF-8.
//
// Key codes reaching the handlers (int, by reference): 0 repaint only;
// printable characters; 8 Backspace (Delete too); 13 Enter (commit, keep
// editing); -13 commit asked by Edit_End (no repaint); the caret keys
// Caret_Home, Caret_End, Caret_Left and Caret_Right and Restore_Key (F2,
// take back the starting value) (below); 32 Space. Keys other than
// Backspace and Enter arrive negated, so that no key reads as the
// character of the same code ("q" is 113, F2's code).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "magvar/records.h"
#include "platform/conventions.h"
#include "platform/gdi.h"
#include "platform/window.h"

namespace mv {

// The window that shows an edit.
class Editor_Owner_Form {
 public:
  virtual ~Editor_Owner_Form() = default;
  // The form's name ("Sights", "Almanac", "PlotStars", "Main", ...).
  virtual std::string Name() const = 0;
  // A context drawing straight onto the window; nullptr when the window
  // cannot be drawn on now. Release_Window_DC ends the drawing.
  virtual Dc* Get_Window_DC() = 0;
  virtual void Release_Window_DC() {}
  // Creates a caret width x height for the window, moves it to (x, y) and
  // shows it.
  virtual void Caret_Set(int x, int y, int height, int width) = 0;
  virtual void Destroy_Caret() = 0;
  // Marks an area for repainting from the window's back buffer (no erase);
  // Update_Window repaints what is marked at once.
  virtual void Invalidate_Rect(const RECT& r) = 0;
  virtual void Update_Window() {}
  // A key passed on to the form (Space in a date or speed field passes Tab).
  virtual void KeyDown(int /*key_code*/, int /*shift*/) {}
};

// The object an edit belongs to. A date field answers the date members; a
// voyage plan's speed zone or the Options form the speed members.
class Editor_Owner {
 public:
  virtual ~Editor_Owner() = default;
  // Date fields.
  virtual std::int32_t DateGet(const std::string& /*part*/) { return 0; }
  virtual void DateSet(const std::string& /*part*/, std::int32_t& /*value*/) {}
  virtual std::int32_t Get_Month_Length(std::int16_t /*month*/, std::int16_t /*year*/) { return 31; }
  virtual RECT InvalidAreaCheck(bool /*check*/) { return RECT{}; }
  virtual bool Uses_Short_Month() const { return false; }
  // Steps a part ("Day", "Month", ...) with carry; the new value comes back in step.
  virtual void Increment(const std::string& /*part*/, std::int32_t& /*step*/) {}
  virtual void CalcDates() {}
  // Speed fields outside plan cells.
  virtual void SpeedSet(float& /*speed*/) {}
  virtual float gSpeed() const { return 0.0F; }
};

// The request an owner fills before Edit_Start.
struct Edit_Request {
  Editor_Owner* Owner = nullptr;
  Editor_Owner_Form* OwnerForm = nullptr;
  std::string Kind;      // "Dates", "CellEdit", "Title", "Speed", "Options", "OptionBodies", ...
  std::string Field;     // "Day", "Lat", "Course", "Dist", ...
  RECT Cell{};           // where the text is drawn, window pixels
  Font hFont;
  std::int32_t Align = 0;  // 0 left, 1 centre, 2 right
  double Value = 0.0;      // angle in radians
  std::int32_t Value2 = 0; // integer value (whole degrees, a date part, a code, a sign)
  float Index = 0.0F;      // second value (minutes, course, speed, distance, hours)
  std::string Initial;     // the text shown at the start (UTF-8)
  std::int32_t Extra = 0;  // the owner's tag, never changed by the editor
};

// The module-level procedures the handlers commit to. Each starts as a
// harmless default.
struct Editor_Hooks {
  // Voyage-plan cells (kind "CellEdit").
  std::function<void(double& value, std::string& text)> NavPlan_Store_Cell;
  std::function<void(std::string& text)> NavPlan_Store_Text;
  // Zone cells (field "Clox"): signed hours.
  std::function<void(float& hours)> Cell_Set_TimeZone;
  // The voyage plan's title (kind "Title").
  std::function<void()> Title_Edit_End;
  // Options dialog.
  std::function<void(std::int32_t& value)> Tb_Time_Edit_End;
  std::function<void(std::int32_t& value)> Tb_Voyage_Edit_End;
  std::function<void()> Tb_Observer_End_Edit;  // reads Edit_Text and Edit_Req, writes Edit_Req.Index
  std::function<void(double value, const std::string& text)> Tb_Bodies_EndEdit;
  std::function<void(double radians, const std::string& text)> Position_EndEdit;
  std::function<void(float& course)> CourseSet;
  std::function<void(int key_code, int shift)> Options_KeyDown;
  // Sights window.
  std::function<void(float& azimuth)> Set_Azimuth;
  std::function<void(double& altitude)> Set_Altitude;
  // Tab passed to the voyage plan window's layout engine (speed zone).
  std::function<void(int key_code, int shift)> NavPlan_KeyDown;
  // The current cell's rectangle kept by the cell model (kind "CellEdit"),
  // and the current cell's data column (course suffixes).
  std::function<RECT()> Cell_Rect;
  std::function<std::int32_t()> Cell_Data_Colm;
};

Editor_Hooks& Edit_Hooks();
void Reset_Edit_Hooks();

// The request and the editor's state.
extern Edit_Request Edit_Req;
extern VBool Edit_Active;
extern VBool Edit_Form_Closing;
extern RECT Edit_Rect;
extern std::string Edit_Text;  // Windows-1252
extern Editor_Owner* Edit_Owner;
extern Editor_Owner_Form* Edit_Owner_Form;
extern std::string Edit_Kind;
extern std::string Edit_Field;
extern Font Edit_Font;
extern std::int32_t Edit_Align;
extern std::int32_t Edit_Caret;
extern std::int32_t Edit_Whole;
extern float Edit_Fraction;
extern std::int32_t Edit_Sign;
extern VBool Edit_Block_Caret;

// The editor's operations.
void Edit_Start();
void Edit_Show_Caret();
void Edit_Show_Caret_End();
void Edit_KeyPress(int& key_ascii);
void Edit_KeyDown(int& key_code);
void Edit_MouseDown(int& x);
void Edit_End();
void Edit_Caret_Position();
void Edit_Paint_Default();
void Edit_Paint(int& caret_x);
void Edit_Dispatch_Key(int& key);

// The caret keys as the field handlers receive them: the key's code
// negated, so that none of them reads as a character.
inline constexpr int Caret_Home = -VK_HOME;    // -36
inline constexpr int Caret_End = -VK_END;      // -35
inline constexpr int Caret_Left = -VK_LEFT;    // -37
inline constexpr int Caret_Right = -VK_RIGHT;  // -39
constexpr bool Is_Caret_Key(int key) {
  return key == Caret_Home || key == Caret_End || key == Caret_Left || key == Caret_Right;
}
// F2 as the handlers receive it, negated like the caret keys: the
// starting value back.
inline constexpr int VK_F2_KEY = 113;
inline constexpr int Restore_Key = -VK_F2_KEY;

// Field handlers (called through Edit_Dispatch_Key).
// The caret keys over the whole of Edit_Text: Home and End go to its ends,
// Left and Right move one character while there is one. A key that moved
// the caret (and Home or End always) becomes 0.
void Edit_Caret_Keys(int& key);
void Edit_Key_Text(int& key);
void Edit_Key_Integer(int& key);
void Edit_Key_Course(int& key);
void Edit_Key_Angle(int& key);
void Edit_Key_Duration(int& key);
void Edit_Key_ETA(int& key);
void Edit_Key_Dates(int& key);
void Edit_Key_Observer(int& key);
void Edit_Key_Zone(int& key);
void Edit_Key_Speed(int& key);
void Edit_Key_Distance(int& key);

// The value of a text read from its start: blanks skipped, an optional sign,
// digits and at most one point; reading stops at any other character.
double Edit_Val(const std::string& text);

}  // namespace mv
