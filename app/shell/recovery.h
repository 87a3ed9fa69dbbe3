// Work the navigator has not saved (the voyage plan, the sights), kept in a
// recovery copy when the program is ended from outside with nobody to ask
// (a termination signal, a desktop session that allows no questions), and
// offered back at the next start, as editors do.
//
// The copies live in the "Recovery" folder of the user folder, never beside
// the navigator's own files, and are written whole (a failure midway leaves
// the copy before). Each copy holds the work's own file name, the bytes its
// file would hold, and what that file cannot hold.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace mv {

struct Recovery_Copy {
  std::string File;                 // the work's own file ("" or "Untitled" when never saved)
  std::vector<std::uint8_t> Bytes;  // its file as Save writes it
  std::vector<std::uint8_t> Extra;  // what that file has no place for
};

// One kind of work, implemented by the area that owns it.
class Recoverable_Work {
 public:
  virtual ~Recoverable_Work() = default;
  // Whether it holds changes not yet saved.
  virtual bool Unsaved() = 0;
  // The work as its copy holds it; false when it cannot be put in one.
  virtual bool Copy(Recovery_Copy& copy) = 0;
  // The question that offers a copy back.
  virtual std::string Offer_Text(const Recovery_Copy& copy) = 0;
  // Makes the copy the work in hand, unsaved and tied to its own file name.
  // Returns "" when done, else what is wrong with the copy.
  virtual std::string Restore(const Recovery_Copy& copy) = 0;
};

// The work kept under `name` (the copy's file name in the recovery folder).
// The copies are offered in the order the work was registered.
void Keep_Recovery_Of(const std::string& name, Recoverable_Work& work);
// Forgets every registration (tests).
void Forget_Recovery_Work();

// The recovery folder, with a trailing separator; "" while the user folder
// is unknown.
std::string Recovery_Folder();

// At start-up, once the user folder is known: notes the copies an earlier
// run left. Until they are offered nothing writes over them or removes them.
void Find_Recovery_Copies();
// Offers each copy noted at start-up once: Yes restores it, No drops it;
// either way the copy goes (a copy that cannot be read is reported).
void Offer_Recovery_Copies();
// Ending with nobody to ask: a copy of each work with unsaved changes, and
// none of work that has none. Returns "" or what could not be kept.
std::string Keep_Recovery_Copies();
// Ending as the navigator chose (saved, or changes abandoned): the copies
// of this run go.
void Remove_Recovery_Copies();

// The bytes of a recovery file, and back (false for a damaged file).
std::vector<std::uint8_t> Encode_Recovery_Copy(const Recovery_Copy& copy);
bool Decode_Recovery_Copy(const std::vector<std::uint8_t>& bytes, Recovery_Copy& copy);

// The title of the offer and of its messages.
inline constexpr const char* Recovery_Title = "Unsaved Changes";

}  // namespace mv
