// The Find Star dialog driven as a user would, without a display: lists
// chosen, boxes typed into, options changed, the dialog closed and opened
// again. Stars are checked against their published identifications
// (SIMBAD): Sirius alpha = 9 CMa, HD 48915, HIP 32349, TYC 5949-2777-1;
// Betelgeuse alpha Ori, HD 39801, HIP 27989, TYC 129-1873-1; Vega alpha
// Lyr, HD 172167; R Leonis HIP 48036. Sirius' S.H.A. for 2026 January 1
// from the Nautical Almanac 2026: 258° 25'.
#include <gtest/gtest.h>

#include <clocale>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/shell/catalogue_services.h"
#include "app/tables/column_helpers.h"
#include "catalogue/find_star/find_star.h"
#include "app/settings/user_data.h"
#include "catalogue/catalogue_numbers.h"
#include "catalogue/star_body_table.h"
#include "catalogue/star_catalogue.h"
#include "catalogue/tests/catalogue_fixture.h"
#include "catalogue/variable_stars.h"
#include "platform/application.h"
#include "platform/text_fit.h"
#include "platform/tests/system_languages.h"

namespace mv {
namespace {

using namespace stardata;

std::string Artefact(const std::string& name) {
  const char* dir = std::getenv("MARIVANE_ARTEFACTS");
  std::filesystem::path p = dir && *dir ? dir : std::filesystem::temp_directory_path().string();
  std::filesystem::create_directories(p);
  return (p / name).string();
}

int Position_Of_Text(const List_Control& list, const std::string& text) {
  for (int i = 0; i < list.List_Count(); ++i) {
    if (list.List(i) == text) return i;
  }
  return -1;
}

std::string Selected(const List_Control& list) { return list.List_Index() < 0 ? "" : list.List(list.List_Index()); }

// Twips of a control's left and top edges in its frame.
int Left_Twips(const Control& c) { return c.Rect().Left * 15; }
int Top_Twips(const Control& c) { return c.Rect().Top * 15; }

class Find_Star_Dialog : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    static int argc = 1;
    static char name[] = "app_test";
    static char* argv[] = {name, nullptr};
    App::Init(argc, argv);
  }
  void SetUp() override {
    testing_support::Fresh_Startup();
    User_Settings.HelpLevel = 0;
    Atlas_Show_RA = VB_FALSE;
    Atlas_Open = VB_FALSE;
    dialog_ = std::make_unique<Find_Star>();
  }
  void TearDown() override {
    dialog_.reset();
    Atlas_Open = VB_FALSE;
  }
  Find_Star& D() { return *dialog_; }
  Find_Star_Form& F() { return *dialog_->Form(); }
  void Choose(List_Control& list, const std::string& text) {
    const int p = Position_Of_Text(list, text);
    ASSERT_GE(p, 0) << text;
    list.Set_List_Index(p);
  }
  // The dialog opened on Sirius with its HD, Hipparcos and Tycho boxes
  // shown, as the options panel shows them.
  void Open_With_Catalogue_Boxes() {
    D().Open();
    F().BtnOptions_Invoke.Click();
    F().ShowHD.Set_Value(1);
    F().ShowHip.Set_Value(1);
    F().ShowTycho.Set_Value(1);
    F().Btn_CloseOptions1.Click();
    ASSERT_EQ(D().Current_Star, Star_Sirius);
  }
  void Type(Text_Box& box, const std::string& text, int key) {
    box.Set_Text(text);
    int k = key;
    box.On_Key_Press(k);
    EXPECT_EQ(k, 0);  // the key is consumed
  }

  std::unique_ptr<Find_Star> dialog_;
};

