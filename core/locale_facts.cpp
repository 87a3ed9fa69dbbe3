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

std::string Decimal_Separator() {
  const auto read = Facts().Read_Decimal_Mark;
  return read ? read() : ".";
}

std::string Month_Name(int month, bool abbreviated) {
  if (month < 1 || month > 12) return {};
  const auto& f = Facts();
  return abbreviated ? f.Month_Abbreviations[month - 1] : f.Month_Names[month - 1];
}

std::string Standalone_Month_Name(int month, bool abbreviated) {
  if (month < 1 || month > 12) return {};
  const auto& f = Facts();
  const std::string& alone =
      abbreviated ? f.Standalone_Month_Abbreviations[month - 1] : f.Standalone_Month_Names[month - 1];
  return alone.empty() ? Month_Name(month, abbreviated) : alone;
}

std::vector<std::string> Other_Month_Names(int month) {
  if (month < 1 || month > 12) return {};
  return Facts().Other_Month_Names[static_cast<std::size_t>(month - 1)];
}

std::string Day_Month_Year(int day, int month, int year) {
  return std::to_string(day) + " " + Month_Name(month, true) + " " + std::to_string(year);
}

bool Months_Named_In_English() { return Facts().Month_Names == Locale_Facts{}.Month_Names; }

std::string Decimal_Text(double value, int decimals) {
  return Fixed_With_Mark(value, decimals, Decimal_Separator());
}

std::string With_Decimal_Mark(std::string_view text) {
  auto digit = [&](std::size_t i) { return i < text.size() && text[i] >= '0' && text[i] <= '9'; };
  const std::string mark = Decimal_Separator();
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool after_number =
        i > 0 && (digit(i - 1) || text[i - 1] == '\'' || (i > 1 && text.substr(i - 2, 2) == "\xC2\xB0"));
    if (text[i] == '.' && after_number && digit(i + 1)) out += mark;
    else out += text[i];
  }
  return out;
}

}  // namespace mv
