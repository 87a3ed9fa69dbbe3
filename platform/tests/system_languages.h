// The languages the tests run the C library in besides the C locale, as
// the toolkit sets it from the settings of a navigator in Germany, France
// or Turkey (whose case rules make a capital of "i" that is no "I"), and
// in the countries whose month names and digits the date and number
// fields are typed in (Sweden, Russia, Iran, Egypt, Spain, the Czech
// Republic, Hungary, Greece, Saudi Arabia, Thailand, India, Ukraine,
// Japan, Vietnam, Finland, Pakistan, Bangladesh, Mongolia, Iraq in
// Sorani Kurdish, Catalonia, Scotland in Gaelic; in India Malayalam,
// Marathi and Gujarati too), and in languages the desktop has no month
// names for (Dhivehi, Occitan, Haitian Creole), whose names the program
// takes from the C library. A test that needs one says so with
// MV_NEEDS_LANGUAGE. Where this computer has not made it
// (scripts/setup.sh makes them all), the test is left out (left_out.h: a
// failure under CI, a skip elsewhere), saying which language is missing
// and how to make it. The checks
// that need no language of the C library (the mark the desktop reports)
// run everywhere, in tests of their own.
#pragma once

#include <locale.h>

#include <cctype>
#include <string>
#include <string_view>

#include "platform/tests/left_out.h"

namespace mv::testing {

// The languages scripts/setup.sh makes for the tests.
inline constexpr const char* Test_Languages[] = {
    "de_DE.UTF-8", "fr_FR.UTF-8", "tr_TR.UTF-8", "sv_SE.UTF-8", "ru_RU.UTF-8", "fa_IR.UTF-8", "ar_EG.UTF-8",
    "es_ES.UTF-8", "cs_CZ.UTF-8", "hu_HU.UTF-8", "el_GR.UTF-8", "ar_SA.UTF-8", "th_TH.UTF-8", "hi_IN.UTF-8",
    "uk_UA.UTF-8", "ja_JP.UTF-8", "vi_VN.UTF-8", "fi_FI.UTF-8", "ur_PK.UTF-8", "ml_IN.UTF-8", "mr_IN.UTF-8",
    "gu_IN.UTF-8", "bn_BD.UTF-8", "mn_MN.UTF-8", "ckb_IQ.UTF-8", "ca_ES.UTF-8", "gd_GB.UTF-8", "dv_MV.UTF-8",
    "oc_FR.UTF-8", "ht_HT.UTF-8"};

// A language's name as a test's name may hold it: "de_DE" for "de_DE.UTF-8".
inline std::string Language_Name(std::string_view language) {
  std::string name(language.substr(0, language.find('.')));
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
}

// Whether the C library can take `language` on this computer.
inline bool Language_Made(const char* language) {
  const locale_t made = ::newlocale(LC_ALL_MASK, language, nullptr);
  if (made == nullptr) return false;
  ::freelocale(made);
  return true;
}

// What a test wants that goes without `languages` (one, or several joined
// by "or"), and what makes them.
inline std::string Missing_Language(const std::string& languages) {
  return "the C library's " + languages + ", which this computer has not made (sudo bash scripts/setup.sh makes " +
         "the languages the tests run in)";
}

}  // namespace mv::testing

// In a test or its fixture's SetUp: without `language`, the test is left
// out for want of it (a failure under CI, a skip elsewhere).
#define MV_NEEDS_LANGUAGE(language)                                     \
  MV_NEEDS(::mv::testing::Language_Made(std::string(language).c_str()), \
           ::mv::testing::Missing_Language(language))