TEST_F(Find_Star_Dialog, First_Opening_Shows_Sirius_In_The_Default_Layout) {
  D().Open();
  ASSERT_TRUE(D().Is_Open());
  EXPECT_EQ(F().Form.Caption(), "  Find Star");
  EXPECT_EQ(D().Current_Star, Star_Sirius);
  EXPECT_EQ(D().Mag_Limit_Entry, 0);
  EXPECT_EQ(Selected(F().MagLimitCombo), "Main Stars");

  // Main Stars: the names of the navigational stars; the star's entries
  // selected in every list.
  EXPECT_TRUE(F().NamesCombo.Visible());
  EXPECT_FALSE(F().AllNamesCombo.Visible());
  EXPECT_EQ(F().NamesCombo.List_Count(), Nav_Star_Count);
  EXPECT_EQ(Selected(F().NamesCombo), "Sirius");
  EXPECT_EQ(Selected(F().ConstelCombo), "Canis Major");
  EXPECT_EQ(Selected(F().BayerCombo), "Alpha");
  EXPECT_EQ(Selected(F().FlamstedCombo), "9");
  EXPECT_FALSE(F().VarCombo.Visible());

  // The detail panel: observed altitude, true azimuth, S.H.A.
  EXPECT_EQ(F().sAlt.Caption(), "Obs. Alt.");
  EXPECT_EQ(F().sRA.Caption(), "S.H.A.");
  EXPECT_TRUE(F().lblSHA.Visible());
  EXPECT_FALSE(F().lblRA.Visible());
  EXPECT_EQ(F().lblSHA.Caption().substr(0, 10), "258\xC2\xB0 25'.");
  EXPECT_EQ(F().lblAz.Caption().back(), 'T');
  EXPECT_EQ(F().OrlinTxt.Text(), "12");

  // Lists packed leftwards from the constellations (Names, Flamsteed,
  // Bayer, Constellation), positions at 600 twips, buttons at 1320, the
  // client 8355 x 1665 twips.
  EXPECT_EQ(Left_Twips(F().BayerCombo), 6480 - 1155);
  EXPECT_EQ(Left_Twips(F().FlamstedCombo), 6480 - 1155 - 705);
  EXPECT_EQ(Top_Twips(F().btnOK), 1320);
  EXPECT_EQ(F().Form.Client_Width(), Twips_To_Pixels(8355));
  EXPECT_EQ(F().Form.Client_Height(), Twips_To_Pixels(1665));
  EXPECT_FALSE(F().FrameCatalogues.Is_Visible());

  // Tool tips: the static ones at help level 0, the limit's, Locate Star's.
  EXPECT_EQ(F().btnOK.Tool_Tip(), "Exit Find Star (or press Esc)");
  EXPECT_EQ(F().Label2[6]->Tool_Tip(), "Limit the Stars which can be searched");
  EXPECT_EQ(F().ConstelCombo.Tool_Tip(), "Limited to Constellations containing Main Stars");
  EXPECT_FALSE(F().btnLocateStar.Enabled());
  EXPECT_EQ(F().btnLocateStar.Tool_Tip(), "The Star Atlas Screen is not in use.");

  F().Form.Paint_Now();
  EXPECT_TRUE(F().Form.Grab_Png(Artefact("find_star_sirius.png")));
  D().Close();
  EXPECT_FALSE(D().Is_Open());
}

TEST_F(Find_Star_Dialog, Lists_Select_Stars_And_Follow_The_Shown_Star) {
  D().Open();
  Choose(F().NamesCombo, "Vega");
  EXPECT_EQ(D().Current_Star, 14);
  EXPECT_EQ(Selected(F().ConstelCombo), "Lyra");
  EXPECT_EQ(Selected(F().BayerCombo), "Alpha");

  // A constellation chosen: its first Bayer star.
  Choose(F().ConstelCombo, "Orion");
  EXPECT_EQ(D().Current_Star, Star_Betelgeuse);
  EXPECT_EQ(Selected(F().NamesCombo), "Betelgeuse");
  Choose(F().BayerCombo, "Beta");
  EXPECT_EQ(Selected(F().NamesCombo), "Rigel");
  EXPECT_EQ(Selected(F().BayerCombo), "Beta");

  // The own-number box: "+" from 150 goes on to the last navigational star.
  Type(F().OrlinTxt, "150", Key_Plus);
  EXPECT_EQ(D().Current_Star, Star_Acamar);
  EXPECT_EQ(Selected(F().NamesCombo), "Acamar");
  EXPECT_EQ(Selected(F().ConstelCombo), "Eridanus");
  EXPECT_EQ(D().Beeps, 0);
  Type(F().OrlinTxt, "300", Key_Enter);
  EXPECT_EQ(D().Current_Star, Star_Acamar);
  EXPECT_EQ(D().Beeps, 1);
}

