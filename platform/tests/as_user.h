// For tests where it matters who writes: the navigator, and another user
// of the same computer (the navigator's crewmate, with a group both belong
// to), beside root. The tests run as root, who may write anything the
// system would keep from an ordinary user, so a part of a test run as an
// ordinary user takes that user's identity (the user, the group of that
// number and the further groups given; root has none of its powers
// meanwhile) and takes root's back after it; root alone gives files to
// other users. Run as an ordinary user, the tests cannot act as another:
// each test or case that needs to is left out (left_out.h: a failure
// under CI, a skip elsewhere), saying that it needs root. One header for
// every test that acts as another user, so that each name has one body.
#pragma once

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/tests/left_out.h"
#include "platform/tests/special_files.h"

namespace mv::testing {

// Users and a group no account of the system has, so nothing of theirs is
// touched: the navigator, another user on the same computer (his
// crewmate), a group both belong to (their crew), and a user of the
// computer who is in no crew with them (an outsider).
inline constexpr uid_t Navigator_Uid = 61401;
inline constexpr uid_t Other_User_Uid = 61402;
inline constexpr uid_t Outsider_Uid = 61403;
inline constexpr gid_t Crew_Gid = 61410;

// What a test that acts as other users needs, and how to give it.
inline constexpr const char* Root_Needed =
    "root, who alone may act as other users of the computer: run the tests as root (sudo scripts/marivane test)";

// Whether this test run may act as other users (it runs as root). Where it
// may not, what the caller goes on to do as them is left out, said at the
// caller: a failure under CI, a skip elsewhere. The caller returns (a
// test that acts as others all through starts with
// `if (!Runs_As_Root_Else_Fails_Under_CI()) return;`), or leaves out the
// cases that need it.
inline bool Runs_As_Root_Else_Fails_Under_CI(Test_Place at = {}) {
  if (::geteuid() == 0) return true;
  Left_Out(Root_Needed, at);
  return false;
}

// A user of the computer beside root and the one running the test whom the
// system names (every system names some: daemon, bin, nobody), so that a
// test sees a user named; uid 0 where there is none.
struct Named_User {
  uid_t Uid = 0;
  std::string Name;
};
inline Named_User A_Named_User() {
  Named_User user;
  ::setpwent();
  while (const struct passwd* p = ::getpwent())
    if (p->pw_uid != 0 && p->pw_uid != ::geteuid()) {
      user = {p->pw_uid, p->pw_name};
      break;
    }
  ::endpwent();
  return user;
}
inline constexpr const char* Named_User_Needed = "a user beside root whom the system names (in /etc/passwd)";

// Makes what is at `path` (a link itself, never what it leads to) `uid`'s,
// of the group of the same number, or of `gid`.
inline bool Give_To(const std::filesystem::path& path, uid_t uid, gid_t gid) {
  return ::lchown(path.c_str(), uid, gid) == 0;
}
inline bool Give_To(const std::filesystem::path& path, uid_t uid) {
  return Give_To(path, uid, static_cast<gid_t>(uid));
}

// Every file, link and folder at and below `path` made `uid`'s, as
// Give_To makes one.
inline bool Give_All_To(const std::filesystem::path& path, uid_t uid) {
  bool ok = Give_To(path, uid);
  std::error_code ec;
  if (!std::filesystem::is_directory(std::filesystem::symlink_status(path, ec))) return ok;
  for (std::filesystem::recursive_directory_iterator it(path, ec), end; !ec && it != end; it.increment(ec))
    ok = Give_To(it->path(), uid) && ok;
  return ok && !ec;
}

// A link at `at` to `to`, made by `uid` (in place of what was there).
inline bool Link_As(const std::filesystem::path& to, const std::filesystem::path& at, uid_t uid) {
  std::error_code ec;
  std::filesystem::remove(at, ec);
  std::filesystem::create_symlink(to, at, ec);
  return !ec && Give_To(at, uid);
}

// Whose is what is at `path` (the link itself when it is one), and what
// it is, link by link.
inline std::string Owner_And_Kind(const std::filesystem::path& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return "nothing";
  return "uid " + std::to_string(st.st_uid) + ": " + What_Is_At(path);
}

// While it lives, the process acts as `uid`, of the group of that number
// and of `groups` (root: as itself, no change).
class As_User {
 public:
  explicit As_User(uid_t uid, const std::vector<gid_t>& groups = {}) {
    if (uid == ::geteuid()) return;
    acting_ = false;
    if (::geteuid() != 0) return;
    groups_.resize(static_cast<std::size_t>(std::max(0, ::getgroups(0, nullptr))));
    if (::getgroups(static_cast<int>(groups_.size()), groups_.data()) < 0) groups_.clear();
    gid_ = ::getegid();
    changed_ = true;
    acting_ = ::setgroups(groups.size(), groups.data()) == 0 && ::setegid(static_cast<gid_t>(uid)) == 0 &&
              ::seteuid(uid) == 0;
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

// While it lives, the test acts as an ordinary user, whom permissions bind,
// owning all in `folder`: the user running the test, or where that is root
// (whom they do not bind: he reads any file, enters and writes in any
// folder), the navigator, given all in `folder` meanwhile and root's again
// after. So that a case of what permissions keep from a user runs as root
// too.
class As_Ordinary_User {
 public:
  explicit As_Ordinary_User(std::filesystem::path folder) : folder_(std::move(folder)) {
    if (::geteuid() != 0) return;
    given_ = Give_All_To(folder_, Navigator_Uid);
    as_ = std::make_unique<As_User>(Navigator_Uid);
  }
  ~As_Ordinary_User() {
    if (!as_) return;
    as_.reset();
    Give_All_To(folder_, 0);
  }
  As_Ordinary_User(const As_Ordinary_User&) = delete;
  As_Ordinary_User& operator=(const As_Ordinary_User&) = delete;
  // Whether the process acts as that user now.
  bool Acting() const { return !as_ || (given_ && as_->Acting()); }

 private:
  std::filesystem::path folder_;
  bool given_ = true;
  std::unique_ptr<As_User> as_;
};

}  // namespace mv::testing
