#include "app/shell/recovery_folders.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

#include "app/settings/user_data.h"
#include "app/shell/recovery.h"
#include "app/shell/user_settings.h"
#include "platform/environment.h"

namespace mv {

std::string Recovery_Folder() { return User_Folder.empty() ? std::string() : User_Folder + "Recovery/"; }

namespace recovery_detail {

std::vector<Root> Recovery_Roots() {
  std::vector<Root> roots;
  if (Recovery_Folder().empty()) return roots;
  // The folders that hold the settings hold the recovery folder too.
  Root own{Recovery_Folder(), false, User_Folders()};
  own.private_folders.push_back(Recovery_Folder());
  roots.push_back(std::move(own));
  // The program's own folder there holds the recovery folder: another
  // user who may write in it may put anything in the recovery folder's
  // place, and in the temporary folder another user may have made it.
  auto fallback = [&](const std::string& f) {
    if (f.empty()) return;
    const std::string folder = (f.back() == '/' ? f : f + '/') + "Recovery/";
    roots.push_back({folder, true, {f, folder}});
  };
  fallback(Env().Cache_Folder());
  fallback(Env().Temp_Folder());
  return roots;
}

Folder_Refusal Root_Refused(const Root& root, bool make) { return Private_Folders(root.private_folders, make); }

std::string Not_Used_Text(const Folder_Refusal& refused) {
  return "The folder\r\n" + refused.Folder + "\r\nis not used for unsaved changes: " + refused.Why +
         ".\r\nNothing in it is offered, and no copy is kept there." +
         (refused.To_Do.empty() ? "" : "\r\n\r\n" + refused.To_Do);
}

bool Root_Could_Keep(const Root& root) {
  if (Root_Refused(root, false).Refused()) return false;
  std::string folder = root.folder;
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  for (;;) {
    struct stat st {};
    if (::stat(folder.c_str(), &st) == 0)
      return S_ISDIR(st.st_mode) && ::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
    const std::size_t slash = folder.rfind('/');
    if (slash == std::string::npos || slash == 0) return false;
    folder.resize(slash);
  }
}

std::string Kept_Nowhere_Text(const std::vector<Root>& roots) {
  std::string text = "None of these folders may keep unsaved changes now:\r\n";
  for (const Root& root : roots) text += root.folder + "\r\n";
  return text +
         "\r\nShould Marivane be ended from outside (a log-out, a termination signal) before your changes are "
         "saved, they are lost: save your work as you go, or mend one of these folders as said.";
}

}  // namespace recovery_detail

}  // namespace mv
