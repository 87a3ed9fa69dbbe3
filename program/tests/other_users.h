// For tests where another user of the machine has put something where the
// navigator's program reads and writes: root gives it to that user, and
// what is there, and whose it is, is compared before and after.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/tests/special_files.h"

namespace mv::testing {

// A user of the machine who is neither root nor the navigator.
inline constexpr uid_t Another_User = 65534;

// Gives what is at `path`, and all that is in it, to `uid` (root may);
// links are given themselves, never what they lead to.
inline void Give_To(const std::filesystem::path& path, uid_t uid = Another_User) {
  EXPECT_EQ(::lchown(path.c_str(), uid, uid), 0) << path;
  std::error_code ec;
  if (!std::filesystem::is_directory(std::filesystem::symlink_status(path, ec))) return;
  for (const std::filesystem::directory_entry& e : std::filesystem::recursive_directory_iterator(path))
    EXPECT_EQ(::lchown(e.path().c_str(), uid, uid), 0) << e.path();
}

// A link at `at` to `to`, made by `uid` (in place of what was there).
inline void Link_As(const std::filesystem::path& to, const std::filesystem::path& at, uid_t uid = Another_User) {
  std::error_code ec;
  std::filesystem::remove(at, ec);
  std::filesystem::create_symlink(to, at);
  EXPECT_EQ(::lchown(at.c_str(), uid, uid), 0) << at;
}

// Whose is what is at `path` (the link itself when it is one), and what
// it is, link by link.
inline std::string Owner_And_Kind(const std::filesystem::path& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return "nothing";
  return "uid " + std::to_string(st.st_uid) + ": " + What_Is_At(path);
}

}  // namespace mv::testing
