// The start's offer: the copies of every run that has ended are found and
// claimed as the run begins, then offered once the window is up, the
// newest first, each once, with what could not be offered and why.
#include "app/shell/recovery.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <map>
#include <system_error>
#include <utility>

#include "app/shell/recovery_run.h"
#include "app/shell/user_settings.h"
#include "app/tables/current_screen.h"
#include "app/tables/host.h"
#include "core/calendar.h"
#include "core/formatting.h"
#include "core/locale_facts.h"
#include "core/time_zone.h"
#include "platform/file_replace.h"
#include "platform/folder_claim.h"

namespace mv {

using namespace recovery_detail;

namespace {

namespace fs = std::filesystem;

// A hidden folder a run was making when it ended, before the folder took
// its name (Folder_Claim::Make): nothing was ever kept in it. It goes once
// its claim is free. One without a claim yet may be a run's making it now:
// it stays.
void Remove_Unfinished(const std::string& folder) {
  if (!Owned_By_User(folder).empty()) return;
  Folder_Claim unfinished;
  if (unfinished.Take(folder, false)) unfinished.Release(true);
}

// A copy that cannot be restored still holds the navigator's work: it is
// moved out of its run's folder, beside the runs, under a name no other
// file has, where it is never offered again and nothing is lost. When it
// cannot be moved it stays where it is; it is never deleted.
std::string Set_Aside_Text(const Run_Folder& run, const std::string& name) {
  if (!Ours(Owner_Of(run.Folder(), run.root))) return ".";
  std::string why;
  const std::string aside =
      Rename_To_Free_Name(run.Folder() + name, run.root.folder + name + ".damaged", ".", 1000, why);
  if (!aside.empty()) return ".\r\nIt has been set aside as\r\n" + aside;
  return ".\r\nIt could not be set aside (" + why + ") and stays where it is.";
}

// The offer with what was being typed told before its question (the last
// paragraph): the copy holds that value entered, which nobody entered.
std::string With_Typing_Told(const std::string& offer, const std::string& typing) {
  if (typing.empty()) return offer;
  const std::string told = typing + " and had not been entered when Marivane ended: restored, it stands entered.";
  const std::size_t question = offer.rfind("\r\n\n");
  if (question == std::string::npos) return offer + "\r\n\n" + told;
  return offer.substr(0, question) + "\r\n\n" + told + offer.substr(question);
}

std::string Copy_Text(const std::string& path) {
  return "The copy of unsaved changes kept when Marivane ended\r\n" + path + "\r\n";
}

// When the file at `path` was last written, as the program shows times:
// in its zone in force then, named, and in the calendar in force, to the
// second, so that copies kept within a minute of each other (several
// windows ended by one log-out) can be told apart. "" when that cannot be
// had.
std::string Kept_At(const std::string& path) {
  std::error_code ec;
  const auto written = fs::last_write_time(path, ec);
  if (ec) return "";
  // The second the clock showed: whole seconds, never rounded up.
  const auto since_1970 = std::chrono::floor<std::chrono::seconds>(
      std::chrono::file_clock::to_sys(written).time_since_epoch());
  const double ut =
      J2000_Of_Unix_Msecs(std::chrono::duration_cast<std::chrono::milliseconds>(since_1970).count());
  const std::int32_t zone = Program_Zone_At(ut);
  SYSTEMTIME t{};
  J2000_To_Date(ut + zone / 1440.0, t, Is_True(Julian_Calendar));
  return " at " + Format_Clock_Parts(t.wHour, t.wMinute, t.wSecond) + " " + Format_Zone_Name(zone) + " on " +
         Day_Month_Year(t.wDay, t.wMonth, t.wYear);
}

// The last name of a folder given with a trailing separator.
std::string Folder_Name(const std::string& folder) {
  return fs::path(folder).parent_path().filename().string();
}

// While the copies found at start-up are offered: they are offered once,
// also when a question lets other events run.
bool offering = false;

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
  if (found.own) Read_Whole_File(path, Max_Recovery_Copy_Bytes, found.bytes);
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
    unreadable = Read_Whole_File(path, Max_Recovery_Copy_Bytes, bytes);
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
  switch (Host->Message_Box(With_Typing_Told(r.work->Offer_Text(copy, Kept_At(path)), copy.Typing), Recovery_Title,
                            Msg_Buttons::Yes_No)) {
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

// Says what an ended run noted of the settings, once: that it could not
// save them, or what it did to save them. The note goes when told.
void Tell_Settings_Notes(const Run_Folder& run) {
  for (const bool saved : {false, true}) {
    const std::string note = run.Folder() + (saved ? Settings_Saved_Note_Name : Settings_Note_Name);
    if (!Anything_Named(note) || !Owned_By_User(note).empty()) continue;
    std::vector<std::uint8_t> bytes;
    if (Read_Whole_File(note, 1 << 16, bytes).empty() && !bytes.empty() && Host) {
      const std::string said(bytes.begin(), bytes.end());
      Host->Message_Box("When Marivane ended" + Kept_At(note) +
                            (saved ? ", it saved its settings:\r\n\r\n" + said
                                   : ", its settings were not saved:\r\n\r\n" + said +
                                         "\r\nThe settings in use are those saved before, or their defaults."),
                        Settings_Message_Title, Msg_Buttons::OK);
    }
    std::error_code ignore;
    fs::remove(note, ignore);
  }
}

}  // namespace

void Find_Recovery_Copies() {
  End_Recovery_Run();
  This_Run_State& run = This_Run();
  run.stem = Run_Stem();
  const std::vector<Root> roots = Recovery_Roots();
  for (const Root& root : roots) {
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
      if (claim(folder) != Owner::Run_Ended || Holds_A_Copy(folder) || Anything_Named(folder + Settled_Name) ||
          Anything_Named(folder + Settings_Note_Name) || Anything_Named(folder + Settings_Saved_Note_Name))
        continue;
      // An ended run with nothing to offer: its folder goes.
      auto& ended = This_Run().ended;
      Release(ended.back());
      ended.pop_back();
    }
  }
  // Where no folder could keep a copy, the start says so, after why each
  // is not used, while the work may still be saved by hand: a signal
  // would lose it, said then only on the error stream nobody reads.
  if (!roots.empty() && std::none_of(roots.begin(), roots.end(), Root_Could_Keep))
    run.notes.push_back(With_Home_Not_Set(Kept_Nowhere_Text(roots)));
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
  for (const Run_Folder& f : ended) Tell_Settings_Notes(f);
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
      if (!Anything_Named(path)) continue;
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
        Tell(With_Home_Not_Set("When Marivane ended, its unsaved changes could not be kept in\r\n" +
                               Recovery_Folder() + "\r\nand were kept in\r\n" + ended[i].Folder() + "\r\ninstead."));
      }
      Offer(ended[i], r, settled);
    }
  }
  for (Run_Folder& f : ended) {
    Tidy_Settled(f.Folder());
    if (f.Adopted()) run.own.push_back(std::move(f));
    else Release(f);
  }
  ended.clear();
  // Work taken back and then saved or let go of (another plan taken with
  // sights) leaves no copy, also where its copy could not be moved out of
  // the folder it was offered from.
  Tell(Settle_Own_Copies());
}

}  // namespace mv