TEST_F(Find_Star_Dialog, Search_All_Names_Keeps_The_Chosen_Name_And_Lists_The_Others) {
  D().Open();
  F().BtnOptions_Invoke.Click();
  F().ShowAllNames.Set_Value(1);  // refills the all-names list at once
  F().ShowOtherNames.Set_Value(1);
  F().Btn_CloseOptions0.Click();
  EXPECT_TRUE(F().AllNamesCombo.Visible());
  EXPECT_FALSE(F().NamesCombo.Visible());
  EXPECT_GT(F().AllNamesCombo.List_Count(), Nav_Star_Count);
  // Sirius is also Canicula and Aschere (the catalogue's names).
  EXPECT_EQ(Selected(F().AllNamesCombo), "Sirius");
  EXPECT_EQ(F().lblOtherNames.Caption(), "(Aschere; Canicula)");
  Choose(F().AllNamesCombo, "Canicula");
  EXPECT_EQ(D().Current_Star, Star_Sirius);
  EXPECT_EQ(Selected(F().AllNamesCombo), "Canicula");
  // The primary name, not the one shown, in capitals.
  EXPECT_EQ(F().lblOtherNames.Caption(), "(Aschere; SIRIUS)");
  EXPECT_EQ(F().lblOtherNames.Tool_Tip(), "Other names for this Star");
  EXPECT_TRUE(F().FrameOtherNames.Is_Visible());
}

// On a computer set to Turkish, whose case rules give "i" the capital
// "İ" (which the C library, a byte at a time, leaves as "i"): the name the
// star is known by is in capitals all the same. It read "SiRiUS".
TEST_F(Find_Star_Dialog, The_Primary_Name_Is_In_Capitals_Under_Turkish_Case_Rules) {
  MV_NEEDS_LANGUAGE("tr_TR.UTF-8");
  const std::string kept = std::setlocale(LC_ALL, nullptr);
  ASSERT_NE(std::setlocale(LC_ALL, "tr_TR.UTF-8"), nullptr);
  D().Open();
  F().BtnOptions_Invoke.Click();
  F().ShowAllNames.Set_Value(1);
  F().ShowOtherNames.Set_Value(1);
  F().Btn_CloseOptions0.Click();
  Choose(F().AllNamesCombo, "Canicula");
  const std::string shown = F().lblOtherNames.Caption();
  std::setlocale(LC_ALL, kept.c_str());
  EXPECT_EQ(shown, "(Aschere; SIRIUS)");
}

