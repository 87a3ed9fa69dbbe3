// The record of settled copies: a copy that could not be removed once its
// work was saved, let go of or kept anew is noted in a file in its run's
// folder, one line a copy (its identity, then its path), so that no start
// offers it as unsaved. For the recovery copies' own files alone.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/folder_claim.h"

namespace mv::recovery_detail {

// The file of that name in a run's folder holds its notes.
inline constexpr const char* Settled_Name = ".settled";

struct Settled_Copy {
  File_Identity id;
  std::string path;
};

// The notes in `folder` (with a trailing separator); none when there is no
// file of notes, or it cannot be read.
std::vector<Settled_Copy> Read_Settled(const std::string& folder);
// The bytes of a file of notes.
std::vector<std::uint8_t> Encode_Settled(const std::vector<Settled_Copy>& marks);

// Whether the copy at `path` is one a run noted as settled.
bool Settled(const std::string& path, const std::vector<Settled_Copy>& marks);

// What the marks in an ended run's folder still say: those of copies gone
// since are dropped, and the file goes with the last of them.
void Tidy_Settled(const std::string& folder);

}  // namespace mv::recovery_detail
