#include "app/shell/recovery_copy.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "core/little_endian.h"

namespace mv {

namespace {

// The first bytes of every recovery file, with its layout's number: the
// second names the work and how late a keeping of it the copy is, the
// first (an earlier version's copies) does not.
constexpr char Magic[] = "Marivane recovery copy 2\n";
constexpr char Magic_Unnamed[] = "Marivane recovery copy 1\n";
constexpr std::size_t Magic_Bytes = sizeof Magic - 1;
static_assert(sizeof Magic_Unnamed == sizeof Magic);

// What was being typed rides at the end of the work's extra part, so that
// a copy without it is written as before and an earlier version reads a
// copy with it, the work and all: the text, its length and this mark.
constexpr char Typing_Mark[] = "MVTYPED\n";
constexpr std::size_t Typing_Mark_Bytes = sizeof Typing_Mark - 1;

std::vector<std::uint8_t> Extra_With_Typing(const Recovery_Copy& copy) {
  std::vector<std::uint8_t> extra = copy.Extra;
  if (copy.Typing.empty()) return extra;
  extra.insert(extra.end(), copy.Typing.begin(), copy.Typing.end());
  Append_LE(extra, static_cast<std::uint32_t>(copy.Typing.size()));
  extra.insert(extra.end(), Typing_Mark, Typing_Mark + Typing_Mark_Bytes);
  return extra;
}

// Takes what was being typed off the end of the extra part, where it is.
void Take_Typing(Recovery_Copy& copy) {
  std::vector<std::uint8_t>& extra = copy.Extra;
  if (extra.size() < Typing_Mark_Bytes + 4 ||
      !std::equal(Typing_Mark, Typing_Mark + Typing_Mark_Bytes, extra.end() - Typing_Mark_Bytes))
    return;
  const std::size_t before_mark = extra.size() - Typing_Mark_Bytes - 4;
  const std::uint32_t n = Load_LE<std::uint32_t>(extra.data() + before_mark);
  if (n > before_mark) return;
  const std::size_t start = before_mark - n;
  copy.Typing.assign(extra.begin() + static_cast<std::ptrdiff_t>(start),
                     extra.begin() + static_cast<std::ptrdiff_t>(before_mark));
  extra.resize(start);
}

void Append_Part(std::vector<std::uint8_t>& out, const std::vector<std::uint8_t>& part) {
  Append_LE(out, static_cast<std::uint32_t>(part.size()));
  out.insert(out.end(), part.begin(), part.end());
}

bool Read_Part(const std::vector<std::uint8_t>& in, std::size_t& at, std::vector<std::uint8_t>& part) {
  if (in.size() - at < 4) return false;
  const std::uint32_t n = Load_LE<std::uint32_t>(in.data() + at);
  at += 4;
  if (n > Max_Recovery_Part_Bytes || in.size() - at < n) return false;
  part.assign(in.begin() + static_cast<std::ptrdiff_t>(at), in.begin() + static_cast<std::ptrdiff_t>(at + n));
  at += n;
  return true;
}

}  // namespace

std::vector<std::uint8_t> Encode_Recovery_Copy(const Recovery_Copy& copy, const Work_Kept& kept) {
  // A copy that names no work keeps the layout that names none.
  const bool named = !kept.Work.empty();
  const char* magic = named ? Magic : Magic_Unnamed;
  std::vector<std::uint8_t> out(magic, magic + Magic_Bytes);
  Append_Part(out, std::vector<std::uint8_t>(copy.File.begin(), copy.File.end()));
  Append_Part(out, copy.Bytes);
  Append_Part(out, Extra_With_Typing(copy));
  if (named) {
    Append_Part(out, std::vector<std::uint8_t>(kept.Work.begin(), kept.Work.end()));
    Append_LE(out, kept.Keeping);
  }
  return out;
}

bool Decode_Recovery_Copy(const std::vector<std::uint8_t>& bytes, Recovery_Copy& copy, Work_Kept* kept) {
  if (bytes.size() < Magic_Bytes) return false;
  const bool named = std::equal(Magic, Magic + Magic_Bytes, bytes.begin());
  if (!named && !std::equal(Magic_Unnamed, Magic_Unnamed + Magic_Bytes, bytes.begin())) return false;
  std::size_t at = Magic_Bytes;
  std::vector<std::uint8_t> file;
  Recovery_Copy c;
  if (!Read_Part(bytes, at, file) || !Read_Part(bytes, at, c.Bytes) || !Read_Part(bytes, at, c.Extra))
    return false;
  Work_Kept k;
  if (named) {
    std::vector<std::uint8_t> work;
    if (!Read_Part(bytes, at, work) || work.empty() || bytes.size() - at < sizeof k.Keeping) return false;
    k.Work.assign(work.begin(), work.end());
    k.Keeping = Load_LE<std::uint64_t>(bytes.data() + at);
    at += sizeof k.Keeping;
  }
  if (at != bytes.size()) return false;
  c.File.assign(file.begin(), file.end());
  Take_Typing(c);
  copy = std::move(c);
  if (kept) *kept = std::move(k);
  return true;
}

}  // namespace mv
