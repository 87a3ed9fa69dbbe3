#include "app/shell/recovery_copy.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <utility>

#include "core/little_endian.h"

namespace mv {

namespace {

// The first bytes of every recovery file, with its layout's number. The
// third says whether something was being typed when the copy was kept:
// the typing is a part of its own (empty where nothing was), followed by
// the work and how late a keeping of it the copy is (an empty work names
// none). The second names the work and the keeping, the first (the oldest
// copies) neither; in those two, what was being typed rode behind the end
// of the extra part, or of the file's bytes, as the text, its 4-byte
// length and a mark, which is how copies of those layouts are read still.
// A copy this version writes keeps the second or the first layout, which
// earlier versions read, only where nothing was typed and neither part
// ends as a typing would: otherwise it is of the third, so that whether a
// copy holds a typing is never guessed from what its work's bytes end with.
constexpr char Magic_Typed[] = "Marivane recovery copy 3\n";
constexpr char Magic[] = "Marivane recovery copy 2\n";
constexpr char Magic_Unnamed[] = "Marivane recovery copy 1\n";
constexpr std::size_t Magic_Bytes = sizeof Magic - 1;
static_assert(sizeof Magic_Unnamed == sizeof Magic && sizeof Magic_Typed == sizeof Magic);

constexpr char Typing_Mark[] = "MVTYPED\n";
constexpr std::size_t Typing_Mark_Bytes = sizeof Typing_Mark - 1;

// Where a typing behind the end of `part` begins, as a copy of the second
// or first layout carries one; none where `part` does not end as one does.
std::optional<std::size_t> Typing_Behind(const std::vector<std::uint8_t>& part) {
  if (part.size() < Typing_Mark_Bytes + 4 ||
      !std::equal(Typing_Mark, Typing_Mark + Typing_Mark_Bytes, part.end() - Typing_Mark_Bytes))
    return std::nullopt;
  const std::size_t before_mark = part.size() - Typing_Mark_Bytes - 4;
  const std::uint32_t n = Load_LE<std::uint32_t>(part.data() + before_mark);
  if (n > before_mark) return std::nullopt;
  return before_mark - n;
}

// Takes the typing a copy of the second or first layout carries behind
// `part` off it; false where it carries none there.
bool Take_Typing(std::vector<std::uint8_t>& part, std::string& typing) {
  const std::optional<std::size_t> start = Typing_Behind(part);
  if (!start) return false;
  const std::size_t before_mark = part.size() - Typing_Mark_Bytes - 4;
  typing.assign(part.begin() + static_cast<std::ptrdiff_t>(*start),
                part.begin() + static_cast<std::ptrdiff_t>(before_mark));
  part.resize(*start);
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
  const bool typed = !copy.Typing.empty() || Typing_Behind(copy.Extra) || Typing_Behind(copy.Bytes);
  const bool named = !kept.Work.empty();
  const char* magic = typed ? Magic_Typed : named ? Magic : Magic_Unnamed;
  std::vector<std::uint8_t> out(magic, magic + Magic_Bytes);
  Append_Part(out, std::vector<std::uint8_t>(copy.File.begin(), copy.File.end()));
  Append_Part(out, copy.Bytes);
  Append_Part(out, copy.Extra);
  if (typed) Append_Part(out, std::vector<std::uint8_t>(copy.Typing.begin(), copy.Typing.end()));
  if (typed || named) {
    Append_Part(out, std::vector<std::uint8_t>(kept.Work.begin(), kept.Work.end()));
    Append_LE(out, named ? kept.Keeping : std::uint64_t{0});
  }
  return out;
}

bool Decode_Recovery_Copy(const std::vector<std::uint8_t>& bytes, Recovery_Copy& copy, Work_Kept* kept) {
  if (bytes.size() < Magic_Bytes) return false;
  const auto is = [&bytes](const char* magic) { return std::equal(magic, magic + Magic_Bytes, bytes.begin()); };
  const bool typed = is(Magic_Typed);
  const bool named = is(Magic);
  if (!typed && !named && !is(Magic_Unnamed)) return false;
  std::size_t at = Magic_Bytes;
  std::vector<std::uint8_t> file, typing;
  Recovery_Copy c;
  if (!Read_Part(bytes, at, file) || !Read_Part(bytes, at, c.Bytes) || !Read_Part(bytes, at, c.Extra) ||
      (typed && !Read_Part(bytes, at, typing)))
    return false;
  Work_Kept k;
  if (typed || named) {
    std::vector<std::uint8_t> work;
    if (!Read_Part(bytes, at, work) || (named && work.empty()) || bytes.size() - at < sizeof k.Keeping) return false;
    k.Work.assign(work.begin(), work.end());
    k.Keeping = Load_LE<std::uint64_t>(bytes.data() + at);
    at += sizeof k.Keeping;
  }
  if (at != bytes.size()) return false;
  c.File.assign(file.begin(), file.end());
  c.Typing.assign(typing.begin(), typing.end());
  if (!typed && !Take_Typing(c.Extra, c.Typing)) Take_Typing(c.Bytes, c.Typing);
  copy = std::move(c);
  if (kept) *kept = std::move(k);
  return true;
}

}  // namespace mv
