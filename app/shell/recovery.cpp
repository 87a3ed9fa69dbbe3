#include "app/shell/recovery.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <cerrno>
#include <exception>
#include <filesystem>
#include <limits>
#include <list>
#include <map>
#include <random>
#include <system_error>
#include <utility>

#include "app/settings/local_zone.h"
#include "app/settings/user_data.h"
#include "app/shell/user_settings.h"
#include "app/tables/host.h"
#include "core/calendar.h"
#include "core/formatting.h"
#include "core/locale_facts.h"
#include "core/little_endian.h"
#include "core/time_zone.h"
#include "platform/environment.h"
#include "platform/file_replace.h"
#include "platform/folder_claim.h"

namespace mv {

namespace {

namespace fs = std::filesystem;

// The first bytes of every recovery file, with its layout's number: the
// second names the work and how late a keeping of it the copy is, the
// first (an earlier version's copies) does not.
constexpr char Magic[] = "Marivane recovery copy 2\n";
constexpr char Magic_Unnamed[] = "Marivane recovery copy 1\n";
constexpr std::size_t Magic_Bytes = sizeof Magic - 1;
static_assert(sizeof Magic_Unnamed == sizeof Magic);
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
  // What must be the user's alone before anything in the root is read or
  // made: the root itself, and, in a place every user may write in (the
  // temporary folder), the folder of the user's own there that holds it.
  // Outermost first.
  std::vector<std::string> private_folders;
};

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

// Why nothing of a root may be used: the folder that is not the user's
// alone, why not, and what the user can do about it (none refused when the
// root may be used). With `make`, the folders are made when missing, the
// user's alone whatever the umask.
Folder_Refusal Root_Refused(const Root& root, bool make) { return Private_Folders(root.private_folders, make); }

// A folder of copies with its claim: one this run made for itself, or one
// of a run that has ended, held by this run until its copies are offered.
// An earlier version of the program kept its copies in the recovery folder
// itself, under the work's own names: that folder counts as a run that
// has ended.
struct Run_Folder {
  Folder_Claim claim;
  Root root;
  // A folder of an ended run that this run holds as its own: the copies
  // in it that this run took back and could not move into a folder of its
  // own. Empty for a folder this run made, whose copies are all its own.
  std::vector<std::string> taken_back;
  std::string Folder() const { return claim.Folder(); }
  bool Adopted() const { return !taken_back.empty(); }
  bool Holds_Own(const std::string& name) const {
    return !Adopted() || std::find(taken_back.begin(), taken_back.end(), name) != taken_back.end();
  }
};

// A copy that could not be removed once its work was saved, let go of or
// kept anew: noted in the file of that name in a run's folder, one line a
// copy (its identity, then its path), so that no start offers it as
// unsaved.
constexpr const char* Settled_Name = ".settled";

// What a run ended with nobody to ask could not do with the settings: the
// message it would have shown, in the file of that name in its folder,
// told by the next start (Tell_Settings_Failure).
constexpr const char* Settings_Note_Name = ".settings-not-saved";

struct Settled_Copy {
  File_Identity id;
  std::string path;
};

struct This_Run_State {
  std::string stem;               // when the run began (UT): part of its folder's name
  std::map<std::string, Work_Kept> works;  // by the name its copies are kept under
  std::list<Run_Folder> own;      // at most one made in each root, and those adopted
  std::vector<Run_Folder> ended;  // claimed at start-up, to be offered
  std::vector<std::string> notes;        // found at start-up, told when the window is up
  std::vector<Settled_Copy> settled;     // noted by this run
};

This_Run_State& This_Run() {
  static This_Run_State r;
  return r;
}

enum class Owner { This_Run, Run_Going, Run_Ended, Unknown };

// Whose copies a folder holds: this run's own; those of a run still going,
// which nothing here touches; those of a run that has ended, which this
// run then holds, so that it alone offers them; or nobody knows, as its
// claim can be neither taken nor read (`why` says why), and nothing here
// touches them either. Every path that writes, removes, offers or sets
// aside a copy asks here, and the answer rests on the claims alone (held
// by a running process, let go of by the system when it ends), never on a
// name or a process number. A folder whose claim is gone (removed by a
// cleaner of the temporary folder) is a run's that has ended: a running
// process never lets go of its claim.
Owner Owner_Of(const std::string& folder, const Root& root, std::string* why = nullptr) {
  This_Run_State& run = This_Run();
  for (const Run_Folder& f : run.own)
    if (f.Folder() == folder) return Owner::This_Run;
  for (const Run_Folder& f : run.ended)
    if (f.Folder() == folder) return Owner::Run_Ended;
  Run_Folder taken;
  taken.root = root;
  std::string failed;
  if (!taken.claim.Take(folder, true, &failed)) {
    if (why) *why = failed;
    return failed.empty() ? Owner::Run_Going : Owner::Unknown;
  }
  run.ended.push_back(std::move(taken));
  return Owner::Run_Ended;
}

bool Ours(Owner o) { return o == Owner::This_Run || o == Owner::Run_Ended; }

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

std::vector<Settled_Copy> Read_Settled(const std::string& folder) {
  std::vector<Settled_Copy> marks;
  std::vector<std::uint8_t> bytes;
  if (!Read_Whole_File(folder + Settled_Name, 1 << 20, bytes).empty()) return marks;
  std::string text(bytes.begin(), bytes.end());
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(at, end - at);
    at = end + 1;
    Settled_Copy m;
    unsigned long long device = 0, inode = 0, size = 0;
    long long written = 0;
    int used = 0;
    if (std::sscanf(line.c_str(), "%llu %llu %llu %lld %n", &device, &inode, &size, &written, &used) < 4 || used <= 0)
      continue;
    m.id = {device, inode, size, written};
    m.path = line.substr(static_cast<std::size_t>(used));
    marks.push_back(std::move(m));
  }
  return marks;
}

