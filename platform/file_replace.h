// Replacing a file whole, so that a failure at any step (a full disk, a
// missing folder, a crash between write and rename) leaves the old file as
// it was, and no other file in the folder is touched. Plain C++ and POSIX,
// no toolkit.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace mv {

// Writes `bytes` to a new temporary file beside `path` (a name no other
// file has: ".<name>.<six letters>.partial"), flushes it to the disk,
// gives it the permissions of the file it replaces, renames it over `path`
// and flushes the folder, so the rename itself survives a power cut.
// Returns "" on success, else the reason (the system's words); the
// temporary file is then removed. A temporary file of ours that an
// interrupted save left beside `path` is removed by the next save.
std::string Write_File_Replacing(const std::string& path, const std::vector<std::uint8_t>& bytes);

// Whether `file_name` (no folder) is a temporary file of Write_File_Replacing
// for the file named `target_name`.
bool Is_Replacing_Temporary(const std::string& file_name, const std::string& target_name);

}  // namespace mv