TEST_F(Find_Star_Dialog, Catalogue_Boxes_And_Variables_Under_No_Limit) {
  D().Open();
  F().BtnOptions_Invoke.Click();
  EXPECT_TRUE(F().OptionFrame.Is_Visible());
  EXPECT_FALSE(F().DataFrame.Is_Visible());
  // Checking the boxes loads the tables at once.
  F().ShowHD.Set_Value(1);
  F().ShowHip.Set_Value(1);
  F().ShowTycho.Set_Value(1);
  F().ShowVariables.Set_Value(1);
  F().ShowOtherNames.Set_Value(1);
  EXPECT_TRUE(HD_Numbers_Loaded());
  EXPECT_TRUE(HIP_Numbers_Loaded());
  EXPECT_TRUE(Tycho_Numbers_Loaded());
  EXPECT_TRUE(Variable_Stars_Loaded());
  Choose(F().MagLimitCombo, "No Limit");
  EXPECT_EQ(Star_Catalogue_Upper_Bound(), Last_Star);
  EXPECT_EQ(Star_Table_Upper_Bound(), Last_Star);
  EXPECT_EQ(F().NamesCombo.Tool_Tip(), "Showing All");
  F().Btn_CloseOptions1.Click();
  EXPECT_TRUE(F().DataFrame.Is_Visible());

  // The strip: H.D. at 0 with its box at 1560, Hip. at 3060 / 4500, Tycho at 5940 / 6720.
  EXPECT_EQ(Left_Twips(F().HdTxt), 1560);
  EXPECT_EQ(Left_Twips(F().HipTxt), 4500);
  EXPECT_EQ(Left_Twips(F().TychoTxt), 6720);
  EXPECT_EQ(Left_Twips(F().sTyc), 5940);
  EXPECT_EQ(F().HdTxt.Text(), "48915");
  EXPECT_EQ(F().HipTxt.Text(), "32349");
  EXPECT_EQ(F().TychoTxt.Text(), "5949-2777-1");
  // Positions at 480 + 435 + 120 below the other-names strip, then the strip.
  EXPECT_EQ(F().Form.Client_Height(), Twips_To_Pixels(1035 + 495 + 120 + 360 + 105 + 315 + 30));

  Type(F().HdTxt, "39801", Key_Enter);
  EXPECT_EQ(D().Current_Star, Star_Betelgeuse);
  EXPECT_EQ(F().HipTxt.Text(), "27989");
  EXPECT_EQ(F().TychoTxt.Text(), "129-1873-1");
  // The other names of the star, the shown one left out.
  EXPECT_EQ(F().lblOtherNames.Caption().front(), '(');
  EXPECT_EQ(F().lblOtherNames.Caption().find("Betelgeuse"), std::string::npos);

  Type(F().TychoTxt, "5949 2777 1", Key_Enter);
  EXPECT_EQ(D().Current_Star, Star_Sirius);
  // "-" typed after part of an identifier is a separator; with the whole
  // text selected it steps back one place in Tycho order.
  F().TychoTxt.Set_Text("5949");
  F().TychoTxt.Set_Sel(4, 0);
  int minus = Key_Minus;
  F().TychoTxt.On_Key_Press(minus);
  EXPECT_EQ(minus, Key_Minus);
  EXPECT_EQ(D().Current_Star, Star_Sirius);
  F().TychoTxt.Set_Text("5949-2777-1");
  F().TychoTxt.Set_Sel(0, 11);
  F().TychoTxt.On_Key_Press(minus);
  EXPECT_EQ(minus, 0);
  EXPECT_NE(D().Current_Star, Star_Sirius);
  EXPECT_EQ(F().TychoTxt.Sel_Length(), static_cast<int>(F().TychoTxt.Text().size()));
  // Letters never reach the boxes; the HD box takes a decimal point, the
  // Hipparcos box does not.
  for (Text_Box* box : {&F().HdTxt, &F().HipTxt, &F().TychoTxt}) {
    int letter = 'x';
    box->On_Key_Press(letter);
    EXPECT_EQ(letter, 0);
  }
  int point = '.';
  F().HdTxt.On_Key_Press(point);
  EXPECT_EQ(point, '.');
  F().HipTxt.On_Key_Press(point);
  EXPECT_EQ(point, 0);
  Type(F().HdTxt, "172167", Key_Enter);
  EXPECT_EQ(D().Current_Star, 14);

  // R Leonis by its Hipparcos number: a variable without a name; Leo and
  // its variables' list follow, with its entry as stored.
  Type(F().HipTxt, "48036", Key_Enter);
  const std::int32_t r_leo = D().Current_Star;
  EXPECT_EQ(HIP_Numbers[r_leo], 48036);
  EXPECT_EQ(Selected(F().ConstelCombo), "Leo");
  EXPECT_EQ(Selected(F().VarCombo), "R    ");
  EXPECT_EQ(Selected(F().NamesCombo), "");
  EXPECT_EQ(F().lblOtherNames.Caption(), "");
  EXPECT_EQ(F().lblVmag.Caption().back(), 'v');

  // The step buttons: the HD box's right button moves to the next HD
  // number that a star bears.
  const std::int32_t hd = HD_Numbers[r_leo];
  F().btnInct[5]->Click();
  EXPECT_GT(HD_Numbers[D().Current_Star], hd);
  F().btnInct[4]->Click();
  EXPECT_EQ(HD_Numbers[D().Current_Star], hd);

  F().Form.Paint_Now();
  EXPECT_TRUE(F().Form.Grab_Png(Artefact("find_star_catalogues.png")));
}

