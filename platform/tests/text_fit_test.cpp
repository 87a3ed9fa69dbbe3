// Controls draw their captions in the font the windows' pixel sizes were
// made for, and the width check finds a caption that does not fit.
#include "platform/text_fit.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/application.h"
#include "platform/controls.h"
#include "platform/gdi.h"

namespace mv {
namespace {

std::string Artefact(const std::string& name) {
  const char* env = std::getenv("MARIVANE_ARTEFACTS");
  std::filesystem::path dir = env && *env ? env : std::filesystem::temp_directory_path() / "marivane_artefacts";
  std::filesystem::create_directories(dir);
  return (dir / name).string();
}

// Captions of the star chart's options and the Sights filter in the sizes
// their windows give them: whole in the dialog font.
TEST(Text_Fit, CaptionsInTheirDesignedSizesAreWhole) {
  Window w;
  w.Set_Client_Size(400, 200);
  Check_Box north(w, "Northern Stars"), equator(w, "Equatorial Stars");
  north.Move(12, 20, 97, 17);
  equator.Move(12, 40, 97, 17);
  Option_Button cyrillic(w, "Cyrillic Letters");
  cyrillic.Move(12, 60, 97, 17);
  Button ok(w, "OK");
  ok.Move(200, 20, 41, 23);
  Combo_Box mag(w);
  mag.Add_Item("> 3.5 Mag.");
  mag.Set_List_Index(0);
  mag.Move(200, 60, 81, 21);
  w.Show();
  auto cut = Cut_Texts(w);
  EXPECT_TRUE(cut.empty()) << Describe(cut);
  w.Grab_Png(Artefact("text_fit_captions.png"));
}

TEST(Text_Fit, ATooNarrowControlIsReported) {
  Window w;
  w.Set_Client_Size(300, 100);
  Check_Box narrow(w, "Northern Stars");
  narrow.Move(10, 10, 45, 17);
  Label wide(w, "GMT");
  wide.Move(10, 40, 60, 17);
  w.Show();
  auto cut = Cut_Texts(w);
  ASSERT_EQ(cut.size(), 1U);
  EXPECT_EQ(cut[0].Kind, "check box");
  EXPECT_EQ(cut[0].Text, "Northern Stars");
  EXPECT_GT(cut[0].Width, cut[0].Room);
}

// A message box with a short text is wide enough for its title.
TEST(Text_Fit, AMessageBoxShowsItsTitleWhole) {
  auto cut = Message_Box_Cut_Texts("This is version  1.1.7\r\n", "Marivane Version", MB_OK,
                                   Artefact("text_fit_version_box.png"));
  EXPECT_TRUE(cut.empty()) << Describe(cut);
}

// Small text is placed on the font's hinted whole-pixel advances: a word is
// exactly as wide as its letters, so unsmoothed letters neither run
// together ("Achernar" as "Achemar") nor fall apart ("Acam ar").
TEST(Text_Fit, SmallTextIsPlacedOnWholePixelAdvances) {
  Dc dc = Dc::Create_Memory();
  dc.Select(Bitmap::Create_Rgb(200, 40));
  for (int px : {9, 11, 13}) {
    LOGFONT lf;
    lf.lfHeight = -px;
    lf.lfWeight = 400;
    Set_Face_Name(lf, "MS Sans Serif");
    dc.Select(Font::Create(lf));
    for (std::string word : {"Achernar", "Acamar", "Astronomical", "Twilights"}) {
      int letters = 0;
      for (char c : word) letters += dc.Get_Text_Extent(std::string(1, c)).cx;
      EXPECT_EQ(dc.Get_Text_Extent(word).cx, letters) << word << " at " << px << " px";
    }
  }
}

}  // namespace
}  // namespace mv
