#include "platform/names_not_text.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include "platform/text_codec.h"

namespace mv {

namespace {

char Folded(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

bool Name_Matches(std::string_view name, std::string_view pattern) {
  // Greedy matching with one step back to the last '*'.
  std::size_t n = 0, p = 0, star = std::string_view::npos, after_star = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || Folded(pattern[p]) == Folded(name[n]))) {
      ++n;
      ++p;
    } else if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      after_star = n;
    } else if (star != std::string_view::npos) {
      p = star + 1;
      n = ++after_star;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

std::vector<Name_Not_Text> Names_Not_Text_In(const std::string& folder, const std::vector<std::string>& patterns) {
  std::vector<Name_Not_Text> found;
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return found;
  DIR* dir = ::fdopendir(fd);
  if (!dir) {
    ::close(fd);
    return found;
  }
  while (const dirent* e = ::readdir(dir)) {
    const std::string_view name = e->d_name;
    if (name.empty() || name[0] == '.' || Is_Utf8_Text(name)) continue;
    // A folder cannot be gone into by a name the toolkit cannot hold.
    struct stat st {};
    if (::fstatat(::dirfd(dir), e->d_name, &st, 0) == 0 && S_ISDIR(st.st_mode)) continue;
    if (!patterns.empty() &&
        std::none_of(patterns.begin(), patterns.end(), [&](const std::string& p) { return Name_Matches(name, p); }))
      continue;
    found.push_back({std::string(name), Shown_Name(name)});
  }
  ::closedir(dir);
  std::sort(found.begin(), found.end(), [](const Name_Not_Text& a, const Name_Not_Text& b) { return a.shown < b.shown; });
  return found;
}

}  // namespace mv
