// Printing a table: one A4 page at 600 dpi drawn and written to a PDF file,
// the whole job from the printer definition to the document's end.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/tables/tests/empty_screens.h"
#include "platform/application.h"
#include "platform/printer.h"
#include "screens/print_generic.h"
#include "screens/print_job.h"

namespace mv {
namespace {

class Bench_Table : public Printable_Table {
 public:
  explicit Bench_Table(int rows) {
    for (int c = 0; c < 8; ++c) {
      ptr_.push_back(c);
      widths_.push_back(90);
      format_.push_back(c == 0 ? 0 : 2);
    }
    titles_.assign(2, std::vector<std::string>(8, "Declination"));
    labels_.assign(static_cast<std::size_t>(rows), std::vector<std::string>(8, "23\xC2\xB0 12'.4 S"));
    rects_.assign(static_cast<std::size_t>(rows), std::vector<RECT>(8));
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < 8; ++c) rects_[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = {c * 90, r * 25, c * 90 + 90, r * 25 + 25};
  }
  std::int32_t ColmsInUse() const override { return 7; }
  std::vector<std::int32_t> MyColmWidths() const override { return widths_; }
  std::vector<std::int32_t> MyColmPtr() const override { return ptr_; }
  std::vector<std::vector<std::string>> MyColmTitles() const override { return titles_; }
  std::vector<std::int32_t> MyColmFormat() const override { return format_; }
  std::vector<std::vector<std::string>> MyDataLabels() const override { return labels_; }
  std::vector<std::vector<RECT>> MyLabelsRect() const override { return rects_; }

 private:
  std::vector<std::int32_t> widths_, ptr_, format_;
  std::vector<std::vector<std::string>> titles_, labels_;
  std::vector<std::vector<RECT>> rects_;
};

// The screen shown while the benchmark prints: its printable form is the
// table.
class Bench_Screen : public Empty_Screen, public Printable_Screen {
 public:
  explicit Bench_Screen(Bench_Table& table) : Empty_Screen("Planets"), table_(table) {}
  Printable_Table* Printable_Form() override { return &table_; }

 private:
  Bench_Table& table_;
};

void BM_Print_Table_Pages(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  Bench_Table table(rows);
  const std::string path = (std::filesystem::temp_directory_path() / "marivane_print_bench.pdf").string();
  Printers::Set_Discovery_Hook([] { return Printers::Discovery{{}, true}; });
  Set_Message_Box_Hook([](const Message_Box_Request&) { return IDOK; });
  Set_Print_Dialog_Hook([&](Print_Dialog_Request& r) {
    r.Printer.Output_File = path;
    return true;
  });
  Platform_Printer_Opener printers;
  Seam_Binding<Printer_Opener> printing(Print_Opener, printers);
  Bench_Screen screen(table);
  Screen_Content* shown_before = Current_Window;
  Current_Window = &screen;
  for (auto _ : state) benchmark::DoNotOptimize(Print_Table_Screen("Planets"));
  state.counters["pages"] = Last_Print().Pages;
  Current_Window = shown_before;
  Set_Print_Dialog_Hook({});
  Set_Message_Box_Hook({});
  Printers::Set_Discovery_Hook({});
  std::filesystem::remove(path);
}
BENCHMARK(BM_Print_Table_Pages)->Arg(40)->Arg(200)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace mv
