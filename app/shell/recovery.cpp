#include "app/shell/recovery.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "app/settings/user_data.h"
#include "app/tables/host.h"
#include "core/little_endian.h"
#include "platform/file_replace.h"

namespace mv {

namespace {

namespace fs = std::filesystem;

// The first bytes of every recovery file, with its layout's number.
constexpr char Magic[] = "Marivane recovery copy 1\n";
constexpr std::size_t Magic_Bytes = sizeof Magic - 1;
// Far beyond any plan or sight file: a length past it marks a damaged copy.
constexpr std::uint32_t Max_Part_Bytes = 256u << 20;

struct Registered {
  std::string name;
  Recoverable_Work* work = nullptr;
  bool pending = false;  // a copy of an earlier run, not yet offered
};

std::vector<Registered>& Registry() {
  static std::vector<Registered> r;
  return r;
}

std::string Copy_Path(const Registered& r) { return Recovery_Folder() + r.name; }

void Append_Part(std::vector<std::uint8_t>& out, const std::vector<std::uint8_t>& part) {
  Append_LE(out, static_cast<std::uint32_t>(part.size()));
  out.insert(out.end(), part.begin(), part.end());
}

bool Read_Part(const std::vector<std::uint8_t>& in, std::size_t& at, std::vector<std::uint8_t>& part) {
  if (in.size() - at < 4) return false;
  const std::uint32_t n = Load_LE<std::uint32_t>(in.data() + at);
  at += 4;
  if (n > Max_Part_Bytes || in.size() - at < n) return false;
  part.assign(in.begin() + static_cast<std::ptrdiff_t>(at), in.begin() + static_cast<std::ptrdiff_t>(at + n));
  at += n;
  return true;
}

bool Read_File(const std::string& path, std::vector<std::uint8_t>& bytes) {
  std::error_code ec;
  const auto size = fs::file_size(path, ec);
  if (ec || size > 3ull * Max_Part_Bytes) return false;
  std::ifstream in(path, std::ios::binary);
  bytes.resize(static_cast<std::size_t>(size));
  return in && in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size));
}

// The same file, also when named another way (a link, ".."), whether or
// not it is there yet.
bool Same_File(const std::string& a, const std::string& b) {
  if (a.empty()) return false;
  std::error_code ec;
  if (fs::equivalent(a, b, ec)) return true;
  const fs::path ca = fs::weakly_canonical(a, ec);
  if (ec) return false;
  const fs::path cb = fs::weakly_canonical(b, ec);
  return !ec && ca == cb;
}

void Remove(const std::string& path) {
  std::error_code ignore;
  fs::remove(path, ignore);
}

// A copy that cannot be read or restored still holds the navigator's work:
// it is moved aside, where it is never offered again but nothing is lost.
std::string Set_Aside(const std::string& path) {
  const std::string aside = path + ".damaged";
  std::error_code ec;
  fs::rename(path, aside, ec);
  if (ec) Remove(path);
  return ec ? std::string() : aside;
}

std::string Set_Aside_Text(const std::string& aside) {
  return aside.empty() ? ", and has been removed." : ".\r\nIt has been set aside as\r\n" + aside;
}

}  // namespace

void Keep_Recovery_Of(const std::string& name, Recoverable_Work& work) {
  for (Registered& r : Registry())
    if (r.name == name) {
      r.work = &work;
      return;
    }
  Registry().push_back({name, &work, false});
}

void Forget_Recovery_Work() { Registry().clear(); }

std::string Recovery_Folder() { return User_Folder.empty() ? std::string() : User_Folder + "Recovery/"; }

void Find_Recovery_Copies() {
  for (Registered& r : Registry()) {
    std::error_code ec;
    r.pending = !Recovery_Folder().empty() && fs::exists(Copy_Path(r), ec);
  }
}

void Offer_Recovery_Copies() {
  for (Registered& r : Registry()) {
    if (!r.pending || !Host) continue;
    // Offered once, also when the question lets other events run.
    r.pending = false;
    const std::string path = Copy_Path(r);
    std::vector<std::uint8_t> bytes;
    Recovery_Copy copy;
    if (!Read_File(path, bytes) || !Decode_Recovery_Copy(bytes, copy)) {
      const std::string aside = Set_Aside(path);
      Host->Message_Box("The copy of unsaved changes kept when Marivane ended\r\n" + path + "\r\ncannot be read" +
                            Set_Aside_Text(aside),
                        Recovery_Title, Msg_Buttons::OK);
      continue;
    }
    if (Host->Message_Box(r.work->Offer_Text(copy), Recovery_Title, Msg_Buttons::Yes_No) == Msg_Answer::Yes) {
      const std::string why = r.work->Restore(copy);
      if (!why.empty()) {
        const std::string aside = Set_Aside(path);
        Host->Message_Box("The copy of unsaved changes kept when Marivane ended\r\n" + path +
                              "\r\ncannot be restored (" + why + ")" + Set_Aside_Text(aside),
                          Recovery_Title, Msg_Buttons::OK);
        continue;
      }
    }
    Remove(path);
  }
}

std::string Keep_Recovery_Copies() {
  if (Recovery_Folder().empty()) return "";
  std::string failed;
  for (Registered& r : Registry()) {
    if (r.pending) continue;  // an earlier run's copy, still to be offered
    const std::string path = Copy_Path(r);
    if (!r.work->Unsaved()) {
      Remove(path);
      continue;
    }
    Recovery_Copy copy;
    if (!r.work->Copy(copy)) {
      failed += r.name + ": its changes cannot be put in a copy\n";
      continue;
    }
    if (Same_File(copy.File, path)) {
      // Never over the navigator's own file, wherever it lies.
      failed += r.name + ": its own file lies where the copy would go\n";
      continue;
    }
    std::error_code ec;
    fs::create_directories(Recovery_Folder(), ec);
    const std::string why = Write_File_Replacing(path, Encode_Recovery_Copy(copy));
    if (!why.empty()) failed += r.name + ": " + path + " could not be written (" + why + ")\n";
  }
  return failed;
}

void Remove_Recovery_Copies() {
  if (Recovery_Folder().empty()) return;
  for (const Registered& r : Registry())
    if (!r.pending) Remove(Copy_Path(r));
}

std::vector<std::uint8_t> Encode_Recovery_Copy(const Recovery_Copy& copy) {
  std::vector<std::uint8_t> out(Magic, Magic + Magic_Bytes);
  Append_Part(out, std::vector<std::uint8_t>(copy.File.begin(), copy.File.end()));
  Append_Part(out, copy.Bytes);
  Append_Part(out, copy.Extra);
  return out;
}

bool Decode_Recovery_Copy(const std::vector<std::uint8_t>& bytes, Recovery_Copy& copy) {
  if (bytes.size() < Magic_Bytes || !std::equal(Magic, Magic + Magic_Bytes, bytes.begin())) return false;
  std::size_t at = Magic_Bytes;
  std::vector<std::uint8_t> file;
  Recovery_Copy c;
  if (!Read_Part(bytes, at, file) || !Read_Part(bytes, at, c.Bytes) || !Read_Part(bytes, at, c.Extra))
    return false;
  if (at != bytes.size()) return false;
  c.File.assign(file.begin(), file.end());
  copy = std::move(c);
  return true;
}

}  // namespace mv
