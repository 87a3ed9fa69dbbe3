#include "app/shell/user_settings.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <utility>

#include "app/shell/core_services.h"
#include "app/shell/first_use.h"
#include "app/shell/voyage_commands.h"
#include "platform/environment.h"
#include "platform/file_replace.h"
#include "platform/folder_claim.h"

namespace mv {

namespace {

namespace fs = std::filesystem;

constexpr const char* File_Name = "User.Dat";
constexpr const char* Maker_Folder = "Keldrow";

// Names of the fields in the message to the user.
struct Field_Label {
  const char* field;
  const char* label;
};
const Field_Label Labels[] = {
    {"Lat", "latitude of the fix"},
    {"Longt", "longitude of the fix"},
    {"Course", "course"},
    {"Speed", "speed"},
    {"FixJD", "time of the fix"},
    {"Pressure", "air pressure"},
    {"Temp", "air temperature"},
    {"IE", "index error"},
    {"HtEye", "height of eye"},
    {"DRMode", "position mode"},
    {"AltLimit", "altitude filter"},
    {"AzLimit", "azimuth filter"},
    {"HelpLevel", "help level"},
    {"StarLimit", "star limit"},
    {"StdRiseSet", "rising and setting values"},
    {"Flag61", ""},
    {"ShowRA", "R.A. or S.H.A. in the atlas"},
    {"TabDown", "Tab direction in the sights"},
    {"AutoTZ", "automatic time zone"},
    {"HtUnits", "height unit"},
    {"TempUnits", "temperature unit"},
    {"PressUnits", "pressure unit"},
    {"DayStars", "stars in daylight"},
    {"PlanFile", "default voyage plan"},
    {"TZ_Bias", "time zone"},
};

std::string Label_Of(const std::string& field) {
  for (const auto& l : Labels)
    if (field == l.field) return l.label;
  return field;
}

// Why the settings file the start found can take no settings (it is no
// file: a named pipe, a device, a folder; or its owner made it read-only),
// once the start has said so: the end then writes nothing in its place and
// says nothing more.
std::string Kept_As_It_Is;
// The start read nothing where the settings are kept, and said why: the
// save at the end of its run writes nothing there either, as what it has
// are the defaults, not the settings kept there.
bool Nothing_Read = false;
// The start found the settings file damaged and could not set it aside,
// and said so: the end writes nothing over it, which would lose it.
bool Damaged_Kept = false;

// The settings as the start read them (or took their defaults), as the
// end would write them had nothing changed, with the zone: what this run
// changed is told from what another run wrote to the file since by them.
// None before a start, and once written at the end.
std::optional<User_Data> Read_At_Start;
std::int32_t Zone_At_Start = 0;

// What keeps the settings file at `path` from being read or written, as
// the start tells it ("" when nothing does): a folder that holds it that
// is not the user's alone, in which another user may have put anything,
// or a file there of another user's (one put there while it was open to
// them), a link of theirs included, whatever it leads to. `why`, when
// given, says it in a few words, for a save that fails.
std::string Refusal_Text(const std::string& path, bool make, std::string* why = nullptr) {
  const Folder_Refusal folder = Private_Folders(User_Folders(), make);
  if (folder.Refused()) {
    if (why) *why = "the folder " + folder.Folder + " is not used: " + folder.Why;
    return "The folder\r\n" + folder.Folder + "\r\nis not used for the settings: " + folder.Why +
           ".\r\nNothing in it is read or written: the settings are set to their defaults and are not saved "
           "when the program ends, and no unsaved changes are offered from it or kept in it." +
           (folder.To_Do.empty() ? "" : "\r\n\r\n" + folder.To_Do);
  }
  if (!Anything_Named(path)) return "";
  const std::string foreign = Owned_By_User(path);
  if (foreign.empty()) return "";
  if (why) *why = foreign;
  return "The settings file\r\n" + path + "\r\nis not read: " + foreign +
         ". All settings have been set to their defaults.\r\nIt is kept as it is: the settings are not saved in "
         "its place when the program ends.\r\n\r\nTo keep your settings there, remove it:\r\nrm " +
         Shell_Word(path);
}

// The settings file was read but may not be written (`why`). `first`:
// nothing was said of it before, and this names it.
std::string Kept_Message(const std::string& path, const std::string& why, bool first) {
  return (first ? "The settings file\r\n" + path + "\r\n" : std::string("It ")) + "cannot be written (" + why +
         "). It is kept as it is: the settings are not saved in its place when the program ends.\r\n";
}

// The settings cannot be written where they are kept now (`why`: a folder
// the user may not write in, a full disk), which may be mended before the
// program ends. `first` as for Kept_Message.
std::string Unsaved_Message(const std::string& path, const std::string& why, bool first) {
  return (first ? "The settings file\r\n" + path + "\r\n" : std::string("It ")) + "cannot be written now (" + why +
         "). Unless that is mended before the program ends, the settings are not saved when it ends.\r\n";
}

// Why the settings file may not be written, kept as it is ("" when it
// may): what is there is no file, or its owner made it read-only. A folder
// the user may not write in now is not the file's to keep: the start says
// so, and the end tries.
std::string File_Kept_As_It_Is(const std::string& path) {
  std::string why = Write_Refusal(path);
  return why == Read_Only_Folder ? std::string() : why;
}

// What reading a settings file's bytes found: the settings, and whether
// the file is anything but a sound settings file.
struct Settings_Read {
  User_Dat_Decoded dec;
  // Why the file is not read as settings at all ("" when it is): all its
  // fields take their defaults.
  std::string not_settings;
  bool Damaged() const { return !not_settings.empty() || !dec.replaced.empty() || dec.trailing_bytes; }
};

// Reads `bytes`, the start of a file of `size` bytes (0 when not known):
// one longer than any settings file, or of which no field holds a value a
// settings file can hold, is no settings file whose values could be
// trusted (random bytes, another file put in its place), and is not read
// as settings; any other is read as far as it can be, field by field.
Settings_Read Read_Settings_Bytes(const std::vector<std::uint8_t>& bytes, std::uintmax_t size,
                                  const User_Data& defaults, std::int32_t tz_default) {
  Settings_Read got;
  if (bytes.size() > User_Dat_Max_Size) {
    got.not_settings = "it is longer than any settings file (" +
                       std::to_string(std::max<std::uintmax_t>(size, bytes.size())) + " bytes, where the longest is " +
                       std::to_string(User_Dat_Max_Size) + ")";
  } else {
    got.dec = Decode_User_Dat(bytes, defaults, tz_default);
    if (!got.dec.any_field_possible) got.not_settings = "none of the values it holds is one a setting can have";
  }
  if (!got.not_settings.empty()) {
    got.dec = User_Dat_Decoded{};
    got.dec.data = defaults;
    got.dec.tz_bias = tz_default;
  }
  return got;
}

// `unreadable` is why the file could not be read ("" when it was read).
std::string Damage_Message(const std::string& path, const Settings_Read& got, const std::string& unreadable) {
  std::string m = "The settings file\r\n" + path + "\r\n";
  if (!unreadable.empty())
    return m + "could not be read (" + unreadable + "). All settings have been set to their defaults.\r\n";
  if (!got.not_settings.empty())
    return m + "is not read as settings: " + got.not_settings + ". All settings have been set to their defaults.\r\n";
  m += "is damaged or incomplete.";
  if (got.dec.replaced.empty()) {
    m += " Its settings have been read as far as they could be.\r\n";
    return m;
  }
  m += " These settings have been set to their defaults:\r\n";
  bool first = true;
  for (const auto& f : got.dec.replaced) {
    std::string l = Label_Of(f);
    if (l.empty()) continue;
    m += first ? "" : ", ";
    m += l;
    first = false;
  }
  m += ".\r\n";
  return m;
}

// A settings file that could not be read whole is moved aside, as a
// damaged recovery copy is, under a name nothing has (User.Dat.damaged,
// User.Dat.damaged.2 ...), so that what it holds is kept when the
// settings are written in its place. Returns what the message says of it;
// `aside` is the name it took, "" when it could not be moved (and stays).
std::string Set_Aside(const std::string& path, std::string& aside) {
  std::string why;
  aside = Rename_To_Free_Name(path, path + ".damaged", ".", 1000, why);
  if (!aside.empty()) return "It has been set aside as\r\n" + aside + "\r\nso that nothing it holds is lost.\r\n";
  return "It could not be set aside (" + why +
         "), so it is kept as it is: the settings are not saved in its place when the program ends.\r\n";
}

}  // namespace

std::string Home_Not_Set_Text() {
  if (!Env().Home_Not_Set()) return "";
  return "HOME is not set, so Marivane looked for its folder under the root folder:\r\n" + User_Folder +
         "\r\nTo have your settings and unsaved changes kept in your home folder, set HOME to it and start Marivane "
         "again.\r\n";
}

std::string With_Home_Not_Set(const std::string& message) {
  const std::string home = Home_Not_Set_Text();
  if (message.empty() || home.empty()) return message;
  return message + (message.size() >= 2 && message.compare(message.size() - 2, 2, "\r\n") == 0 ? "\r\n" : "\r\n\r\n") +
         home;
}

std::vector<std::string> User_Folders() {
  std::string program_folder = Env().App_Data_Folder();
  while (program_folder.size() > 1 && program_folder.back() == '/') program_folder.pop_back();
  if (!program_folder.empty() && User_Folder == program_folder + "/" + Maker_Folder + "/")
    return {program_folder, User_Folder};
  return {User_Folder};
}

void Get_User_Folder() {
  Documents_Folder = Env().Documents_Folder();
  while (Documents_Folder.size() > 1 && Documents_Folder.back() == '/') Documents_Folder.pop_back();
  std::string app_data = Env().App_Data_Folder();
  while (app_data.size() > 1 && app_data.back() == '/') app_data.pop_back();
  if (app_data.empty()) User_Folder = Env().App_Folder() + "/User/";
  else User_Folder = app_data + "/" + Maker_Folder + "/";
}

namespace {

// Load_User_Dat but for what is said of HOME.
Settings_Load_Result Load_Settings_File() {
  Settings_Load_Result result;
  const std::string path = User_Folder + File_Name;
  Kept_As_It_Is.clear();
  Nothing_Read = false;
  Damaged_Kept = false;
  if (std::string refused = Refusal_Text(path, false); !refused.empty()) {
    // Nothing another user may have put there is taken for the user's:
    // neither the settings, nor the plan they name.
    Nothing_Read = true;
    result.message = std::move(refused);
    User_Settings = Default_User_Data(User_Settings);
    Derive_Settings_Values();
    New_Voyage_Plan_Now();
    return result;
  }
  std::string unwritable;  // why the settings cannot be written now
  std::error_code ec;
  bool exists = fs::exists(path, ec);
  std::uintmax_t size = exists ? fs::file_size(path, ec) : 0;
  // An empty file counts as none; one whose size cannot be had (no
  // permission, a folder of that name) is read, to say why it cannot be.
  bool usable = exists && (ec || size != 0);

  if (usable) {
    // Under the folder's lock, which another run's end takes to write the
    // file whole: what is set aside is what was read.
    const Folder_Lock lock(User_Folder);
    std::vector<std::uint8_t> bytes;
    std::string why = Read_Whole_File(path, User_Dat_Max_Size, bytes);
    if (why == Read_Stopped) {
      // Told to end while it read them (a log-out as it comes up): the
      // settings are not damaged but unread, and the end writes nothing
      // over them, nor sets them aside.
      Nothing_Read = true;
      User_Settings = Default_User_Data(User_Settings);
      Derive_Settings_Values();
      New_Voyage_Plan_Now();
      return result;
    }
    if (why.empty() && bytes.empty()) why = "it is empty";
    const User_Data defaults = Default_User_Data(User_Settings);
    // What the end may not write over (no file, or made read-only by its
    // owner) is kept as it is, damaged or not, and said so.
    Kept_As_It_Is = File_Kept_As_It_Is(path);
    Settings_Read got;
    if (!why.empty()) {
      // There but unreadable (no permission, a folder of that name): the
      // defaults, and the user is told, but the notes stay off.
      User_Settings = defaults;
    } else {
      got = Read_Settings_Bytes(bytes, ec ? 0 : size, defaults, TZ_Bias);
      User_Settings = got.dec.data;
      TZ_Bias = got.dec.tz_bias;
    }
    const bool damaged = !why.empty() || got.Damaged();
    if (damaged) result.message = Damage_Message(path, got, why);
    if (!Kept_As_It_Is.empty()) {
      result.message += Kept_Message(path, Kept_As_It_Is, result.message.empty());
    } else if (damaged) {
      std::string aside;
      result.message += Set_Aside(path, aside);
      Damaged_Kept = aside.empty();
    }
  } else {
    result.first_run = true;
    Set_Default_Flags();
    unwritable = Private_Folders(User_Folders(), true).Why;
    User_Settings = Default_User_Data(User_Settings);
  }
  // What the end of the run writes, tried now: a folder that cannot be
  // written in, a full disk, said while the navigator may still mend it.
  if (unwritable.empty() && Kept_As_It_Is.empty() && !Damaged_Kept)
    unwritable = Check_File_Replaceable(path, Encode_User_Dat(User_Settings, TZ_Bias).size());
  if (!unwritable.empty()) result.message += Unsaved_Message(path, unwritable, result.message.empty());

  if (User_Settings.StdRiseSet != 0) {
    User_Settings.StdRiseSet = 1;
    User_Settings.Flag61 = 0;
  }
  Derive_Settings_Values();

  const std::string& plan = User_Settings.PlanFile;
  // A default plan that is gone or cannot be read leaves an empty plan; its
  // name stays, to be written back unchanged. So does one another user may
  // have put in its place, which the start names. Whatever is there is
  // opened as a plan: what is no file (a named pipe, a device, a link to
  // one) is said to be unreadable, as a file closed to the user is.
  const std::string planted = plan.empty() ? std::string() : Default_Plan_Refusal(plan);
  if (!planted.empty()) result.message += (result.message.empty() ? "" : "\r\n") + planted;
  bool loaded = !plan.empty() && planted.empty() && fs::exists(plan, ec) &&
                Plan_Commands().Load_Default_Plan_At_Start(plan);
  if (!loaded) New_Voyage_Plan_Now();
  Read_At_Start = Settings_In_Force();
  Zone_At_Start = TZ_Bias;
  return result;
}

}  // namespace

Settings_Load_Result Load_User_Dat() {
  Settings_Load_Result result = Load_Settings_File();
  // Said at every start where HOME is not set, with whatever else is said.
  result.message = result.message.empty() ? Home_Not_Set_Text() : With_Home_Not_Set(result.message);
  return result;
}

std::string Default_Plan_Refusal(const std::string& plan) {
  const std::string why = Planted_File_Refusal(plan);
  if (why.empty()) return "";
  // Another user's link is followed by no open either: the file it leads
  // to is opened by its own name.
  const std::string open = Is_Others_Link(why) ? "To use the plan it leads to, open that file by its own name with "
                                                 "File > Open"
                                               : "To use it, open it with File > Open";
  return "The default voyage plan\r\n" + plan + "\r\nis not opened: " + why + ".\r\n" + open +
         "; to have it opened as the default plan, save it in a folder of your own and set it as the default plan "
         "there.\r\n";
}

std::string Save_User_Dat(bool* saved) {
  if (saved) *saved = false;
  User_Settings = Settings_In_Force();
  const std::optional<User_Data> read = std::exchange(Read_At_Start, std::nullopt);

  const std::string path = User_Folder + File_Name;
  if (std::exchange(Nothing_Read, false) || std::exchange(Damaged_Kept, false)) return "";
  // Looked at again: what was the user's alone at the start may not be now.
  if (std::string refused; !Refusal_Text(path, true, &refused).empty())
    return With_Home_Not_Set(Save_Failed_Text("The settings", path, refused) + "\r\n");
  // Another run of the program may have written the file since this one
  // read it, and may be writing it now: under the folder's lock, this run
  // writes back what it changed over what the file holds now, and nothing
  // else. A field the file holds damaged, or a file gone, takes what this
  // run read. What is there now that cannot be read whole (damaged, or
  // closed to the user, since the start) is set aside first, as the start
  // sets it aside; where it may not be (the start would keep it as it is),
  // or cannot be, it is kept as it is and not written over.
  const Folder_Lock lock(User_Folder);
  User_Data settings = User_Settings;
  std::int32_t zone = TZ_Bias;
  std::string set_aside;  // what is said of a file set aside now
  std::vector<std::uint8_t> held;
  // A file there, as the start finds one (a link that leads nowhere is
  // none), that cannot be read is one to keep.
  std::error_code ec;
  const std::string unread = read && fs::exists(path, ec) ? Read_Whole_File(path, User_Dat_Max_Size, held) : "";
  if (read && (!unread.empty() || !held.empty())) {
    const std::string named = "The settings file\r\n" + path + "\r\n";
    const std::string kept = ": it is kept as it is, and the settings have not been saved.\r\n";
    // Told to end while it read the file: what it holds is not known.
    if (unread == Read_Stopped) return With_Home_Not_Set(named + "could not be read (" + unread + ")" + kept);
    const Settings_Read got = unread.empty() ? Read_Settings_Bytes(held, 0, *read, Zone_At_Start) : Settings_Read{};
    const std::string damaged = named + (unread.empty() ? "has been damaged since the program started"
                                                        : "could not be read when the program ended (" + unread + ")");
    if ((!unread.empty() || got.Damaged()) && Kept_As_It_Is.empty() && File_Kept_As_It_Is(path).empty()) {
      std::string aside;
      Set_Aside(path, aside);
      if (aside.empty()) return With_Home_Not_Set(damaged + " and could not be set aside" + kept);
      set_aside = damaged + ". It has been set aside as\r\n" + aside + "\r\nand the settings saved in its place.\r\n";
    } else if (!unread.empty()) {
      // Not to be set aside, and what it holds not known: kept as it is,
      // said here unless the start said so.
      return With_Home_Not_Set(Kept_As_It_Is.empty() ? damaged + kept : std::string());
    }
    if (unread.empty()) {
      const User_Dat_Decoded& now = got.dec;
      settings = Merge_User_Data(*read, User_Settings, now.data);
      // The zone is the navigator's to change where it is set by hand: one
      // that follows the computer moves with the program's time (summer
      // time) without anybody changing it.
      const bool zone_changed = Is_True(User_Settings.AutoTZ) != Is_True(read->AutoTZ) ||
                                (!Is_True(User_Settings.AutoTZ) && TZ_Bias != Zone_At_Start);
      if (!zone_changed) zone = now.tz_bias;
    }
  }
  const std::vector<std::uint8_t> bytes = Encode_User_Dat(settings, zone);
  const std::string why = Write_File_Replacing(path, bytes);
  if (saved) *saved = why.empty();
  if (why.empty() || why == Kept_As_It_Is) return With_Home_Not_Set(set_aside);
  return With_Home_Not_Set(set_aside + Save_Failed_Text("The settings", path, why) + "\r\n");
}

}  // namespace mv
