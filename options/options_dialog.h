// The Options dialog: a modal window with a hand-drawn tab strip, one
// hand-drawn page per tab and OK / Cancel. It edits the program's settings
// in place, restores them from a snapshot on Cancel and, when it closes,
// pushes what changed into the current screen and the open windows.
//
// Coordinates: the client area is 347 x 381; the tab strip is y 0..25, the
// page y 25..325 (page coordinates are client y - 25), the button bar below.
// Every page is drawn once per opening into its own 347 x 300 bitmap and then
// only copied to the window.
//
// The dialog is driven through its handlers (Form_MouseDown, Form_KeyDown,
// ...), which its platform window calls; tests call the same handlers or
// simulate input on window().
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/editor/dates_control.h"
#include "app/editor/editor.h"
#include "app/editor/latlong_control.h"
#include "app/shell/shell.h"
#include "catalogue/altaz_rows.h"
#include "app/settings/user_data.h"
#include "core/navplan.h"
#include "magvar/records.h"
#include "platform/controls.h"
#include "platform/gdi.h"
#include "voyage/undo.h"
#include "platform/window.h"
#include "screens/screen_state.h"
#include "voyage/nav_plan_screen.h"
#include "options/zone_control.h"

namespace mv {

class Screen_Content;

// Dialog geometry, client pixels.
inline constexpr int Options_Width = 347;
inline constexpr int Options_Height = 381;
inline constexpr int Options_Page_Top = 25;
inline constexpr int Options_Page_Height = 300;
// The names the Times tab gives its zone rows, the departure's, the
// arrival's and the offset specified for the arrival times, in order.
inline constexpr const char* Times_Row_Names[3] = {"ETD", "ETA", "Offset"};
// What the pages do outside the dialog when a setting changes.
// The Clocks screen's "Use Seconds"; false, and nothing set, without the
// screen.
bool Clox_Use_Seconds();
void Set_Clox_Use_Seconds(bool on);
// The plan screen recomputes the widths of its fixed-speed columns (nothing
// without the screen).
void Plan_Set_FixedSpeed_Widths();

// The star list's alt/az centre (choice 4: altitude radians, azimuth
// degrees), kept consistent with the S.H.A./Dec. centre, edited on the
// Bodies tab.
inline float Star_Filter_Alt = 0.0F;
inline float Star_Filter_Az = 0.0F;

// The opener's requests (cleared when the dialog closes) are Pending_Kind,
// the caption of the tab to open on, and Options_SightCall, set by the
// Sights window (both app/shell.h).

// ---------------------------------------------------------------- painters
// The three owner-drawn controls; they draw into the context set here.
void Options_Set_Draw_DC(Dc* dc);
// Check box glyph in rect, caption at (right + 12, top); rect grows to cover
// the caption and is inflated by 2.
void Options_Draw_CheckBox(RECT& rect, const std::string& caption, bool checked);
// Push button; rect is inset by 3 and the caption centred at its top.
void Options_Draw_Button(RECT& rect, const std::string& caption, bool pressed);
// Radio button, caption at (right + text_offset, top); rect grows to
// right + 12 + caption width and is inflated by 2.
void Options_Draw_Radio(RECT& rect, const std::string& caption, bool checked, int text_offset,
                        bool inactive);

// ---------------------------------------------------------------- dialog
class Options_Dialog : public Dates_Canvas, public Options_Edit_Owner {
 public:
  Options_Dialog();
  ~Options_Dialog() override;

  // Opens the dialog modal and returns when it has closed.
  void Show_Modal();
  // Loading and closing, as the modal run does them (tests call them).
  void Form_Load();
  void Form_Unload();
  bool Loaded() const { return loaded_; }

  // Input handlers, client pixels.
  void Form_MouseDown(int button, int shift, int x, int y);
  void Form_MouseUp(int button, int shift, int x, int y);
  void Form_MouseMove(int button, int shift, int x, int y);
  void SysMsg_MouseMove(int button, int shift, int x, int y);
  void Form_KeyDown(int key, int shift);
  void Form_KeyPress(int key_ascii);
  void SysMsg_Paint(const RECT& update);

