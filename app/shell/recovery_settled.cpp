/*
 * Keeps the notes of settled copies as lines of text and matches them with the files on disk. A
 * match rests on a file's identity alone, and the path in a note serves only to look that copy up
 * again when the notes are tidied.
 */
#include "app/shell/recovery_settled.h"

#include <cstdio>
#include <filesystem>
#include <system_error>
#include <utility>

#include "platform/file_replace.h"

namespace mv::recovery_detail {

std::vector<Settled_Copy> Read_Settled(const std::string& folder) {
  std::vector<Settled_Copy> marks;
  std::vector<std::uint8_t> bytes;
  if (!Read_Whole_File(folder + Settled_Name, 1 << 20, bytes).empty()) return marks;
  std::string text(bytes.begin(), bytes.end());
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(at, end - at);
    at = end + 1;
    Settled_Copy m;
    unsigned long long device = 0, inode = 0, size = 0;
    long long written = 0;
    int used = 0;
    // %n is not counted in the result, so four means every number was read. From "1 2 3 4 /a" used
    // becomes 8, where the path begins. A line that does not fit is passed over and the rest still
    // read.
    if (std::sscanf(line.c_str(), "%llu %llu %llu %lld %n", &device, &inode, &size, &written, &used) < 4 || used <= 0)
      continue;
    m.id = {device, inode, size, written};
    m.path = line.substr(static_cast<std::size_t>(used));
    marks.push_back(std::move(m));
  }
  return marks;
}

std::vector<std::uint8_t> Encode_Settled(const std::vector<Settled_Copy>& marks) {
  std::string text;
  for (const Settled_Copy& m : marks) {
    // Four numbers of at most 20 characters, four spaces and the final null take 85.
    char numbers[96];
    std::snprintf(numbers, sizeof numbers, "%llu %llu %llu %lld ", static_cast<unsigned long long>(m.id.Device),
                  static_cast<unsigned long long>(m.id.Inode), static_cast<unsigned long long>(m.id.Size),
                  static_cast<long long>(m.id.Written_Ns));
    text += numbers + m.path + "\n";
  }
  return {text.begin(), text.end()};
}

bool Settled(const std::string& path, const std::vector<Settled_Copy>& marks) {
  File_Identity id;
  // A copy that is gone matches no mark, which is how Tidy_Settled comes to drop its note.
  if (!Identity_Of(path, id)) return false;
  for (const Settled_Copy& m : marks)
    if (m.id == id) return true;
  return false;
}

void Tidy_Settled(const std::string& folder) {
  const std::string file = folder + Settled_Name;
  if (!Anything_Named(file)) return;
  const std::vector<Settled_Copy> marks = Read_Settled(folder);
  std::vector<Settled_Copy> left;
  for (const Settled_Copy& m : marks)
    if (Settled(m.path, {m})) left.push_back(m);
  // Equal counts mean nothing was dropped, also when no note could be read (0 and 0): the file
  // then stays untouched.
  if (left.size() == marks.size()) return;
  std::error_code ignore;
  if (left.empty()) std::filesystem::remove(file, ignore);
  else Write_File_Replacing(file, Encode_Settled(left));
}

}  // namespace mv::recovery_detail
