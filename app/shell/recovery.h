// Work the navigator has not saved (the voyage plan, the sights), kept in a
// recovery copy when the program is ended from outside with nobody to ask
// (a termination signal, a desktop session that allows no questions), and
// offered back at the next start, as editors do.
//
// A copy belongs to the run of the program that wrote it (one start to its
// end). Each run keeps its copies in a folder of its own inside the
// "Recovery" folder of the user folder, never beside the navigator's own
// files, claimed for as long as the run goes on; several windows of one
// user each keep their own. No run writes over or removes another run's
// copy, a run still going never has its copies offered to another, and at
// a start the copies of every run that has ended are offered, each once
// (also a copy found under two names), the newest first, by that start
// alone. When the user folder cannot be written, a run keeps its copies in
// the user's cache folder, or else in the temporary folder, and the next
// start finds them there and says where they were. Every folder that
// holds copies is the user's alone, made so whatever the umask: one that
// is a link, another user's, or one others may write in is neither read
// nor written, and the next folder is used. Only what the user made is
// ever offered; the start says what it passed over, and why.
//
// A copy taken back stays, as the run's own, until its work is saved, let
// go of by the navigator, or kept anew: a run cut short after taking it
// back (killed outright, a crash) loses nothing. It moves to the first
// folder that takes it, as a copy kept anew goes: one kept in the
// temporary folder goes back to the user folder once that can be written.
// A copy that cannot be removed then is reported and noted where a note
// can be written, and never offered as unsaved again; where none can, the
// navigator is told to answer No when it is offered.
//
// Copies are written whole (a failure midway leaves the copy before). Each
// holds the work's own file name, the bytes its file would hold, what that
// file cannot hold, and which run's work it is. A run that keeps its work
// anew writes the new copy first and removes the old one after, in
// another folder when the first that takes the new one is another: a run
// killed between leaves both, and the next start offers the newer alone,
// the older going with whatever the navigator answers. Copies of the work
// of other runs, however alike, are each offered.
//
// One file each: the copy's bytes (recovery_copy.h), the folders that may
// hold copies (recovery_folders.h), the record of settled copies
// (recovery_settled.h), this run's copies (recovery.cpp, with what the
// start shares of it in recovery_run.h) and the start's offer
// (recovery_offer.cpp).
#pragma once

#include <string>

#include "app/shell/recovery_copy.h"

namespace mv {

// How taking back a copy went.
enum class Restored {
  Done,     // the copy is the work in hand
  Stopped,  // the navigator stopped it: the work in hand is as it was
  Damaged,  // the copy cannot be the work (Why says what is wrong); nothing changed
};
struct Restore_Result {
  Restored How = Restored::Done;
  std::string Why;
};

// One kind of work, implemented by the area that owns it.
class Recoverable_Work {
 public:
  virtual ~Recoverable_Work() = default;
  // Whether it holds changes not yet saved.
  virtual bool Unsaved() = 0;
  // The work as its copy holds it; false when it cannot be put in one.
  virtual bool Copy(Recovery_Copy& copy) = 0;
  // The question that offers a copy back. `kept_at` says when the copy was
  // kept, to the second, in the program's zone in force then (" at
  // 15:38:27 GMT on 14 Dec 2026"; "" when not known), so that the copies of
  // several windows can be told apart.
  virtual std::string Offer_Text(const Recovery_Copy& copy, const std::string& kept_at) = 0;
  // Makes the copy the work in hand, unsaved and tied to its own file name:
  // all of it, or nothing of it.
  virtual Restore_Result Restore(const Recovery_Copy& copy) = 0;
  // What of the work is being typed and not yet entered, named for the
  // offer ("\"40° 30'.0\" was being typed into the altitude of sight 4"),
  // or "" when nothing is: asked as the program ends with nobody to ask, before
  // the typing is entered and kept with the work.
  virtual std::string Typing_Not_Entered() { return ""; }
};

// The work kept under `name` (the copy's file name in a run's folder).
// The copies are offered in the order the work was registered.
void Keep_Recovery_Of(const std::string& name, Recoverable_Work& work);
// Forgets every registration, and ends the run (tests).
void Forget_Recovery_Work();

// The recovery folder of the user folder, with a trailing separator; ""
// while the user folder is unknown.
std::string Recovery_Folder();

// At start-up, once the user folder is known: a new run begins, and claims
// the copies left by runs that have ended. Until they are offered nothing
// writes over them or removes them.
void Find_Recovery_Copies();
// Offers each copy claimed at start-up once, the newest first: Yes (the
// default, also the answer of the question closed unanswered) restores it
// (the copy becomes this run's), No drops it. A copy that cannot be read stays where
// it is, one that is damaged is set aside under a name that replaces
// nothing, one whose restore the navigator stopped stays for the next
// start; each is reported, as is what was not offered (a folder that
// cannot be claimed, another user's files).
void Offer_Recovery_Copies();

// What keeping the copies came to.
struct Keeping_Report {
  bool All_Kept = true;  // every work with unsaved changes has its copy
  std::string Text;      // for the terminal: what went elsewhere, what was lost, and why
};
// Ending with nobody to ask: what was typed and not yet entered is entered
// (each work has said first what of it was being typed, which its copy
// keeps for the offer to tell where entering it changed the work), then a
// copy of each work with unsaved changes, and none of work that has none,
// in this run's folder; where that cannot be written, in the cache folder,
// or else the temporary folder.
Keeping_Report Keep_Recovery_Copies();
// Ending with nobody to ask, what saving the settings had to say (`said`:
// that they could not be saved, and why, or, `saved`, what was done to
// save them): noted in this run's folder, where its copies are kept (the
// data folder, or else the cache or the temporary folder), so that the
// next start says it. Nothing more is done where no note can be written.
void Keep_Settings_Note(const std::string& said, bool saved);

// The work kept under `name` has just been saved, or let go of by the
// navigator (another plan or set of sights opened, a new one begun): this
// run's copies of it go now. Every save and every replacing of the work
// says so as it happens, so that a run killed a moment later leaves no
// copy of work that is saved. A copy that cannot go is reported, and noted
// so that no start offers it as unsaved.
void Recovery_Work_Settled(const std::string& name);
// Ending as the navigator chose (saved, or changes abandoned): the copies
// of this run go.
void Remove_Recovery_Copies();
// The run is over (the last thing the shut-down does): its claims go, with
// its folder when nothing was kept in it.
void End_Recovery_Run();

// The title of the offer and of its messages.
inline constexpr const char* Recovery_Title = "Unsaved Changes";

}  // namespace mv
