// The print job: every print command of the program checks for a printer
// (Printer_Available), shows the print dialog (Printer_Dialog) and, when the
// user confirms, runs one cPrint_Gateway: it learns which window asked (the
// owner word), builds the printer definition, makes the page printer the
// window handed it (the generic table printer for a table screen), hands it
// the page's device context, sizes, scales and fonts, and prints one
// document.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "app/tables/table_layout.h"
#include "magvar/records.h"
#include "platform/gdi.h"
#include "platform/printer.h"
#include "platform/seam.h"
#include "screens/print_title.h"

namespace mv {

class cPrint_Define;

// Page range of the last confirmed print dialog (the almanac reads it).
inline std::int32_t Print_From_Page = 1;
inline std::int32_t Print_To_Page = 1;
// The generic table printer's page being printed (from 0) and next row.
inline std::int32_t Print_Page_Number = 0;
inline std::int32_t Print_Row_Cursor = 0;

// The smallest text a page drawn to its paper's size prints, in points (a
// font's size, the height of its letters, as a word processor sizes it):
// the almanac's figures, the worked calculation's, the words of the
// eclipse diagram, any title set smaller to fit. Below it a 3, a 6 and an
// 8 are hard to tell apart on paper, and the page is refused instead.
// Tables, which continue on further pages rather than shrink, keep to
// cPrint_Generic::Min_Text_Points.
inline constexpr double Min_Legible_Points = 3.0;

// Why a page cannot be printed on the paper chosen, as the job says it:
// "The page is too small to print `what`: `why`." and what to do.
std::string Page_Too_Small_Text(const std::string& what, const std::string& why);
// "3 points", "6 points", "1½ points": a size as the refusals name it.
std::string Points_Text(double points);

// What every page printer offers the job. The job fills the members before
// it calls the page entry.
class Page_Printer {
 public:
  virtual ~Page_Printer() = default;

  Print_Document* pDoc = nullptr;  // the document (pages, device capabilities)
  Dc* pDC = nullptr;               // the page's device context
  Font pStdFont, pTitleFont, pSmallFont, pHdrFont, pVertFont, pGreekFont;
  std::int32_t pWidth = 0, pHeight = 0;
  float ScaleX = 0, ScaleY = 0;
  virtual void My_rTitle(const RECT& r) { rTitle_ = r; }

  // Lays the pages out on the paper before the document starts: empty
  // when every text, value and picture it prints fits whole on its page;
  // else why not (Page_Too_Small_Text), and the job prints nothing and
  // says so. The page entry prints the layout found here.
  std::string Lay_Out();

  // The page entry. An entry that makes its own pages starts and ends each
  // of them on pDoc; any other draws one page, which the job opens and
  // closes around it.
  virtual void Print_Page() = 0;
  virtual bool Makes_Own_Pages() const { return false; }

  // What each page printer asks of the paper while it lays its pages out:
  // the page is wider than it is long (the printable area's own shape,
  // whatever the orientation chosen for it); a box lies on the printable
  // area, within (0, 0)-(pWidth, pHeight); this font's size on this
  // printer is at least `points` (Min_Legible_Points).
  bool Wide_Page() const;
  bool On_Page(const RECT& box) const;
  bool Legible(const Font& font, double points = Min_Legible_Points) const;
  // A title laid out on the page is whole, on it, and at least `points`.
  bool Title_Fits(const Print_Title& title, double points = Min_Legible_Points) const;
  // The printer's pixels in one millimetre across, and in a point down.
  std::int32_t Pixels_Per_Mm() const;
  double Printer_Pixels_Per_Point() const;

 protected:
  // The page printer's own layout, which Lay_Out makes.
  virtual std::string Lay_Out_Pages() { return {}; }
  // For a page entry that prints the layout: the one Lay_Out made for the
  // job or, for an entry called by itself, one made now; false when the
  // page cannot hold it. The next entry lays the pages out afresh.
  bool Have_Layout();

  RECT rTitle_{};

