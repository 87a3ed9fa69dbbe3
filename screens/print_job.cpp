#include "screens/print_job.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "app/tables/table_layout.h"
#include "platform/application.h"
#include "platform/text_codec.h"
#include "screens/print_generic.h"
#include "screens/printer_def.h"

namespace mv {

namespace {

Print_Record& Record() {
  static Print_Record r;
  return r;
}

// The page printers that belong to other windows.
bool Is_Window_Owner(const std::string& w) {
  return w == "Almanac" || w == "Star Atlas" || w == "Sights" || w == "SightCalc" ||
         w == "EclipseMap";
}

constexpr const char* Job_Title = "Printing";

}  // namespace

std::unique_ptr<Print_Document> Platform_Printer_Opener::Open_Document(const Printer_Settings& printer) {
  return std::make_unique<Print_Document>(printer);
}

std::string Document_Kind(const std::string& w) {
  static const std::map<std::string, std::string> kinds = {
      {"Almanac", "Almanac"},        {"Star Atlas", "Star Atlas"}, {"Sights", "Sights"},
      {"SightCalc", "Sight Calc"},   {"EclipseMap", "Eclipse"},    {"AltAz", "Celestial Data"},
      {"Clox", "Twilights"},         {"Planets", "Planets"},       {"Splash", "General Data"},
      {"NavPlan", "Voyage Plan"}};
  auto it = kinds.find(w);
  return it == kinds.end() ? std::string() : it->second;
}

bool Is_Table_Owner(const std::string& w) { return !Is_Window_Owner(w); }

std::string Page_Too_Small_Text(const std::string& what, const std::string& why) {
  return "The page is too small to print " + what + ": " + why +
         ".\nPlease choose a larger paper in the print dialog.";
}

std::string Points_Text(double points) {
  const int whole = static_cast<int>(points);
  return std::to_string(whole) + (points - whole >= 0.5 ? "\u00bd" : "") + " points";
}

// ---------------------------------------------------------------- the page
std::string Page_Printer::Lay_Out() {
  laid_out_ = true;
  return Lay_Out_Pages();
}

bool Page_Printer::Have_Layout() {
  const bool fits = laid_out_ || Lay_Out().empty();
  laid_out_ = false;
  return fits;
}

bool Page_Printer::Wide_Page() const {
  return pDoc ? pDoc->Geometry().Wide() : pWidth > pHeight;
}

bool Page_Printer::On_Page(const RECT& box) const {
  return box.Left >= 0 && box.Top >= 0 && box.Right <= pWidth && box.Bottom <= pHeight && box.Left <= box.Right &&
         box.Top <= box.Bottom;
}

bool Page_Printer::Legible(const Font& font, double points) const {
  if (!pDC || !font.Is_Valid()) return false;
  // The font's size: its line less the leading above its letters.
  const Font kept = pDC->Select(font);
  const Dc::Text_Metrics m = pDC->Get_Text_Metrics();
  pDC->Select(kept);
  return m.Height - m.Internal_Leading >= points * Printer_Pixels_Per_Point() - 1e-6;
}

bool Page_Printer::Title_Fits(const Print_Title& title, double points) const {
  return title.Whole() && Legible(title.Font_Used(), points) && title.Bottom() <= pHeight;
}

std::int32_t Page_Printer::Pixels_Per_Mm() const {
  const int dpi = pDoc ? pDoc->Device_Caps(LOGPIXELSX) : pDC ? pDC->Get_Device_Caps(LOGPIXELSX) : 96;
  return std::max<std::int32_t>(1, To_Long((dpi > 0 ? dpi : 96) / 25.4));
}

double Page_Printer::Printer_Pixels_Per_Point() const {
  const int dpi = pDoc ? pDoc->Device_Caps(LOGPIXELSY) : pDC ? pDC->Get_Device_Caps(LOGPIXELSY) : 0;
  return (dpi > 0 ? dpi : 96) / 72.0;
}

const Print_Record& Last_Print() { return Record(); }

// ---------------------------------------------------------------- commands
bool Printer_Available() {
  if (!Printers::Current().Device_Name.empty()) return true;
  Message_Box("There is no printer available.\nPlease check Printer Setup", "Windows' Printer Error",
              MB_OK | MB_ICONEXCLAMATION);
  return false;
}

bool Printer_Dialog(unsigned flags) {
  Print_Dialog_Request req;
  req.Flags = flags;
  req.Printer = Printers::Current();
  req.From_Page = 1;
  req.To_Page = 1;
  req.Min_Page = 1;
  req.Max_Page = 65535;
  if (!Print_Dialog(req)) return false;
  const Printer_Settings& chosen = req.Printer;
  if (English_Upper(Printers::Current().Device_Name) != English_Upper(chosen.Device_Name))
    Printers::Make_Current(chosen.Device_Name);  // an unknown name leaves the printer as it was
  Print_From_Page = req.From_Page;
  Print_To_Page = req.To_Page;
  Printer_Settings& cur = Printers::Current();
  cur.Copies = chosen.Copies;
  cur.Duplex = chosen.Duplex;
  cur.Orientation = chosen.Orientation;
  cur.Paper_Size = chosen.Paper_Size;
  cur.Paper_Width = chosen.Paper_Width;
  cur.Paper_Length = chosen.Paper_Length;
  cur.Print_Quality = chosen.Print_Quality;
  cur.Color_Mode = chosen.Color_Mode;
  cur.Paper_Source = chosen.Paper_Source;
  if (cur.Is_Pdf()) cur.Output_File = chosen.Output_File;
  return true;
}

// ---------------------------------------------------------------- the job
cPrint_Gateway::cPrint_Gateway() = default;

cPrint_Gateway::~cPrint_Gateway() {
  page_printer_.reset();
  if (PrnDefinitions) PrnDefinitions->Restore_Printer();
  PrnDefinitions.reset();
  doc_.reset();  // ends a document still open
  if (saved_) {
    Printer_Settings& cur = Printers::Current();
    cur.Orientation = saved_orientation_;
    cur.Color_Mode = saved_colour_;
  }
}

int cPrint_Gateway::Pages_Printed() const { return doc_ ? doc_->Pages_Printed() : 0; }

void cPrint_Gateway::Report(const std::string& text) {
  error_ = text;
  Record().Error = text;
  Message_Box(text, Job_Title, MB_OK | MB_ICONEXCLAMATION);
}

bool cPrint_Gateway::Start_Printing() {
  Record() = Print_Record{};
  Printer_Settings& cur = Printers::Current();
  saved_orientation_ = cur.Orientation;
  saved_colour_ = cur.Color_Mode;
  saved_ = true;
  doc_ = Print_Opener().Open_Document(cur);

  PrnDefinitions = std::make_unique<cPrint_Define>(*doc_);
  if (OwnerWord.empty() && WhoAreYou) WhoAreYou(OwnerWord);
  cPrint_Define& def = *PrnDefinitions;
  def.sOwner = OwnerWord;
  std::int32_t correction = def.Get_Printer_Details();
  def.Set_Printer_Scalling();
  float scale_x = def.ScaleX, scale_y = def.ScaleY;
  bool fonts_fit = def.Define_Printer_Fonts();
  RECT title = def.Define_rTitle();
  if (!fonts_fit) {
    Report(Page_Too_Small_Text("this page", "its text cannot be set small enough to fit it"));
    return false;
  }

  cPrint_Generic* generic = nullptr;
  if (Make_Page_Printer || Is_Window_Owner(OwnerWord)) {
    if (Make_Page_Printer) page_printer_ = Make_Page_Printer();
    if (!page_printer_) {
      Report("This window cannot be printed.");
      return false;
    }
  } else {
    auto g = std::make_unique<cPrint_Generic>();
    generic = g.get();
    page_printer_ = std::move(g);
  }
  Page_Printer& pp = *page_printer_;
  pp.pDoc = doc_.get();

  if (generic) {
    Printable_Table* table = Printable_Of_Current_Window();
    if (!table) {
      Report("This screen has no table to print.");
      return false;
    }
    generic->sOwner = OwnerWord;
    std::int32_t data_width = generic->Collect_Data(*table);
    generic->pWidth = def.pWidth;
    generic->Correct_Print_Scale(scale_x, scale_y);
    def.ScaleX = scale_x;
    def.ScaleY = scale_y;
    generic->pDC = def.pDC;
    generic->OriginalFont = def.OriginalFont;
    generic->pStdFont = def.pStdFont;
    generic->pHdrFont = def.pHdrFont;
    generic->pTitleFont = def.pTitleFont;  // the titles are laid out with the table
    // The paper's width against the table's on the screen, both in twips.
    double page_twips = doc_->Device_Caps(PHYSICALWIDTH) * def.Twips_Per_Pixel_X();
    double table_twips = Screen_Twips_Per_Pixel * data_width;
    if (table_twips > 0 && page_twips / table_twips < 1.0) generic->Modify_Font_Size();
    // Whatever the fonts, every heading and text must fit its column.
    generic->Fit_Columns();
    def.pStdFont = generic->pStdFont;
    def.pHdrFont = generic->pHdrFont;
    generic->My_rTitle(title);
    generic->pHeight = def.pHeight;
    generic->Initialize_Dimensions(correction);
    generic->Decide_Titles(OwnerWord);
    generic->Set_Printer_Headings();
    generic->Colour_Printer = cur.Color_Mode == DMCOLOR_COLOR;
  }

  pp.pDC = def.pDC;
  pp.pStdFont = def.pStdFont;
  pp.pTitleFont = def.pTitleFont;
  pp.pSmallFont = def.pSmallFont;
  pp.pHdrFont = def.pHdrFont;
  pp.pVertFont = def.pVertFont;
  pp.pGreekFont = def.pGreekFont;
  pp.pWidth = def.pWidth;
  pp.pHeight = def.pHeight;
  pp.ScaleX = def.ScaleX;
  pp.ScaleY = def.ScaleY;
  pp.My_rTitle(title);
  // Nothing is printed of pages that do not hold what they print.
  const std::string refusal = pp.pWidth <= 0 || pp.pHeight <= 0
                                  ? Page_Too_Small_Text("this page", "the paper has no room inside its margins")
                                  : pp.Lay_Out();
  if (!refusal.empty()) {
    Report(refusal);
    return false;
  }
  return Begin_Printing();
}

bool cPrint_Gateway::Begin_Printing() {
  if (!doc_ || !page_printer_) return false;
  doc_name_ = "Marivane ~ " + Document_Kind(OwnerWord);
  Record().Document_Name = doc_name_;
  if (!doc_->Start_Doc(doc_name_)) {
    Report("The document \"" + doc_name_ + "\" could not be started.\n" + doc_->Error());
    return false;
  }
  bool ok = true;
  // A long table takes a while at the printer's resolution.
  App::Set_Override_Cursor(Cursor::Hourglass);
  auto* generic = dynamic_cast<cPrint_Generic*>(page_printer_.get());
  if (!generic) {
    if (page_printer_->Makes_Own_Pages()) {
      page_printer_->Print_Page();
    } else {
      doc_->Start_Page();
      page_printer_->Print_Page();
      doc_->End_Page();
    }
  } else {
    Print_Page_Number = 0;
    Print_Row_Cursor = 0;
    while (Print_Row_Cursor <= generic->fLen) {
      const std::int32_t before = Print_Row_Cursor, last_before = generic->fLen;
      // A table too wide for one page prints each page of rows once for
      // every column page, one after the other.
      for (std::int32_t panel = 0; panel < generic->Panel_Count(); ++panel) {
        Print_Row_Cursor = before;
        generic->fLen = last_before;
        generic->Select_Panel(panel);
        doc_->Start_Page();
        generic->Draw_Headings();
        generic->Print_Page();
        doc_->End_Page();
        ++Print_Page_Number;
      }
      if (Print_Row_Cursor <= before) {
        // A page that prints no new row would be followed by the same page
        // for ever.
        ok = false;
        break;
      }
    }
  }
  bool ended = doc_->End_Doc();
  App::Restore_Override_Cursor();
  Record().Pages = doc_->Pages_Printed();
  if (!ok) {
    Report(Page_Too_Small_Text("this table", "not even one row fits below its headings"));
    return false;
  }
  if (!ended) {
    Report("The document \"" + doc_name_ + "\" could not be completed.\n" + doc_->Error());
    return false;
  }
  return ok;
}

// ---------------------------------------------------------------- commands
namespace {

// The job in the owner's MyPrinter for the length of Start_Printing: the
// owner can be asked while it prints, and it is released (restoring the
// printer) however printing ends.
bool Print_Held_Job(std::unique_ptr<cPrint_Gateway>& MyPrinter, Who_Are_You_Handler who_are_you,
                    Page_Printer_Maker page_printer, const std::string& preset_word = {}) {
  MyPrinter = std::make_unique<cPrint_Gateway>();
  struct Release {
    std::unique_ptr<cPrint_Gateway>& job;
    ~Release() { job.reset(); }
  } release{MyPrinter};
  if (!preset_word.empty()) MyPrinter->My_sOwner(preset_word);
  MyPrinter->WhoAreYou = std::move(who_are_you);
  MyPrinter->Make_Page_Printer = std::move(page_printer);
  return MyPrinter->Start_Printing();
}

// The orientation in which the printer's paper lies wide: turned, unless
// it is wider than it is long already (Ledger, a paper typed as 210 x 99
// mm), which turned would lie long.
int Wide_Orientation(const Printer_Settings& printer) {
  const auto [width, length] = Paper_Tenths_Of_Mm(printer);
  return width > length ? DMORIENT_PORTRAIT : DMORIENT_LANDSCAPE;
}

Who_Are_You_Handler Answer(const std::string& owner) {
  return [owner](std::string& word) { word = owner; };
}

}  // namespace

bool Run_Print_Command(unsigned flags, std::unique_ptr<cPrint_Gateway>& MyPrinter,
                       Who_Are_You_Handler who_are_you, Page_Printer_Maker page_printer) {
  if (!Printer_Available()) return false;
  if (!Printer_Dialog(flags)) return false;
  return Print_Held_Job(MyPrinter, std::move(who_are_you), std::move(page_printer));
}

bool Run_Landscape_Print_Command(unsigned flags, std::unique_ptr<cPrint_Gateway>& MyPrinter,
                                 Who_Are_You_Handler who_are_you, Page_Printer_Maker page_printer) {
  if (!Printer_Available()) return false;
  const int saved = Printers::Current().Orientation;
  Printers::Current().Orientation = Wide_Orientation(Printers::Current());
  bool printed = false;
  if (Printer_Dialog(flags))
    printed = Print_Held_Job(MyPrinter, std::move(who_are_you), std::move(page_printer));
  Printers::Current().Orientation = saved;
  return printed;
}

bool Run_Print_Command(unsigned flags, const std::string& owner, bool preset,
                       Page_Printer_Maker page_printer) {
  if (!Printer_Available() || !Printer_Dialog(flags)) return false;
  std::unique_ptr<cPrint_Gateway> MyPrinter;
  return preset ? Print_Held_Job(MyPrinter, {}, std::move(page_printer), owner)
                : Print_Held_Job(MyPrinter, Answer(owner), std::move(page_printer));
}

bool Run_Landscape_Print_Command(unsigned flags, const std::string& owner, Page_Printer_Maker page_printer) {
  std::unique_ptr<cPrint_Gateway> MyPrinter;
  return Run_Landscape_Print_Command(flags, MyPrinter, Answer(owner), std::move(page_printer));
}

bool Print_Table_Screen(const std::string& kind_word) {
  return Run_Print_Command(PD_PRINTSETUP, kind_word, false);
}

void Table_Print_Command::Print_Screen(cMainForm& screen) {
  std::unique_ptr<cPrint_Gateway> MyPrinter;
  Run_Print_Command(PD_PRINTSETUP, MyPrinter, [&screen](std::string& owner) { screen.MyPrinter_WhoAreYou(owner); },
                    {});
}

}  // namespace mv
