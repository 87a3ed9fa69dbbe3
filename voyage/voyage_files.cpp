#include "voyage/voyage_files.h"
#include "platform/file_replace.h"
#include "platform/folder_claim.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <optional>
#include <set>

#include "app/shell/recovery.h"
#include "app/shell/shell.h"
#include "app/settings/user_data.h"
#include "core/dead_reckoning.h"
#include "core/little_endian.h"
#include "core/rhumb.h"
#include "core/text_trim.h"
#include "platform/application.h"
#include "platform/end_request.h"
#include "platform/text_codec.h"
#include "voyage/voyage_ui.h"

namespace mv {

namespace {

namespace fs = std::filesystem;

// ---------------------------------------------------------------- writing

class Writer {
 public:
  explicit Writer(std::vector<std::uint8_t>& out) : out_(out) {}
  void Raw(const void* p, std::size_t n) {
    const auto* b = static_cast<const std::uint8_t*>(p);
    out_.insert(out_.end(), b, b + n);
  }
  template <class T>
  void Num(T v) {
    Append_LE(out_, v);
  }
  void Text(const std::string& utf8) {
    std::string ansi = Utf8_To_Cp1252(utf8);
    if (ansi.size() > 0xFFFF) ansi.resize(0xFFFF);  // the count holds no more
    Num(static_cast<std::uint16_t>(ansi.size()));
    Raw(ansi.data(), ansi.size());
  }
  void Char(char c) {
    // One byte of the code page; a character beyond it becomes "?".
    std::uint8_t b = static_cast<std::uint8_t>(c);
    Raw(&b, 1);
  }

 private:
  std::vector<std::uint8_t>& out_;
};

// ---------------------------------------------------------------- reading

class Reader {
 public:
  explicit Reader(const std::vector<std::uint8_t>& in) : in_(in) {}
  std::size_t Left() const { return in_.size() - pos_; }
  bool At_End() const { return pos_ == in_.size(); }
  bool Ok() const { return ok_; }
  template <class T>
  T Num() {
    T v{};
    if (Left() < sizeof(T)) {
      ok_ = false;
      pos_ = in_.size();
      return v;
    }
    v = Load_LE<T>(in_.data() + pos_);
    pos_ += sizeof(T);
    return v;
  }
  std::string Text() {
    std::uint16_t n = Num<std::uint16_t>();
    if (!ok_) return {};
    if (Left() < n) {
      ok_ = false;
      pos_ = in_.size();
      return {};
    }
    std::string ansi(reinterpret_cast<const char*>(in_.data() + pos_), n);
    pos_ += n;
    return Cp1252_To_Utf8(ansi);
  }
  char Char() { return static_cast<char>(Num<std::uint8_t>()); }