  // Frame operations.
  void TabControl_SetConstants();
  void TabControl_Select_NewTask(int tab);
  void Generic_Tb_Setup(int tab);
  void Cancel_Preparation();
  void Cancel_Invoke();
  std::string Options_Help_PopUp_Tests(int x, int y);
  POINTAPI MyMouse() const { return mouse_; }

  // Editor_Owner_Form.
  std::string Name() const override { return "Options"; }
  Dc* Get_Window_DC() override;
  void Caret_Set(int x, int y, int height, int width) override;
  void Destroy_Caret() override;
  void Invalidate_Rect(const RECT& r) override;
  void Update_Window() override;
  void KeyDown(int key_code, int shift) override { Form_KeyDown(key_code, shift); }

  // Observer tab.
  void Tb_Observer_SetUp();
  void Tb_Observer_MouseDown();
  void Tb_Observer_Edit(int row);
  void Tb_Observer_KeyDown(int& key, int& shift);
  void Tb_Observer_End_Edit() override;
  // Time tab.
  void Tb_Time_SetUp();
  void Tb_Time_MouseDown();
  void Tb_Time_MouseUp();
  void Tb_Time_KeyDown(int& key, int& shift);
  void Tb_Time_Edit(const std::string& field);
  void Tb_Time_Edit_End(std::int32_t& value) override;
  // Misc and Body tabs.
  void Tb_Misc_Setup();
  void Tb_Misc_MouseDown();
  void Tb_Planets_SetUp();
  void Tb_Planets_MouseDown();
  // Position and Voy Plan tabs.
  void Tb_Positions_SetUp();
  // A press inside the edit in progress goes to the editor (true); a press
  // anywhere else ends that edit first (false: the page handles it).
  bool Click_Goes_To_Editor();
  void Tb_Positions_MouseDown();
  void Tb_Positions_Edit_Course();
  void Tb_Positions_Edit_Speed();
  void Tb_Positions_KeyDown(int key, int shift);
  void CourseSet(float& course) override;
  void Position_EndEdit(double radians, const std::string& text) override;
  void Tb_Speeds_SetUp();
  void Tb_Speeds_MouseDown();
  void Tb_Speeds_Edit(int row);
  void ResetWpts_BtnUp();
  void SpeedSet(float& speed) override;
  float gSpeed() const override { return g_speed_; }
  // Times tab.
  void Tb_VoyageTimes_SetUp();
  void Tb_Voyage_Times_MouseDown();
  void Tb_VoyageTimes_KeyDown(int& key, int& shift);
  void Tb_Voyage_Edit_Times(std::string field, const std::string& row);
  void Tb_Voyage_Edit_End(std::int32_t& value) override;
  // Filter and Bodies tabs, and the combo boxes they share.
  void Tb_Filter_SetUp();
  void Tb_Filter_MouseDown();
  void Tb_Bodies_SetUp();
  void Tb_Bodies_MouseDown();
  void Tb_Bodies_EditSetUp(const std::string& item);
  void Tb_Bodies_EndEdit(double value, const std::string& text) override;
  void MainStarCombo_Click();
  void RadiusCombo_Click();
  void MagCombo_Click();
  void ConstelCombo_Click();
  Combo_Box& MainStarCombo() { return *main_star_combo_; }
  Combo_Box& RadiusCombo() { return *radius_combo_; }
  Combo_Box& MagCombo() { return *mag_combo_; }
  Combo_Box& ConstelCombo() { return *constel_combo_; }
  // Columns tab.
  void Tb_Colms_SetUp(int tab);
  void Tb_Colms_MouseDown(int button);
  void Tb_Colms_MouseMove();
  void Tb_Colms_MovtRect_End();