std::vector<std::uint8_t> Encode_Settled(const std::vector<Settled_Copy>& marks) {
  std::string text;
  for (const Settled_Copy& m : marks) {
    char numbers[96];
    std::snprintf(numbers, sizeof numbers, "%llu %llu %llu %lld ", static_cast<unsigned long long>(m.id.Device),
                  static_cast<unsigned long long>(m.id.Inode), static_cast<unsigned long long>(m.id.Size),
                  static_cast<long long>(m.id.Written_Ns));
    text += numbers + m.path + "\n";
  }
  return {text.begin(), text.end()};
}

// Whether the copy at `path` is one a run noted as settled.
bool Settled(const std::string& path, const std::vector<Settled_Copy>& marks) {
  File_Identity id;
  if (!Identity_Of(path, id)) return false;
  for (const Settled_Copy& m : marks)
    if (m.id == id) return true;
  return false;
}

Run_Folder* Own_Folder(const Root& root, std::string& why);

// Notes this run's settled copies in a folder of its own, in the first
// root that takes them; false when none does.
bool Write_Settled() {
  const std::vector<std::uint8_t> bytes = Encode_Settled(This_Run().settled);
  for (const Root& root : Recovery_Roots()) {
    std::string why;
    Run_Folder* folder = Own_Folder(root, why);
    if (folder && Write_File_Replacing(folder->Folder() + Settled_Name, bytes).empty()) return true;
  }
  return false;
}

// Removes the copy of work `name` from a run's folder, unless that run is
// another's still going, once its work is saved, let go of or kept anew
// (`because` says which, for the navigator). A copy that cannot be removed
// is noted, so that no later start offers it as unsaved. Returns what the
// navigator is to be told: "" when the copy went, or was not there.
std::string Drop_Copy(const Run_Folder& run, const std::string& name, const std::string& because) {
  if (!Ours(Owner_Of(run.Folder(), run.root))) return "";
  const std::string path = run.Folder() + name;
  File_Identity id;
  if (!Identity_Of(path, id)) return "";
  // Noted already, and the navigator told.
  if (Settled(path, This_Run().settled)) return "";
  std::error_code ec;
  fs::remove(path, ec);
  if (!ec) return "";
  This_Run().settled.push_back({id, path});
  return "The copy of unsaved changes\r\n" + path + "\r\ncould not be removed (" + ec.message() + "). " + because +
         (Write_Settled() ? ": it will not be offered again."
                          : ", but nothing could be written to note that: if it is offered at the next start, "
                            "answer No.");
}

