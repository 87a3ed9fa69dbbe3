// A recovery copy of the navigator's work, and the bytes of its file. A
// copy holds the work's own file name, the bytes its file would hold, what
// that file cannot hold, and which run's work it is and how late a keeping
// of it. Plain C++, no file is read or written here.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace mv {

struct Recovery_Copy {
  std::string File;                 // the work's own file ("" or "Untitled" when never saved)
  std::vector<std::uint8_t> Bytes;  // its file as Save writes it
  std::vector<std::uint8_t> Extra;  // what that file has no place for
  // What was being typed and not yet entered when the copy was kept, as
  // the offer names it; the copy holds it entered ("" when nothing was).
  // A copy with it is of a layout an earlier version does not read.
  std::string Typing;
};

// Which work a recovery file keeps, beside its copy, for the recovery
// copies alone: the name the run gave the work when it first kept a copy
// of it (a run that takes the copy back goes on with it), and how many
// copies of the work were kept up to this one, so that of two copies of
// one work the later stands for the earlier. "" and 0 in a copy kept by an
// earlier version of the program, which stands for no other.
struct Work_Kept {
  std::string Work;
  std::uint64_t Keeping = 0;
};

// The bytes of a recovery file, and back (false for a damaged file).
std::vector<std::uint8_t> Encode_Recovery_Copy(const Recovery_Copy& copy, const Work_Kept& kept = {});
bool Decode_Recovery_Copy(const std::vector<std::uint8_t>& bytes, Recovery_Copy& copy, Work_Kept* kept = nullptr);

// Far beyond any plan or sight file: a part longer than this marks a
// damaged copy, and a file longer than the longest copy is not read whole.
inline constexpr std::uint32_t Max_Recovery_Part_Bytes = 256u << 20;
inline constexpr std::uint64_t Max_Recovery_Copy_Bytes = 3ull * Max_Recovery_Part_Bytes + 64;

}  // namespace mv
