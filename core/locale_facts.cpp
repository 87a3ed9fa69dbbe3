#include "core/locale_facts.h"

#include "platform/plain_numbers.h"

namespace mv {

namespace {
Locale_Facts& Facts() {
  static Locale_Facts facts;
  return facts;
}
}  // namespace

const Locale_Facts& Current_Locale_Facts() { return Facts(); }

void Set_Locale_Facts(const Locale_Facts& facts) { Facts() = facts; }

std::string Month_Name(int month, bool abbreviated) {
  if (month < 1 || month > 12) return {};
  const auto& f = Facts();
  return abbreviated ? f.Month_Abbreviations[month - 1] : f.Month_Names[month - 1];
}

std::string Decimal_Text(double value, int decimals) {
  return Fixed_With_Mark(value, decimals, Facts().Decimal_Separator);
}

}  // namespace mv
