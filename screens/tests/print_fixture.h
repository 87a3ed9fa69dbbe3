// A small table screen for the printing tests, and a fixture that prints
// to PDF files without a printer or a user: the system's printers are
// replaced by the PDF printer alone, the print dialog by a hook that names
// the file, message boxes by a recorder.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/shell/shell.h"
#include "app/tables/tests/empty_screens.h"
#include "app/settings/user_data.h"
#include "core/calendar.h"
#include "platform/application.h"
#include "platform/printer.h"
#include "platform/tests/pdf_dots.h"
#include "screens/print_generic.h"
#include "screens/print_job.h"
#include "screens/star_sheet.h"
#include "screens/tests/test_printer.h"

namespace mv::test {

class Fake_Table : public Printable_Table {
 public:
  // `rows` rows of cells "r<row>c<column>" in columns of the given screen
  // widths, titled "Column <c>" (long) and "C<c>" (short).
  Fake_Table(int rows, std::vector<std::int32_t> widths) : widths_(std::move(widths)) {
    const int n = static_cast<int>(widths_.size());
    titles_.assign(2, std::vector<std::string>(static_cast<std::size_t>(n)));
    for (int c = 0; c < n; ++c) {
      ptr_.push_back(c);
      format_.push_back(c == 0 ? 0 : 2);
      titles_[0][static_cast<std::size_t>(c)] = "Column " + std::to_string(c);
      titles_[1][static_cast<std::size_t>(c)] = "C" + std::to_string(c);
    }
    Set_Rows(rows);
  }
  void Set_Rows(int rows) {
    const int n = static_cast<int>(widths_.size());
    labels_.assign(static_cast<std::size_t>(rows), std::vector<std::string>(static_cast<std::size_t>(n)));
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < n; ++c)
        labels_[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] =
            "r" + std::to_string(r) + "c" + std::to_string(c);
    Make_Rects(std::max(rows, 1));
  }
  void Make_Rects(int rows) {
    rects_.assign(static_cast<std::size_t>(rows), std::vector<RECT>(widths_.size()));
    for (int r = 0; r < rows; ++r) {
      std::int32_t left = 0;
      for (std::size_t c = 0; c < widths_.size(); ++c) {
        rects_[static_cast<std::size_t>(r)][c] = {left, r * 25, left + widths_[c], r * 25 + 25};
        left += widths_[c];
      }
    }
  }

  std::int32_t ColmsInUse() const override { return static_cast<std::int32_t>(widths_.size()) - 1; }
  std::vector<std::int32_t> MyColmWidths() const override { return widths_; }
  std::vector<std::int32_t> MyColmPtr() const override { return ptr_; }
  std::vector<std::vector<std::string>> MyColmTitles() const override { return titles_; }
  std::vector<std::int32_t> MyColmFormat() const override { return format_; }
  std::vector<std::vector<std::string>> MyDataLabels() const override { return labels_; }
  std::vector<std::vector<RECT>> MyLabelsRect() const override { return rects_; }
  SYSTEMTIME Date_System_Time() const override { return date; }
  SYSTEMTIME Etd_System_Time() const override { return etd; }
  SYSTEMTIME Eta_System_Time() const override { return eta; }
  std::string Etd_LMT_Text() const override { return "GMT"; }
  std::string Eta_LMT_Text() const override { return "Z+1"; }
  bool UseRemarks() const override { return remarks; }
  bool Julian_Dates() const override { return julian; }

  std::vector<std::int32_t> widths_, ptr_, format_;
  std::vector<std::vector<std::string>> titles_, labels_;
  std::vector<std::vector<RECT>> rects_;
  SYSTEMTIME date{2026, 12, 0, 13, 14, 29, 30, 0};
  SYSTEMTIME etd{2026, 12, 0, 13, 8, 0, 0, 0}, eta{2026, 12, 0, 15, 18, 30, 0, 0};
  bool remarks = false;
  bool julian = false;
};

// The screen shown while the printing tests print: its printable form is
// the test's table (none while the test has made none).
class Fake_Table_Screen : public Empty_Screen, public Printable_Screen {
 public:
  explicit Fake_Table_Screen(const std::unique_ptr<Fake_Table>& table) : Empty_Screen("Fake"), table_(table) {}
  Printable_Table* Printable_Form() override { return table_.get(); }

 private:
  const std::unique_ptr<Fake_Table>& table_;
};

inline std::string Artefact_Dir() {
  const char* env = std::getenv("MARIVANE_ARTEFACTS");
  std::filesystem::path dir = env && *env ? env : std::filesystem::temp_directory_path() / "marivane_artefacts";
  std::filesystem::create_directories(dir);
  return dir.string();
}

