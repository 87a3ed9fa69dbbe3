// First-use notes: their texts to the byte (line ends CR LF, a paragraph
// closes with one more LF, wording kept as written) and the note window's
// layout.
#include "app/shell/first_use.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace mv;

TEST(FirstUse, NotesKeepTheirLineEndsAndWording) {
  const std::string almanac = Get_FirstUse_Message("Almanac");
  EXPECT_EQ(almanac,
            "This screen opens separately to other screens to allow side by side comparisons.\r\n\n"
            "Simplifications may cause values to differ from other screens. (See Help/ Show, Almanac.)\r\n\n");
  const std::string clox = Get_FirstUse_Message("Clox");
  EXPECT_EQ(clox.substr(0, 25), "Sundays' rows are red.\r\n\n");
  // A trailing blank stays before its line end.
  EXPECT_NE(clox.find("when the position is fixed. \r\n\n"), std::string::npos);
  // Six lines in the Splash note, two of them closing paragraphs.
  const std::string splash = Get_FirstUse_Message("Splash");
  EXPECT_EQ(std::count(splash.begin(), splash.end(), '\r'), 6);
  EXPECT_EQ(std::count(splash.begin(), splash.end(), '\n'), 8);
  EXPECT_NE(Get_FirstUse_Message("Sights").find("+/- 90° in azimuth.) This SHOULD\r\n"),
            std::string::npos);
  for (const char* kind : {"AltAz", "Planets", "Lunations", "NavPlan", "PlotStars"})
    EXPECT_FALSE(Get_FirstUse_Message(kind).empty()) << kind;
  EXPECT_EQ(Get_FirstUse_Message("Options"), "");
}

// A note that sends the reader further names what the program has: its
// help (Help > Show) at the section on the screen, not a manual that does
// not exist.
TEST(FirstUse, NotesSendTheReaderToTheHelp) {
  const struct {
    const char* kind;
    const char* see;
  } cases[] = {{"Almanac", "(See Help/ Show, Almanac.)"}, {"Clox", "(See Help/ Show, Clocks.)"}};
  for (const auto& c : cases)
    EXPECT_NE(Get_FirstUse_Message(c.kind).find(c.see), std::string::npos) << Get_FirstUse_Message(c.kind);
  for (const char* kind : {"Splash", "AltAz", "Clox", "Planets", "Lunations", "NavPlan", "Almanac", "Sights",
                           "PlotStars"})
    EXPECT_EQ(Get_FirstUse_Message(kind).find("Manual"), std::string::npos) << kind;
}

TEST(FirstUse, FlagsAreOnlyTurnedOnTogether) {
  First_Use_Active = false;
  First_Use_Flags = {};
  Set_Default_Flags();
  EXPECT_TRUE(First_Use_Active);
  for (const char* kind : {"Splash", "AltAz", "Clox", "Lunations", "Planets", "NavPlan", "Almanac",
                           "Sights", "PlotStars"})
    EXPECT_TRUE(*First_Use_Flag(kind)) << kind;
  EXPECT_EQ(First_Use_Flag("Options"), nullptr);
}

TEST(FirstUse, NoteWindowFitsTheLabelWithTwentyFivePixelsEachSide) {
  // Label 600 x 120 on a 1920 x 1080 screen; client 590 x 170, button 80.
  First_Use_Layout l = Layout_First_Use(600, 120, 590, 170, 80, 1920, 1080);
  EXPECT_EQ(l.outer_width, 650);
  EXPECT_EQ(l.outer_height, 205);
  EXPECT_EQ(l.button_left, 255);
  EXPECT_EQ(l.button_top, 140);
  EXPECT_EQ(l.left, 443);  // (1920 - 590) \ 3
  EXPECT_EQ(l.top, 303);   // (1080 - 170) \ 3
}