  // Read-outs.
  Window& window() { return *win_; }
  const std::vector<std::string>& Tab_Captions() const { return tab_captions_; }
  const std::vector<RECT>& Tab_Rects() const { return tab_rects_; }
  int Current_Tab() const { return current_tab_; }
  const std::string& Current_Tab_Caption() const { return current_caption_; }
  const Bitmap& Tab_Bitmap(int tab) const { return tab_bitmaps_.at(tab); }
  const RECT& Obs_Frame_Rect(int row) const { return obs_frame_rects_[row]; }
  const RECT& Obs_Radio_Rect(int i) const { return obs_radio_rects_[i]; }
  const RECT& TZ_Hour_Rect() const { return tz_hour_rect_; }
  const RECT& TZ_Minute_Rect() const { return tz_minute_rect_; }
  const RECT& TZ_Sign_Rect() const { return tz_sign_rect_; }
  const RECT& Disable_Rect() const { return disable_rect_; }
  const RECT& Restore_Default_Rect() const { return restore_default_rect_; }
  const std::vector<std::string>& Time_Status_Lines() const { return time_lines_; }
  const RECT& Misc_Help_Rect(int k) const { return misc_help_rects_[k]; }
  const RECT& Misc_RiseSet_Rect() const { return misc_riseset_rect_; }
  const RECT& Misc_Reinstate_Rect() const { return misc_reinstate_rect_; }
  const RECT& Body_Rect(int k) const { return body_rects_[k]; }
  const RECT& Step_Rect(int k) const { return step_rects_[k]; }
  const RECT& Seconds_Rect() const { return seconds_rect_; }
  const RECT& Daylight_Check_Rect() const { return daylight_rect_; }
  const RECT& TabDown_Check_Rect() const { return tabdown_rect_; }
  const RECT& Bodies_Check_Rect(int i) const { return bodies_check_rects_[i]; }
  const RECT& Bodies_Option_Rect(int i) const { return bodies_option_rects_[i]; }
  const RECT& Bodies_Alt_Frame() const { return bodies_alt_frame_; }
  const RECT& Bodies_Az_Frame() const { return bodies_az_frame_; }
  const RECT& Bodies_SHA_Frame() const { return bodies_sha_frame_; }
  const RECT& Bodies_Dec_Frame() const { return bodies_dec_frame_; }
  const RECT& Fix_Radio_Rect() const { return fix_radio_rect_; }
  const RECT& DR_Radio_Rect() const { return dr_radio_rect_; }
  const RECT& Plan_Radio_Rect() const { return plan_radio_rect_; }
  const RECT& Pos_Lat_Frame() const { return pos_lat_frame_; }
  const RECT& Pos_Long_Frame() const { return pos_long_frame_; }
  const RECT& Course_Frame() const { return course_frame_; }
  const RECT& Speed_Frame() const { return speed_frame_; }
  const RECT& Spd_Frame_Rect(int r) const { return spd_frame_rects_[r]; }
  const RECT& Reset_Plan_Rect() const { return reset_plan_rect_; }
  const RECT& ETA_Mode_Rect(int i) const { return eta_mode_rects_[i]; }
  // Times tab cells by row (0 ETD, 1 ETA, 2 the specified time offset).
  const RECT& Times_Hour_Rect(int row) const { return times_hour_[row]; }
  const RECT& Times_Minute_Rect(int row) const { return times_minute_[row]; }
  const RECT& Times_Sign_Rect(int row) const { return times_sign_[row]; }
  const RECT& Times_Box_Rect(int row) const { return times_box_[row]; }
  const std::vector<std::string>& Position_Plan_Lines() const { return plan_lines_; }
  cDates* MyDates() { return my_dates_.get(); }
  const RECT& Column_Cell(int i) const { return column_cells_[i]; }
  const RECT& Auto_Size_Rect() const { return auto_size_rect_; }
  const RECT& Use_Seconds_Rect() const { return use_seconds_rect_; }
  const std::vector<std::int32_t>& Column_Map() const { return column_map_; }
  const std::vector<bool>& Column_Shown() const { return column_shown_; }
  bool Dragging() const { return dragging_; }
  int Drag_Target() const { return drag_target_; }
  bool Drop_Allowed() const { return drop_allowed_; }

  // Flags of one opening.
  struct Flags {
    // Columns_Copied: the dialog holds its copies of the screen's column
    // order and visibility, which the Columns tab's ticks and drags change.
    bool Bodies_Ready = false, Columns_Ready = false, Columns_Copied = false, Observer_Ready = false,
         Position_Ready = false, Speeds_Ready = false, Filter_Ready = false, Time_Ready = false,
         Times_Ready = false, Body_Ready = false, Misc_Ready = false;
    bool Recalc_Wanted = false, Columns_Changed = false, Observer_Changed = false,
         Position_Changed = false, Speeds_Changed = false, Filter_Changed = false,
         Time_Changed = false, Times_Changed = false, Body_Changed = false,
         Misc_Changed = false, Reinstate_Messages = false;
  };
  Flags F;
  bool IE_Off_Arc = false;
  bool OK_Down = false, Cancel_Down = false;

