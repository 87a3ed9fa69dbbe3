// Printing: the current printer, the print dialog and printed documents.
//
// The program prints the way it draws: every page is drawn with a device
// context (Dc) on a bitmap of the page's printable area at the printer's
// resolution, and each finished page is handed to the system's print
// service, or written into a PDF file. The current printer is a settings
// record, as the form runtime's printer object kept it; the print dialog
// reads it and writes the user's choices back.
//
// Where the system has no printer, the PDF printer ("Print to PDF") is the
// current one, so printing always has somewhere to go unless even PDF files
// cannot be written.
//
// Headless runs never wait for a user: with a dialog hook installed the hook
// answers the print dialog (a test names a PDF file there and confirms);
// without one, on the offscreen platform, the dialog counts as cancelled.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/drawn_text.h"
#include "platform/gdi.h"

namespace mv {

// Print dialog flags, as the program passes them.
inline constexpr unsigned PD_NOSELECTION = 0x4, PD_NOPAGENUMS = 0x8, PD_PRINTTOFILE = 0x20,
                          PD_PRINTSETUP = 0x40, PD_HIDEPRINTTOFILE = 0x100000;

// Device capabilities a printer answers beyond those of gdi.h.
inline constexpr int PHYSICALWIDTH = 110, PHYSICALHEIGHT = 111, PHYSICALOFFSETX = 112,
                     PHYSICALOFFSETY = 113;

// Paper sizes by their Windows numbers; DMPAPER_USER is a paper given by
// its width and length instead.
inline constexpr int DMPAPER_LETTER = 1, DMPAPER_LEGAL = 5, DMPAPER_A3 = 8, DMPAPER_A4 = 9,
                     DMPAPER_A5 = 11, DMPAPER_USER = 256;
inline constexpr int DMORIENT_PORTRAIT = 1, DMORIENT_LANDSCAPE = 2;
inline constexpr int DMCOLOR_MONOCHROME = 1, DMCOLOR_COLOR = 2;
inline constexpr int DMDUP_SIMPLEX = 1, DMDUP_VERTICAL = 2, DMDUP_HORIZONTAL = 3;

// The device name of the PDF printer.
inline constexpr const char* Pdf_Printer_Name = "Print to PDF";

// One printer and the settings it prints with.
struct Printer_Settings {
  std::string Device_Name;        // empty: no printer at all
  std::string Driver_Name;
  std::string Port;
  int Orientation = DMORIENT_PORTRAIT;
  // The paper: its Windows number, or DMPAPER_USER for one that has none
  // (ISO B5, Executive at 7.5 x 10 in, a size the user typed), whose width
  // and length stand in tenths of a millimetre, as the system's printer
  // record keeps such a paper.
  int Paper_Size = DMPAPER_A4;
  int Paper_Width = 0, Paper_Length = 0;
  int Duplex = DMDUP_SIMPLEX;
  int Copies = 1;
  int Print_Quality = 600;        // dots per inch
  int Color_Mode = DMCOLOR_COLOR;
  int Paper_Source = 0;
  std::string Output_File;        // the PDF printer writes this file

  bool Is_Pdf() const { return Device_Name == Pdf_Printer_Name; }
};

// The paper's size in tenths of a millimetre, width then length (upright);
// {0, 0} for a paper the program does not know.
std::pair<int, int> Paper_Tenths_Of_Mm(const Printer_Settings& printer);

namespace Printers {

// The system's printers (without the PDF printer).
std::vector<std::string> Installed();
// A PDF file can be written (the PDF printer is offered).
bool Pdf_Available();
// The current printer. At first the system's default printer, or the PDF
// printer where there is none; its Device_Name is empty when neither exists.
Printer_Settings& Current();
// Makes the named printer current (the PDF printer included), keeping the
// settings of the record; false when no printer has that name.
bool Make_Current(const std::string& device_name);
// The settings a named printer starts with (its driver, port, paper).
Printer_Settings Defaults_Of(const std::string& device_name);

// Tests: a made-up set of system printers and PDF availability, in place of
// the system's (empty function: the system's again). Resets Current().
struct Discovery {
  std::vector<std::string> Installed;
  bool Pdf = true;
};
void Set_Discovery_Hook(std::function<Discovery()> hook);

}  // namespace Printers

// ---------------------------------------------------------------- dialog
struct Print_Dialog_Request {
  unsigned Flags = 0;              // PD_* as the command passes them
  Printer_Settings Printer;        // in: the current printer; out: the choice
  int From_Page = 1, To_Page = 1;  // in and out
  int Min_Page = 1, Max_Page = 65535;
};
// Shows the system's print dialog; true when the user confirmed it, with the
// chosen printer, its settings and the page range in the request.
bool Print_Dialog(Print_Dialog_Request& request);
// Installs the answerer (empty function: the real dialog).
void Set_Print_Dialog_Hook(std::function<bool(Print_Dialog_Request&)> hook);

// ---------------------------------------------------------------- document
// The page geometry of a printer in device pixels.
struct Page_Geometry {
  int Dpi_X = 600, Dpi_Y = 600;
  int Horz_Res = 0, Vert_Res = 0;            // printable area
  int Physical_Width = 0, Physical_Height = 0;
  int Offset_X = 0, Offset_Y = 0;            // printable area's corner on the paper
  // The printable area is wider than it is long: the page as it lies,
  // which its orientation alone does not say (Ledger is wide upright and
  // long turned, a paper typed as 150 x 100 mm wide upright).
  bool Wide() const { return Horz_Res > Vert_Res; }
};

// One printed document on a printer. The device context exists from the
// start, so fonts can be made and text measured before the document
// begins; it keeps its selected objects from page to page, and each page
// starts white.
class Print_Document {
 public:
  // The printer's real geometry (at most 600 dpi, which keeps a page's
  // bitmap within reason).
  explicit Print_Document(const Printer_Settings& printer);
  // The same with a given geometry (printers the machine does not have).
  Print_Document(const Printer_Settings& printer, const Page_Geometry& geometry);
  ~Print_Document();
  Print_Document(const Print_Document&) = delete;
  Print_Document& operator=(const Print_Document&) = delete;

  Dc& DC();
  const Page_Geometry& Geometry() const;
  const Printer_Settings& Printer() const;
  // GetDeviceCaps: HORZRES, VERTRES, LOGPIXELSX/Y, PHYSICAL*.
  int Device_Caps(int index) const;

  // False when the document cannot start (the printer refused it or the
  // file cannot be written); Error() then says why.
  bool Start_Doc(const std::string& document_name);
  bool Start_Page();   // clears the page
  bool End_Page();     // hands the page to the printer
  // The document is complete. A PDF file is written only now, whole, in
  // place of any file of its name; false when it could not be (Error()
  // says why, and the earlier file is as it was).
  bool End_Doc();
  bool Started() const;
  int Pages_Printed() const;
  const std::string& Error() const;

  // Keeps a record of the texts drawn on each page handed to the printer
  // from the next page on, one entry of `pages` a page: each text's box,
  // width, font and whether it was cut (checks of a printed layout; the
  // pages themselves go out as pictures). `pages` must outlive the
  // document.
  void Record_Texts(std::vector<std::vector<Drawn_Text>>& pages);

  struct Impl;

 private:
  std::unique_ptr<Impl> d_;
};

}  // namespace mv
