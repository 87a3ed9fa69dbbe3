// The print job: printer check, print dialog, owner words, document names,
// failures reported, and the printer given back as it was.
#include <gtest/gtest.h>

#include "screens/tests/print_fixture.h"

namespace mv::test {
namespace {

// A page printer of another window: draws a frame on its one page.
class Frame_Page : public Page_Printer {
 public:
  void Print_Page() override {
    ++calls;
    pDC->Rectangle(0, 0, pWidth, pHeight);
    // A page printer may turn the printer; the job turns it back.
    Printers::Current().Orientation = DMORIENT_LANDSCAPE;
    Printers::Current().Color_Mode = DMCOLOR_MONOCHROME;
  }
  static inline int calls = 0;
};

// The almanac's kind: it starts and ends its pages itself.
class Three_Pages : public Page_Printer {
 public:
  void Print_Page() override {
    for (int i = 0; i < 3; ++i) {
      pDoc->Start_Page();
      pDC->Rectangle(10, 10, 100, 100);
      pDoc->End_Page();
    }
  }
  bool Makes_Own_Pages() const override { return true; }
};

using PrintJob = Print_Fixture;

TEST_F(PrintJob, NoPrinterAndNoPdfFileIsTheOnlyCaseWithoutAPrinter) {
  Printers::Set_Discovery_Hook([] { return Printers::Discovery{{}, false}; });
  table = std::make_unique<Fake_Table>(3, std::vector<std::int32_t>{100, 100});
  EXPECT_FALSE(Print_Table_Screen("Clox"));
  ASSERT_EQ(messages.size(), 1U);
  EXPECT_EQ(messages[0].Text, "There is no printer available.\nPlease check Printer Setup");
  EXPECT_EQ(messages[0].Title, "Windows' Printer Error");
  EXPECT_EQ(messages[0].Style, MB_OK | MB_ICONEXCLAMATION);
  EXPECT_TRUE(dialog_flags.empty());  // the dialog never shows

  // No printer installed, but PDF files can be written: the PDF printer is
  // the current one and printing goes ahead without a word.
  Printers::Set_Discovery_Hook([] { return Printers::Discovery{{}, true}; });
  messages.clear();
  EXPECT_TRUE(Printer_Available());
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(Printers::Current().Device_Name, Pdf_Printer_Name);
}

TEST_F(PrintJob, TheDialogChoosesThePrinterWithoutRegardToCaseAndKeepsItsSettings) {
  Printers::Set_Discovery_Hook([] {
    return Printers::Discovery{{"Chart Room Laser", "Bridge Inkjet"}, true};
  });
  EXPECT_EQ(Printers::Current().Device_Name, "Chart Room Laser");
  Set_Print_Dialog_Hook([](Print_Dialog_Request& r) {
    EXPECT_EQ(r.Printer.Device_Name, "Chart Room Laser");  // the dialog opens on the current one
    r.Printer.Device_Name = "BRIDGE INKJET";
    r.Printer.Orientation = DMORIENT_LANDSCAPE;
    r.Printer.Copies = 2;
    r.From_Page = 2;
    r.To_Page = 4;
    return true;
  });
  ASSERT_TRUE(Printer_Dialog(0));
  EXPECT_EQ(Printers::Current().Device_Name, "Bridge Inkjet");
  EXPECT_EQ(Printers::Current().Orientation, DMORIENT_LANDSCAPE);
  EXPECT_EQ(Printers::Current().Copies, 2);
  EXPECT_EQ(Print_From_Page, 2);
  EXPECT_EQ(Print_To_Page, 4);

  // A cancelled dialog changes nothing.
  Set_Print_Dialog_Hook([](Print_Dialog_Request& r) {
    r.Printer.Device_Name = "Chart Room Laser";
    r.From_Page = 7;
    return false;
  });
  EXPECT_FALSE(Printer_Dialog(0));
  EXPECT_EQ(Printers::Current().Device_Name, "Bridge Inkjet");
  EXPECT_EQ(Print_From_Page, 2);
  EXPECT_EQ(Print_To_Page, 4);

  // Any later confirmed dialog stores its own range (1 to 1 unchanged).
  Set_Print_Dialog_Hook([](Print_Dialog_Request&) { return true; });
  EXPECT_TRUE(Printer_Dialog(PD_PRINTSETUP));
  EXPECT_EQ(Print_From_Page, 1);
  EXPECT_EQ(Print_To_Page, 1);
}

TEST_F(PrintJob, ACancelledDialogPrintsNothing) {
  confirm = false;
  table = std::make_unique<Fake_Table>(3, std::vector<std::int32_t>{100, 100});
  EXPECT_FALSE(Print_Table_Screen("AltAz"));
  EXPECT_EQ(dialog_flags, std::vector<unsigned>{64});
  EXPECT_FALSE(std::filesystem::exists(pdf_path));
}

TEST_F(PrintJob, DocumentNamesByOwnerWord) {
  struct Case {
    const char* owner;
    const char* name;
  } cases[] = {{"AltAz", "Marivane ~ Celestial Data"}, {"Clox", "Marivane ~ Twilights"},
               {"Planets", "Marivane ~ Planets"},      {"Lunations", "Marivane ~ "},
               {"Splash", "Marivane ~ General Data"},  {"NavPlan", "Marivane ~ Voyage Plan"},
               {"Almanac", "Marivane ~ Almanac"},      {"Star Atlas", "Marivane ~ Star Atlas"},
               {"Sights", "Marivane ~ Sights"},        {"SightCalc", "Marivane ~ Sight Calc"},
               {"EclipseMap", "Marivane ~ Eclipse"},   {"Anything", "Marivane ~ "}};
  for (const auto& c : cases) EXPECT_EQ("Marivane ~ " + Document_Kind(c.owner), c.name) << c.owner;

  Use_Geometry(Geometry(150, 1190, 1703, 1240, 20, 25));
  table = std::make_unique<Fake_Table>(4, std::vector<std::int32_t>{120, 80, 80});
  EXPECT_TRUE(Print_Table_Screen("Lunations"));
  EXPECT_EQ(Last_Print().Document_Name, "Marivane ~ ");
  EXPECT_EQ(Last_Print().Pages, 1);
  EXPECT_TRUE(std::filesystem::exists(pdf_path));
  table->Set_Rows(2);
  EXPECT_TRUE(Print_Table_Screen("Clox"));
  // The file carries the document's name (pdfinfo drops a trailing blank).
  if (Have_Poppler()) {
    EXPECT_EQ(Pdf_Info(pdf_path, "Title"), "Marivane ~ Twilights");
  }
}

TEST_F(PrintJob, APresetOwnerIsNotAskedAndOneDrawnPageIsFramedByTheJob) {
  Use_Geometry(Geometry(150, 1190, 1703, 1240, 20, 25));
  Printers::Current().Orientation = DMORIENT_PORTRAIT;
  Printers::Current().Color_Mode = DMCOLOR_COLOR;
  ASSERT_TRUE(Printer_Dialog(PD_PRINTSETUP));
  Frame_Page::calls = 0;
  {
    cPrint_Gateway job;
    bool asked = false;
    job.WhoAreYou = [&](std::string&) { asked = true; };
    job.My_sOwner("EclipseMap");
    job.Make_Page_Printer = [] { return std::make_unique<Frame_Page>(); };
    EXPECT_TRUE(job.Start_Printing());
    EXPECT_FALSE(asked);
    EXPECT_EQ(job.Document_Name(), "Marivane ~ Eclipse");
    EXPECT_EQ(job.Pages_Printed(), 1);
    Page_Printer* pp = job.PagePrinter();
    // The page printer got the definition's generic font set.
    EXPECT_EQ(pp->pTitleFont.Log_Font().lfHeight, -25);  // 12 pt at 150 dpi
    EXPECT_EQ(pp->ScaleX, 0.0F);
    EXPECT_EQ(Printers::Current().Orientation, DMORIENT_LANDSCAPE);
  }
  EXPECT_EQ(Frame_Page::calls, 1);
  // Released: the printer is as it was before the job.
  EXPECT_EQ(Printers::Current().Orientation, DMORIENT_PORTRAIT);
  EXPECT_EQ(Printers::Current().Color_Mode, DMCOLOR_COLOR);
}

TEST_F(PrintJob, AnEntryThatMakesItsOwnPagesGetsNoneFromTheJob) {
  Use_Geometry(Geometry(150, 1190, 1703, 1240, 20, 25));
  EXPECT_TRUE(Run_Print_Command(0, "Almanac", false, [] { return std::make_unique<Three_Pages>(); }));
  EXPECT_EQ(dialog_flags, std::vector<unsigned>{0});
  EXPECT_EQ(Last_Print().Pages, 3);
  if (Have_Poppler()) {
    EXPECT_EQ(Pdf_Pages(pdf_path), 3);
  }
}

TEST_F(PrintJob, TheAtlasCommandLeavesTheOrientationAsItWas) {
  const auto frame_page = [] { return std::make_unique<Frame_Page>(); };
  Use_Geometry(Geometry(150, 1703, 1190, 1754, 25, 20));
  Printers::Current().Orientation = DMORIENT_PORTRAIT;
  int dialog_orientation = 0;
  Set_Print_Dialog_Hook([&](Print_Dialog_Request& r) {
    dialog_orientation = r.Printer.Orientation;
    r.Printer.Output_File = pdf_path;
    return true;
  });
  EXPECT_TRUE(Run_Landscape_Print_Command(PD_NOSELECTION | PD_NOPAGENUMS | PD_HIDEPRINTTOFILE, "Star Atlas", frame_page));
  EXPECT_EQ(dialog_orientation, DMORIENT_LANDSCAPE);
  EXPECT_EQ(Printers::Current().Orientation, DMORIENT_PORTRAIT);
  // Not confirmed: set back at once.
  Set_Print_Dialog_Hook([](Print_Dialog_Request&) { return false; });
  EXPECT_FALSE(Run_Landscape_Print_Command(1048588, "Star Atlas", frame_page));
  EXPECT_EQ(Printers::Current().Orientation, DMORIENT_PORTRAIT);
}

TEST_F(PrintJob, ADocumentThatCannotStartIsReportedNotPrintedIntoNothing) {
  table = std::make_unique<Fake_Table>(3, std::vector<std::int32_t>{100, 100});
  pdf_path = "/nonexistent-folder/for/sure/table.pdf";
  EXPECT_FALSE(Print_Table_Screen("Planets"));
  ASSERT_EQ(messages.size(), 1U);
  EXPECT_NE(messages[0].Text.find("\"Marivane ~ Planets\" could not be started"), std::string::npos);
  EXPECT_EQ(Last_Print().Pages, 0);

  // A PDF printer without a file name is the same failure.
  messages.clear();
  pdf_path.clear();
  EXPECT_FALSE(Print_Table_Screen("Planets"));
  ASSERT_EQ(messages.size(), 1U);
  EXPECT_NE(messages[0].Text.find("No file was named"), std::string::npos);
}

TEST_F(PrintJob, AWindowWithoutAPagePrinterIsReported) {
  Use_Geometry(Geometry(150, 1190, 1703, 1240, 20, 25));
  EXPECT_FALSE(Run_Print_Command(96, "Sights", false));
  ASSERT_EQ(messages.size(), 1U);
  EXPECT_EQ(messages[0].Text, "This window cannot be printed.");
  EXPECT_FALSE(std::filesystem::exists(pdf_path));
}

}  // namespace
}  // namespace mv::test