// Keys typed into a number box as the keyboard gives them: digits and
// the separators with their characters, "{F2}" the key F2.
void Keys(Text_Box& box, const std::string& keys) {
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (keys.compare(i, 4, "{F2}") == 0) {
      box.Simulate_Key(VK_F1 + 1);
      i += 3;
    } else if (keys[i] == '-') {
      box.Simulate_Key(VK_OEM_MINUS, 0, '-');
    } else if (keys[i] == '.') {
      box.Simulate_Key(VK_OEM_PERIOD, 0, '.');
    } else {
      box.Simulate_Key(keys[i], 0, static_cast<unsigned char>(keys[i]));
    }
  }
}

// Each number box: F2 brings back the number of the star shown over what
// was typed, and the number then found is that star; a box takes as many
// characters as it shows whole (the longest HD number and its point, the
// longest Hipparcos number, Tycho identifier and star number), and a
// further one is refused with the warning. The boxes took any length,
// shown with its start cut off.
TEST_F(Find_Star_Dialog, Number_Boxes_Restore_With_F2_And_Refuse_What_They_Cannot_Show) {
  ASSERT_NO_FATAL_FAILURE(Open_With_Catalogue_Boxes());
  struct Box {
    const char* name;
    Text_Box& box;
    const char* shown;    // Sirius
    const char* longest;  // the most the box takes
  };
  const Box boxes[] = {{"HD", F().HdTxt, "48915", "358881."},
                       {"Hipparcos", F().HipTxt, "32349", "120416"},
                       {"Tycho", F().TychoTxt, "5949-2777-1", "9537-12121-1"},
                       {"own number", F().OrlinTxt, "12", "327633"}};
  for (const Box& b : boxes) {
    SCOPED_TRACE(b.name);
    ASSERT_EQ(b.box.Text(), b.shown);
    b.box.Set_Sel(0, static_cast<int>(b.box.Text().size()));
    Keys(b.box, "1234{F2}");
    EXPECT_EQ(b.box.Text(), b.shown);
    EXPECT_EQ(b.box.Sel_Start(), static_cast<int>(b.box.Text().size()));  // the caret at its end
    b.box.Simulate_Key(VK_RETURN, 0, 13);
    EXPECT_EQ(D().Current_Star, Star_Sirius);

    b.box.Set_Sel(0, static_cast<int>(b.box.Text().size()));
    const int beeps = D().Beeps;
    Keys(b.box, b.longest);
    EXPECT_EQ(b.box.Text(), b.longest);
    EXPECT_EQ(D().Beeps, beeps);
    if (b.box.Visible()) {
      EXPECT_TRUE(Cut_Texts(F().Form).empty()) << Describe(Cut_Texts(F().Form));
    }
    Keys(b.box, "7");
    EXPECT_EQ(b.box.Text(), b.longest);
    EXPECT_EQ(D().Beeps, beeps + 1);
    Keys(b.box, "{F2}");
    EXPECT_EQ(b.box.Text(), b.shown);
  }
}

