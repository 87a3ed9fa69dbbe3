// Folders that belong to one running process. A folder is claimed through a
// lock on the file ".claim" inside it; the system lets go of the lock when
// the process ends, however it ends (a crash, SIGKILL, a log-out), so a
// claim never outlives its process, and a process number used again by
// another program cannot pass for it. A claim holds against other claims
// of the same process too. Plain C++ and POSIX, no toolkit.
#pragma once

#include <string>

namespace mv {

inline constexpr const char* Claim_File_Name = ".claim";

class Folder_Claim {
 public:
  Folder_Claim() = default;
  Folder_Claim(Folder_Claim&& other) noexcept;
  Folder_Claim& operator=(Folder_Claim&& other) noexcept;
  Folder_Claim(const Folder_Claim&) = delete;
  Folder_Claim& operator=(const Folder_Claim&) = delete;
  // Lets go, leaving the folder as it is.
  ~Folder_Claim();

  // Makes a new folder in `parent` (made too when missing), claimed from
  // its first moment: it is put together under a hidden name and appears
  // under its own only with the claim held, so no other process ever finds
  // it unclaimed. Its name is `stem`, a hyphen and the process number, with
  // "-2", "-3" ... after it when that is taken. It is the user's alone
  // (mode 0700). Returns "" or why it could not be made.
  std::string Make(const std::string& parent, const std::string& stem);
  // Claims a folder that no claim holds now. With `make_claim_file` the
  // lock file is made when missing (a folder no claim was ever made in).
  // False when another claim holds it, or it cannot be claimed.
  bool Take(const std::string& folder, bool make_claim_file);

  bool Held() const { return fd_ >= 0; }
  // The folder, with a trailing separator; "" when none is held.
  const std::string& Folder() const { return folder_; }
  // Lets go. With `remove_if_empty`, a folder that holds nothing but its
  // lock file goes too.
  void Release(bool remove_if_empty = false);

 private:
  int fd_ = -1;
  std::string folder_;
};

}  // namespace mv