// Lets go of a run's folder: a folder with nothing left in it but its claim
// and what its run's cut-short saves left goes too. The recovery folder
// itself (copies of an earlier version) stays, as other runs make their
// folders in it at any moment.
void Release(Run_Folder& run) {
  const bool own_folder = run.Folder() != run.root.folder;
  if (own_folder && Ours(Owner_Of(run.Folder(), run.root))) {
    std::error_code ec;
    for (fs::directory_iterator it(run.Folder(), ec); !ec && it != fs::directory_iterator(); it.increment(ec))
      if (Is_Replacing_Temporary(it->path().filename().string())) {
        std::error_code ignore;
        fs::remove(it->path(), ignore);
      }
  }
  run.claim.Release(own_folder);
}

// A hidden folder a run was making when it ended, before the folder took
// its name (Folder_Claim::Make): nothing was ever kept in it. It goes once
// its claim is free. One without a claim yet may be a run's making it now:
// it stays.
void Remove_Unfinished(const std::string& folder) {
  if (!Owned_By_User(folder).empty()) return;
  Folder_Claim unfinished;
  if (unfinished.Take(folder, false)) unfinished.Release(true);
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
  if (!Ours(Owner_Of(run.Folder(), run.root))) return ".";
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
// in its zone in force then, named, to the second, so that copies kept
// within a minute of each other (several windows ended by one log-out)
// can be told apart. "" when that cannot be had.
std::string Kept_At(const std::string& path) {
  std::error_code ec;
  const auto written = fs::last_write_time(path, ec);
  if (ec) return "";
  // The second the clock showed: whole seconds, never rounded up.
  const auto since_1970 = std::chrono::floor<std::chrono::seconds>(
      std::chrono::file_clock::to_sys(written).time_since_epoch());
  const double ut =
      J2000_Of_Unix_Msecs(std::chrono::duration_cast<std::chrono::milliseconds>(since_1970).count());
  const std::int32_t zone = Zone_In_Force(Computer_Zone(TZ_Bias), ut);
  SYSTEMTIME t{};
  J2000_To_Date(ut + zone / 1440.0, t);
  char clock[24];
  std::snprintf(clock, sizeof clock, "%02d:%02d:%02d", t.wHour, t.wMinute, t.wSecond);
  return std::string(" at ") + clock + " " + Format_Zone_Name(zone) + " on " + std::to_string(t.wDay) + " " +
         Month_Name(t.wMonth, true) + " " + std::to_string(t.wYear);
}

// The last name of a folder given with a trailing separator.
std::string Folder_Name(const std::string& folder) {
  return fs::path(folder).parent_path().filename().string();
}

void Tell(const std::string& text) {
  if (!text.empty() && Host) Host->Message_Box(text, Recovery_Title, Msg_Buttons::OK);
}

// The name of a run's folder begins with it.
const std::string Run_Prefix = "run-";

// When the run began, in UT, as a folder's name can hold it.
std::string Run_Stem() {
  const std::time_t now = std::time(nullptr);
  char stamp[32] = "";
  if (const std::tm* t = std::gmtime(&now)) std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", t);
  return Run_Prefix + stamp;
}

// A name for a work that no other run gives one: 128 random bits.
std::string New_Work_Name() {
  std::uint64_t bits[2] = {};
  try {
    std::random_device random;
    for (std::uint64_t& b : bits) b = (std::uint64_t{random()} << 32) ^ random();
  } catch (const std::exception&) {
    // No source of randomness: the clock to the nanosecond, and where this
    // process keeps its stack, which two runs hardly share. The work kept
    // at a signal is not lost for want of a name.
    bits[0] = static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    bits[1] = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(&bits));
  }
  char name[33];
  std::snprintf(name, sizeof name, "%016llx%016llx", static_cast<unsigned long long>(bits[0]),
                static_cast<unsigned long long>(bits[1]));
  return name;
}

// This run's folder in `root`, made when it has none there yet; null when
// the root is not the user's alone or the folder cannot be made (`why`
// says which folder, and why). Never a folder it adopted.
Run_Folder* Own_Folder(const Root& root, std::string& why) {
  // Looked at each time: what was the user's alone when the run began may
  // have been replaced since.
  if (const Folder_Refusal refused = Root_Refused(root, true); refused.Refused()) {
    why = refused.Folder + " is not used (" + refused.Why + ")";
    return nullptr;
  }
  This_Run_State& run = This_Run();
  for (Run_Folder& f : run.own)
    if (f.root.folder == root.folder && !f.Adopted()) return &f;
  if (run.stem.empty()) run.stem = Run_Stem();
  Run_Folder made;
  made.root = root;
  why = made.claim.Make(root.folder, run.stem);
  if (!why.empty()) {
    why = "no folder could be made in " + root.folder + " (" + why + ")";
    return nullptr;
  }
  run.own.push_back(std::move(made));
  return &run.own.back();
}