 private:
  const std::vector<std::uint8_t>& in_;
  std::size_t pos_ = 0;
  bool ok_ = true;
};

// A row's last byte, which older writers leave 0 and older readers carry
// without a use: "L" for a row a distance typed on it put on its leg,
// which a distance typed again moves along that leg (never the waypoints
// either side of it).
constexpr char Code2_On_Leg = 'L';

// Fixed bytes of a row, before its three texts' own bytes.
constexpr std::size_t Row_Min_Bytes = 34 + 3 * 2;

float Bits_As_Float(std::uint32_t bits) {
  float f;
  std::memcpy(&f, &bits, sizeof f);
  return f;
}

bool Sane_Time(double t) { return std::isfinite(t) && std::fabs(t) < 4.0e6; }  // about ±11,000 years
bool Sane_Zone(std::int32_t z) { return z >= -1440 && z <= 1440; }
bool Sane_Speed(float s) { return std::isfinite(s) && s >= 0.0F; }

// Writes beside the target, flushes it to the disk, and renames it over
// the target: the old file stays whole until the new one is complete. A
// failure leaves its reason, in the system's words.
bool Write_Whole_File(const std::string& path, const std::vector<std::uint8_t>& bytes,
                      std::string& reason) {
  reason = Write_File_Replacing(path, bytes);
  return reason.empty();
}

// A chosen path as the navigator typed it, cut at a NUL (no name holds
// one): spaces before or after its name are the name's own, as the file
// system keeps them. A path whose name is empty (a folder's) chooses
// nothing, and nothing is saved or opened.
std::string Clean_Path(std::string s) {
  std::size_t nul = s.find('\0');
  if (nul != std::string::npos) s.resize(nul);
  if (s.empty() || s.back() == '/') return {};
  return s;
}

std::string Run_Dialog(bool save, const std::string& title, const std::string& filter,
                       const std::string& name) {
  File_Dialog_Request r;
  r.Save = save;
  r.Title = title;
  r.Filter = filter;
  r.Initial_Folder = Documents_Folder;
  r.File_Name = name;
  r.Default_Ext.clear();          // no default extension: Save As adds ".Voy" itself
  r.Confirm_Overwrite = false;    // Save As asks itself
  return Clean_Path(File_Dialog(r));
}

bool Ends_With(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// ---------------------------------------------------------------- files seen

// What this run last read from or wrote to each file Save writes (a voyage
// file, a sight file), as a digest of its bytes (64-bit FNV-1a: a change,
// not a forgery, is what it must show). Another window of the program or
// another program that saves the file meanwhile changes its bytes, and
// Save asks before writing over that. The bytes, not the time or the
// inode, because a save that replaces a file always makes a new one, and a
// file saved again unchanged loses nothing.
using File_Digest = std::uint64_t;
static_assert(sizeof(File_Digest) == Seen_Digest_Bytes);

std::map<std::string, File_Digest>& Files_Seen() {
  static std::map<std::string, File_Digest> seen;
  return seen;
}

File_Digest Digest_Of(const std::vector<std::uint8_t>& bytes) {
  File_Digest h = 14695981039346656037ull;
  for (std::uint8_t b : bytes) {
    h ^= b;
    h *= 1099511628211ull;
  }
  return h;
}

// Whether the file at `path` holds other bytes than this run last read
// from it or wrote to it. A file this run never read or wrote, one gone
// since, or one that cannot be read is not known to be changed: writing
// it loses nothing this run could tell of. A file longer than any the
// program writes is read only so far, which shows it changed.
bool Changed_Since_Seen(const std::string& path) {
  const auto seen = Files_Seen().find(path);
  if (seen == Files_Seen().end()) return false;
  std::vector<std::uint8_t> bytes;
  if (!mv::Read_Whole_File(path, Voyage_File_Max_Bytes, bytes).empty()) return false;
  return Digest_Of(bytes) != seen->second;
}

}  // namespace

void Note_File_Seen(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  Files_Seen()[path] = Digest_Of(bytes);
}

namespace {

// The copies left beside files that the navigator has been told of in
// this run: hidden, and maybe the only good copy of what a file held, but
// each need be heard of once when its file opens.
std::set<std::string>& Copies_Told() {
  static std::set<std::string> told;
  return told;
}

}  // namespace

void Tell_Of_Left_Copies(const std::string& path) {
  std::vector<std::string> untold;
  for (std::string& copy : Left_Kept_Copies(path))
    if (Copies_Told().insert(copy).second) untold.push_back(std::move(copy));
  if (!untold.empty()) Voyage_Message_Box(Left_Kept_Copies_Text(path, untold), Left_Copy_Title, Msg_Buttons::OK);
}

std::uint8_t Row_Flags(const Way_Point& w) {
  return static_cast<std::uint8_t>((w.Lat_Blank ? 1 : 0) | (w.Longt_Blank ? 2 : 0) | (w.Placed_On_Leg ? 4 : 0));
}

void Take_Row_Flags(Way_Point& w, std::uint8_t flags) {
  w.Lat_Blank = (flags & 1) != 0;
  w.Longt_Blank = (flags & 2) != 0;
  w.Placed_On_Leg = (flags & 4) != 0;
}

std::vector<std::uint8_t> Plan_Form() {
  std::vector<std::uint8_t> bytes;
  std::string reason;
  Encode_Voyage_File(Current_Plan, Way_Points, Plan_Name_List, bytes, reason);
  for (const Way_Point& w : Way_Points) bytes.push_back(Row_Flags(w));
  return bytes;
}

namespace {

// The plan as this run last saved it to its file or opened it from there:
// that file, the plan's form then (Plan_Form), and the digest of the bytes
// the file held. Nothing is known of a plan never saved or opened in this
// run, nor of one taken back from a recovery copy.
struct Plan_As_Filed {
  std::string File;
  std::vector<std::uint8_t> Form;
  File_Digest Digest = 0;
};
std::optional<Plan_As_Filed> Plan_Filed;

void Note_Plan_Filed(const std::vector<std::uint8_t>& file_bytes) {
  Plan_Filed = Plan_As_Filed{Current_Plan.File, Plan_Form(), Digest_Of(file_bytes)};
}

}  // namespace

bool Plan_Is_As_Filed() {
  if (!Plan_Filed || Plan_Filed->File != Current_Plan.File || Plan_Filed->Form != Plan_Form()) return false;
  // The file still holds what it held then: another window or program
  // that saved it since made the plan in hand no longer its content.
  std::vector<std::uint8_t> bytes;
  return mv::Read_Whole_File(Plan_Filed->File, Voyage_File_Max_Bytes, bytes).empty() &&
         Digest_Of(bytes) == Plan_Filed->Digest;
}

Msg_Answer May_Write_Over(const std::string& path, const Saved_File_Kind& kind) {
  // What may not be written (no file, read-only, behind another user's
  // link) is not worth the question: the write refuses it with its reason.
  if (!Write_Refusal(path).empty() || !Changed_Since_Seen(path)) return Msg_Answer::Yes;
  // Saved meanwhile by another window or program: written over, that save
  // would be lost without a word. The navigator keeps both by saving this
  // work under another name, which Return does.
  const Msg_Answer a =
      Voyage_Message_Box(Changed_File_Text(path, kind), kind.Changed_Title, Msg_Buttons::Yes_No_Cancel_Default_No);
  return a == Msg_Answer::Yes || a == Msg_Answer::No ? a : Msg_Answer::Cancel;
}

std::string Changed_File_Text(const std::string& path, const Saved_File_Kind& kind) {
  return std::string(kind.Name) + "\r\n" + Written_File_Named(path) +
         "\r\nhas been changed since this window opened or last saved it: another window or program "
         "has saved it.\r\n\nYes replaces that file with " + kind.Shown + " here; No saves " + kind.Shown +
         " under another name; Cancel saves nothing.";
}

void Append_Seen_Digest(const std::string& path, std::vector<std::uint8_t>& extra) {
  const auto seen = Files_Seen().find(path);
  if (seen != Files_Seen().end()) Append_LE<File_Digest>(extra, seen->second);
}

void Take_Seen_Digest(const std::string& path, const std::uint8_t* digest) {
  Files_Seen()[path] = Load_LE<File_Digest>(digest);
}

bool Encode_Voyage_File(const Plan_Header& h, const std::vector<Way_Point>& rows,
                        const std::vector<std::string>& names, std::vector<std::uint8_t>& bytes,
                        std::string& reason) {
  if (rows.empty() || rows.size() > 32768) {
    reason = "The plan has no rows, or more than a voyage file can hold.";
    return false;
  }
  const std::vector<std::string> one_empty(1);
  const std::vector<std::string>& list = names.empty() ? one_empty : names;
  if (list.size() > 32768) {
    reason = "The plan's name list is longer than a voyage file can hold.";
    return false;
  }
  bytes.clear();
  Writer w(bytes);
  w.Num<double>(h.ETD);
  w.Num<std::int16_t>(h.ETDZone);
  w.Text(h.sStart);
  w.Num<double>(h.ETA);
  w.Num<std::int16_t>(h.ETAZone);
  w.Text(h.sEnd);
  w.Num<std::int16_t>(h.PlanFlag);
  w.Num<float>(h.Speed1);
  w.Num<float>(h.Speed2);
  w.Num<float>(h.Speed3);
  w.Num<float>(h.Speed);
  w.Num<std::int16_t>(static_cast<std::int16_t>(rows.size() - 1));
  w.Num<std::int16_t>(static_cast<std::int16_t>(list.size() - 1));
  w.Text(h.Name);
  w.Text(h.File);
  w.Text(h.Extra);
  w.Num<std::int16_t>(h.Flag1);
  w.Num<std::int16_t>(h.Flag2);
  w.Num<std::int32_t>(h.TimeOffset);
  w.Num<std::int32_t>(h.TimeBasis);
  w.Num<std::int32_t>(h.Spare);
  for (const Way_Point& r : rows) {
    w.Num<float>(static_cast<float>(r.Lat));
    w.Num<float>(static_cast<float>(r.Longt));
    w.Num<float>(r.Speed);
    w.Num<std::uint32_t>(0);  // Spare1..3 are always written as zero
    w.Num<std::uint32_t>(0);
    w.Num<std::uint32_t>(0);
    w.Text(r.ID);
    w.Text(r.Desc.empty() && Is_True(r.Initialised) ? std::string(" ") : r.Desc);
    w.Text(r.Remarks);
    w.Num<std::int16_t>(r.WptNo);
    w.Num<std::int16_t>(r.Zone);
    w.Num<std::int16_t>(r.Hidden);
    w.Num<std::int16_t>(r.Locked);
    w.Char(r.Code1);
    w.Char(r.Placed_On_Leg ? Code2_On_Leg : '\0');
  }
  for (const std::string& n : list) w.Text(n);
  return true;
}

bool Decode_Voyage_File(const std::vector<std::uint8_t>& bytes, Voyage_File_Plan& out,
                        std::string& reason) {
  Reader rd(bytes);
  Plan_Header h;
  h.ETD = rd.Num<double>();
  h.ETDZone = rd.Num<std::int16_t>();
  h.sStart = rd.Text();
  h.ETA = rd.Num<double>();
  h.ETAZone = rd.Num<std::int16_t>();
  h.sEnd = rd.Text();
  h.PlanFlag = rd.Num<std::int16_t>();
  h.Speed1 = rd.Num<float>();
  h.Speed2 = rd.Num<float>();
  h.Speed3 = rd.Num<float>();
  h.Speed = rd.Num<float>();
  h.WptCount = rd.Num<std::int16_t>();
  h.NameCount = rd.Num<std::int16_t>();
  h.Name = rd.Text();
  h.File = rd.Text();
  h.Extra = rd.Text();
  h.Flag1 = rd.Num<std::int16_t>();
  h.Flag2 = rd.Num<std::int16_t>();
  h.TimeOffset = rd.Num<std::int32_t>();
  h.TimeBasis = rd.Num<std::int32_t>();
  h.Spare = rd.Num<std::int32_t>();
  if (!rd.Ok()) {
    reason = "The file ends inside the plan's header.";
    return false;
  }
  if (h.WptCount < 0 || h.NameCount < 0) {
    reason = "The file's count of waypoints or names is negative.";
    return false;
  }
  if ((static_cast<std::size_t>(h.WptCount) + 1) * Row_Min_Bytes > rd.Left()) {
    reason = "The file is too short for the waypoints it announces.";
    return false;
  }
  if (!Sane_Time(h.ETD) || !Sane_Time(h.ETA) || !Sane_Zone(h.ETDZone) || !Sane_Zone(h.ETAZone) ||
      !Sane_Speed(h.Speed) || !Sane_Speed(h.Speed1) || !Sane_Speed(h.Speed2) ||
      !Sane_Speed(h.Speed3)) {
    reason = "The plan's departure, arrival, zones or speeds are not valid.";
    return false;
  }

  std::vector<Way_Point> rows(static_cast<std::size_t>(h.WptCount) + 1);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    Way_Point& r = rows[i];
    float lat = rd.Num<float>();
    const float stored_longt = rd.Num<float>();
    float longt = 0.0F;
    const bool longt_ok = Longitude_From_File(stored_longt, longt);
    r.Lat = lat;
    r.Longt = longt;
    r.Speed = rd.Num<float>();
    r.Spare1 = Bits_As_Float(rd.Num<std::uint32_t>());
    r.Spare2 = Bits_As_Float(rd.Num<std::uint32_t>());
    r.Spare3 = Bits_As_Float(rd.Num<std::uint32_t>());
    r.ID = rd.Text();
    r.Desc = rd.Text();
    r.Remarks = rd.Text();
    r.WptNo = rd.Num<std::int16_t>();
    r.Zone = rd.Num<std::int16_t>();
    r.Hidden = rd.Num<std::int16_t>();
    r.Locked = rd.Num<std::int16_t>();
    r.Code1 = rd.Char();
    r.Code2 = rd.Char();
    r.Placed_On_Leg = r.Code2 == Code2_On_Leg;
    if (!rd.Ok()) {
      reason = "The file ends inside waypoint row " + std::to_string(i) + ".";
      return false;
    }
    if (!std::isfinite(lat) || std::fabs(lat) > 1.5707964F || !longt_ok || !Sane_Speed(r.Speed) ||
        !Sane_Zone(r.Zone)) {
      reason = "Waypoint row " + std::to_string(i) + " holds a position, speed or zone that is not valid.";
      return false;
    }
  }

