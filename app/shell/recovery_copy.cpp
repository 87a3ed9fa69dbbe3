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

// What was being typed rides at the end of the work's extra part, or of
// its file's bytes where the copy says so, so that a copy without it is
// written as before and an earlier version reads a copy with it, the work
// and all: the text, its length and this mark.
constexpr char Typing_Mark[] = "MVTYPED\n";
constexpr std::size_t Typing_Mark_Bytes = sizeof Typing_Mark - 1;

std::vector<std::uint8_t> With_Typing(std::vector<std::uint8_t> part, const std::string& typing) {
  if (typing.empty()) return part;
  part.insert(part.end(), typing.begin(), typing.end());
  Append_LE(part, static_cast<std::uint32_t>(typing.size()));
  part.insert(part.end(), Typing_Mark, Typing_Mark + Typing_Mark_Bytes);
  return part;
}

// Takes what was being typed off the end of `part`, where it is; false
// where it is not.
bool Take_Typing(std::vector<std::uint8_t>& part, std::string& typing) {
  if (part.size() < Typing_Mark_Bytes + 4 ||
      !std::equal(Typing_Mark, Typing_Mark + Typing_Mark_Bytes, part.end() - Typing_Mark_Bytes))
    return false;
  const std::size_t before_mark = part.size() - Typing_Mark_Bytes - 4;
  const std::uint32_t n = Load_LE<std::uint32_t>(part.data() + before_mark);
  if (n > before_mark) return false;
  const std::size_t start = before_mark - n;
  typing.assign(part.begin() + static_cast<std::ptrdiff_t>(start),
                part.begin() + static_cast<std::ptrdiff_t>(before_mark));
  part.resize(start);
  return true;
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
  const bool behind_file = copy.Typing_Behind_File;
  Append_Part(out, behind_file ? With_Typing(copy.Bytes, copy.Typing) : copy.Bytes);
  Append_Part(out, behind_file ? copy.Extra : With_Typing(copy.Extra, copy.Typing));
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
  if (!Take_Typing(c.Extra, c.Typing)) c.Typing_Behind_File = Take_Typing(c.Bytes, c.Typing);
  copy = std::move(c);
  if (kept) *kept = std::move(k);
  return true;
}

}  // namespace mv
