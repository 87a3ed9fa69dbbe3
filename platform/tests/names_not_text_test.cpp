// Names that are no text, as the file dialogs list them apart: told from
// text as strictly as the toolkit tells them (an overlong form, a
// surrogate, a code point past U+10FFFF, a character cut short are no
// text), shown by their bytes, and matched by the dialogs' filters.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/names_not_text.h"
#include "platform/text_codec.h"

namespace mv {
namespace {

TEST(Names_Not_Text, TextIsToldFromBytesAndShownByThem) {
  const struct {
    const char* bytes;
    bool text;
    const char* shown;
  } cases[] = {
      {"Passage.Voy", true, "Passage.Voy"},
      {"\xC3\xA9t\xC3\xA9.Voy", true, "\xC3\xA9t\xC3\xA9.Voy"},        // été
      {"\xF0\x9F\x8C\x8A.Voy", true, "\xF0\x9F\x8C\x8A.Voy"},          // a wave, four bytes
      {"\xFF\xFE.Voy", false, "\\xFF\\xFE.Voy"},
      {"Biscay \xE9t\xE9.Voy", false, "Biscay \\xE9t\\xE9.Voy"},       // Latin-1
      {"\xC0\xAF", false, "\\xC0\\xAF"},                               // "/" overlong
      {"\xED\xA0\x80", false, "\\xED\\xA0\\x80"},                      // a surrogate
      {"\xF4\x90\x80\x80", false, "\\xF4\\x90\\x80\\x80"},             // past U+10FFFF
      {"a\xC3", false, "a\\xC3"},                                      // cut short
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    EXPECT_EQ(Is_Utf8_Text(c.bytes), c.text);
    EXPECT_EQ(Shown_Name(c.bytes), c.shown);
  }
}

TEST(Names_Not_Text, FiltersMatchAsTheDialogsListsMatch) {
  EXPECT_TRUE(Name_Matches("\xFF\xFE.Voy", "*.Voy"));
  EXPECT_TRUE(Name_Matches("\xFF\xFE.voy", "*.Voy"));  // either case
  EXPECT_FALSE(Name_Matches("\xFF\xFE.Voy.txt", "*.Voy"));
  EXPECT_TRUE(Name_Matches("a.b.Voy", "*.*"));
  EXPECT_TRUE(Name_Matches("\xFF", "*"));
  EXPECT_TRUE(Name_Matches("\xFF.Sight", "?.Sight"));
  EXPECT_FALSE(Name_Matches("\xFF\xFE.Sight", "?.Sight"));
}

TEST(Names_Not_Text, AFolderListsItsFilesWhoseNamesAreNoText) {
  namespace fs = std::filesystem;
  const fs::path folder = fs::temp_directory_path() / ("mv_names_not_text_" + std::to_string(::getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder / "folder\xFF");
  for (const char* name : {"Passage.Voy", "\xFF\xFE.Voy", "\xFE\xFF.Voy", "notes\xFF.txt", ".hidden\xFF.Voy"})
    std::ofstream(folder / name) << "a plan";
  std::vector<std::string> shown;
  for (const Name_Not_Text& n : Names_Not_Text_In(folder.string(), {"*.Voy"})) shown.push_back(n.shown);
  EXPECT_EQ(shown, (std::vector<std::string>{"\\xFE\\xFF.Voy", "\\xFF\\xFE.Voy"}));
  shown.clear();
  for (const Name_Not_Text& n : Names_Not_Text_In(folder.string(), {})) shown.push_back(n.shown);
  EXPECT_EQ(shown, (std::vector<std::string>{"\\xFE\\xFF.Voy", "\\xFF\\xFE.Voy", "notes\\xFF.txt"}));
  fs::remove_all(folder);
}

}  // namespace
}  // namespace mv
