#include "app/shell/recovery.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <system_error>
#include <utility>

#include "app/settings/local_zone.h"
#include "app/settings/user_data.h"
#include "app/tables/host.h"
#include "core/calendar.h"
#include "core/formatting.h"
#include "core/little_endian.h"
#include "core/time_zone.h"
#include "platform/environment.h"
#include "platform/file_replace.h"
#include "platform/folder_claim.h"

namespace mv {

namespace {

namespace fs = std::filesystem;

// The first bytes of every recovery file, with its layout's number.
constexpr char Magic[] = "Marivane recovery copy 1\n";
constexpr std::size_t Magic_Bytes = sizeof Magic - 1;
// Far beyond any plan or sight file: a length past it marks a damaged copy.
constexpr std::uint32_t Max_Part_Bytes = 256u << 20;
constexpr std::uint64_t Max_Copy_Bytes = 3ull * Max_Part_Bytes + 64;

struct Registered {
  std::string name;
  Recoverable_Work* work = nullptr;
};

std::vector<Registered>& Registry() {
  static std::vector<Registered> r;
  return r;
}

// A folder where copies are kept: the recovery folder of the user folder,
// or one of those the program falls back on when that cannot be written.
struct Root {
  std::string folder;  // with a trailing separator
  bool fallback = false;
};

std::vector<Root> Recovery_Roots() {
  std::vector<Root> roots;
  if (Recovery_Folder().empty()) return roots;
  roots.push_back({Recovery_Folder(), false});
  for (std::string f : {Env().Cache_Folder(), Env().Temp_Folder()}) {
    if (f.empty()) continue;
    if (f.back() != '/') f += '/';
    roots.push_back({f + "Recovery/", true});
  }
  return roots;
}

// A folder of copies with its claim: one this run made for itself, or one
// of a run that has ended, held by this run until its copies are offered.
// An earlier version of the program kept its copies in the recovery folder
// itself, under the work's own names: that folder counts as a run that
// has ended.
struct Run_Folder {
  Folder_Claim claim;
  Root root;
  std::string Folder() const { return claim.Folder(); }
};

struct This_Run_State {
  std::string stem;               // when the run began (UT): part of its folder's name
  std::vector<Run_Folder> own;    // at most one in each root
  std::vector<Run_Folder> ended;  // claimed at start-up, to be offered
};

This_Run_State& This_Run() {
  static This_Run_State r;
  return r;
}

enum class Owner { This_Run, Run_Going, Run_Ended };

// Whose copies a folder holds: this run's own; those of a run still going,
// which nothing here touches; or those of a run that has ended, which this
// run then holds, so that it alone offers them. Every path that writes,
// removes, offers or sets aside a copy asks here, and the answer rests on
// the claims alone (held by a running process, let go of by the system
// when it ends), never on a name or a process number.
Owner Owner_Of(const std::string& folder, const Root& root) {
  This_Run_State& run = This_Run();
  for (const Run_Folder& f : run.own)
    if (f.Folder() == folder) return Owner::This_Run;
  for (const Run_Folder& f : run.ended)
    if (f.Folder() == folder) return Owner::Run_Ended;
  Run_Folder taken;
  taken.root = root;
  // The recovery folder itself never had a claim made in it before.
  if (!taken.claim.Take(folder, folder == root.folder)) return Owner::Run_Going;
  run.ended.push_back(std::move(taken));
  return Owner::Run_Ended;
}

// Whether anything is named `path`: a copy that cannot be read is there too.
bool Present(const std::string& path) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(path, ec));
}

bool Holds_A_Copy(const std::string& folder) {
  for (const Registered& r : Registry())
    if (Present(folder + r.name)) return true;
  return false;
}

// Removes the copy of work `name` from a run's folder, unless that run is
// still going.
void Remove_Copy(const Run_Folder& run, const std::string& name) {
  if (Owner_Of(run.Folder(), run.root) == Owner::Run_Going) return;
  std::error_code ignore;
  fs::remove(run.Folder() + name, ignore);
}

// Lets go of a run's folder: a folder with nothing left in it but its claim
// and what its run's cut-short saves left goes too. The recovery folder
// itself (copies of an earlier version) stays, as other runs make their
// folders in it at any moment.
void Release(Run_Folder& run) {
  const bool own_folder = run.Folder() != run.root.folder;
  if (own_folder && Owner_Of(run.Folder(), run.root) != Owner::Run_Going) {
    std::error_code ec;
    for (fs::directory_iterator it(run.Folder(), ec); !ec && it != fs::directory_iterator(); it.increment(ec))
      if (Is_Replacing_Temporary(it->path().filename().string())) {
        std::error_code ignore;
        fs::remove(it->path(), ignore);
      }
  }
  run.claim.Release(own_folder);
}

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

