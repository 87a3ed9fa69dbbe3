// Every screen and window printed on papers from the smallest to the
// largest, either way up, as the navigator prints them: each print holds
// every text it prints whole, on the page's printable area, with nothing
// of its pictures reaching past it and no page blank; or nothing was
// written and a message said why. The paper turned or not is not the page
// turned or not: Ledger lies wide upright and long turned, a paper typed as
// 150 x 100 mm lies wide upright.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "program/tests/paper_prints.h"

namespace mv {
namespace {

using Paper_Sweep = testing::Paper_Prints;

TEST_F(Paper_Sweep, EveryScreenAndWindowOnEveryPaperIsPrintedWholeOrRefusedWithAWord) {
  MV_NEEDS(test::Have_Poppler(), "poppler-utils (pdfinfo, pdftoppm), which read a printed PDF file back");
  // Each paper, and whether it is large enough for every print (A6 and
  // larger are).
  const std::pair<const testing::Sweep_Paper*, bool> papers[] = {
      {&testing::Paper_A10, false},    {&testing::Paper_A8, false},      {&testing::Paper_A6, true},
      {&testing::Paper_100x150, true}, {&testing::Paper_150x100, true},  {&testing::Paper_Ledger, true},
      {&testing::Paper_Tabloid, true}, {&testing::Paper_A4, true},       {&testing::Paper_Letter, true},
      {&testing::Paper_12x12, false}};
  int whole = 0, refused = 0, faulty = 0;
  std::string report;
  for (const Target& target : Targets()) {
    target.show();
    for (const auto& [paper, large] : papers)
      for (int orientation : {DMORIENT_PORTRAIT, DMORIENT_LANDSCAPE}) {
        const std::string name = "sweep_" + target.name + "_" + paper->name +
                                 (orientation == DMORIENT_PORTRAIT ? "_portrait" : "_landscape");
        const Outcome o = Print(name, *paper, orientation, target.print);
        if (o.refused) {
          ++refused;
          report += name + ": refused: " + o.message.substr(0, o.message.find('\n')) + "\n";
          EXPECT_NE(o.message.find("The page is too small to print"), std::string::npos) << name << ": " << o.message;
          EXPECT_FALSE(large) << name << " is refused: " << o.message;
        } else if (o.faults.empty()) {
          ++whole;
          report += name + ": whole, " + std::to_string(o.pages) + (o.pages == 1 ? " page\n" : " pages\n");
        } else {
          ++faulty;
          report += name + ": " + o.All_Faults() + "\n";
          ADD_FAILURE() << name << ": " << o.All_Faults();
        }
      }
  }
  std::printf("%s%d printed whole, %d refused with a word, %d faulty\n", report.c_str(), whole, refused, faulty);
}

}  // namespace
}  // namespace mv
