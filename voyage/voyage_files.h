// Voyage files (".Voy") and the file dialogs of the voyage plan and the
// Sights window.
//
// A voyage file is the plan header, the waypoint rows and the plan's name
// list, one after the other, little-endian and packed without padding;
// texts are a 16-bit byte count and that many Windows-1252 bytes. There is
// no signature, version or checksum, so a file is read whole and checked
// completely before it replaces the plan in memory: a damaged file is
// reported and the current plan stays as it was.
//
// The header's PlanFlag carries which of the plan's zones were taken from
// the computer and follow it (core/navplan.h); a file that records none,
// as every file written without it, has its zones as set. A row's last
// byte (Code2), which older writers leave 0 and older readers carry unused,
// is "L" for a row a distance typed on it put on its leg (core/navplan.h's
// Placed_On_Leg): a distance typed on it after the plan is opened again
// still moves only that row.
//
// Files are written to a temporary file beside the target and renamed over
// it, so a failure midway leaves the old file intact.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/tables/host.h"
#include "core/navplan.h"

namespace mv {

// After the current plan was loaded or made new: its rows get their
// position texts (Refresh_Plan_Rows); the voyage screen, when it is the one
// shown, lays itself out and recomputes the plan through its own load;
// otherwise the legs are recomputed here (Calc_Plan_Legs).
void Refresh_Plan_Display();

// Largest file the reader accepts, bytes (a plan of the full 32,768 rows
// with long texts stays far below it).
inline constexpr std::size_t Voyage_File_Max_Bytes = 16u * 1024u * 1024u;

// One plan as it goes to and from a file.
struct Voyage_File_Plan {
  Plan_Header Header;
  std::vector<Way_Point> Rows;
  std::vector<std::string> Names;
};

// The file's bytes for a plan: WptCount and NameCount in the header are
// taken from the sizes of rows and names; the always-zero fields are
// written as zero. Texts are UTF-8 in memory and Windows-1252 in the file;
// a text longer than 65,535 bytes is cut there. Fails (returns false with
// a reason) for an empty row list or more rows or names than a 16-bit
// count can give.
bool Encode_Voyage_File(const Plan_Header& header, const std::vector<Way_Point>& rows,
                        const std::vector<std::string>& names, std::vector<std::uint8_t>& bytes,
                        std::string& reason);

// Reads a whole file's bytes into a plan. Rows hold only the fields the
// file has (every computed field zero, Initialised false). A file that
// ends right after the rows has one empty name; bytes after the name list
// are ignored. Returns false, with the
// reason, for a file that ends early anywhere else, a negative count, a
// count the file is too short for, or a value no plan can hold (a number
// that is not finite, a latitude beyond a pole, a zone beyond a day, a
// negative speed).
bool Decode_Voyage_File(const std::vector<std::uint8_t>& bytes, Voyage_File_Plan& plan,
                        std::string& reason);

// What the plan file has no place for, a byte a row: 1 a blank latitude,
// 2 a blank longitude, 4 a row a distance put on its leg.
std::uint8_t Row_Flags(const Way_Point& w);
void Take_Row_Flags(Way_Point& w, std::uint8_t flags);

// The plan in hand as its files would hold it, with what a file has no
// place for (each row's blank coordinates and whether a distance put it on
// its leg): two plans of one form are the same plan.
std::vector<std::uint8_t> Plan_Form();
// The plan in hand is the one this run last saved to its file or opened
// from there (Plan_Form), and the file still holds what it held then.
// False for a plan never saved or opened in this run.
bool Plan_Is_As_Filed();

// Reads the file at `path` into the current plan: the rows replace every
// previous row, Plan_Changed becomes false, the plan's File becomes
// `path`, and the display is refreshed. A file that cannot be read or is
// damaged is reported in a message box and leaves the plan as it was;
// returns false then.
bool Load_Voyage_File(const std::string& path);
// The same at the start, where there is no plan yet: a file that cannot
// be read is reported as one in whose place a new plan is begun (by the
// start).
bool Load_Default_Plan_At_Start(const std::string& path);
// For File > Open of a plan or sight file: reads the file at `path` whole
// (Read_Whole_File), or says in `reason` why not, as a sentence of the
// message that the file was not opened: gone, unreadable (the system's
// words), behind another user's link where others may write (and how to
// open the file it leads to), or longer than `max_bytes`, too large to be
// `kind` ("a voyage plan"). True when read.
bool Read_File_To_Open(const std::string& path, std::uint64_t max_bytes, const std::string& kind,
                       std::vector<std::uint8_t>& bytes, std::string& reason);
// The message that File > Open did not open the plan or sight file at
// `path`: the file as `work` names it ("The voyage plan"), `reason` (a
// sentence), where copies saves cut short left beside it lie
// (Left_Kept_Copies, Left_Kept_Copies_Text), and `otherwise`, what the
// work shown is then.
std::string Unopened_File_Text(const std::string& work, const std::string& path, const std::string& reason,
                               const std::string& otherwise);

// Writes the current plan to the file named by its File field; Loaded
// flag true and Plan_Changed false afterwards. A plan with a blank
// coordinate is saved only when the navigator agrees (the file writes it
// as 0°), asked in a message box naming the waypoints. A file that holds
// other bytes than this run last read from it or wrote to it (another
// window or program saved it meanwhile) is replaced only when the
// navigator agrees (Changed_File_Text): Yes writes over it, No saves the
// plan under another name as Save As does, Cancel saves nothing. A
// failure is reported in a message box, changes neither flag and returns
// false. True when the plan was written.
bool Save_Voyage_File();

// Asks for a name (".Voy" appended unless the name ends in it, compared
// case-sensitively), asks before replacing an existing file, and saves.
// Blank coordinates are asked about first, as Save_Voyage_File does. The
// default plan's name follows a plan saved under a new name; a plan that
// could not be written keeps the name it had. True when the plan was
// written.
bool Save_Voyage_As();

// The name of the plan's recovery copy in the recovery folder (kept by
// voyage/plan_recovery.h).
inline constexpr const char* Plan_Recovery_Name = "Voyage Plan.recovery";

// A file or folder of that name exists.
bool File_Exists(const std::string& path);

// Creates the per-user data folder; an existing folder or a failure is
// no error.
void Ensure_User_Folder();

// The dialogs. Open dialogs return the chosen path or "" when cancelled;
// a path is kept as typed, spaces around its name included, and one whose
// name is empty (a folder's) is no choice.
std::string Open_Voyage_Dialog();
// Proposes the plan's File; on OK stores the chosen path there.
bool Save_Voyage_Dialog();
std::string Open_Sight_Dialog();
// Proposes `path`; on OK replaces it with the chosen path.
bool Save_Sight_Dialog(std::string& path);

// The filter of the voyage dialogs for a screen's kind word, as the
// platform's dialog takes it ("Voyage Files (*.Voy)|*.Voy"); "" for none.
std::string Voyage_Dialog_Filter(const std::string& kind);
inline constexpr const char* Sight_Dialog_Filter = "Sight Files (*.Sight)|*.Sight|All Files (*.*)|*.*";

// Before a Save As writes under the name chosen in its dialog (which does
// not ask itself): true when no file has that name, or when the navigator
// answers OK to Replace_File_Text followed by the file's name (for a name
// that is a link, the file it leads to, which is the one written, and the
// link); Cancel, the default, or the question closed unanswered, keeps
// the file there. Nothing is asked where nothing may be
// written (Write_Refusal: what is no file, a file made read-only, another
// user's link in a shared folder): true, and the write refuses it with its
// reason.
bool May_Replace_Existing_File(const std::string& path);

// Message texts.
inline constexpr const char* Replace_File_Text = "Replace Existing File";
inline constexpr const char* Replace_File_Title = "File Already Exists";
inline constexpr const char* Voyage_Read_Title = "Voyage File Not Loaded";
inline constexpr const char* Voyage_Write_Title = "Voyage File Not Saved";
inline constexpr const char* Blank_Position_Title = "Blank Position in the Plan";
inline constexpr const char* Changed_File_Title = "Voyage File Changed";
inline constexpr const char* Sight_Changed_File_Title = "Sight File Changed";

// The files Save writes (voyage files, sight files), each checked before
// it is written over: a file that holds other bytes than this run last
// read from it or wrote to it was saved meanwhile by another window or
// program, and Save asks before that save is lost.
struct Saved_File_Kind {
  const char* Name;           // the file, as the question names it
  const char* Shown;          // the work the window shows
  const char* Changed_Title;  // the question's title
};
inline constexpr Saved_File_Kind Voyage_File_Kind{"The voyage plan", "the plan shown", Changed_File_Title};
inline constexpr Saved_File_Kind Sight_File_Kind{"The sight file", "the sights shown", Sight_Changed_File_Title};
// This run has read `bytes` from the file at `path`, or written them to it.
void Note_File_Seen(const std::string& path, const std::vector<std::uint8_t>& bytes);
// Once the navigator's file at `path` has been opened or saved, and what
// it holds is shown: tells of the copies of it that a save writing it in
// place left beside it when it was cut short (Left_Kept_Copies), under
// Left_Copy_Title, each once in a run. They stay where they are.
inline constexpr const char* Left_Copy_Title = "Copy of the File Kept";
void Tell_Of_Left_Copies(const std::string& path);
// Before Save writes the file at `path`: Yes when it holds what this run
// last read from it or wrote to it, or is not known to hold anything else
// (never read or written by this run, gone, unreadable), or may not be
// written at all (Write_Refusal: the write refuses it, nothing is asked);
// otherwise the navigator's answer to Changed_File_Text: Yes writes over
// it, No (the default) saves the work under another name, Cancel (also a
// question closed unanswered) saves nothing.
Msg_Answer May_Write_Over(const std::string& path, const Saved_File_Kind& kind);
// The question names the file that would be written: `path`, or, for a
// name that is a link, the file it leads to and the link.
std::string Changed_File_Text(const std::string& path, const Saved_File_Kind& kind = Voyage_File_Kind);
// A recovery copy carries what its run last read from or wrote to its
// file (Seen_Digest_Bytes, when it read or wrote it), so that the work
// taken back at the next start still sees a save made elsewhere since.
inline constexpr std::size_t Seen_Digest_Bytes = 8;
void Append_Seen_Digest(const std::string& path, std::vector<std::uint8_t>& extra);
void Take_Seen_Digest(const std::string& path, const std::uint8_t* digest);

}  // namespace mv
