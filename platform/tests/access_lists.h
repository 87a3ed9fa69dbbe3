// For tests of files whose access list names other users (as setfacl
// makes it: user:crewmate:rw-): the list in the system's own encoding of
// the extended attribute system.posix_acl_access, set and read as any
// extended attribute, with no tool or library beside the system.
#pragma once

#include <sys/xattr.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/tests/as_user.h"
#include "platform/tests/left_out.h"

namespace mv::testing {

inline constexpr const char* Access_List_Name = "system.posix_acl_access";

// The access list of a file of mode `mode` (its owner, group and others
// as the mode gives them) with one named user `user` given `perms`
// (4 read, 2 write, 1 execute); the mask lets the group and that user
// through, as setfacl makes it.
inline std::string Access_List_For(unsigned mode, uid_t user, unsigned perms) {
  std::string list;
  auto put = [&list](std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) list += static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  auto entry = [&put](std::uint16_t tag, unsigned perm, std::uint32_t id) {
    put(tag, 2);
    put(perm & 7, 2);
    put(id, 4);
  };
  constexpr std::uint32_t No_Id = 0xFFFFFFFF;
  put(2, 4);  // the encoding's version
  entry(0x01, mode >> 6, No_Id);                    // the owner
  entry(0x02, perms, user);                         // the user named
  entry(0x04, mode >> 3, No_Id);                    // the group
  entry(0x10, ((mode >> 3) | perms) & 7, No_Id);    // the mask
  entry(0x20, mode, No_Id);                         // others
  return list;
}

// Gives the file at `path` the access list `list`: "" or the system's
// words.
inline std::string Set_Access_List(const std::filesystem::path& path, const std::string& list) {
  if (::setxattr(path.c_str(), Access_List_Name, list.data(), list.size(), 0) == 0) return "";
  return std::strerror(errno);
}

// The access list of the file at `path` ("" when it has none).
inline std::string Access_List_Of(const std::filesystem::path& path) {
  char value[1024];
  const ssize_t n = ::getxattr(path.c_str(), Access_List_Name, value, sizeof value);
  return n > 0 ? std::string(value, static_cast<std::size_t>(n)) : std::string();
}

// What a test that needs access lists on files in `folder` goes without
// ("" when they can have them): a file system that keeps none.
inline std::string Access_Lists_Missing(const std::filesystem::path& folder) {
  const std::filesystem::path probe = folder / ".access-list-probe";
  std::error_code ec;
  std::filesystem::remove(probe, ec);
  { std::ofstream(probe) << "probe"; }
  const std::string why = Set_Access_List(probe, Access_List_For(0640, Other_User_Uid, 4));
  std::filesystem::remove(probe, ec);
  return why.empty() ? "" : "access lists, which the file system of " + folder.string() + " does not keep (" + why + ")";
}

// Whether files in `folder` can have access lists. Where they cannot,
// what the caller goes on to do with them is left out, said at the caller
// (left_out.h: a failure under CI, a skip elsewhere).
inline bool Can_Keep_Access_Lists(const std::filesystem::path& folder,
                                  Test_Place at = {}) {
  const std::string missing = Access_Lists_Missing(folder);
  if (!missing.empty()) Left_Out(missing, at);
  return missing.empty();
}

}  // namespace mv::testing