  std::vector<std::string> names;
  if (rd.At_End()) {
    // A file may end right after its rows: the list is then one empty name.
    names.assign(1, std::string());
  } else {
    names.resize(static_cast<std::size_t>(h.NameCount) + 1);
    if (names.size() * 2 > rd.Left()) {
      reason = "The file is too short for the names it announces.";
      return false;
    }
    for (std::string& n : names) n = rd.Text();
    if (!rd.Ok()) {
      reason = "The file ends inside the plan's name list.";
      return false;
    }
    // Bytes after the list are left unread: a plan once written over a
    // longer file by an older writer still loads.
  }
  out.Header = std::move(h);
  out.Rows = std::move(rows);
  out.Names = std::move(names);
  return true;
}

bool Read_File_To_Open(const std::string& path, std::uint64_t max_bytes, const std::string& kind,
                       std::vector<std::uint8_t>& bytes, std::string& reason) {
  const std::string why = mv::Read_Whole_File(path, max_bytes, bytes);
  if (Is_Others_Link(why)) {
    // Refused, not failed: the file it leads to opens by its own name.
    reason = "I" + why.substr(1) + ": to open the file it leads to, choose it by its own name.";
    return false;
  }
  if (!why.empty()) {
    // Where a read waited until the program was told to end, the file is
    // not looked at again: what held the read would hold the look.
    std::error_code ec;
    const bool missing = why != Read_Stopped && !fs::exists(path, ec) && !ec;
    reason = missing ? "The file could not be found." : "The file could not be read: " + why + ".";
    return false;
  }
  if (bytes.size() > max_bytes) {
    reason = "The file is too large to be " + kind + ".";
    return false;
  }
  return true;
}

std::string Unopened_File_Text(const std::string& work, const std::string& path, const std::string& reason,
                               const std::string& otherwise) {
  // Every copy left beside it, told or not: the file cannot be opened,
  // and they may hold what it held. Not looked for once the program is
  // told to end: its folder may be what held the read (a file system over
  // the network that no longer answers).
  const std::vector<std::string> copies = End_Request() != 0 ? std::vector<std::string>{} : Left_Kept_Copies(path);
  Copies_Told().insert(copies.begin(), copies.end());
  const std::string left = copies.empty() ? "" : "\r\n\n" + Left_Kept_Copies_Text(path, copies);
  return work + "\r\n" + Shown_Name(path) + "\r\ncould not be loaded.\r\n\n" + reason + left + "\r\n\n" + otherwise;
}

namespace {

// Reads the plan file at `path` into the current plan; where it cannot be
// read, says so, where copies of it lie, and `otherwise`: what the plan
// shown is then.
bool Load_Plan_File(const std::string& path, const char* otherwise) {
  std::vector<std::uint8_t> bytes;
  std::string reason;
  Voyage_File_Plan plan;
  if (!Read_File_To_Open(path, Voyage_File_Max_Bytes, "a voyage plan", bytes, reason) ||
      !Decode_Voyage_File(bytes, plan, reason)) {
    Voyage_Message_Box(Unopened_File_Text("The voyage plan", path, reason, otherwise), Voyage_Read_Title,
                       Msg_Buttons::OK);
    return false;
  }
  Current_Plan = std::move(plan.Header);
  Way_Points = std::move(plan.Rows);
  Way_Point_Texts.assign(Way_Points.size(), Way_Point_Text{});
  Plan_Name_List = std::move(plan.Names);
  Plan_Changed = VB_FALSE;
  Current_Plan.File = path;  // the name stored in the file is not used
  Note_File_Seen(path, bytes);
  Current_Plan.Flag2 = VB_FALSE;
  Current_Plan.Flag1 = VB_TRUE;
  // The ship's time set in the Clocks was the plan's it replaced.
  Reset_Day_Zones();
  Refresh_Plan_Display();
  Note_Plan_Filed(bytes);
  // The plan it replaced was saved or let go of.
  Recovery_Work_Settled(Plan_Recovery_Name);
  Tell_Of_Left_Copies(path);
  return true;
}

}  // namespace

bool Load_Voyage_File(const std::string& path) { return Load_Plan_File(path, "The current plan is unchanged."); }

bool Load_Default_Plan_At_Start(const std::string& path) {
  return Load_Plan_File(path, "A new plan is begun in its place.");
}

namespace {

// A row's name as the navigator reads it on the screen: its description,
// its waypoint number and its row number.
std::string Row_Name(std::size_t i) {
  const Way_Point& w = Way_Points[i];
  std::string where = "row " + std::to_string(i);
  if (w.WptNo >= 1) where += ", WPt " + std::to_string(w.WptNo);
  std::string desc = Trim(w.Desc);
  // A description names the row; a long one is cut, so that the question
  // stays readable.
  constexpr std::size_t Longest = 40;
  const std::u32string chars = Utf8_To_U32(desc);
  if (chars.size() > Longest) desc = U32_To_Utf8(chars.substr(0, Longest - 1)) + "\u2026";
  return desc.empty() ? "Waypoint at " + where : "\"" + desc + "\" (" + where + ")";
}

// A voyage file has no place for a blank coordinate: written, it is 0 and
// comes back as a real position at 0°. The navigator decides, knowing which
// waypoints: OK saves all the same, Cancel saves nothing.
bool Blank_Positions_May_Be_Saved() {
  std::string list;
  int count = 0;
  for (std::size_t i = 0; i < Way_Points.size(); ++i) {
    const Way_Point& w = Way_Points[i];
    if (!Is_True(w.Initialised) || !Position_Is_Blank(w)) continue;
    if (++count > 6) continue;
    const bool lat = w.Lat_Blank && w.Lat == 0.0, longt = w.Longt_Blank && w.Longt == 0.0;
    list += Row_Name(i) + ": no " + (lat && longt ? "position" : lat ? "latitude" : "longitude") + "\r\n";
  }
  if (count == 0) return true;
  if (count > 6) list += "and " + std::to_string(count - 6) + " more\r\n";
  const std::string text =
      list + "\r\nA voyage file cannot hold a blank position: saved, " +
      (count == 1 ? "it is" : "each is") +
      " written as 0° and read back as a real position at 0°.\r\n\n"
      "OK saves the plan all the same; Cancel leaves it unsaved.";
  // Return writes no position nobody gave: it leaves the plan unsaved.
  return Voyage_Message_Box(text, Blank_Position_Title, Msg_Buttons::OK_Cancel_Default_Cancel) ==
         Msg_Answer::OK;
}

// Says that the plan could not be saved to its file, and why; false.
bool Plan_Not_Saved(const std::string& why) {
  Voyage_Message_Box(Save_Failed_Text("The voyage plan", Current_Plan.File, why), Voyage_Write_Title,
                     Msg_Buttons::OK);
  return false;
}

bool Write_Plan_File() {
  std::vector<std::uint8_t> bytes;
  std::string reason;
  if (Plan_Name_List.empty()) Plan_Name_List.assign(1, std::string());
  bool ok = Encode_Voyage_File(Current_Plan, Way_Points, Plan_Name_List, bytes, reason) &&
            Write_Whole_File(Current_Plan.File, bytes, reason);
  if (!ok) return Plan_Not_Saved(reason);
  Note_File_Seen(Current_Plan.File, bytes);
  Current_Plan.WptCount = static_cast<std::int16_t>(Way_Points.size() - 1);
  Current_Plan.NameCount = static_cast<std::int16_t>(Plan_Name_List.size() - 1);
  Current_Plan.Flag1 = VB_TRUE;
  Plan_Changed = VB_FALSE;
  Note_Plan_Filed(bytes);
  Recovery_Work_Settled(Plan_Recovery_Name);
  Tell_Of_Left_Copies(Current_Plan.File);
  return true;
}

// Save As once the blank positions have been agreed to.
bool Save_As_Blanks_Agreed() {
  const std::string previous = Current_Plan.File;
  if (!Save_Voyage_Dialog()) return false;
  if (!Ends_With(Current_Plan.File, ".Voy")) Current_Plan.File += ".Voy";
  if (!May_Replace_Existing_File(Current_Plan.File)) {
    // Declined: a later Save must not write over the file the navigator kept.
    Current_Plan.File = previous;
    return false;
  }
  if (!Write_Plan_File()) {
    // Nothing was written under the new name: the plan keeps the name it
    // had, so that Save writes where the plan really is.
    Current_Plan.File = previous;
    return false;
  }
  if (previous == User_Settings.PlanFile) User_Settings.PlanFile = Current_Plan.File;
  return true;
}

}  // namespace

bool Save_Voyage_File() {
  // What may not be written (a read-only disk, a file or folder closed to
  // the navigator, another user's link) is refused with its reason before
  // any question: answered, it would change nothing.
  if (const std::string why = Write_Refusal(Current_Plan.File); !why.empty()) return Plan_Not_Saved(why);
  if (!Blank_Positions_May_Be_Saved()) return false;
  switch (May_Write_Over(Current_Plan.File, Voyage_File_Kind)) {
    case Msg_Answer::Yes: return Write_Plan_File();
    case Msg_Answer::No: return Save_As_Blanks_Agreed();
    default: return false;
  }
}

bool Save_Voyage_As() { return Blank_Positions_May_Be_Saved() && Save_As_Blanks_Agreed(); }

bool May_Replace_Existing_File(const std::string& path) {
  // What is no file is not worth the question: the write refuses it, with
  // its reason, and leaves it as it is.
  if (!File_Exists(path) || !Write_Refusal(path).empty()) return true;
  // The question names the file it would write over; a name that is a
  // link, the file it leads to. Return keeps that file.
  const std::string text = Replace_File_Text + ("\r\n\r\n" + Written_File_Named(path));
  return Voyage_Message_Box(text, Replace_File_Title, Msg_Buttons::OK_Cancel_Default_Cancel) == Msg_Answer::OK;
}

bool File_Exists(const std::string& path) {
  if (path.empty()) return false;
  std::error_code ec;
  return fs::exists(path, ec);
}

void Ensure_User_Folder() {
  if (!User_Folder.empty()) Make_Missing_Folders(User_Folder);
}

std::string Voyage_Dialog_Filter(const std::string& kind) {
  if (kind == "Clox") return "Clox Files (*.Clox)|*.Clox";
  if (kind == "NavPlan" || kind == "Splash") return "Voyage Files (*.Voy)|*.Voy";
  return {};
}

std::string Open_Voyage_Dialog() {
  return Run_Dialog(false, "Open Voyage File", Voyage_Dialog_Filter(Current_Kind), "");
}

bool Save_Voyage_Dialog() {
  std::string chosen =
      Run_Dialog(true, "Save Voyage File As", Voyage_Dialog_Filter(Current_Kind), Current_Plan.File);
  if (chosen.empty()) return false;
  chosen.erase(std::remove(chosen.begin(), chosen.end(), '\0'), chosen.end());
  Current_Plan.File = chosen;
  return true;
}

std::string Open_Sight_Dialog() { return Run_Dialog(false, "Open Sight File", Sight_Dialog_Filter, ""); }

bool Save_Sight_Dialog(std::string& path) {
  std::string chosen = Run_Dialog(true, "Save Sights As", Sight_Dialog_Filter, path);
  if (chosen.empty()) return false;
  path = chosen;
  return true;
}

}  // namespace mv
