// The atlas's "Plotting Options" window.
#include "atlas/chart_options.h"

#include <algorithm>
#include <array>
#include <map>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "app/drawing/drawing_objects.h"
#include "app/editor/editor.h"
#include "app/settings/user_data.h"
#include "atlas/atlas_geometry.h"
#include "atlas/atlas_window.h"
#include "catalogue/altaz_rows.h"
#include "catalogue/catalogue_constants.h"
#include "catalogue/catalogue_numbers.h"
#include "catalogue/designations.h"
#include "core/locale_facts.h"
#include "platform/controls.h"
#include "platform/window.h"

namespace mv {

namespace {

// Item 0 names no magnitude and item n (1 to 8) shows the magnitude of background item n - 1, so
// main item 3 and background item 2 both read 5. The order must stay in step with Main_Item_Limit,
// which turns the list index into a star limit.
const char* const Main_Texts[9] = {"Main Stars", " 3.5 Mag.", " 4    Mag.", " 5    Mag.", " 6    Mag.",
                                   " 7    Mag",  " 8    Mag.", " 9    Mag.", "10   Mag."};
// One entry fewer than Main_Texts, as there is no "Main Stars" choice here. The padding is part of
// the text shown, and Load_Controls passes each text through With_Decimal_Mark before adding it.
const char* const Background_Texts[8] = {"  3.5 Mag.", "   4   Mag.", "   5   Mag.", "   6   Mag.",
                                         "   7   Mag.", "   8   Mag.", "   9   Mag.", " 10   Mag."};

// Pop-up detail boxes by their index: caption, position in the details panel.
struct Detail_Box {
  // The number that Detail_Flag and Popup_Detail_Click switch on. It also keys the PopUpDetails
  // map, so a change here has to be made in all of them.
  int Index;
  const char* Caption;
  // Pixels relative to the details panel Frame2. The height is not stored, as Build gives each of
  // these boxes 13.
  int X, Y, W;
};
// Boxes 6 (altitude) and 7 (azimuth) are absent because Build makes them by hand, inside row
// frames that also hold their option buttons.
const Detail_Box Detail_Boxes[] = {{0, "Name", 12, 20, 53},    {5, "Magnitude", 124, 20, 73},
                                   {4, "Position", 12, 92, 57}, {1, "Bayer", 12, 116, 53},
                                   {2, "Flamsteed", 76, 116, 72}, {3, "Variable", 152, 116, 58},
                                   {9, "H.D.", 12, 140, 61},     {10, "Hip.", 76, 140, 57},
                                   {12, "Tycho", 152, 140, 53}};

// Gives the setting behind a box so that loading and clicking share one mapping. Boxes 6 and 7
// yield null because each stands for two flags, chosen by the option buttons of its row; callers
// must test for null and treat those two separately.
VBool* Detail_Flag(int index) {
  switch (index) {
    case 0: return &Popup_Show_Name;
    case 1: return &Popup_Show_Bayer;
    case 2: return &Popup_Show_Flamsteed;
    case 3: return &Popup_Show_Variable;
    case 4: return &Popup_Show_Position;
    case 5: return &Popup_Show_Magnitude;
    case 9: return &Popup_Show_HD;
    case 10: return &Popup_Show_HIP;
    case 12: return &Popup_Show_Tycho;
    default: return nullptr;
  }
}

// A titled frame: a child window that paints its etched border and title.
std::unique_ptr<Window> Frame(Window& parent, const std::string& title, int x, int y, int w, int h) {
  auto f = std::make_unique<Window>(Window::Style::Child, &parent);
  f->Move_To(x, y);
  f->Set_Client_Size(w, h);
  // The paint handler keeps a plain pointer, since the handler belongs to the window it points to.
  // An owning pointer moved into it would make the window own itself. The title is captured by
  // value because it has to outlast this call.
  Window* self = f.get();
  f->On_Paint = [self, title](const RECT&) {
    Dc& dc = self->Get_Dc();
    RECT all{0, 0, self->Client_Width(), self->Client_Height()};
    dc.Fill_Rect(all, Brush_BtnFace);
    // A frame without a title gets neither border nor text. The altitude and azimuth rows use
    // this, serving only as plain containers for their controls.
    if (title.empty()) return;
    // The border starts 6 pixels down so that its top line runs behind the title, drawn from y =
    // 0. The opaque text background in the button face colour then blanks the line behind the
    // letters.
    RECT edge{0, 6, all.Right, all.Bottom};
    dc.Draw_Edge(edge, EDGE_ETCHED, BF_RECT);
    dc.Select(Font_Current);
    dc.Set_Bk_Mode(OPAQUE);
    dc.Set_Bk_Colour(Brush_BtnFace.Colour());
    dc.Set_Text_Colour(RGB(0, 0, 0));
    dc.Text_Out(8, 0, title);
  };
  f->Show();
  return f;
}

}  // namespace

// Items 1 to 8 use entries 0 to 7 of Magnitude_Limits. Anything at or below 0, including the -1 of
// an empty selection, gives the navigation stars, and anything above 8 gives the last entry. Item
// 3, for example, reads entry 2, the same entry as background item 2.
std::int32_t Main_Item_Limit(int item) {
  if (item <= 0) return stardata::Last_Nav_Star;
  return stardata::Magnitude_Limits[std::min(item, 8) - 1];
}
// Out-of-range items are pulled to the nearest end, so -1 reads entry 0. Callers that must tell
// "nothing selected" from the first item have to test the index before calling, as ChangeDisplay
// does.
std::int32_t Background_Item_Limit(int item) { return stardata::Magnitude_Limits[std::clamp(item, 0, 7)]; }
// Inverse of Main_Item_Limit by trying each item in turn; the first match wins. A limit that
// belongs to no item gives -1, which leaves the list without a selection, and ChangeDisplay then
// keeps the limit as it is.
int Main_Item_Of_Limit(std::int32_t limit) {
  for (int i = 0; i < 9; ++i)
    if (Main_Item_Limit(i) == limit) return i;
  return -1;
}
int Background_Item_Of_Limit(std::int32_t limit) {
  for (int i = 0; i < 8; ++i)
    if (Background_Item_Limit(i) == limit) return i;
  return -1;
}

// The window's controls by their names: the frames Frame1(0) "Projection
// and Bodies", (1) "Descriptions", (2) and (3) the pop-up panel's altitude
// and azimuth rows, (4) "Constellation Detail", and the panel Frame2; the
// option buttons Option1(0..3) of those rows; the buttons Command1 "PopUp
// Detail", Command2 "Close PopUp Details", Command3 "Close" and Command4
// "Close Options"; the check boxes by name and PopUpDetails by index.
struct cPlotOptions::Controls {
  // Declared first and so destroyed last, after the frames and controls placed in it.
  std::unique_ptr<Window> win;
  std::array<std::unique_ptr<Window>, 5> Frame1;
  std::unique_ptr<Window> Frame2;
  std::unique_ptr<Option_Button> NorthernStars, SouthernStars, VisStars, EquatorialStars;
  std::unique_ptr<Label> main_label, background_label;
  std::unique_ptr<Combo_Box> MainStarCombo, BkGndStarsCombo;
  // Keyed by the names given in Build. Looking up an unknown name with [] would insert a null
  // pointer, so code that takes names from outside uses find instead.
  std::map<std::string, std::unique_ptr<Check_Box>> checks;  // by name
  std::unique_ptr<Button> Command1, Command2, Command3, Command4;
  std::map<int, std::unique_ptr<Check_Box>> PopUpDetails;
  std::array<std::unique_ptr<Option_Button>, 4> Option1;
};

// The constructor and destructor are defined here, where Controls is a complete type, as its
// owning pointer needs in order to delete it.
cPlotOptions::cPlotOptions() = default;
cPlotOptions::~cPlotOptions() = default;

// False before the first Build and also after Close, which hides the window without destroying it.
bool cPlotOptions::Is_Open() const { return c_ && c_->win && c_->win->Is_Visible(); }

// Creates every control once, with its handlers, but does not fill the lists or set the view boxes
// from the settings; Load_Controls does that. Handlers capture this, so the object has to outlive
// its window. The window is owned by the atlas window only if that is open at this moment.
void cPlotOptions::Build() {
  c_ = std::make_unique<Controls>();
  Controls& c = *c_;
  c.win = std::make_unique<Window>(Window::Style::Tool, PlotStars().Is_Open() ? &PlotStars().Win() : nullptr);
  c.win->Set_Caption("Plotting Options");
  c.win->Set_Client_Size(213, 280);
  Window* w = c.win.get();
  c.win->On_Paint = [w](const RECT&) {
    w->Get_Dc().Fill_Rect(RECT{0, 0, w->Client_Width(), w->Client_Height()}, Brush_BtnFace);
  };
  c.win->On_Close = [] {
    if (Is_True(Edit_Active)) {
      Edit_Cancel();
    }
  };
  // Projection and bodies.
  c.Frame1[0] = Frame(*w, "Projection  and Bodies", 0, 0, 213, 141);
  Window& f0 = *c.Frame1[0];
  auto option = [](Window& parent, const char* text, int x, int y, int wd, int h) {
    auto o = std::make_unique<Option_Button>(parent, text);
    o->Move(x, y, wd, h);
    return o;
  };
  c.NorthernStars = option(f0, "Northern Stars", 12, 20, 97, 17);
  c.SouthernStars = option(f0, "Southern", 128, 20, 69, 17);
  c.VisStars = option(f0, "Visible Stars", 12, 44, 81, 17);
  c.EquatorialStars = option(f0, "Equatorial", 128, 44, 77, 17);
  c.NorthernStars->On_Click = [this] { Choose_Projection("NorthStars"); };
  c.SouthernStars->On_Click = [this] { Choose_Projection("SouthStars"); };
  c.VisStars->On_Click = [this] { Choose_Projection("VisibleStars"); };
  c.EquatorialStars->On_Click = [this] { Choose_Projection("Equatorial"); };
  c.main_label = std::make_unique<Label>(f0, "Stars with Detail");
  c.main_label->Move(12, 68, 85, 17);
  c.MainStarCombo = std::make_unique<Combo_Box>(f0);
  c.MainStarCombo->Move(116, 64, 81, 21);
  c.background_label = std::make_unique<Label>(f0, "Background");
  c.background_label->Move(12, 94, 61, 17);
  c.BkGndStarsCombo = std::make_unique<Combo_Box>(f0);
  c.BkGndStarsCombo->Move(116, 92, 81, 21);
  // List clicks go through Choose_Main_Item and Choose_Background_Item, not straight to
  // ChangeDisplay, so that the two lists are brought into line and the catalogue numbers loaded
  // before the chart is redrawn. The flag test ignores changes made by the code itself.
  c.MainStarCombo->On_Click = [this] {
    if (!setting_controls_) Choose_Main_Item(c_->MainStarCombo->List_Index());
  };
  c.BkGndStarsCombo->On_Click = [this] {
    if (!setting_controls_) Choose_Background_Item(c_->BkGndStarsCombo->List_Index());
  };
  c.MainStarCombo->Set_Tool_Tip("Limit for descriptions and targeting");
  c.main_label->Set_Tool_Tip("Limit for descriptions and targeting");
  c.BkGndStarsCombo->Set_Tool_Tip("Plotted without information");
  c.background_label->Set_Tool_Tip("Plotted without information");
  // Makes a check box and files it under its name. The handler holds a copy of the name and looks
  // the box up when clicked, so the box must be in the map before a click can arrive.
  auto check = [this](Window& parent, const char* name, const char* text, int x, int y, int wd, int h) {
    auto b = std::make_unique<Check_Box>(parent, text);
    b->Move(x, y, wd, h);
    std::string key = name;
    b->On_Click = [this, key] {
      if (setting_controls_) return;
      // This box takes a short path past ChangeDisplay: it stores its own flag and redraws. The
      // projection is rebuilt only when the box is turned on and slot 9 of the plot list still has
      // X = 0; the size test comes first so that a shorter list is not read past its end.
      if (key == "MinorPlanets") {
        Bodies_Options.Minor_Planets = To_VB(c_->checks[key]->Value() == 1);
        if (Is_True(Bodies_Options.Minor_Planets) && Plot_Points.size() > 9 && Plot_Points[9].X == 0) {
          Ensure_Plot_Stars_Loaded();
          Rebuild_Current_Projection();
        }
        PlotStars().DrawBitMaps(true);
        return;
      }
      // Both the guide lines and the constellation names need this data, so it is loaded at the
      // first click on either box, before the redraw that uses it.
      if ((key == "ShowConstellations" || key == "ShowGuides") && !Constel_Guides_Loaded()) Load_Constellation_Guides();
      ChangeDisplay();
    };
    c_->checks[key] = std::move(b);
  };
  check(f0, "MinorPlanets", "Minor Planets", 12, 120, 97, 13);
  check(f0, "ShowRA", "Use R.A.", 116, 120, 73, 13);
  c.checks["MinorPlanets"]->Set_Tool_Tip("Uranus, Neptune and Pluto");
  // Descriptions.
  c.Frame1[1] = Frame(*w, "Descriptions", 0, 144, 213, 61);
  check(*c.Frame1[1], "ShowNames", "Names", 12, 20, 73, 17);
  check(*c.Frame1[1], "ShowDesigs", "Designations", 120, 20, 85, 17);
  check(*c.Frame1[1], "ShowCyrillic", "Cyrillic Letters", 12, 40, 85, 13);
  c.checks["ShowCyrillic"]->Set_Tool_Tip("Cyrillic characters & Glyphs for planets");
  // Constellations.
  c.Frame1[4] = Frame(*w, "Constellation Detail", 0, 208, 213, 45);
  check(*c.Frame1[4], "ShowGuides", "Guides", 12, 20, 61, 17);
  check(*c.Frame1[4], "ShowConstellations", "Name", 120, 20, 65, 17);
  // Buttons.
  c.Command1 = std::make_unique<Button>(*w, "PopUp Detail");
  c.Command1->Move(4, 260, 85, 17);
  c.Command1->On_Click = [this] { Show_Details(true); };
  c.Command3 = std::make_unique<Button>(*w, "Close");
  c.Command3->Move(152, 260, 57, 17);
  c.Command3->On_Click = [this] { Close(); };
  // The pop-up detail panel.
  c.Frame2 = Frame(*w, "Pop Up Detail", 0, 256, 213, 189);
  Window& f2 = *c.Frame2;
  for (const Detail_Box& d : Detail_Boxes) {
    auto b = std::make_unique<Check_Box>(f2, d.Caption);
    b->Move(d.X, d.Y, d.W, 13);
    int index = d.Index;
    b->On_Click = [this, index] { Popup_Detail_Click(index); };
    c.PopUpDetails[d.Index] = std::move(b);
  }
  c.Frame1[2] = Frame(f2, "", 4, 44, 201, 17);
  auto alt_box = std::make_unique<Check_Box>(*c.Frame1[2], "Altitude");
  alt_box->Move(8, 0, 57, 13);
  alt_box->On_Click = [this] { Popup_Detail_Click(6); };
  c.PopUpDetails[6] = std::move(alt_box);
  c.Option1[0] = option(*c.Frame1[2], "App. Alt.", 72, 0, 65, 13);
  c.Option1[1] = option(*c.Frame1[2], "True", 148, 0, 45, 13);
  c.Frame1[3] = Frame(f2, "", 8, 68, 193, 17);
  auto az_box = std::make_unique<Check_Box>(*c.Frame1[3], "Azimuth");
  az_box->Move(4, 0, 57, 13);
  az_box->On_Click = [this] { Popup_Detail_Click(7); };
  c.PopUpDetails[7] = std::move(az_box);
  c.Option1[2] = option(*c.Frame1[3], "Magnetic", 68, 0, 65, 13);
  c.Option1[3] = option(*c.Frame1[3], "True", 144, 0, 49, 13);
  // The defaults are set before Kind_Click is attached below. The altitude and azimuth boxes are
  // still unchecked here, so a run of that handler at this point would clear all four altitude and
  // azimuth flags.
  c.Option1[0]->Set_Value(true);
  c.Option1[3]->Set_Value(true);
  for (Option_Button* o : {c.Option1[0].get(), c.Option1[1].get(), c.Option1[2].get(), c.Option1[3].get()})
    o->On_Click = [this] { Kind_Click(); };
  c.Command2 = std::make_unique<Button>(f2, "Close PopUp Details");
  c.Command2->Move(4, 164, 105, 17);
  c.Command2->On_Click = [this] { Show_Details(false); };
  c.Command4 = std::make_unique<Button>(f2, "Close Options");
  c.Command4->Move(136, 164, 73, 17);
  c.Command4->On_Click = [this] { Close(); };
  c.Frame2->Hide();

  // The window works by keys as a dialog does: its controls take the keys
  // in their tab order, and Escape closes it wherever the keys are in it.
  for (const Named_Control& n : Named_Controls()) n.control->Set_Tab_Index(n.tab_index);
  auto escape_closes = [this](int key, int) {
    if (key == VK_ESCAPE) Close();
  };
  // Each frame is a window in its own right, so the key preview and the handler are set on every
  // one, not just on the outer window.
  for (Window* frame : {c.win.get(), c.Frame1[0].get(), c.Frame1[1].get(), c.Frame1[2].get(), c.Frame1[3].get(),
                        c.Frame1[4].get(), c.Frame2.get()}) {
    frame->Set_Key_Preview(true);
    frame->On_Key_Down = escape_closes;
  }
}

// The single table of control names and tab positions, used for the tab order, for lookup by name
// and for finding the focus. The map keys must be spelled as in Build, since [] would add a null
// entry for a new spelling. The pointers stay owned by Controls and the list is empty before
// Build.
std::vector<cPlotOptions::Named_Control> cPlotOptions::Named_Controls() const {
  if (!c_) return {};
  Controls& c = *c_;
  std::vector<Named_Control> named = {
      {"VisStars", c.VisStars.get(), 0},
      {"NorthernStars", c.NorthernStars.get(), 1},
      {"SouthernStars", c.SouthernStars.get(), 2},
      {"EquatorialStars", c.EquatorialStars.get(), 3},
      {"MainStarCombo", c.MainStarCombo.get(), 4},
      {"BkGndStarsCombo", c.BkGndStarsCombo.get(), 5},
      {"MinorPlanets", c.checks["MinorPlanets"].get(), 6},
      {"ShowNames", c.checks["ShowNames"].get(), 7},
      {"ShowDesigs", c.checks["ShowDesigs"].get(), 8},
      {"ShowCyrillic", c.checks["ShowCyrillic"].get(), 9},
      {"Command1", c.Command1.get(), 10},
      {"PopUpDetails(0)", c.PopUpDetails[0].get(), 11},
      {"PopUpDetails(5)", c.PopUpDetails[5].get(), 12},
      {"PopUpDetails(6)", c.PopUpDetails[6].get(), 13},
      {"Option1(0)", c.Option1[0].get(), 14},
      {"Option1(1)", c.Option1[1].get(), 15},
      {"PopUpDetails(7)", c.PopUpDetails[7].get(), 16},
      {"Option1(2)", c.Option1[2].get(), 17},
      {"Option1(3)", c.Option1[3].get(), 18},
      {"PopUpDetails(4)", c.PopUpDetails[4].get(), 19},
      {"PopUpDetails(1)", c.PopUpDetails[1].get(), 20},
      {"PopUpDetails(2)", c.PopUpDetails[2].get(), 21},
      {"PopUpDetails(3)", c.PopUpDetails[3].get(), 22},
      {"PopUpDetails(9)", c.PopUpDetails[9].get(), 23},
      {"PopUpDetails(10)", c.PopUpDetails[10].get(), 24},
      {"PopUpDetails(12)", c.PopUpDetails[12].get(), 25},
      {"Command2", c.Command2.get(), 26},
      {"Command4", c.Command4.get(), 27},
      {"Command3", c.Command3.get(), 35},
      {"ShowConstellations", c.checks["ShowConstellations"].get(), 37},
      {"ShowGuides", c.checks["ShowGuides"].get(), 38},
      {"ShowRA", c.checks["ShowRA"].get(), 42},
  };
  return named;
}

// Returns an empty string when no listed control has the focus or the window has not been built.
std::string cPlotOptions::Control_With_Keys() const {
  for (const Named_Control& n : Named_Controls())
    if (n.control->Has_Focus()) return n.name;
  return {};
}

Control* cPlotOptions::Named(const std::string& name) const {
  for (const Named_Control& n : Named_Controls())
    if (n.name == name) return n.control;
  return nullptr;
}

// Copies the current settings into the controls; the window must have been built. Handlers are
// held off throughout: otherwise setting the first box could run ChangeDisplay, which would read
// the boxes not yet loaded and write their old states over the settings.
void cPlotOptions::Load_Controls() {
  Controls& c = *c_;
  setting_controls_ = true;
  c.checks["ShowCyrillic"]->Set_Value(Is_True(Show_Cyrillic));
  c.checks["ShowNames"]->Set_Value(Is_True(Atlas_Show_Names));
  c.checks["ShowGuides"]->Set_Value(Is_True(Atlas_Show_Guides));
  c.checks["ShowDesigs"]->Set_Value(Is_True(Atlas_Show_Desigs));
  c.checks["ShowConstellations"]->Set_Value(Is_True(Atlas_Show_Constellations));
  c.checks["ShowRA"]->Set_Value(Is_True(Atlas_Show_RA));
  c.checks["MinorPlanets"]->Set_Value(Is_True(Bodies_Options.Minor_Planets));
  c.EquatorialStars->Set_Value(Is_True(Atlas_Equatorial));
  c.VisStars->Set_Value(Is_True(Atlas_Visible));
  c.NorthernStars->Set_Value(Is_True(Atlas_North));
  c.SouthernStars->Set_Value(Is_True(Atlas_South));
  // The magnitudes as every number is shown now, with its decimal mark.
  for (auto [combo, texts] : {std::pair{c.MainStarCombo.get(), std::span<const char* const>(Main_Texts)},
                              std::pair{c.BkGndStarsCombo.get(), std::span<const char* const>(Background_Texts)}}) {
    // Emptied first because this runs at each opening and the texts would otherwise pile up. The
    // selections are set only after the lists are full again.
    combo->Clear();
    for (const char* t : texts) combo->Add_Item(With_Decimal_Mark(t));
  }
  c.MainStarCombo->Set_List_Index(Main_Item_Of_Limit(Atlas_Main_Limit));
  c.BkGndStarsCombo->Set_List_Index(Background_Item_Of_Limit(Atlas_Background_Limit));
  for (auto& [index, box] : c.PopUpDetails) {
    // Boxes 6 and 7 have no single flag and are passed over here. Below, each is checked if either
    // of its two kinds is on.
    if (VBool* flag = Detail_Flag(index)) box->Set_Value(Is_True(*flag));
  }
  c.PopUpDetails[6]->Set_Value(Is_True(Popup_Show_True_Alt) || Is_True(Popup_Show_Obs_Alt));
  c.PopUpDetails[7]->Set_Value(Is_True(Popup_Show_True_Az) || Is_True(Popup_Show_Mag_Az));
  setting_controls_ = false;
}

// The controls are reloaded at each opening, so settings changed while the window was hidden show
// correctly. The details panel comes back as it was last left, through details_shown_.
void cPlotOptions::Open() {
  // Noted before Build fills c_, so that the placing below is done once and a reopened window
  // stays where the user moved it.
  bool first = !c_;
  if (!c_) Build();
  Load_Controls();
  Show_Details(details_shown_);
  Set_Alt_Option_Caption();
  // First shown beside the atlas, at the right of its tool strip.
  if (first && PlotStars().Is_Open()) {
    RECT atlas = PlotStars().Win().Window_Rect();
    RECT tools = PlotStars().Tool_Rect(8);
    c_->win->Move_To(atlas.Left + tools.Right + 40, atlas.Top + 80);
  }
  // It takes the keys as it opens, as a window manager gives them to a
  // window that opens, its first control having them; closed, it gives
  // them back to the atlas.
  c_->win->Show();
  c_->win->Activate();
  Focus_First_Control(*c_->win);
}

void cPlotOptions::Press(const std::string& caption) {
  if (Button* b = Shown_Button(caption)) b->Click();
}

// Matches the caption exactly and passes over hidden buttons, so Press does nothing for a button
// that the present layout does not show.
Button* cPlotOptions::Shown_Button(const std::string& caption) {
  if (!c_) return nullptr;
  for (Button* b : {c_->Command1.get(), c_->Command2.get(), c_->Command3.get(), c_->Command4.get()})
    if (b && b->Visible() && b->Caption() == caption) return b;
  return nullptr;
}

Window* cPlotOptions::Win() { return c_ ? c_->win.get() : nullptr; }

// Only hides the window. The controls and the choice of details panel are kept for the next Open.
void cPlotOptions::Close() {
  if (c_ && c_->win) c_->win->Hide();
}

// Needs a built window, as c_ is used unchecked. The panel lies at y = 256, over the two buttons
// at y = 260, so the window grows to 256 + 189 = 445 pixels to hold it and shrinks back to 280
// without it.
void cPlotOptions::Show_Details(bool on) {
  details_shown_ = on;
  Controls& c = *c_;
  // The panel and the buttons it covers change places so that the keys,
  // on the button pressed, go on to the next control shown.
  if (on) {
    c.Frame2->Show();
    c.Command1->Set_Visible(false);
    c.Command3->Set_Visible(false);
    c.win->Set_Client_Size(213, 256 + 189);
  } else {
    c.Command1->Set_Visible(true);
    c.Command3->Set_Visible(true);
    c.Frame2->Hide();
    c.win->Set_Client_Size(213, 280);
  }
}

void cPlotOptions::Set_Alt_Option_Caption() {
  if (!c_) return;
  // IE is tested first, so with both IE and HtEye set the caption is "Sex. Alt.". Only the text
  // changes: the button sets Popup_Show_Obs_Alt under any of its captions.
  c_->Option1[0]->Set_Caption(User_Settings.IE != 0 ? "Sex. Alt." : User_Settings.HtEye != 0 ? "Obs. Alt." : "App. Alt.");
}

void cPlotOptions::Refresh_Tool_Tips() {
  if (Is_Open()) PlotOptions_Set_ToolTips(*this);
}

// The index matters only for "Label2", where 0 is the label of the main list and 13 that of the
// background list. Names that match nothing are ignored, and find keeps them from being added to
// the map.
void cPlotOptions::Set_Tool_Tip(const std::string& control, std::int32_t index, const std::string& text) {
  if (!c_) return;
  Controls& c = *c_;
  if (control == "MainStarCombo") c.MainStarCombo->Set_Tool_Tip(text);
  else if (control == "BkGndStarsCombo") c.BkGndStarsCombo->Set_Tool_Tip(text);
  else if (control == "Label2" && index == 0) c.main_label->Set_Tool_Tip(text);
  else if (control == "Label2" && index == 13) c.background_label->Set_Tool_Tip(text);
  else if (auto it = c.checks.find(control); it != c.checks.end()) it->second->Set_Tool_Tip(text);
}

std::string cPlotOptions::Tool_Tip(const std::string& control, std::int32_t index) const {
  if (!c_) return {};
  const Controls& c = *c_;
  if (control == "MainStarCombo") return c.MainStarCombo->Tool_Tip();
  if (control == "BkGndStarsCombo") return c.BkGndStarsCombo->Tool_Tip();
  if (control == "Label2" && index == 0) return c.main_label->Tool_Tip();
  if (control == "Label2" && index == 13) return c.background_label->Tool_Tip();
  if (auto it = c.checks.find(control); it != c.checks.end()) return it->second->Tool_Tip();
  return {};
}

// Turns a level into a list item by subtracting 3: level 5 gives item 2, "5 Mag.", and levels
// outside 3 to 10 go to the nearest end. The main list is then held to item b + 1, the same
// magnitude. The handlers are held off, so only the lists move; the limits and the chart stay as
// they are.
void cPlotOptions::Set_Background_Stars_Level(std::int32_t level) {
  if (!c_) return;
  setting_controls_ = true;
  int b = std::clamp(level - 3, 0, 7);
  c_->BkGndStarsCombo->Set_List_Index(b);
  if (c_->MainStarCombo->List_Index() > b + 1) c_->MainStarCombo->Set_List_Index(b + 1);
  setting_controls_ = false;
}

// Before the window is built the answer comes from the limit in force, so callers need not open
// the window first.
int cPlotOptions::Main_Item() const { return c_ ? c_->MainStarCombo->List_Index() : Main_Item_Of_Limit(Atlas_Main_Limit); }
int cPlotOptions::Background_Item() const {
  return c_ ? c_->BkGndStarsCombo->List_Index() : Background_Item_Of_Limit(Atlas_Background_Limit);
}

// Raising the main list takes the background list up with it: choosing item 4 (6 Mag.) with the
// background at item 2 moves that to item 3, also 6 Mag. The flag is dropped again before
// ChangeDisplay, which returns at once while it is set.
void cPlotOptions::Choose_Main_Item(int item) {
  if (!c_) Build();
  setting_controls_ = true;
  c_->MainStarCombo->Set_List_Index(item);
  // The background list never drops below the main list's twin.
  if (c_->BkGndStarsCombo->List_Index() < item - 1) c_->BkGndStarsCombo->Set_List_Index(item - 1);
  setting_controls_ = false;
  // Item 2 is "4 Mag."; the background list has the same magnitude at item 1, hence the different
  // threshold in Choose_Background_Item.
  if (item >= 2 && !Tycho_Numbers_Loaded()) Load_Tycho_Numbers();
  ChangeDisplay();
}

void cPlotOptions::Choose_Background_Item(int item) {
  if (!c_) Build();
  setting_controls_ = true;
  c_->BkGndStarsCombo->Set_List_Index(item);
  // The opposite pull to Choose_Main_Item: here the main list gives way. Background item 1 with
  // main item 4 brings the main list down to 2, so both stand at 4 Mag.
  if (c_->MainStarCombo->List_Index() > item + 1) c_->MainStarCombo->Set_List_Index(item + 1);
  setting_controls_ = false;
  if (item >= 1 && !Tycho_Numbers_Loaded()) Load_Tycho_Numbers();
  ChangeDisplay();
}

void cPlotOptions::Check(const char* name, bool on) {
  if (!c_) Build();
  auto it = c_->checks.find(name);
  // setting_controls_ is not raised here, so a click reported by Set_Value is acted on like one
  // from the user. An unknown name is ignored.
  if (it != c_->checks.end()) it->second->Set_Value(on ? 1 : 0);
}

void cPlotOptions::Choose_Projection(const char* view) {
  // Load_Controls sets these option buttons too; without this test, showing the current projection
  // could start a switch to it.
  if (setting_controls_) return;
  PlotStars().Switch_Projection(view);
}

// Takes all the view settings from the controls at once, brings the star limits into line, and
// redraws. The costly rebuild of the projection is done only when the lists built earlier no
// longer fit the limits.
void cPlotOptions::ChangeDisplay() {
  if (setting_controls_ || !c_) return;
  Controls& c = *c_;
  auto checked = [&](const char* n) { return To_VB(c.checks[n]->Value() == 1); };
  Show_Cyrillic = checked("ShowCyrillic");
  Atlas_Show_Names = checked("ShowNames");
  Atlas_Show_Desigs = checked("ShowDesigs");
  Atlas_Show_Constellations = checked("ShowConstellations");
  Atlas_Show_Guides = checked("ShowGuides");
  Atlas_Show_RA = checked("ShowRA");
  Bodies_Options.Minor_Planets = checked("MinorPlanets");
  int main_item = c.MainStarCombo->List_Index();
  // With no selection (-1) the limit is left alone; Main_Item_Limit would otherwise turn it into
  // the navigation stars.
  if (main_item >= 0) Atlas_Main_Limit = Main_Item_Limit(main_item);
  if (main_item - 1 > c.BkGndStarsCombo->List_Index()) {
    // Guarded so that moving the list here does not call Choose_Background_Item, which would come
    // back into ChangeDisplay.
    setting_controls_ = true;
    c.BkGndStarsCombo->Set_List_Index(main_item - 1);
    setting_controls_ = false;
  }
  int background_item = c.BkGndStarsCombo->List_Index();
  if (background_item >= 0) Atlas_Background_Limit = Background_Item_Limit(background_item);
  // Compares the limits themselves, not the list items, so the plot list reaches at least as far
  // as the main stars even when the background list has no selection.
  Atlas_Background_Limit = std::max(Atlas_Background_Limit, Atlas_Main_Limit);
  // The equatorial chart holds positions up to the 3.5 magnitude limit even when only the main
  // stars are chosen. The size test below has to expect that number, or it would find a mismatch
  // at every change.
  std::int32_t n = Atlas_Main_Limit == stardata::Last_Nav_Star ? stardata::Limit_Mag_3_5 : Atlas_Main_Limit;
  // Both lists count from slot 0, so a list built for limit 100 has 101 entries. The sizes are
  // made signed before 1 is taken off, so an empty list gives -1, fits no real limit and is
  // rebuilt.
  if (Atlas_Background_Limit != static_cast<std::int32_t>(Plot_Points.size()) - 1 ||
      static_cast<std::int32_t>(Atlas_Main_Positions.size()) - 1 != (Is_True(Atlas_Equatorial) ? n : Atlas_Main_Limit)) {
    Ensure_Plot_Stars_Loaded();
    Rebuild_Current_Projection();
  }
  PlotStars().DrawBitMaps(true);
}

// Shared by all the pop-up boxes. It stores the new state and loads any catalogue numbers that
// state may need, but does not redraw the chart.
void cPlotOptions::Popup_Detail_Click(int index) {
  if (setting_controls_) return;
  Controls& c = *c_;
  bool v = c.PopUpDetails[index]->Value() == 1;
  if (VBool* flag = Detail_Flag(index)) *flag = To_VB(v);
  if (index == 6) {
    // The box and its option button together decide: at most the chosen kind is turned on, and
    // unchecking the box clears both.
    Popup_Show_Obs_Alt = To_VB(v && c.Option1[0]->Value());
    Popup_Show_True_Alt = To_VB(v && c.Option1[1]->Value());
  }
  if (index == 7) {
    Popup_Show_Mag_Az = To_VB(v && c.Option1[2]->Value());
    Popup_Show_True_Az = To_VB(v && c.Option1[3]->Value());
  }
  // The index is built only if the load succeeds. Numbers already loaded are not read again, so
  // the cost falls on the first click.
  if (index == 9 && !HD_Numbers_Loaded() && Load_HD_Numbers()) Build_HD_Index();
  if (index == 10 && !HIP_Numbers_Loaded() && Load_HIP_Numbers()) Build_Hip_Index();
  if (index == 12 && !Tycho_Numbers_Loaded()) Load_Tycho_Numbers();
  // A derived flag, on while any of the three designation kinds is on. It is worked out after the
  // clicked box's own flag has been stored, so it already counts this click.
  Popup_Show_Designation = To_VB(Is_True(Popup_Show_Variable) || Is_True(Popup_Show_Flamsteed) ||
                                 Is_True(Popup_Show_Bayer));
}

// The kind buttons follow their boxes: a kind chosen while its box is
// unchecked waits for the box.
void cPlotOptions::Kind_Click() {
  if (setting_controls_ || !c_) return;
  Controls& c = *c_;
  bool alt = c.PopUpDetails[6]->Value() == 1, az = c.PopUpDetails[7]->Value() == 1;
  // All four flags are set afresh from the boxes and buttons, so it does not matter which button
  // was clicked and no kind chosen earlier stays on.
  Popup_Show_Obs_Alt = To_VB(alt && c.Option1[0]->Value());
  Popup_Show_True_Alt = To_VB(alt && c.Option1[1]->Value());
  Popup_Show_Mag_Az = To_VB(az && c.Option1[2]->Value());
  Popup_Show_True_Az = To_VB(az && c.Option1[3]->Value());
}

// Kept to the end of the process, like the atlas window.
cPlotOptions& PlotOptions() {
  // A pointer rather than a static object, so no destructor runs at process exit. The first call
  // makes only this object; the window and its controls come later, in Build.
  static cPlotOptions* options = new cPlotOptions;
  return *options;
}

}  // namespace mv
