// The languages the tests run the C library in are made on this computer.
// Where one is missing, each test that needs it fails under CI and skips
// elsewhere; this says so once for the whole run, and ctest lists it among
// the tests that did not run (languages_the_tests_run_in) or, under CI,
// among those that failed.
#include <gtest/gtest.h>

#include <string>

#include "platform/tests/system_languages.h"

namespace mv {
namespace {

TEST(Test_Languages, AreMadeOnThisComputer) {
  std::string missing;
  for (const char* language : testing::Test_Languages)
    if (!testing::Language_Made(language)) missing += (missing.empty() ? "" : " or ") + std::string(language);
  MV_NEEDS(missing.empty(), testing::Missing_Language(missing));
}

}  // namespace
}  // namespace mv
