// Linked into every test program: a call to a service slot that nothing
// filled is reported under the test that made it ("unfilled service slots
// called: ..."), so a test that relies on a slot it never filled shows it
// instead of passing quietly. With MARIVANE_STRICT_SLOTS=1 in the
// environment each such call fails the test.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "platform/service_slot.h"

namespace {

std::vector<std::string>& Called() {
  static std::vector<std::string> names;
  return names;
}

bool Strict() {
  const char* v = std::getenv("MARIVANE_STRICT_SLOTS");
  return v && std::string(v) == "1";
}

class Slot_Report final : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override { Called().clear(); }
  void OnTestEnd(const ::testing::TestInfo& test) override {
    if (Called().empty()) return;
    std::string list;
    for (const std::string& n : Called()) list += (list.empty() ? "" : ", ") + n;
    std::cerr << "[ slots    ] " << test.test_suite_name() << "." << test.name()
              << ": unfilled service slots called: " << list << "\n";
    Called().clear();
  }
};

const bool reporter_installed = [] {
  mv::Unfilled_Slot_Report() = [](const std::string& slot) {
    if (Strict()) ADD_FAILURE() << "the service slot " << slot << " was called, but nothing filled it";
    auto& called = Called();
    if (std::find(called.begin(), called.end(), slot) == called.end()) called.push_back(slot);
  };
  ::testing::UnitTest::GetInstance()->listeners().Append(new Slot_Report);
  return true;
}();

}  // namespace