// A copy that cannot be restored still holds the navigator's work: it is
// moved out of its run's folder, beside the runs, under a name no other
// file has, where it is never offered again and nothing is lost. When it
// cannot be moved it stays where it is; it is never deleted.
std::string Set_Aside_Text(const Run_Folder& run, const std::string& name) {
  if (Owner_Of(run.Folder(), run.root) == Owner::Run_Going) return ".";
  const std::string from = run.Folder() + name;
  std::string why;
  for (int n = 1; n <= 1000; ++n) {
    const std::string aside = run.root.folder + name + ".damaged" + (n > 1 ? "." + std::to_string(n) : "");
    if (Present(aside)) continue;
    why = Rename_Without_Replacing(from, aside);
    if (why.empty()) return ".\r\nIt has been set aside as\r\n" + aside;
    if (!Present(aside)) break;  // not for want of a free name
  }
  return ".\r\nIt could not be set aside (" + why + ") and stays where it is.";
}

std::string Copy_Text(const std::string& path) {
  return "The copy of unsaved changes kept when Marivane ended\r\n" + path + "\r\n";
}

// When the file at `path` was last written, as the program shows times:
// in its zone in force then, named. "" when that cannot be had.
std::string Kept_At(const std::string& path) {
  std::error_code ec;
  const auto written = fs::last_write_time(path, ec);
  if (ec) return "";
  const auto since_1970 = std::chrono::file_clock::to_sys(written).time_since_epoch();
  const double ut =
      J2000_Of_Unix_Msecs(std::chrono::duration_cast<std::chrono::milliseconds>(since_1970).count());
  const std::int32_t zone = Zone_In_Force(TZ_Bias, ut, ut);
  SYSTEMTIME t{};
  J2000_To_Minute_Date(ut + zone / 1440.0, t);
  char hhmm[16];
  std::snprintf(hhmm, sizeof hhmm, "%02d:%02d", t.wHour, t.wMinute);
  return std::string(" at ") + hhmm + " " + Format_Zone_Name(zone) + " on " + std::to_string(t.wDay) + " " +
         Env().Month_Name(t.wMonth, true) + " " + std::to_string(t.wYear);
}

void Tell(const std::string& text) { Host->Message_Box(text, Recovery_Title, Msg_Buttons::OK); }

// Offers one copy of a run that has ended.
void Offer(const Run_Folder& run, const Registered& r) {
  const std::string path = run.Folder() + r.name;
  std::vector<std::uint8_t> bytes;
  const std::string unreadable = Read_Whole_File(path, Max_Copy_Bytes, bytes);
  if (!unreadable.empty()) {
    // Nothing is known to be wrong with the copy: it waits until it can
    // be read (a permission mended, a drive back).
    Tell(Copy_Text(path) + "cannot be read (" + unreadable +
         ").\r\nIt stays where it is, to be offered again at the next start.");
    return;
  }
  Recovery_Copy copy;
  if (!Decode_Recovery_Copy(bytes, copy)) {
    Tell(Copy_Text(path) + "is damaged and cannot be restored" + Set_Aside_Text(run, r.name));
    return;
  }
  if (Host->Message_Box(r.work->Offer_Text(copy, Kept_At(path)), Recovery_Title, Msg_Buttons::Yes_No) != Msg_Answer::Yes) {
    Remove_Copy(run, r.name);
    return;
  }
  const Restore_Result result = r.work->Restore(copy);
  switch (result.How) {
    case Restored::Done:
      Remove_Copy(run, r.name);
      break;
    case Restored::Stopped:
      Tell("The unsaved changes kept in\r\n" + path +
           "\r\nhave not been restored. The copy stays, to be offered again at the next start.");
      break;
    case Restored::Damaged:
      Tell(Copy_Text(path) + "cannot be restored (" + result.Why + ")" + Set_Aside_Text(run, r.name));
      break;
  }
}

// When the run began, in UT, as a folder's name can hold it.
std::string Run_Stem() {
  const std::time_t now = std::time(nullptr);
  char stamp[32] = "";
  if (const std::tm* t = std::gmtime(&now)) std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", t);
  return std::string("run-") + stamp;
}

// This run's folder in `root`, made when it has none there yet; null when
// it cannot be made (`why` says why).
Run_Folder* Own_Folder(const Root& root, std::string& why) {
  This_Run_State& run = This_Run();
  for (Run_Folder& f : run.own)
    if (f.root.folder == root.folder) return &f;
  if (run.stem.empty()) run.stem = Run_Stem();
  Run_Folder made;
  made.root = root;
  why = made.claim.Make(root.folder, run.stem);
  if (!why.empty()) return nullptr;
  run.own.push_back(std::move(made));
  return &run.own.back();
}