// Removes this run's copies of `name`, but for the one in `keep`; what
// the navigator is to be told of those that could not go.
std::string Remove_Own_Copies(const std::string& name, const std::string& because,
                              const Run_Folder* keep = nullptr) {
  std::string told;
  for (const Run_Folder& f : This_Run().own)
    if (&f != keep && f.Holds_Own(name)) {
      const std::string text = Drop_Copy(f, name, because);
      if (!text.empty()) told += (told.empty() ? "" : "\r\n\r\n") + text;
    }
  return told;
}

// How a copy went into a folder of another file system.
enum class Copied {
  Done,         // written there, and gone from where it was
  Not_Written,  // that folder cannot take it: it is where it was
  Cannot_Leave, // it cannot go from where it was: it is there alone still
};

// Puts the copy at `from`, whose bytes are `bytes`, at `to`, with the time
// it was kept, then removes it from `from`. A copy that cannot be removed
// from where it was is not left twice: the one written goes again.
Copied Copy_Then_Remove(const std::string& from, const std::string& to, const std::vector<std::uint8_t>& bytes) {
  std::error_code kept_error;
  const fs::file_time_type kept = fs::last_write_time(from, kept_error);
  if (!Write_File_Replacing(to, bytes).empty()) return Copied::Not_Written;
  std::error_code ignore;
  // The offer names when the work was kept, not when the copy moved.
  if (!kept_error) fs::last_write_time(to, kept, ignore);
  std::error_code ec;
  fs::remove(from, ec);
  if (!ec) return Copied::Done;
  fs::remove(to, ignore);
  return Copied::Cannot_Leave;
}

// A copy taken back stays until its work is saved, let go of or kept
// anew: it moves into this run's folder in the first root that takes it,
// as a copy kept anew goes, where no other start offers it while this run
// goes on, and the next start does when this run is cut short (killed
// outright, a crash, a power cut). So one kept in the temporary folder
// (emptied when the computer starts, where it lies in memory) goes back
// to the user folder once that can be written again. When it can go
// nowhere, the folder it lies in is held by this run as its own.
void Take_Into_This_Run(Run_Folder& run, const std::string& name, const std::vector<std::uint8_t>& bytes) {
  const std::string from = run.Folder() + name;
  for (const Root& root : Recovery_Roots()) {
    std::string why;
    Run_Folder* own = Own_Folder(root, why);
    if (!own) continue;
    const std::string to = own->Folder() + name;
    bool moved = Move_Replacing(from, to).empty();
    if (!moved) {
      // Another file system, or a folder it cannot leave.
      const Copied copied = Copy_Then_Remove(from, to, bytes);
      if (copied == Copied::Cannot_Leave) break;
      moved = copied == Copied::Done;
    }
    if (moved) {
      // The copy of work in hand before it, in a folder of another root,
      // is of work saved or let go of when this one was taken back.
      Tell(Remove_Own_Copies(name, "A later copy of its work was taken back", own));
      return;
    }
  }
  run.taken_back.push_back(name);
}

// While the copies found at start-up are offered: they are offered once,
// also when a question lets other events run.
bool offering = false;

// Lets go of the copies this run holds whose work is no longer unsaved:
// saved, or let go of by the navigator since they were kept or taken back.
std::string Settle_Own_Copies() {
  std::string told;
  for (const Registered& r : Registry())
    if (!r.work->Unsaved()) {
      const std::string text = Remove_Own_Copies(r.name, "Its changes have been saved or let go of");
      if (!text.empty()) told += (told.empty() ? "" : "\r\n\r\n") + text;
    }
  return told;
}

