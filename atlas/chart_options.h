// "Plotting Options": the star atlas's companion window. The projection,
// how many stars are plotted and how many carry details, the texts and
// lines drawn, the minor planets, R.A. instead of S.H.A., Greek glyphs, and
// the details of the hover card. Each change goes at once into the atlas
// state and the chart is redrawn.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/hover/hover_texts.h"
#include "screens/altitude_captions.h"

namespace mv {

class Button;
class Control;
class Window;

// The limits the two lists select: main item 0 is the navigational stars,
// main item i (1..8) and background item i - 1 the same magnitude limit.
std::int32_t Main_Item_Limit(int item);
std::int32_t Background_Item_Limit(int item);
int Main_Item_Of_Limit(std::int32_t limit);        // -1 none
int Background_Item_Of_Limit(std::int32_t limit);  // -1 none

class cPlotOptions : public Altitude_Captions, public Chart_Options_Tips, public Tool_Tip_Target {
 public:
  cPlotOptions();
  ~cPlotOptions() override;
  // Opens the window beside the atlas, its controls read from the atlas state.
  void Open();
  void Close();
  bool Is_Open() const;
  // Copies every chart option into the atlas state and redraws the atlas.
  void ChangeDisplay();
  // Reads every control from the atlas state again (a choice another window
  // changed: the R.A. a sight file's settings bring), without acting on it.
  void Load_Controls();
  // The observer's kind of altitude ("App. Alt.", "Obs. Alt.", "Sex. Alt.").
  void Set_Alt_Option_Caption();
  // Altitude_Captions: the altitude choice's caption.
  void Retitle_Altitude_Captions() override { Set_Alt_Option_Caption(); }
  // Chart_Options_Tips: while open, the tool tips for the help level now.
  void Refresh_Tool_Tips() override;
  // Tool_Tip_Target: the tool tips by the names the help texts use
  // ("Label2" items 0 and 13 are the two list captions).
  void Set_Tool_Tip(const std::string& control, std::int32_t index, const std::string& text) override;
  // The tool tip shown now, by the same names ("" before the window is built).
  std::string Tool_Tip(const std::string& control, std::int32_t index) const;
  // Shows background level (4..10, magnitude) without acting on it.
  void Set_Background_Stars_Level(std::int32_t level);

  // The controls as a user sets them (for tests and the window itself).
  void Choose_Main_Item(int item);
  void Choose_Background_Item(int item);
  int Main_Item() const;
  int Background_Item() const;
  void Check(const char* name, bool on);
  void Choose_Projection(const char* view);
  // Presses the button shown with this caption ("PopUp Detail", "Close").
  void Press(const std::string& caption);
  // The button shown with this caption, or null; the window (null before
  // it is built).
  Button* Shown_Button(const std::string& caption);
  Window* Win();
  // The control that has the keys, by its name ("VisStars", "ShowDesigs",
  // "Command3", "PopUpDetails(6)", "Option1(2)"); "" for none.
  std::string Control_With_Keys() const;
  // The control of that name (null before the window is built).
  Control* Named(const std::string& name) const;

  struct Controls;

 private:
  // The controls by name, with their places in the window's tab order.
  struct Named_Control {
    std::string name;
    Control* control;
    int tab_index;
  };
  std::vector<Named_Control> Named_Controls() const;
  std::unique_ptr<Controls> c_;
  bool setting_controls_ = false;
  bool details_shown_ = false;
  void Build();
  void Popup_Detail_Click(int index);
  void Kind_Click();
  void Show_Details(bool on);
};

cPlotOptions& PlotOptions();

}  // namespace mv