 private:
  bool laid_out_ = false;
};

// The page printer of a window's own job: the almanac's, the Sights
// window's and the worked calculation's, the star atlas's, the eclipse
// map's. The window that prints hands it to its print command; the job
// makes the page printer once the print dialog has been confirmed (it may
// read the printer chosen there). A job given none prints the table of the
// screen shown with the generic table printer.
using Page_Printer_Maker = std::function<std::unique_ptr<Page_Printer>()>;

// Opens the document a print job draws on. The program binds the
// platform's printers (Platform_Printer_Opener); tests bind printers of a
// page geometry of their own.
class Printer_Opener {
 public:
  virtual ~Printer_Opener() = default;
  // A new document, not yet started, on the printer the settings name
  // (device, paper, orientation, colour mode, output file). A printer that
  // fails says so when the document is started.
  virtual std::unique_ptr<Print_Document> Open_Document(const Printer_Settings& printer) = 0;
};
inline Seam<Printer_Opener> Print_Opener{"Printer_Opener"};

// The platform's printers, as the program prints on them.
class Platform_Printer_Opener final : public Printer_Opener {
 public:
  std::unique_ptr<Print_Document> Open_Document(const Printer_Settings& printer) override;
};

// The document kind printed after "Marivane ~ " for an owner word.
std::string Document_Kind(const std::string& owner_word);
// True for the owner words printed by the generic table printer.
bool Is_Table_Owner(const std::string& owner_word);

// True when the program can print: a printer is installed, or a PDF file can
// be written. Otherwise the no-printer message is shown and it returns false.
bool Printer_Available();
// Shows the print dialog with the command's flags; true when confirmed. A
// confirmed dialog makes its printer current (matched without regard to
// case), stores its page range and its settings on the current printer.
bool Printer_Dialog(unsigned flags);

class cPrint_Gateway {
 public:
  cPrint_Gateway();
  // Restores the printer: its device context's state, orientation and
  // colour mode as they were when the job began.
  ~cPrint_Gateway();
  cPrint_Gateway(const cPrint_Gateway&) = delete;
  cPrint_Gateway& operator=(const cPrint_Gateway&) = delete;

  std::unique_ptr<cPrint_Define> PrnDefinitions;

  // Presets the owner word; WhoAreYou is then not asked.
  void My_sOwner(const std::string& word) { OwnerWord = word; }
  // Asked for the owner word when none was preset: the job's question to
  // the window it prints for.
  std::function<void(std::string&)> WhoAreYou;
  // The page printer of a window's job; empty for a table screen's.
  Page_Printer_Maker Make_Page_Printer;

  // Runs the whole job. False when nothing was printed because the job
  // could not run (Error() says why; the user has been told).
  bool Start_Printing();
  bool Begin_Printing();

  const std::string& Error() const { return error_; }
  const std::string& Document_Name() const { return doc_name_; }
  int Pages_Printed() const;
  Page_Printer* PagePrinter() const { return page_printer_.get(); }
  Print_Document* Document() const { return doc_.get(); }

 private:
  void Report(const std::string& text);

  std::string OwnerWord;  // empty until preset or answered by WhoAreYou
  std::string error_, doc_name_;
  std::unique_ptr<Print_Document> doc_;
  std::unique_ptr<Page_Printer> page_printer_;
  int saved_orientation_ = 0, saved_colour_ = 0;
  bool saved_ = false;
};

// A window's answer to its job's WhoAreYou: its owner word.
using Who_Are_You_Handler = std::function<void(std::string& owner)>;

// A window's print command with its dialog flags: printer check, the print
// dialog, then a new job held in the window's `MyPrinter` while it prints,
// its WhoAreYou answered by the window's handler, its pages drawn by the
// window's page printer; the job is released (and the printer restored)
// when it is done. False when nothing was printed.
bool Run_Print_Command(unsigned flags, std::unique_ptr<cPrint_Gateway>& MyPrinter,
                       Who_Are_You_Handler who_are_you, Page_Printer_Maker page_printer);
// The star atlas's command: the printer's paper made to lie wide for its
// dialog and its job (turned to landscape, unless the paper is wider than
// long already), and back to its own orientation afterwards, printed or
// not.
bool Run_Landscape_Print_Command(unsigned flags, std::unique_ptr<cPrint_Gateway>& MyPrinter,
                                 Who_Are_You_Handler who_are_you, Page_Printer_Maker page_printer);

// The Print command of a table screen: printer check, the print-setup
// dialog (flags 64), then a job whose owner word is the screen's kind word.
bool Print_Table_Screen(const std::string& kind_word);
// The same commands for an owner word given here, held by no window. The
// owner word is preset when `preset` is true, else answered when asked.
bool Run_Print_Command(unsigned flags, const std::string& owner, bool preset,
                       Page_Printer_Maker page_printer = {});
bool Run_Landscape_Print_Command(unsigned flags, const std::string& owner, Page_Printer_Maker page_printer);

// The table screens' Print command on this job: the layout engine sits
// below the print job and cannot hold one, so the command holds the
// screen's job while it prints and wires its WhoAreYou to the engine's
// handler, which answers the kind word of the screen.
class Table_Print_Command final : public Table_Printing {
 public:
  void Print_Screen(cMainForm& screen) override;
};

// The last job's document name and page count (tests and the status line).
struct Print_Record {
  std::string Document_Name;
  int Pages = 0;
  std::string Error;
};
const Print_Record& Last_Print();

}  // namespace mv