// A copy found at start-up, looked at before any is offered.
struct Found_Copy {
  bool file_there = false;                        // a file, not a link or a folder
  std::pair<std::uint64_t, std::uint64_t> file;   // its device and inode
  bool own = false;                               // the user's: only then read, or removed
  std::vector<std::uint8_t> bytes;                // empty when not read
  Work_Kept kept;                                 // its work ("" when not known) and keeping
};

Found_Copy Look_At(const std::string& path) {
  Found_Copy found;
  File_Identity id;
  std::error_code ec;
  if (!Identity_Of(path, id) || !fs::is_regular_file(fs::symlink_status(path, ec))) return found;
  found.file_there = true;
  found.file = {id.Device, id.Inode};
  // Another user's file is not read, nor taken for a copy of the user's:
  // the offer says so.
  found.own = Owned_By_User(path).empty();
  if (found.own) Read_Whole_File(path, Max_Copy_Bytes, found.bytes);
  Recovery_Copy copy;
  Decode_Recovery_Copy(found.bytes, copy, &found.kept);
  return found;
}

// Offers one copy of a run that has ended; `settled`, the copies that
// runs noted as saved.
void Offer(Run_Folder& run, const Registered& r, const std::vector<Settled_Copy>& settled) {
  const std::string path = run.Folder() + r.name;
  // Only what the user made is taken for the user's work.
  const std::string foreign = Owned_By_User(path);
  if (!foreign.empty()) {
    Tell(Copy_Text(path) + "is not offered: " + foreign + ".\r\nIt stays where it is.");
    return;
  }
  // Saved or let go of, but it could not be removed then: it goes now if
  // it can, and is never offered.
  if (Settled(path, settled)) {
    std::error_code ignore;
    fs::remove(path, ignore);
    return;
  }
  std::vector<std::uint8_t> bytes;
  std::string unreadable;
  std::error_code ec;
  if (fs::is_symlink(fs::symlink_status(path, ec)))
    // Copies are files the program wrote: a link leads elsewhere.
    unreadable = std::generic_category().message(ELOOP);
  else
    unreadable = Read_Whole_File(path, Max_Copy_Bytes, bytes);
  if (!unreadable.empty()) {
    // Nothing is known to be wrong with the copy: it waits until it can
    // be read (a permission mended, a drive back).
    Tell(Copy_Text(path) + "cannot be read (" + unreadable +
         ").\r\nIt stays where it is, to be offered again at the next start.");
    return;
  }
  Recovery_Copy copy;
  Work_Kept kept;
  if (!Decode_Recovery_Copy(bytes, copy, &kept)) {
    Tell(Copy_Text(path) + "is damaged and cannot be restored" + Set_Aside_Text(run, r.name));
    return;
  }
  // Yes, the default, is also the answer of the question closed without
  // one: the work is taken back and its copy stays until it is saved or
  // let go of. Only the navigator's No lets the copy go; a question that
  // came to no answer at all leaves it where it is, for the next start.
  switch (Host->Message_Box(r.work->Offer_Text(copy, Kept_At(path)), Recovery_Title, Msg_Buttons::Yes_No)) {
    case Msg_Answer::Yes:
      break;
    case Msg_Answer::No:
      Tell(Drop_Copy(run, r.name, "Its changes were let go of"));
      return;
    default:
      return;
  }
  const Restore_Result result = r.work->Restore(copy);
  switch (result.How) {
    case Restored::Done:
      // The run goes on with the work of the copy: a copy of it kept anew
      // stands for this one (a copy that names no work stands for none).
      This_Run().works[r.name] = kept;
      Take_Into_This_Run(run, r.name, bytes);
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

// What the marks in an ended run's folder still say: those of copies gone
// since are dropped, and the file goes with the last of them.
void Tidy_Settled(const Run_Folder& run) {
  const std::string file = run.Folder() + Settled_Name;
  if (!Present(file)) return;
  const std::vector<Settled_Copy> marks = Read_Settled(run.Folder());
  std::vector<Settled_Copy> left;
  for (const Settled_Copy& m : marks)
    if (Settled(m.path, {m})) left.push_back(m);
  if (left.size() == marks.size()) return;
  std::error_code ignore;
  if (left.empty()) fs::remove(file, ignore);
  else Write_File_Replacing(file, Encode_Settled(left));
}

// Says what an ended run noted of the settings it could not save, once:
// the note goes when told.
void Tell_Settings_Failure(const Run_Folder& run) {
  const std::string note = run.Folder() + Settings_Note_Name;
  if (!Present(note) || !Owned_By_User(note).empty()) return;
  std::vector<std::uint8_t> bytes;
  if (Read_Whole_File(note, 1 << 16, bytes).empty() && !bytes.empty() && Host)
    Host->Message_Box("When Marivane ended" + Kept_At(note) + ", its settings were not saved:\r\n\r\n" +
                          std::string(bytes.begin(), bytes.end()) +
                          "\r\nThe settings in use are those saved before, or their defaults.",
                      Settings_Message_Title, Msg_Buttons::OK);
  std::error_code ignore;
  fs::remove(note, ignore);
}

std::string Not_Used_Text(const Folder_Refusal& refused) {
  return "The folder\r\n" + refused.Folder + "\r\nis not used for unsaved changes: " + refused.Why +
         ".\r\nNothing in it is offered, and no copy is kept there." +
         (refused.To_Do.empty() ? "" : "\r\n\r\n" + refused.To_Do);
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
  This_Run_State& run = This_Run();
  run.stem = Run_Stem();
  for (const Root& root : Recovery_Roots()) {
    const Folder_Refusal refused = Root_Refused(root, false);
    if (refused.Refused()) {
      // A folder that holds the settings too: the start says it once, with
      // the settings (Load_User_Dat).
      const std::vector<std::string> told = User_Folders();
      if (std::find(told.begin(), told.end(), refused.Folder) == told.end())
        run.notes.push_back(Not_Used_Text(refused));
      continue;
    }
    // What saves cut short left here (an earlier version's copies were
    // kept in the root itself).
    Remove_Stale_Temporaries(root.folder);
    auto claim = [&](const std::string& folder) {
      std::string why;
      const Owner owner = Owner_Of(folder, root, &why);
      if (owner == Owner::Unknown)
        run.notes.push_back("The folder\r\n" + folder + "\r\nof a run of Marivane cannot be claimed (" + why +
                            ").\r\nThe unsaved changes it may hold are not offered, and it stays as it is.");
      return owner;
    };
    // Copies an earlier version of the program left.
    if (Holds_A_Copy(root.folder)) claim(root.folder);
    std::vector<std::string> folders;
    std::error_code ec;
    for (fs::directory_iterator it(root.folder, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
      std::error_code ignore;
      const std::string name = it->path().filename().string();
      if (name.empty() || !it->is_directory(ignore) || it->is_symlink(ignore)) continue;
      // Only runs make folders here, each named for when it began, and
      // hidden until it is claimed.
      if (name.rfind(std::string(".") + Run_Prefix, 0) == 0) Remove_Unfinished(it->path().string());
      if (name.rfind(Run_Prefix, 0) == 0) folders.push_back(it->path().string());
    }
    // Oldest first: a run's folder is named from when it began.
    std::sort(folders.begin(), folders.end());
    for (std::string& folder : folders) {
      folder += '/';
      // Another user's, or one where another user may have put or renamed
      // anything.
      const std::string foreign = Users_Own_Folder(folder);
      if (!foreign.empty()) {
        run.notes.push_back("The unsaved changes in\r\n" + folder + "\r\nare not offered: " + foreign + ".");
        continue;
      }
      if (claim(folder) != Owner::Run_Ended || Holds_A_Copy(folder) || Present(folder + Settled_Name) ||
          Present(folder + Settings_Note_Name))
        continue;
      // An ended run with nothing to offer: its folder goes.
      auto& ended = This_Run().ended;
      Release(ended.back());
      ended.pop_back();
    }
  }
}

void Offer_Recovery_Copies() {
  if (!Host || offering) return;
  struct Offering {
    Offering() { offering = true; }
    ~Offering() { offering = false; }
  } now;
  This_Run_State& run = This_Run();
  std::vector<std::string> notes;
  notes.swap(run.notes);
  for (const std::string& note : notes) Tell(note);
  std::vector<Run_Folder>& ended = run.ended;
  for (const Run_Folder& f : ended) Tell_Settings_Failure(f);
  std::vector<Settled_Copy> settled;
  for (const Run_Folder& f : ended)
    for (Settled_Copy& m : Read_Settled(f.Folder())) settled.push_back(std::move(m));
  // The newest first: of several windows ended a moment apart, the one
  // left last. A run's copies are as new as the last of them it kept.
  std::vector<std::int64_t> newest(ended.size(), std::numeric_limits<std::int64_t>::min());
  std::vector<std::size_t> order(ended.size());
  for (std::size_t i = 0; i < ended.size(); ++i) {
    order[i] = i;
    for (const Registered& r : Registry()) {
      File_Identity id;
      if (Identity_Of(ended[i].Folder() + r.name, id)) newest[i] = std::max(newest[i], id.Written_Ns);
    }
  }
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    if (newest[a] != newest[b]) return newest[a] > newest[b];
    return Folder_Name(ended[a].Folder()) > Folder_Name(ended[b].Folder());  // the run begun later
  });
  // One copy is offered once, under the first of its names: one file
  // under two names (a copy linked into a second run's folder), or one
  // copy written into a second folder (a copy taken back moves into this
  // run's folder by being written there, then removed where it was, when
  // the two lie on different file systems; a run ended between the two
  // leaves it in both). One work is offered once, by the latest copy of
  // it: a copy kept anew is written into the first folder that takes it,
  // then the one before removed, from another folder when another took it
  // before; a run ended between the two leaves both. Every copy is looked
  // at before any is offered, so that the latest is known, wherever it is.
  const std::vector<Registered>& works = Registry();
  std::vector<std::vector<Found_Copy>> found(ended.size());
  std::map<std::pair<std::string, std::string>, std::uint64_t> latest;  // by the copy's name and its work
  for (std::size_t i = 0; i < ended.size(); ++i)
    for (const Registered& r : works) {
      Found_Copy copy = Look_At(ended[i].Folder() + r.name);
      if (!copy.kept.Work.empty()) {
        std::uint64_t& keeping = latest[{r.name, copy.kept.Work}];
        keeping = std::max(keeping, copy.kept.Keeping);
      }
      found[i].push_back(std::move(copy));
    }
  struct Offered {
    std::string name;
    const Found_Copy* copy;
  };
  std::vector<Offered> offered;
  for (const std::size_t i : order) {
    bool told_where = false;
    for (std::size_t w = 0; w < works.size(); ++w) {
      const Registered& r = works[w];
      const std::string path = ended[i].Folder() + r.name;
      if (!Present(path)) continue;
      const Found_Copy& copy = found[i][w];
      if (copy.file_there) {
        const auto same = [&](const Offered& o) {
          return o.copy->file == copy.file || (o.name == r.name && !copy.bytes.empty() && o.copy->bytes == copy.bytes);
        };
        const char* passed_over = nullptr;
        if (!copy.kept.Work.empty() && latest[{r.name, copy.kept.Work}] > copy.kept.Keeping)
          passed_over = "A later copy of its work was kept";
        else if (std::any_of(offered.begin(), offered.end(), same))
          passed_over = "It is the same as a copy offered before it";
        if (passed_over) {
          // Whatever is done with the copy that stands for it is done with
          // this one: kept, it would be offered by a later start.
          if (copy.own) Tell(Drop_Copy(ended[i], r.name, passed_over));
          continue;
        }
        offered.push_back({r.name, &copy});
      }
      if (ended[i].root.fallback && !told_where && !Settled(path, settled)) {
        told_where = true;
        Tell("When Marivane ended, its unsaved changes could not be kept in\r\n" + Recovery_Folder() +
             "\r\nand were kept in\r\n" + ended[i].Folder() + "\r\ninstead.");
      }
      Offer(ended[i], r, settled);
    }
  }
  for (Run_Folder& f : ended) {
    Tidy_Settled(f);
    if (f.Adopted()) run.own.push_back(std::move(f));
    else Release(f);
  }
  ended.clear();
  // Work taken back and then saved or let go of (another plan taken with
  // sights) leaves no copy, also where its copy could not be moved out of
  // the folder it was offered from.
  Tell(Settle_Own_Copies());
}

Keeping_Report Keep_Recovery_Copies() {
  Keeping_Report report;
  const std::vector<Root> roots = Recovery_Roots();
  if (roots.empty()) return report;
  auto report_told = [&](const std::string& told) {
    if (told.empty()) return;
    std::string line = told;
    for (std::size_t at; (at = line.find("\r\n")) != std::string::npos;) line.replace(at, 2, " ");
    report.Text += line + "\n";
  };
  for (const Registered& r : Registry()) {
    if (!r.work->Unsaved()) {
      report_told(Remove_Own_Copies(r.name, "Its changes have been saved or let go of"));
      continue;
    }
    Recovery_Copy copy;
    if (!r.work->Copy(copy)) {
      report.All_Kept = false;
      report.Text += r.name + ": its changes cannot be put in a copy\n";
      continue;
    }
    Work_Kept& work = This_Run().works[r.name];
    if (work.Work.empty()) work = {New_Work_Name(), 0};
    ++work.Keeping;
    const std::vector<std::uint8_t> bytes = Encode_Recovery_Copy(copy, work);
    std::string tried;  // why each folder before the one that took it failed
    const Run_Folder* kept = nullptr;
    for (const Root& root : roots) {
      std::string why;
      const Run_Folder* folder = Own_Folder(root, why);
      if (!folder) {
        tried += "  " + why + "\n";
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
    report_told(Remove_Own_Copies(r.name, "A later copy of its work was kept", kept));
    if (kept->root.fallback) report.Text += r.name + ": kept in " + kept->Folder() + r.name + "\n" + tried;
  }
  return report;
}

void Keep_Settings_Failure(const std::string& failed) {
  const std::vector<std::uint8_t> bytes(failed.begin(), failed.end());
  for (const Root& root : Recovery_Roots()) {
    std::string why;
    const Run_Folder* folder = Own_Folder(root, why);
    if (folder && Write_File_Replacing(folder->Folder() + Settings_Note_Name, bytes).empty()) return;
  }
}

void Recovery_Work_Settled(const std::string& name) {
  Tell(Remove_Own_Copies(name, "Its changes have been saved or let go of"));
}

void Remove_Recovery_Copies() {
  for (const Registered& r : Registry()) Tell(Remove_Own_Copies(r.name, "Its changes have been saved or let go of"));
}

void End_Recovery_Run() {
  This_Run_State& run = This_Run();
  for (Run_Folder& f : run.own) Release(f);
  for (Run_Folder& f : run.ended) Release(f);
  run.own.clear();
  run.ended.clear();
  run.notes.clear();
  run.settled.clear();
  run.works.clear();
}

std::vector<std::uint8_t> Encode_Recovery_Copy(const Recovery_Copy& copy, const Work_Kept& kept) {
  // A copy that names no work keeps the layout that names none.
  const bool named = !kept.Work.empty();
  const char* magic = named ? Magic : Magic_Unnamed;
  std::vector<std::uint8_t> out(magic, magic + Magic_Bytes);
  Append_Part(out, std::vector<std::uint8_t>(copy.File.begin(), copy.File.end()));
  Append_Part(out, copy.Bytes);
  Append_Part(out, copy.Extra);
  if (named) {
    Append_Part(out, std::vector<std::uint8_t>(kept.Work.begin(), kept.Work.end()));
    Append_LE(out, kept.Keeping);
  }
  return out;
}

bool Decode_Recovery_Copy(const std::vector<std::uint8_t>& bytes, Recovery_Copy& copy, Work_Kept* kept) {
  if (bytes.size() < Magic_Bytes) return false;
  const bool named = std::equal(Magic, Magic + Magic_Bytes, bytes.begin());
  if (!named && !std::equal(Magic_Unnamed, Magic_Unnamed + Magic_Bytes, bytes.begin())) return false;
  std::size_t at = Magic_Bytes;
  std::vector<std::uint8_t> file;
  Recovery_Copy c;
  if (!Read_Part(bytes, at, file) || !Read_Part(bytes, at, c.Bytes) || !Read_Part(bytes, at, c.Extra))
    return false;
  Work_Kept k;
  if (named) {
    std::vector<std::uint8_t> work;
    if (!Read_Part(bytes, at, work) || work.empty() || bytes.size() - at < sizeof k.Keeping) return false;
    k.Work.assign(work.begin(), work.end());
    k.Keeping = Load_LE<std::uint64_t>(bytes.data() + at);
    at += sizeof k.Keeping;
  }
  if (at != bytes.size()) return false;
  c.File.assign(file.begin(), file.end());
  copy = std::move(c);
  if (kept) *kept = std::move(k);
  return true;
}

}  // namespace mv