// A number box takes its own editing commands from the keyboard: Ctrl+A
// selects the whole number, so that the next one typed replaces it, Ctrl+X
// cuts it and Ctrl+Z brings it back. The boxes' filter of digits swallowed
// their control characters, and Ctrl+A did nothing.
TEST_F(Find_Star_Dialog, Number_Boxes_Take_Their_Editing_Commands) {
  ASSERT_NO_FATAL_FAILURE(Open_With_Catalogue_Boxes());
  const std::pair<const char*, Text_Box*> boxes[] = {
      {"HD", &F().HdTxt}, {"Hipparcos", &F().HipTxt}, {"Tycho", &F().TychoTxt}, {"own number", &F().OrlinTxt}};
  auto ctrl = [](Text_Box& box, char letter) { box.Simulate_Key(letter, CTRL_MASK, letter - 'A' + 1); };
  for (const auto& [name, box] : boxes) {
    SCOPED_TRACE(name);
    const std::string shown = box->Text();
    ASSERT_FALSE(shown.empty());
    box->Set_Sel(static_cast<int>(shown.size()), 0);  // the caret at the end
    ctrl(*box, 'A');
    EXPECT_EQ(box->Sel_Start(), 0);
    EXPECT_EQ(box->Sel_Length(), static_cast<int>(shown.size()));
    Keys(*box, "7");
    EXPECT_EQ(box->Text(), "7");
    ctrl(*box, 'Z');
    EXPECT_EQ(box->Text(), shown);
    ctrl(*box, 'A');
    ctrl(*box, 'X');
    EXPECT_EQ(box->Text(), "");
    ctrl(*box, 'Z');
    EXPECT_EQ(box->Text(), shown);
  }
}

// Every caption, value and list item of the dialog, with its star data and
// with its options panel, shows whole in the dialog's layout sizes.
TEST_F(Find_Star_Dialog, Every_Caption_Shows_Whole) {
  D().Open();
  std::vector<Cut_Text> cut = Cut_Texts(F().Form);
  F().Form.Grab_Png(Artefact("find_star_captions.png"));
  F().BtnOptions_Invoke.Click();
  auto options = Cut_Texts(F().Form);
  cut.insert(cut.end(), options.begin(), options.end());
  F().Form.Grab_Png(Artefact("find_star_options_captions.png"));
  EXPECT_TRUE(cut.empty()) << Describe(cut);
}

TEST_F(Find_Star_Dialog, Options_Survive_Closing_Even_With_Esc_On_The_Options_Panel) {
  D().Open();
  F().BtnOptions_Invoke.Click();
  F().ShowProperMotion.Set_Value(1);
  F().TrueAlt.Set_Value(true);
  F().ShowRA.Set_Value(true);
  EXPECT_EQ(Atlas_Show_RA, VB_TRUE);
  F().Form.Paint_Now();
  EXPECT_TRUE(F().Form.Grab_Png(Artefact("find_star_options.png")));
  F().Form.Simulate_Key(VK_ESCAPE, 0, 27);
  EXPECT_FALSE(D().Is_Open());

  D().Open();
  EXPECT_EQ(F().ShowProperMotion.Value(), 1);
  EXPECT_TRUE(F().TrueAlt.Value());
  EXPECT_EQ(F().sAlt.Caption(), "True Alt.");
  EXPECT_EQ(F().sRA.Caption(), "R.A.");
  // Three rows with the proper motions: Sirius' R.A. motion in seconds of
  // time beside R.A., its declination motion in seconds of arc.
  EXPECT_EQ(F().FramePositions.Client_Height(), Twips_To_Pixels(735));
  EXPECT_EQ(F().lbldRA.Caption(), "-0s.038");
  EXPECT_EQ(F().lbldDec.Caption(), "-1\".223");
  D().Close();

  // The atlas' R.A. setting turned off elsewhere: no hour angle chosen.
  Atlas_Show_RA = VB_FALSE;
  D().Open();
  EXPECT_FALSE(F().ShowRA.Value());
  EXPECT_FALSE(F().ShowSHA.Value());
  EXPECT_EQ(F().sRA.Caption(), "G.H.A.");
  EXPECT_FALSE(F().lblGHA.Visible());
}

