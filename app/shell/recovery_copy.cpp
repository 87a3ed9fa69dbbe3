#include "app/shell/recovery_copy.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "core/little_endian.h"

namespace mv {

namespace {

// The first bytes of every recovery file, with its layout's number, which
// alone tells what the copy holds beside the work's file name, its file's
// bytes and its extra part: the third, what was being typed when it was
// kept, then the work and how late a keeping of it the copy is; the
// second, the work and the keeping alone; the first (an earlier version's
// copies), neither. A copy with nothing typed keeps the second or the
// first, which earlier versions read; whatever its parts end with is the
// work's own.
constexpr char Magic_Typed[] = "Marivane recovery copy 3\n";
constexpr char Magic[] = "Marivane recovery copy 2\n";
constexpr char Magic_Unnamed[] = "Marivane recovery copy 1\n";
constexpr std::size_t Magic_Bytes = sizeof Magic - 1;
static_assert(sizeof Magic_Unnamed == sizeof Magic && sizeof Magic_Typed == sizeof Magic);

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
  // A copy with nothing typed keeps the layout an earlier version reads,
  // and one that names no work the layout that names none.
  const bool typed = !copy.Typing.empty();
  const bool named = !kept.Work.empty();
  const char* magic = typed ? Magic_Typed : named ? Magic : Magic_Unnamed;
  std::vector<std::uint8_t> out(magic, magic + Magic_Bytes);
  Append_Part(out, std::vector<std::uint8_t>(copy.File.begin(), copy.File.end()));
  Append_Part(out, copy.Bytes);
  Append_Part(out, copy.Extra);
  if (typed) Append_Part(out, std::vector<std::uint8_t>(copy.Typing.begin(), copy.Typing.end()));
  if (typed || named) {
    // In the typed layout a work of no name ("") names none, nor a keeping.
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
      (typed && (!Read_Part(bytes, at, typing) || typing.empty())))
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
  copy = std::move(c);
  if (kept) *kept = std::move(k);
  return true;
}

}  // namespace mv
