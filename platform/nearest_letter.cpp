#include "platform/nearest_letter.h"

#include <QList>
#include <QString>

#include <bit>
#include <string>
#include <utility>
#include <vector>

#include "platform/text_codec.h"

namespace mv {

namespace {

int Printable_Byte(char32_t c) {
  const int b = Unicode_To_Cp1252(c);
  return b >= 0 && Cp1252_Is_Printable(b) ? b : -1;
}

// Letters drawn with a stroke, a bar or without their dot, which Unicode
// keeps whole (no accent to take off them).
constexpr std::pair<char32_t, char> Struck_Letters[] = {
    {0x0110, 'D'}, {0x0111, 'd'}, {0x0126, 'H'}, {0x0127, 'h'}, {0x0131, 'i'}, {0x0141, 'L'},
    {0x0142, 'l'}, {0x0166, 'T'}, {0x0167, 't'}, {0x0180, 'b'}, {0x0197, 'I'}, {0x01B5, 'Z'},
    {0x01B6, 'z'}, {0x01E4, 'G'}, {0x01E5, 'g'}, {0x0268, 'i'}};

}  // namespace

int Nearest_Cp1252(char32_t c) {
  if (const int b = Printable_Byte(c); b >= 0) return b;
  for (const auto& [letter, plain] : Struck_Letters)
    if (letter == c) return plain;
  // The letter and its accents apart; a compatibility form (fullwidth,
  // a letter of the mathematical alphabets) as the letter it stands for.
  const QList<uint> parts = QString::fromUcs4(&c, 1).normalized(QString::NormalizationForm_KD).toUcs4();
  if (parts.isEmpty() || QChar::isMark(parts.front())) return -1;
  std::vector<char32_t> marks;
  for (qsizetype i = 1; i < parts.size(); ++i) {
    if (!QChar::isMark(parts[i])) return -1;  // more than one character ("ﬁ", "ŀ")
    marks.push_back(parts[i]);
  }
  if (marks.size() > 8) return -1;
  // As many of the accents as the code page keeps on the letter: "ố"
  // (o, circumflex, acute) is ô, not o.
  const unsigned all = (1u << marks.size()) - 1;
  for (int keep = static_cast<int>(marks.size()); keep >= 0; --keep)
    for (unsigned set = 0; set <= all; ++set) {
      if (std::popcount(set) != keep) continue;
      std::u32string letter(1, static_cast<char32_t>(parts.front()));
      for (std::size_t m = 0; m < marks.size(); ++m)
        if (set & (1u << m)) letter += marks[m];
      const QString composed = QString::fromUcs4(letter.data(), static_cast<qsizetype>(letter.size()))
                                   .normalized(QString::NormalizationForm_C);
      const QList<uint> one = composed.toUcs4();
      if (one.size() == 1)
        if (const int b = Printable_Byte(one.front()); b >= 0) return b;
    }
  return -1;
}

}  // namespace mv
