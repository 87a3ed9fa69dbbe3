#include "platform/number_format.h"

#include <charconv>
#include <cmath>
#include <vector>

#include "platform/environment.h"

namespace mv {

namespace {

struct Token {
  enum Kind { Zero, Hash, Point, Literal } kind;
  std::string text;  // for Literal
};

struct Picture {
  std::vector<Token> tokens;
  bool grouping = false;
  bool percent = false;
};

Picture Parse(std::string_view p) {
  Picture pic;
  bool seen_point = false;
  for (std::size_t i = 0; i < p.size(); ++i) {
    char c = p[i];
    if (c == '0') pic.tokens.push_back({Token::Zero, {}});
    else if (c == '#') pic.tokens.push_back({Token::Hash, {}});
    else if (c == '.' && !seen_point) {
      pic.tokens.push_back({Token::Point, {}});
      seen_point = true;
    } else if (c == ',' && !seen_point) {
      pic.grouping = true;
    } else if (c == '\\' && i + 1 < p.size()) {
      pic.tokens.push_back({Token::Literal, std::string(1, p[++i])});
    } else if (c == '"') {
      std::size_t end = p.find('"', i + 1);
      if (end == std::string_view::npos) end = p.size();
      pic.tokens.push_back({Token::Literal, std::string(p.substr(i + 1, end - i - 1))});
      i = end;
    } else {
      if (c == '%') pic.percent = true;
      // Keep multi-byte UTF-8 characters (°) together.
      std::size_t n = 1;
      unsigned char b = static_cast<unsigned char>(c);
      if (b >= 0xF0) n = 4;
      else if (b >= 0xE0) n = 3;
      else if (b >= 0xC0) n = 2;
      pic.tokens.push_back({Token::Literal, std::string(p.substr(i, n))});
      i += n - 1;
    }
  }
  return pic;
}

// |value| rounded to `decimals` fraction digits, halves away from zero in the
// shortest decimal form: returns integer digits (no leading zeros, may be
// empty) and exactly `decimals` fraction digits.
void Round_Decimal(double v, int decimals, std::string& int_digits, std::string& frac_digits) {
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific);
  std::string s(buf, res.ptr);
  // d.ddddde[+-]xx
  std::size_t e = s.find('e');
  std::string mant = s.substr(0, e);
  int exp10 = std::stoi(s.substr(e + 1));
  std::string digits;
  for (char c : mant)
    if (c != '.') digits += c;
  // Value = 0.digits * 10^(exp10 + 1)
  int point = exp10 + 1;  // digits before the decimal point
  std::string all;        // digits with the point at position `lead`
  int lead;
  if (point <= 0) {
    all = std::string(-point, '0') + digits;
    lead = 0;
  } else {
    all = digits;
    if (static_cast<int>(all.size()) < point) all += std::string(point - all.size(), '0');
    lead = point;
  }
  int keep = lead + decimals;
  if (static_cast<int>(all.size()) < keep) all += std::string(keep - all.size(), '0');
  bool up = static_cast<int>(all.size()) > keep && all[keep] >= '5';
  all.resize(keep);
  if (up) {
    int i = keep - 1;
    while (i >= 0 && all[i] == '9') all[i--] = '0';
    if (i >= 0) ++all[i];
    else { all.insert(all.begin(), '1'); ++lead; }
  }
  int_digits = all.substr(0, lead);
  frac_digits = all.substr(lead);
  std::size_t nz = int_digits.find_first_not_of('0');
  int_digits = nz == std::string::npos ? std::string() : int_digits.substr(nz);
}

std::string Group(const std::string& d, std::string_view sep) {
  std::string out;
  int n = static_cast<int>(d.size());
  for (int i = 0; i < n; ++i) {
    if (i > 0 && (n - i) % 3 == 0) out += sep;
    out += d[i];
  }
  return out;
}

std::string Render(double v, const Picture& pic, std::string_view dec, std::string_view thou,
                   bool& rounded_zero) {
  if (pic.percent) v *= 100.0;
  int int_ph = 0, int_min = 0, frac_ph = 0, frac_min = 0;
  bool after = false, seen_zero = false;
  for (const auto& t : pic.tokens) {
    if (t.kind == Token::Point) after = true;
    else if (t.kind == Token::Zero || t.kind == Token::Hash) {
      if (!after) {
        ++int_ph;
        if (t.kind == Token::Zero) seen_zero = true;
        if (seen_zero) ++int_min;
      } else {
        ++frac_ph;
        if (t.kind == Token::Zero) frac_min = frac_ph;
      }
    }
  }
  std::string id, fd;
  Round_Decimal(std::isfinite(v) ? v : 0.0, frac_ph, id, fd);
  rounded_zero = id.empty() && fd.find_first_not_of('0') == std::string::npos;
  if (static_cast<int>(id.size()) < int_min) id = std::string(int_min - id.size(), '0') + id;
  while (static_cast<int>(fd.size()) > frac_min && !fd.empty() && fd.back() == '0') fd.pop_back();
  std::string int_text = pic.grouping ? Group(id, thou) : id;

  std::string out;
  int k = 0, j = 0;
  after = false;
  bool int_done = false;
  for (const auto& t : pic.tokens) {
    switch (t.kind) {
      case Token::Point:
        if (!int_done) { out += int_text; int_done = true; }
        out += dec;
        after = true;
        break;
      case Token::Zero:
      case Token::Hash:
        if (!after) {
          // The integer digits stand together at the last integer place.
          if (++k == int_ph) { out += int_text; int_done = true; }
        } else {
          if (j < static_cast<int>(fd.size())) out += fd[j];
          ++j;
        }
        break;
      case Token::Literal:
        out += t.text;
        break;
    }
  }
  if (!int_done && int_ph == 0 && !after) out = int_text + out;
  return out;
}

std::vector<std::string_view> Sections(std::string_view p) {
  std::vector<std::string_view> s;
  std::size_t start = 0;
  bool quoted = false;
  for (std::size_t i = 0; i < p.size(); ++i) {
    if (p[i] == '"') quoted = !quoted;
    else if (p[i] == '\\') ++i;
    else if (p[i] == ';' && !quoted) {
      s.push_back(p.substr(start, i - start));
      start = i + 1;
    }
  }
  s.push_back(p.substr(start));
  return s;
}

}  // namespace

std::string Format_Number(double value, std::string_view pattern, std::string_view dec,
                          std::string_view thou) {
  auto sections = Sections(pattern);
  bool zero = false;
  if (sections.size() >= 3 || (sections.size() == 2 && value < 0)) {
    Picture first = Parse(sections[0]);
    std::string probe = Render(value, first, dec, thou, zero);
    if (zero && sections.size() >= 3) return Render(0.0, Parse(sections[2]), dec, thou, zero);
    if (value < 0 && !zero) return Render(-value, Parse(sections[1]), dec, thou, zero);
    return probe;
  }
  Picture pic = Parse(sections[0]);
  std::string body = Render(value, pic, dec, thou, zero);
  if (value < 0 && !zero) return "-" + body;
  return body;
}

std::string Decimal_Mark() { return Env().Decimal_Separator() == "," ? "," : "."; }

std::string Thousands_Mark() { return Decimal_Mark() == "," ? "." : ","; }

std::string Format_Number(double value, std::string_view pattern) {
  return Format_Number(value, pattern, Decimal_Mark(), Thousands_Mark());
}

}  // namespace mv
