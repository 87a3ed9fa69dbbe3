// The run's recovery copies: the works registered, the folders of copies
// this run holds, and the copies it keeps in them, moves into them and
// removes as the navigator saves or lets go of the work.
#include "app/shell/recovery.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <exception>
#include <map>
#include <filesystem>
#include <random>
#include <system_error>
#include <utility>

#include "app/editor/editor.h"
#include "app/shell/recovery_run.h"
#include "app/tables/host.h"
#include "platform/file_replace.h"
#include "platform/folder_claim.h"

namespace mv {

namespace recovery_detail {

namespace fs = std::filesystem;

std::vector<Registered>& Registry() {
  static std::vector<Registered> r;
  return r;
}

This_Run_State& This_Run() {
  static This_Run_State r;
  return r;
}

Owner Owner_Of(const std::string& folder, const Root& root, std::string* why) {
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

bool Holds_A_Copy(const std::string& folder) {
  for (const Registered& r : Registry())
    if (Anything_Named(folder + r.name)) return true;
  return false;
}

void Tell(const std::string& text) {
  if (!text.empty() && Host) Host->Message_Box(text, Recovery_Title, Msg_Buttons::OK);
}

std::string Run_Stem() {
  const std::time_t now = std::time(nullptr);
  char stamp[32] = "";
  if (const std::tm* t = std::gmtime(&now)) std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", t);
  return Run_Prefix + stamp;
}

namespace {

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

// Writes the file `name` into a folder of this run's own, in the first
// root that takes it; false when none does.
bool Write_In_Own_Folder(const std::string& name, const std::vector<std::uint8_t>& bytes) {
  for (const Root& root : Recovery_Roots()) {
    std::string why;
    const Run_Folder* folder = Own_Folder(root, why);
    if (folder && Write_File_Replacing(folder->Folder() + name, bytes).empty()) return true;
  }
  return false;
}

// Notes this run's settled copies in a folder of its own, in the first
// root that takes them; false when none does.
bool Write_Settled() { return Write_In_Own_Folder(Settled_Name, Encode_Settled(This_Run().settled)); }

// Adds what the navigator is to be told of one copy to what is told of
// others.
void Add_Told(std::string& told, const std::string& text) {
  if (!text.empty()) told += (told.empty() ? "" : "\r\n\r\n") + text;
}

// Removes this run's copies of `name`, but for the one in `keep`; what
// the navigator is to be told of those that could not go.
std::string Remove_Own_Copies(const std::string& name, const std::string& because,
                              const Run_Folder* keep = nullptr) {
  std::string told;
  for (const Run_Folder& f : This_Run().own)
    if (&f != keep && f.Holds_Own(name)) Add_Told(told, Drop_Copy(f, name, because));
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

}  // namespace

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

std::string Settle_Own_Copies() {
  std::string told;
  for (const Registered& r : Registry())
    if (!r.work->Unsaved()) Add_Told(told, Remove_Own_Copies(r.name, "Its changes have been saved or let go of"));
  return told;
}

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

}  // namespace recovery_detail

using namespace recovery_detail;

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

Keeping_Report Keep_Recovery_Copies() {
  // What was typed and not yet entered is a change too, kept entered; the
  // offer says it had not been, so that nobody takes it for a value
  // checked and entered. Only where entering it changed the work: a value
  // its field or owner refused is not in the copy.
  struct Typed {
    std::string text;
    Recovery_Copy before;
  };
  std::map<std::string, Typed> typing;
  for (const Registered& r : Registry()) {
    Typed t{r.work->Typing_Not_Entered(), {}};
    if (!t.text.empty() && r.work->Copy(t.before)) typing[r.name] = std::move(t);
  }
  Edit_Enter_Typing(false);  // nobody is there to be told anything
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
    if (const auto t = typing.find(r.name);
        t != typing.end() && (t->second.before.Bytes != copy.Bytes || t->second.before.Extra != copy.Extra))
      copy.Typing = t->second.text;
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

void Keep_Settings_Note(const std::string& said, bool saved) {
  Write_In_Own_Folder(saved ? Settings_Saved_Note_Name : Settings_Note_Name,
                      std::vector<std::uint8_t>(said.begin(), said.end()));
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

}  // namespace mv