 private:
  struct Snapshot {
    User_Data Settings;
    Plan_Header Plan;
    std::int32_t Tz_Bias = 0;
    VBool Cyrillic = VB_FALSE, Colm_Auto = VB_FALSE;
    float Constel = 0, Radius = 0, Mag = 0;
    float Alt_Limit = 0, Az_Limit = 0, Star_Limit = 0;
    bool Have_Plan_Window = false, Use_Remarks = false;
    bool Have_Clox = false, Use_Seconds = false;
    // Edited on the Bodies, Body, Filter and Voy Plan pages as well.
    Bodies_Options_Flags Bodies;
    VBool Planets = VB_FALSE, Daylight = VB_FALSE;
    std::int32_t List_Option = 0, Body = 0;
    float Centre_Dec = 0, Centre_SHA = 0, Centre_Alt = 0, Centre_Az = 0;
    std::string Step_Unit;
    VBool Body_Seconds = VB_FALSE;
    std::vector<float> Leg_Speeds;
    // The plan and the shown screen's columns as they were, for Undo: the
    // pages change the plan as they are typed.
    Undo_Data Undo_Before;
  };

  void Select_Page(int tab);
  // A key while an edit runs, as the page shown takes it.
  void Page_KeyDown(int key, int shift);
  void Repaint_Buttons();
  void Draw_Tab_Strip(int selected);
  void Invalidate_Page();
  void Page_To_Client(RECT& r) const { Offset_Rect(r, 0, Options_Page_Top); }
  POINTAPI Page_Point() const { return POINTAPI{mouse_.X, mouse_.Y - Options_Page_Top}; }
  void Run_Tab_SetUp(const std::string& caption);
  void Start_Edit();
  void Derive_Observer_Values();
  int Time_Default_Offset() const;
  // A part typed, or the sign typed or clicked, into the zone control of
  // the Time tab (`row` -1) or a row of the Times tab: the zone changes
  // as the control takes it, a change that sets the page's flag; a part
  // refused sounds the warning.
  Zone_Control::Taken Zone_Part_Typed_Into(int row, const std::string& field, int value);
  // The zone of the Time tab (`row` -1) or of a row of the Times tab was
  // set: the page's flag is raised, and the Position page, which shows the
  // fix time in the program's zone and the plan's departure and arrival in
  // theirs, is drawn again when it is next shown.
  void Zone_Changed(int row);
  Zone_Control& Zone_Of(int row) { return row < 0 ? time_zone_ : times_zones_[row]; }
  // The sign typed or clicked for the zone of the Time tab (`row` -1) or a
  // row of the Times tab, west of Greenwich when `negative`.
  void Zone_Sign(int row, bool negative);
  // The runs of typing of the zones end, but that of `going_on` (-1 the
  // Time tab's, 0..2 a row of the Times tab's): a sign or hours still
  // waiting made no zone, and are refused with the warning; the page
  // shows the zone kept.
  void End_Zone_Typing(int going_on = -2);
  // The plan's zones and the zone of its arrival times are as the dialog
  // found them.
  bool Times_As_Opened() const;
  // The position, its mode and the plan reckoned by are as the dialog
  // found them (the fix's time only where it is the navigator's, in the
  // course-and-speed mode; elsewhere it follows the clock).
  bool Position_As_Opened() const;
  void Observer_Move(int row);
  void Colms_Fetch();
  void Colms_Draw_Glyph(const RECT& cell, bool checked);
  int Colms_Last() const;
  void Carry_Label(bool final);

  std::unique_ptr<Window> win_;
  bool loaded_ = false;
  bool closing_ = false;
  Dc page_dc_, strip_dc_;
  Bitmap page_dc_org_, strip_bmp_;
  std::vector<Bitmap> tab_bitmaps_;
  std::vector<RECT> tab_rects_;
  std::vector<std::string> tab_captions_;
  int current_tab_ = 0;
  std::string current_caption_;
  RECT ok_rect_{260, 336, 341, 357}, cancel_rect_{5, 336, 86, 357};
  RECT page_rect_{0, 25, 347, 325}, strip_rect_{0, 0, 347, 25}, bar_rect_{0, 325, 347, 381};
  POINTAPI mouse_{};
  POINTAPI last_move_{-1, -1};
  Snapshot snap_;
  bool sight_call_ = false;
  std::unique_ptr<class Platform_Help_Window> help_host_;
  bool eta_retitled_ = false;