// Removes this run's copies of `name`, but for the one in `keep`.
void Remove_Own_Copies(const std::string& name, const Run_Folder* keep = nullptr) {
  for (const Run_Folder& f : This_Run().own)
    if (&f != keep) Remove_Copy(f, name);
}

}  // namespace

void Keep_Recovery_Of(const std::string& name, Recoverable_Work& work) {
  for (Registered& r : Registry())
    if (r.name == name) {
      r.work = &work;
      return;
    }
  Registry().push_back({name, &work});
}

void Forget_Recovery_Work() {
  End_Recovery_Run();
  Registry().clear();
}

std::string Recovery_Folder() { return User_Folder.empty() ? std::string() : User_Folder + "Recovery/"; }

void Find_Recovery_Copies() {
  End_Recovery_Run();
  This_Run().stem = Run_Stem();
  for (const Root& root : Recovery_Roots()) {
    // Copies an earlier version of the program left.
    if (Holds_A_Copy(root.folder)) Owner_Of(root.folder, root);
    std::vector<std::string> folders;
    std::error_code ec;
    for (fs::directory_iterator it(root.folder, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
      std::error_code ignore;
      const std::string name = it->path().filename().string();
      if (name.empty() || name[0] == '.' || !it->is_directory(ignore) || it->is_symlink(ignore)) continue;
      folders.push_back(it->path().string());
    }
    // Oldest first: a run's folder is named from when it began.
    std::sort(folders.begin(), folders.end());
    for (std::string& folder : folders) {
      folder += '/';
      if (Owner_Of(folder, root) != Owner::Run_Ended || Holds_A_Copy(folder)) continue;
      // An ended run with nothing to offer: its folder goes.
      auto& ended = This_Run().ended;
      Release(ended.back());
      ended.pop_back();
    }
  }
}

void Offer_Recovery_Copies() {
  // Offered once, also when a question lets other events run.
  static bool offering = false;
  if (!Host || offering) return;
  struct Offering {
    Offering() { offering = true; }
    ~Offering() { offering = false; }
  } now;
  std::vector<Run_Folder>& ended = This_Run().ended;
  for (std::size_t i = 0; i < ended.size(); ++i) {
    bool told_where = false;
    for (const Registered& r : Registry()) {
      if (!Present(ended[i].Folder() + r.name)) continue;
      if (ended[i].root.fallback && !told_where) {
        told_where = true;
        Tell("When Marivane ended, its unsaved changes could not be kept in\r\n" + Recovery_Folder() +
             "\r\nand were kept in\r\n" + ended[i].Folder() + "\r\ninstead.");
      }
      Offer(ended[i], r);
    }
  }
  for (Run_Folder& run : ended) Release(run);
  ended.clear();
}

Keeping_Report Keep_Recovery_Copies() {
  Keeping_Report report;
  const std::vector<Root> roots = Recovery_Roots();
  if (roots.empty()) return report;
  for (const Registered& r : Registry()) {
    if (!r.work->Unsaved()) {
      Remove_Own_Copies(r.name);
      continue;
    }
    Recovery_Copy copy;
    if (!r.work->Copy(copy)) {
      report.All_Kept = false;
      report.Text += r.name + ": its changes cannot be put in a copy\n";
      continue;
    }
    const std::vector<std::uint8_t> bytes = Encode_Recovery_Copy(copy);
    std::string tried;  // why each folder before the one that took it failed
    const Run_Folder* kept = nullptr;
    for (const Root& root : roots) {
      std::string why;
      const Run_Folder* folder = Own_Folder(root, why);
      if (!folder) {
        tried += "  " + root.folder + " could not be made (" + why + ")\n";
        continue;
      }
      const std::string path = folder->Folder() + r.name;
      if (Same_File(copy.File, path)) {
        // Never over the navigator's own file, wherever it lies.
        tried += "  " + path + " is its own file\n";
        continue;
      }
      why = Write_File_Replacing(path, bytes);
      if (!why.empty()) {
        tried += "  " + path + " could not be written (" + why + ")\n";
        continue;
      }
      kept = folder;
      break;
    }
    if (!kept) {
      report.All_Kept = false;
      report.Text += r.name + ": its unsaved changes could be kept nowhere:\n" + tried;
      continue;
    }
    // One copy of each work: the one just written.
    Remove_Own_Copies(r.name, kept);
    if (kept->root.fallback) report.Text += r.name + ": kept in " + kept->Folder() + r.name + "\n" + tried;
  }
  return report;
}

void Remove_Recovery_Copies() {
  for (const Registered& r : Registry()) Remove_Own_Copies(r.name);
}

void End_Recovery_Run() {
  This_Run_State& run = This_Run();
  for (Run_Folder& f : run.own) Release(f);
  for (Run_Folder& f : run.ended) Release(f);
  run.own.clear();
  run.ended.clear();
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
