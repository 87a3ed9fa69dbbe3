// What a test needs of the computer beyond the build: root (to act as
// other users), a language of the C library, an X display, a tool. A
// test, or a case of one, that cannot run for want of it is left out,
// saying what it needs and how to have it: under continuous integration
// (CI set) every test must run, so there it fails; elsewhere it is
// skipped, and gtest lists it among the tests skipped. One rule for every
// test, in one place: a test never passes by not running, and never drops
// a case without a word.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <string_view>

namespace mv::testing {

// A run under continuous integration: CI set, as the services set it and
// .ci/run does, to anything but "", "0" or "false".
inline bool Under_CI() {
  const char* ci = std::getenv("CI");
  if (ci == nullptr) return false;
  const std::string_view value = ci;
  return !value.empty() && value != "0" && value != "false";
}

// Where in a test something is said: the caller's file and line, taken
// as the default argument is, at the call. (std::source_location would
// say the same, but clang 14 over the GNU library of GCC 12 cannot build
// it.)
struct Test_Place {
  constexpr Test_Place(const char* file_name = __builtin_FILE(), int line_number = __builtin_LINE())
      : file(file_name), line(line_number) {}
  const char* file;
  int line;
};

// Says, at `at` in a test, that what follows is left out for want of
// `needs` (what it needs and what gives it): under CI a failure, which
// also ends a fixture's SetUp before the test; elsewhere a skip. The test
// goes on where it is called alone (a case of a table left out); MV_NEEDS
// returns.
inline void Left_Out(const std::string& needs, Test_Place at = {}) {
  const bool ci = Under_CI();
  const std::string said =
      "left out: this needs " + needs + (ci ? " (under CI every test must run)" : " (under CI, CI set, this fails)");
  GTEST_MESSAGE_AT_(at.file, at.line, said.c_str(),
                    ci ? ::testing::TestPartResult::kFatalFailure : ::testing::TestPartResult::kSkip);
}

// What a test of what is shown on a display needs, run off screen.
inline constexpr const char* Display_Needed =
    "a display (QT_QPA_PLATFORM=xcb on an X server): ctest runs it on an X server of its own, cmake/with_xvfb.sh";

}  // namespace mv::testing

// In a test or its fixture's SetUp: without `have`, the test is left out
// for want of `needs`, failing under CI, skipped elsewhere.
#define MV_NEEDS(have, needs)              \
  if (!(have))                             \
    return ::mv::testing::Left_Out(needs); \
  else                                     \
    static_cast<void>(0)
