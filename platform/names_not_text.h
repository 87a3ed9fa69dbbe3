// Inside the platform layer only: the names in a folder that are no text
// (not valid UTF-8, as bytes 0xFF 0xFE made by another program or system),
// which the toolkit's file lists leave out, having no letters to show them
// by, and which no name typed could ever reach. The file dialogs list them
// apart, each by its bytes, so that every file a folder holds can be seen
// and opened. Plain C++.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace mv {

// Whether `name` matches the pattern of a file filter ("*.Voy", "*"):
// '*' any bytes, '?' one, the letters A to Z either case, as the dialogs'
// lists match names.
bool Name_Matches(std::string_view name, std::string_view pattern);

struct Name_Not_Text {
  std::string bytes;  // as the folder holds it
  std::string shown;  // Shown_Name(bytes) (platform/text_codec.h)
};
// The names in `folder` (its path as the system names it) that are no
// text, of what is not a folder, not hidden (a leading '.'), and matching
// one of `patterns` (any, where none is given), in the order of their
// shown names.
std::vector<Name_Not_Text> Names_Not_Text_In(const std::string& folder, const std::vector<std::string>& patterns);

}  // namespace mv
