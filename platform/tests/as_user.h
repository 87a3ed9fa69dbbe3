// For tests where it matters who writes: a part of a test run as an
// ordinary user, and files of another user beside the navigator's. The
// tests run as root, who may write anything the system would keep from an
// ordinary user, so the run takes an ordinary user's identity for that
// part (the user and group it acts as, no further groups; root has none
// of its powers meanwhile) and takes root's back after it. Run as an
// ordinary user, the tests cannot act as another: each part that needs to
// says so and is left out.
#pragma once

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace mv::testing {

// Users no account of the system has, so nothing of theirs is touched: the
// navigator, and another user on the same computer.
inline constexpr uid_t Navigator_Uid = 61401;
inline constexpr uid_t Other_User_Uid = 61402;

// Whether this test run may act as other users (it runs as root).
inline bool Can_Act_As_Others() { return ::geteuid() == 0; }

// Makes `path` (not following a link) `uid`'s, its group of the same number.
inline bool Give_To(const std::filesystem::path& path, uid_t uid) {
  return ::lchown(path.c_str(), uid, static_cast<gid_t>(uid)) == 0;
}

// Every file and folder at and below `path` made `uid`'s.
inline bool Give_All_To(const std::filesystem::path& path, uid_t uid) {
  bool ok = Give_To(path, uid);
  std::error_code ec;
  for (std::filesystem::recursive_directory_iterator it(path, ec), end; !ec && it != end; it.increment(ec))
    ok = Give_To(it->path(), uid) && ok;
  return ok && !ec;
}

// While it lives, the process acts as `uid` (root: as itself, no change).
class As_User {
 public:
  explicit As_User(uid_t uid) {
    if (uid == ::geteuid()) return;
    acting_ = false;
    if (::geteuid() != 0) return;
    groups_.resize(static_cast<std::size_t>(std::max(0, ::getgroups(0, nullptr))));
    if (::getgroups(static_cast<int>(groups_.size()), groups_.data()) < 0) groups_.clear();
    gid_ = ::getegid();
    changed_ = true;
    acting_ = ::setgroups(0, nullptr) == 0 && ::setegid(static_cast<gid_t>(uid)) == 0 && ::seteuid(uid) == 0;
  }
  ~As_User() {
    if (!changed_) return;
    // Root again, then root's group and groups: a test run that could not
    // take them back must not go on as anyone else.
    if (::seteuid(0) != 0 || ::setegid(gid_) != 0 || ::setgroups(groups_.size(), groups_.data()) != 0) std::abort();
  }
  As_User(const As_User&) = delete;
  As_User& operator=(const As_User&) = delete;
  // Whether the process acts as that user now.
  bool Acting() const { return acting_; }

 private:
  std::vector<gid_t> groups_;
  gid_t gid_ = 0;
  bool changed_ = false, acting_ = true;
};

}  // namespace mv::testing