// A printer of a chosen geometry that writes a PDF file.
inline Page_Geometry Geometry(int dpi, int horz, int vert, int phys_w, int off_x, int off_y) {
  Page_Geometry g;
  g.Dpi_X = g.Dpi_Y = dpi;
  g.Horz_Res = horz;
  g.Vert_Res = vert;
  g.Physical_Width = phys_w;
  g.Physical_Height = vert + 2 * off_y;
  g.Offset_X = off_x;
  g.Offset_Y = off_y;
  return g;
}

class Print_Fixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Printers::Set_Discovery_Hook([] { return Printers::Discovery{{}, true}; });
    Set_Message_Box_Hook([this](const Message_Box_Request& r) {
      messages.push_back(r);
      return IDOK;
    });
    pdf_path = Artefact_Dir() + "/" + ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".pdf";
    std::filesystem::remove(pdf_path);
    Set_Print_Dialog_Hook([this](Print_Dialog_Request& r) {
      dialog_flags.push_back(r.Flags);
      if (!confirm) return false;
      r.Printer.Device_Name = Pdf_Printer_Name;
      r.Printer.Output_File = pdf_path;
      r.Printer.Color_Mode = colour_mode;
      r.From_Page = from_page;
      r.To_Page = to_page;
      return true;
    });
    shown_before_ = Current_Window;
    Current_Window = &table_screen_;
    Print_From_Page = Print_To_Page = 1;
    Julian_Calendar = VB_FALSE;
    TZ_Bias = 0;
    User_Settings = User_Data{};
  }
  void TearDown() override {
    Set_Print_Dialog_Hook({});
    Set_Message_Box_Hook({});
    Printers::Set_Discovery_Hook({});
    Current_Window = shown_before_;
    Set_Star_List(nullptr);
  }
  // Jobs print on a page of this geometry; the texts of each job's pages
  // are recorded in `pages`.
  void Use_Geometry(const Page_Geometry& g) {
    printer.Use([this, g](const Printer_Settings& p) {
      pages.clear();
      auto doc = std::make_unique<Print_Document>(p, g);
      doc->Record_Texts(pages);
      return doc;
    });
  }
  // Runs a confirmed job for the owner, with the page printer of a
  // window's job when one is given, and hands back the generic printer
  // (null for other owners) while the job is still alive.
  template <class F>
  bool Run_Job(const std::string& owner, F inspect, Page_Printer_Maker page_printer = {}) {
    if (!Printer_Available() || !Printer_Dialog(PD_PRINTSETUP)) return false;
    cPrint_Gateway job;
    job.WhoAreYou = [&](std::string& w) { w = owner; };
    job.Make_Page_Printer = std::move(page_printer);
    bool ok = job.Start_Printing();
    inspect(job, dynamic_cast<cPrint_Generic*>(job.PagePrinter()));
    return ok;
  }

  Test_Printer printer;  // the platform's until Use_Geometry
  std::unique_ptr<Fake_Table> table;
  Fake_Table_Screen table_screen_{table};
  Screen_Content* shown_before_ = nullptr;
  std::vector<std::vector<Drawn_Text>> pages;  // the last job's, page by page
  std::vector<Message_Box_Request> messages;
  std::vector<unsigned> dialog_flags;
  std::string pdf_path;
  bool confirm = true;
  int colour_mode = DMCOLOR_COLOR;
  int from_page = 1, to_page = 1;
};

// Pages of a PDF file by poppler's pdfinfo; -1 when it cannot be asked.
inline int Pdf_Pages(const std::string& path) {
  std::string cmd = "pdfinfo '" + path + "' 2>/dev/null";
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return -1;
  char line[512];
  int pages = -1;
  while (std::fgets(line, sizeof line, p))
    if (std::sscanf(line, "Pages: %d", &pages) == 1) break;
  pclose(p);
  return pages;
}

// A field of pdfinfo's answer ("Title"); empty when it cannot be asked.
inline std::string Pdf_Info(const std::string& path, const std::string& field) {
  std::string cmd = "pdfinfo '" + path + "' 2>/dev/null";
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return {};
  char line[512];
  std::string value;
  const std::string key = field + ":";
  while (std::fgets(line, sizeof line, p)) {
    std::string l(line);
    if (l.rfind(key, 0) == 0) {
      value = l.substr(key.size());
      value.erase(0, value.find_first_not_of(' '));
      while (!value.empty() && (value.back() == '\n' || value.back() == ' ')) value.pop_back();
      break;
    }
  }
  pclose(p);
  return value;
}

using ::mv::testing::Have_Poppler;

}  // namespace mv::test