  // Observer.
  RECT obs_value_rects_[4]{}, obs_frame_rects_[4]{}, obs_radio_rects_[8]{};
  // Time.
  RECT tz_hour_rect_{}, tz_minute_rect_{}, tz_box_rect_{}, tz_sign_rect_{};
  RECT restore_default_rect_{}, disable_rect_{};
  bool restore_default_down_ = false, disable_down_ = false;
  Zone_Control time_zone_{Program_Zone_Kept()};  // the program's zone
  std::vector<std::string> time_lines_;
  // Misc and Body.
  RECT misc_riseset_rect_{}, misc_reinstate_rect_{}, misc_help_rects_[4]{};
  RECT body_rects_[12]{}, step_rects_[6]{}, seconds_rect_{};
  // Position and Voy Plan.
  std::unique_ptr<cLatLong> pos_latlong_;
  std::unique_ptr<cDates> my_dates_;
  RECT pos_lat_frame_{}, pos_long_frame_{}, fix_radio_rect_{}, dr_radio_rect_{}, plan_radio_rect_{};
  RECT course_rect_{}, course_frame_{}, speed_rect_{}, speed_frame_{};
  bool plan_is_default_ = false;
  std::vector<std::string> plan_lines_;
  RECT spd_value_rects_[4]{}, spd_frame_rects_[4]{}, reset_plan_rect_{};
  int speed_row_ = 0;
  float g_speed_ = 0;
  bool reset_down_ = false;
  // Filter and Bodies.
  std::unique_ptr<Combo_Box> main_star_combo_, radius_combo_, mag_combo_, constel_combo_;
  bool filling_ = false;
  RECT filter_alt_box_{}, filter_az_box_{}, daylight_rect_{}, tabdown_rect_{};
  // The Filter page's limits as the dialog found them.
  float filter_found_alt_ = 0, filter_found_az_ = 0;
  std::int32_t filter_found_star_ = 0;
  std::unique_ptr<cLatLong> sha_dec_;
  RECT bodies_check_rects_[4]{}, bodies_option_rects_[5]{};
  RECT bodies_alt_frame_{}, bodies_az_frame_{}, bodies_sha_frame_{}, bodies_dec_frame_{};
  RECT bodies_alt_value_{}, bodies_az_value_{}, bodies_sha_value_{}, bodies_dec_value_{};
  RECT radius_help_rect_{}, mag_help_rect_{};
  // Times.
  RECT times_hour_[3]{}, times_minute_[3]{}, times_sign_[3]{}, times_box_[3]{};
  // The plan's departure and arrival zones and the offset specified.
  Zone_Control times_zones_[3]{Zone_Control{Plan_Zone_Kept(0)}, Zone_Control{Plan_Zone_Kept(1)},
                               Zone_Control{Plan_Zone_Kept(2)}};
  RECT eta_mode_rects_[5]{};
  // Columns.
  std::vector<std::vector<std::string>> column_titles_;
  std::vector<std::int32_t> column_map_;
  std::vector<bool> column_shown_;
  RECT column_cells_[27]{};
  bool cell_has_entry_[27]{};
  RECT auto_size_rect_{}, use_seconds_rect_{}, cyrillic_rect_{}, remarks_rect_{};
  bool dragging_ = false;
  int drag_source_ = 0, drag_target_ = 0;
  bool drop_allowed_ = false;
  RECT drag_rect_{};
  POINTAPI drag_point_{};
  Bitmap carry_text_bmp_, carry_label_bmp_;
  RECT carry_label_area_{};
};

// The dialog while it is open; nullptr otherwise.
extern Options_Dialog* Options;

// Runs the dialog, modal, as the Options menu and the pop-up items open it
// (on the tab Pending_Kind or Options_SightCall ask for).
void Show_Options_Dialog();

}  // namespace mv