TEST_F(Find_Star_Dialog, Entry_Star_Widens_The_Limit_And_A_Narrower_Limit_Falls_Back_To_Sirius) {
  D().Set_EntryStar(300);
  EXPECT_EQ(D().Mag_Limit_Entry, 2);
  D().Open();
  EXPECT_EQ(D().Current_Star, 300);
  EXPECT_EQ(Selected(F().MagLimitCombo), "Mag 4");
  D().Close();

  D().Set_EntryStar(Star_Polaris);
  EXPECT_EQ(D().Mag_Limit_Entry, 2);  // already admitted
  D().Open();
  Type(F().OrlinTxt, "490", Key_Enter);
  EXPECT_EQ(D().Current_Star, 490);
  Choose(F().MagLimitCombo, "Main Stars");
  EXPECT_EQ(D().Current_Star, Star_Sirius);
  EXPECT_EQ(F().NamesCombo.List_Count(), Nav_Star_Count);
  D().Close();

  // A star never set, or 0: Sirius.
  Find_Star fresh;
  fresh.Set_EntryStar(0);
  fresh.Open();
  EXPECT_EQ(fresh.Current_Star, Star_Sirius);
  fresh.Close();
}

TEST_F(Find_Star_Dialog, Locate_Star_Follows_The_Atlas_View) {
  struct Atlas final : Atlas_For_Find_Star {
    int ringed = -1;
    int moved = -1;
    Atlas_View view = Atlas_View::North;
    void Draw_Circle(std::int32_t s) override { ringed = s; }
    void Move_to_Star(std::int32_t s) override { moved = s; }
    Atlas_View View() const override { return view; }
  } atlas;
  Seam_Binding<Atlas_For_Find_Star> open_atlas(Find_Star_Atlas, atlas);
  int& ringed = atlas.ringed;
  int& moved = atlas.moved;
  Atlas_View& view = atlas.view;
  Atlas_Open = VB_TRUE;
  D().Open();
  EXPECT_EQ(ringed, Star_Sirius);
  EXPECT_FALSE(F().btnLocateStar.Enabled());  // Sirius lies south of the equator
  EXPECT_EQ(F().btnLocateStar.Tool_Tip(), "Cannot be shown using the current projection");
  view = Atlas_View::South;
  Choose(F().NamesCombo, "Canopus");
  EXPECT_TRUE(F().btnLocateStar.Enabled());
  F().btnLocateStar.Click();
  EXPECT_EQ(moved, Star_Canopus);
  // Canopus never rises at 50° N: its altitude in red, with a tip.
  EXPECT_EQ(F().lblAlt.Tool_Tip(), "True Alt. below horizon");
  // The horizon view: above the horizon only.
  view = Atlas_View::Visible;
  Choose(F().NamesCombo, "Sirius");
  EXPECT_TRUE(F().btnLocateStar.Enabled());
  EXPECT_EQ(F().lblAlt.Tool_Tip(), "");
  Choose(F().NamesCombo, "Canopus");
  EXPECT_FALSE(F().btnLocateStar.Enabled());
  D().Close();
  EXPECT_EQ(ringed, 0);  // the ring taken away on closing
}

TEST_F(Find_Star_Dialog, Help_Level_Two_Clears_The_Static_Tool_Tips) {
  User_Settings.HelpLevel = 2;
  D().Open();
  EXPECT_EQ(F().btnOK.Tool_Tip(), "");
  EXPECT_EQ(F().NamesCombo.Tool_Tip(), "Limited to Main Stars");  // the limit's tip stays
}

TEST_F(Find_Star_Dialog, The_Main_Windows_Command_Opens_The_Dialog_At_The_Row_Star) {
  Use_Catalogue_Services();
  std::string owner;
  std::int32_t shown = 0;
  Find_Star::Modal_Hook = [&](Find_Star& d) {
    owner = d.MyOwner;
    shown = d.Current_Star;
  };
  Show_FindStar(Star_Polaris, "AltAz");
  Find_Star::Modal_Hook = nullptr;
  EXPECT_EQ(owner, "AltAz");
  EXPECT_EQ(shown, Star_Polaris);
  EXPECT_FALSE(FindStar().Is_Open());
}

}  // namespace
}  // namespace mv
