#include "platform/names_not_text.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

namespace mv {

namespace {

// The length of the UTF-8 character at the start of `s`, 0 when there is
// none there.
std::size_t Character_Length(std::string_view s) {
  const auto b = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  const unsigned char c = b(0);
  if (c < 0x80) return 1;
  std::size_t n = 0;
  char32_t cp = 0, least = 0;
  if (c >= 0xC2 && c <= 0xDF) {
    n = 2;
    cp = c & 0x1F;
    least = 0x80;
  } else if (c >= 0xE0 && c <= 0xEF) {
    n = 3;
    cp = c & 0x0F;
    least = 0x800;
  } else if (c >= 0xF0 && c <= 0xF4) {
    n = 4;
    cp = c & 0x07;
    least = 0x10000;
  } else {
    return 0;
  }
  if (s.size() < n) return 0;
  for (std::size_t i = 1; i < n; ++i) {
    if ((b(i) & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (b(i) & 0x3F);
  }
  if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return n;
}

char Folded(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

bool Is_Utf8_Text(std::string_view bytes) {
  while (!bytes.empty()) {
    const std::size_t n = Character_Length(bytes);
    if (n == 0) return false;
    bytes.remove_prefix(n);
  }
  return true;
}

std::string Shown_Name(std::string_view bytes) {
  std::string shown;
  while (!bytes.empty()) {
    std::size_t n = Character_Length(bytes);
    if (n == 0) {
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\x%02X", static_cast<unsigned char>(bytes[0]));
      shown += hex;
      n = 1;
    } else {
      shown.append(bytes.substr(0, n));
    }
    bytes.remove_prefix(n);
  }
  return shown;
}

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
