// Voyage files: the byte layout, round trips, damaged files and the Save As
// dialog's rules.
#include "voyage/voyage_files.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "app/settings/user_data.h"
#include "platform/application.h"
#include "platform/file_replace.h"

namespace mv {
namespace {

namespace fs = std::filesystem;

// Reads through the stream buffer, so bytes that look like white space or line ends are kept as
// they are. A file that cannot be opened gives an empty vector, not an error, which a comparison
// with expected bytes then shows.
std::vector<std::uint8_t> Read_Bytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
// The old content is dropped first, so a test can write one name again and again, as the
// damaged-file cases do with bad.Voy, and each time the file holds just the bytes given. An empty
// vector leaves an empty file.
void Write_Bytes(const fs::path& p, const std::vector<std::uint8_t>& b) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

// Gives each test its own folder, a fresh plan, and hooks that stand in for the message box and
// the file dialog. A test sets answer_ or chosen_ before a call, then reads messages_ and dialogs_
// to see what the user would have been shown.
class VoyageFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process number keeps test programs running side by side out of each other's folder. The
    // folder is removed before it is made because an earlier run that stopped half way may have
    // left files under the same number.
    dir_ = fs::temp_directory_path() / ("voyage_files_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    // The hook looks at answer_ when the box is shown, not when the hook is set, so a test may
    // change the reply at any point before the call. It holds this fixture's address, and TearDown
    // must take it away before the fixture goes.
    Set_Message_Box_Hook([this](const Message_Box_Request& r) {
      messages_.push_back(r.Title + ": " + r.Text);
      return answer_;
    });
    Set_File_Dialog_Hook([this](const File_Dialog_Request& r) {
      dialogs_.push_back(r);
      return chosen_;
    });
    // 2026 December 13, 12h UT; zone +60.
    New_Voyage_Plan(9843.0, 60, 6.0F);
    // The flag is a global that the previous test may have left set. Tests that check it for a
    // change put it to VB_TRUE themselves first.
    Plan_Changed = VB_FALSE;
  }
  void TearDown() override {
    Set_Message_Box_Hook(nullptr);
    Set_File_Dialog_Hook(nullptr);
    fs::remove_all(dir_);
    // The default plan's path is a global setting that outlives the fixture. Left set, it would
    // carry a path in the removed folder into the next test.
    User_Settings.PlanFile.clear();
  }
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }

  fs::path dir_;
  // One entry for each box shown, as title, colon, text. Tests count the entries as well as
  // reading them, so a second box for the same failure is noticed.
  std::vector<std::string> messages_;
  int answer_ = IDOK;
  std::vector<File_Dialog_Request> dialogs_;
  // The path the file dialog hands back. Empty, as it is at the start of a test, means the user
  // cancelled.
  std::string chosen_;
};

// Header, two rows and the name list written out byte by byte as the file
// layout gives them.
const std::vector<std::uint8_t> Fixture = {
    0x00, 0x00, 0x00, 0x00, 0x40, 0x8e, 0xc2, 0x40,  // ETD 9500.5
    0x3c, 0x00,                                      // ETDZone 60
    0x00, 0x00,                                      // sStart ""
    0x00, 0x00, 0x00, 0x00, 0x20, 0x8f, 0xc2, 0x40,  // ETA 9502.25
    0x88, 0xff,                                      // ETAZone -120
    0x00, 0x00,                                      // sEnd ""
    0x00, 0x00,                                      // PlanFlag 0
    0x00, 0x00, 0xb0, 0x40,                          // Speed1 5.5
    0x00, 0x00, 0xc0, 0x40,                          // Speed2 6.0
    0x00, 0x00, 0xd0, 0x40,                          // Speed3 6.5
    0x00, 0x00, 0xe0, 0x40,                          // Speed 7.0
    0x01, 0x00,                                      // WptCount 1
    0x00, 0x00,                                      // NameCount 0
    0x06, 0x00, 'B', 'i', 's', 'c', 'a', 'y',        // Name
    0x01, 0x00, 'x',                                 // File
    0x00, 0x00,                                      // Extra
    0xff, 0xff,                                      // Loaded_Flag -1
    0x00, 0x00,                                      // Spare_Flag
    0x3c, 0x00, 0x00, 0x00,                          // Time_Zone 60
    0x01, 0x00, 0x00, 0x00,                          // Time_Mode 1
    0x00, 0x00, 0x00, 0x00,                          // Spare
    // row 0
    0x00, 0x00, 0x00, 0x3f,                          // Lat 0.5
    0x00, 0x00, 0x80, 0xbe,                          // Longt -0.25
    0x00, 0x00, 0xd0, 0x40,                          // Speed 6.5
    0x01, 0x00, 0x00, 0x00,                          // Spare1 (bits 1)
    0x00, 0x00, 0x00, 0x00,                          // Spare2
    0x00, 0x00, 0x00, 0x00,                          // Spare3
    0x02, 0x00, 'A', '1',                            // Ident
    0x04, 0x00, 'C', 'a', 'f', 0xe9,                 // Description "Café" in Windows-1252
    0x00, 0x00,                                      // Remarks
    0x01, 0x00,                                      // WptNo 1
    0x3c, 0x00,                                      // Zone 60
    0x00, 0x00,                                      // Hidden
    0xff, 0xff,                                      // Locked
    'D',                                             // Code1
    0x00,                                            // Code2
    // row 1
    0x00, 0x00, 0x40, 0x3f,                          // Lat 0.75
    0x00, 0x00, 0x00, 0x3e,                          // Longt 0.125
    0x00, 0x00, 0x00, 0x00,                          // Speed 0
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00,                                      // Ident
    0x00, 0x00,                                      // Description
    0x03, 0x00, 'r', 'm', 'k',                       // Remarks
    0xfc, 0xff,                                      // WptNo -4 (Fix)
    0x88, 0xff,                                      // Zone -120
    0xff, 0xff,                                      // Hidden
    0x00, 0x00,                                      // Locked
    0x00,                                            // Code1
    'x',                                             // Code2
    // names
    0x00, 0x00,
};

// Checks the decoder against bytes laid out by hand. A round trip alone would not notice a mistake
// made the same way by both the writer and the reader.
TEST_F(VoyageFiles, HandWrittenFileDecodesToItsRecords) {
  Voyage_File_Plan p;
  std::string reason;
  ASSERT_TRUE(Decode_Voyage_File(Fixture, p, reason)) << reason;
  const Plan_Header& h = p.Header;
  // Exact comparison is right here: the fixture's times, speeds and positions are sums of powers
  // of two, such as 9500.5 and -0.25, so neither single nor double precision rounds them.
  EXPECT_EQ(h.ETD, 9500.5);
  EXPECT_EQ(h.ETDZone, 60);
  EXPECT_EQ(h.ETA, 9502.25);
  EXPECT_EQ(h.ETAZone, -120);
  EXPECT_EQ(h.Speed1, 5.5F);
  EXPECT_EQ(h.Speed2, 6.0F);
  EXPECT_EQ(h.Speed3, 6.5F);
  EXPECT_EQ(h.Speed, 7.0F);
  EXPECT_EQ(h.WptCount, 1);
  EXPECT_EQ(h.NameCount, 0);
  EXPECT_EQ(h.Name, "Biscay");
  EXPECT_EQ(h.File, "x");
  // The fixture's Loaded_Flag, Time_Zone and Time_Mode are decoded into Flag1, TimeOffset and
  // TimeBasis. The two bytes 0xff 0xff are -1, the value of VB_TRUE.
  EXPECT_EQ(h.Flag1, VB_TRUE);
  EXPECT_EQ(h.TimeOffset, 60);
  EXPECT_EQ(h.TimeBasis, 1);
  // Counts in the file give the last index, not the number of records: WptCount 1 means rows 0 and
  // 1. In the same way NameCount 0 still means one name.
  ASSERT_EQ(p.Rows.size(), 2u);
  const Way_Point& a = p.Rows[0];
  EXPECT_EQ(a.Lat, 0.5);
  EXPECT_EQ(a.Longt, -0.25);
  EXPECT_EQ(a.Speed, 6.5F);
  EXPECT_NE(a.Spare1, 0.0F);  // the bits are kept as read
  EXPECT_EQ(a.ID, "A1");
  EXPECT_EQ(a.Desc, "Caf\u00e9");
  EXPECT_EQ(a.WptNo, 1);
  EXPECT_EQ(a.Zone, 60);
  EXPECT_EQ(a.Locked, VB_TRUE);
  EXPECT_EQ(a.Code1, 'D');
  EXPECT_EQ(a.Initialised, VB_FALSE);  // set only when the plan is refreshed
  const Way_Point& b = p.Rows[1];
  EXPECT_EQ(b.Lat, 0.75);
  EXPECT_EQ(b.Longt, 0.125);
  EXPECT_EQ(b.Remarks, "rmk");
  EXPECT_EQ(b.WptNo, -4);
  EXPECT_EQ(b.Zone, -120);
  EXPECT_EQ(b.Hidden, VB_TRUE);
  EXPECT_EQ(b.Code2, 'x');
  ASSERT_EQ(p.Names.size(), 1u);
  EXPECT_EQ(p.Names[0], "");

  // Written back, the fixture differs only where the writer always writes
  // zero (Spare1 and Code2).
  std::vector<std::uint8_t> again;
  ASSERT_TRUE(Encode_Voyage_File(p.Header, p.Rows, p.Names, again, reason));
  std::vector<std::uint8_t> expected = Fixture;
  // Where row 0 starts: 46 bytes up to the name, 8 for "Biscay" with its length, 3 for File, 2 for
  // Extra, 4 for the two flags and 12 for the last three numbers make 75. A change to the
  // fixture's header texts moves it, and the damaged-file test uses the same 75.
  const std::size_t row0 = 75;
  // Latitude, longitude and speed take the row's first 12 bytes, so Spare1 begins at 87. Its only
  // set bit is in the low byte, so clearing one byte is enough.
  expected[row0 + 12] = 0x00;                     // Spare1
  // The file ends with row 1's Code2 and then the two length bytes of the empty name, which puts
  // Code2 third from the end.
  expected[expected.size() - 3] = 0x00;           // row 1's Code2
  EXPECT_EQ(again, expected);
}

TEST_F(VoyageFiles, NewPlanSavedAtOnceAndReadBackWithoutItsNameList) {
  Current_Plan.File = Path("new.Voy");
  ASSERT_TRUE(Save_Voyage_File());
  std::vector<std::uint8_t> bytes = Read_Bytes(Current_Plan.File);
  Voyage_File_Plan p;
  std::string reason;
  ASSERT_TRUE(Decode_Voyage_File(bytes, p, reason)) << reason;
  EXPECT_EQ(p.Header.Name, "Untitled");
  EXPECT_EQ(p.Header.WptCount, 10);
  EXPECT_EQ(p.Header.NameCount, 0);
  // Without this check a shorter vector would make size() - 2 wrap round to a huge index.
  ASSERT_GE(bytes.size(), 2u);
  EXPECT_EQ(bytes[bytes.size() - 2], 0);
  EXPECT_EQ(bytes[bytes.size() - 1], 0);

  // Takes off the whole name list, here just the two length bytes of one empty name. A file that
  // ends exactly after its rows is accepted and gets one empty name, while a file cut in the
  // middle of that length is refused, as the damaged-file test shows.
  bytes.resize(bytes.size() - 2);
  Voyage_File_Plan q;
  ASSERT_TRUE(Decode_Voyage_File(bytes, q, reason)) << reason;
  EXPECT_EQ(q.Rows.size(), 11u);
  EXPECT_EQ(q.Names, std::vector<std::string>{""});
}

// With no voyage screen shown the refresh after a load works the legs out
// itself: a degree of latitude due north is 60 miles.
TEST_F(VoyageFiles, RefreshWithNoVoyageScreenWorksOutTheLegs) {
  // Positions are held in radians, hence the division by degrees per radian. Only the latitudes
  // are set: the leg runs due north because both rows keep the new plan's longitude.
  Way_Points[0].Lat = 50.0 / 57.29577951308232;
  Way_Points[1].Lat = 51.0 / 57.29577951308232;
  Refresh_Plan_Display();
  EXPECT_EQ(Way_Points[1].Initialised, VB_TRUE);
  // A leg's distance is stored in the row it starts from, so the leg from row 0 to row 1 is read
  // from row 0.
  EXPECT_NEAR(Way_Points[0].Dist, 60.0F, 1e-3);
}

// Saves, loads and saves again, then compares the two files. The first save may lose something,
// such as precision or the fields that are not written, but from then on nothing more may change.
TEST_F(VoyageFiles, PlanRoundTripsByteForByte) {
  Current_Plan.Name = "Falmouth \u2013 Horta";  // an en dash: Windows-1252 byte 0x96
  Way_Points[0].Lat = 50.15 / 57.29577951308232;
  Way_Points[0].Longt = -5.07 / 57.29577951308232;
  Way_Points[0].ID = "FAL";
  Way_Points[0].Desc = "Falmouth";
  Way_Points[1].Lat = 38.53 / 57.29577951308232;
  Way_Points[1].Longt = -28.63 / 57.29577951308232;
  Way_Points[1].Initialised = VB_TRUE;  // a row with a position but no description
  Way_Points[1].Remarks = "Marina";
  Way_Points[1].Zone = -60;
  Way_Points[1].Spare2 = 3.0F;  // never written
  Way_Points[1].Code2 = 'Q';
  Current_Plan.File = Path("a.Voy");
  // A load refreshes the plan too, and the header holds the arrival time. Saved without this call,
  // the first file could hold an arrival that the second one does not.
  Refresh_Plan_Display();  // as the screen leaves a plan: legs and arrival worked out
  Plan_Changed = VB_TRUE;
  ASSERT_TRUE(Save_Voyage_File());
  EXPECT_EQ(Plan_Changed, VB_FALSE);
  const std::vector<std::uint8_t> first = Read_Bytes(Path("a.Voy"));

  ASSERT_TRUE(Load_Voyage_File(Path("a.Voy")));
  EXPECT_EQ(Current_Plan.Name, "Falmouth \u2013 Horta");
  EXPECT_EQ(Way_Points[1].Desc, " ");  // an initialised row's empty description
  EXPECT_EQ(Way_Points[1].Spare2, 0.0F);
  EXPECT_EQ(Way_Points[1].Code2, '\0');
  // Positions come back at single precision.
  EXPECT_NEAR(Way_Points[0].Lat, 50.15 / 57.29577951308232, 1e-7);
  // The exact value to expect: the double rounded once to float and widened again. Rounding it a
  // second time changes nothing, which is why the second save can match the first byte for byte.
  EXPECT_EQ(Way_Points[0].Lat, static_cast<double>(static_cast<float>(50.15 / 57.29577951308232)));

  ASSERT_TRUE(Save_Voyage_File());
  EXPECT_EQ(Read_Bytes(Path("a.Voy")), first);
}

// The plan on screen starts with eleven rows and the file has two, so rows or texts left over from
// the old plan would show in the sizes. The File text stored inside the fixture is "x", and the
// path loaded from must win over it.
TEST_F(VoyageFiles, LoadReplacesEveryRowAndTakesThePathAsFile) {
  Write_Bytes(Path("fixture.Voy"), Fixture);
  Plan_Changed = VB_TRUE;
  Way_Point_Texts[5][13] = "old";
  ASSERT_TRUE(Load_Voyage_File(Path("fixture.Voy")));
  EXPECT_EQ(Way_Points.size(), 2u);
  EXPECT_EQ(Way_Point_Texts.size(), 2u);
  EXPECT_EQ(Current_Plan.File, Path("fixture.Voy"));
  EXPECT_EQ(Plan_Changed, VB_FALSE);
  EXPECT_EQ(Current_Plan.Flag2, VB_FALSE);
  // Refreshed: positions mark the rows and the legs are worked out.
  EXPECT_EQ(Way_Points[0].Initialised, VB_TRUE);
  EXPECT_GT(Way_Points[0].Dist, 0.0F);
  EXPECT_TRUE(messages_.empty());
}

// Each damaged file must be refused before anything of the live plan is touched. The name, the row
// count, one row's text and the changed flag are checked after every attempt, since a load that
// stopped half way would have altered some of them.
TEST_F(VoyageFiles, DamagedFilesAreRefusedAndThePlanStays) {
  Current_Plan.Name = "Kept";
  Way_Points[3].Desc = "Kept row";
  Plan_Changed = VB_TRUE;
  auto garbage = Fixture;
  // A fixed pattern cut to one byte, 11, 48, 85 and so on, so the garbage is the same on every
  // run.
  for (std::size_t i = 0; i < garbage.size(); ++i) garbage[i] = static_cast<std::uint8_t>(i * 37 + 11);
  auto negative = Fixture;
  // WptCount lies at bytes 42 and 43, low byte first, after 42 bytes of times, zones, empty texts,
  // flag and speeds.
  negative[42] = 0xff;  // WptCount -1
  negative[43] = 0xff;
  auto huge = Fixture;
  huge[42] = 0xff;  // WptCount 32767 with two rows' bytes
  huge[43] = 0x7f;
  auto pole = Fixture;
  // Latitude 0.5 is stored as 0x3f000000. Changing its top byte to 0x40 makes it 0x40000000, which
  // is 2.0, beyond the pole at about 1.571 radians.
  pole[75 + 3] = 0x40;  // row 0's latitude 2.0 radians
  auto nan_etd = Fixture;
  // An exponent of all ones with a fraction that is not zero is a NaN. The ETD's bytes become
  // 0x7ff88e4000000000.
  nan_etd[6] = 0xf8;  // ETD a NaN
  nan_etd[7] = 0x7f;
  auto longer_text = Fixture;
  // The 64 bytes would run from 48 to 111 and still lie inside the 166-byte file. The length read
  // next, from bytes 112 and 113, is then 0x3c00, or 15360, and that text cannot fit.
  longer_text[46] = 0x40;  // Name claims 64 bytes
  auto trailing = Fixture;
  trailing.push_back(0x55);
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
  };
  // The cuts fall inside a field: 40 bytes end half way through Speed, 100 bytes after the first
  // byte of row 0's Ident length, and one byte short of the end splits the last name's length.
  std::vector<Case> cases = {
      {"empty", {}},
      {"inside the header", {Fixture.begin(), Fixture.begin() + 40}},
      {"inside a row", {Fixture.begin(), Fixture.begin() + 100}},
      {"inside the names", {Fixture.begin(), Fixture.end() - 1}},
      {"garbage", garbage},
      {"negative count", negative},
      {"huge count", huge},
      {"latitude past the pole", pole},
      {"departure not a number", nan_etd},
      {"text past the end", longer_text},
  };
  for (const Case& c : cases) {
    messages_.clear();
    Write_Bytes(Path("bad.Voy"), c.bytes);
    EXPECT_FALSE(Load_Voyage_File(Path("bad.Voy"))) << c.what;
    ASSERT_EQ(messages_.size(), 1u) << c.what;
    EXPECT_NE(messages_[0].find("could not be loaded"), std::string::npos);
    EXPECT_EQ(Current_Plan.Name, "Kept") << c.what;
    EXPECT_EQ(Way_Points.size(), 11u) << c.what;
    EXPECT_EQ(Way_Points[3].Desc, "Kept row") << c.what;
    EXPECT_EQ(Plan_Changed, VB_TRUE) << c.what;
  }
  EXPECT_FALSE(Load_Voyage_File(Path("missing.Voy")));
  EXPECT_EQ(Current_Plan.Name, "Kept");

  // Bytes after the name list are left unread.
  Voyage_File_Plan p;
  std::string reason;
  EXPECT_TRUE(Decode_Voyage_File(trailing, p, reason)) << reason;
  EXPECT_EQ(p.Header.Name, "Biscay");
}

// A plan that is there but cannot be read is not called missing: the
// message gives the system's reason, and the plan on screen stays.
TEST_F(VoyageFiles, APlanThatCannotBeReadSaysWhy) {
  Current_Plan.Name = "Kept";
  // On Linux a folder can be opened for reading and fails only when it is read, so a check on the
  // opening alone would not find this reason.
  fs::create_directories(Path("folder.Voy"));
  // A link that points to itself can never be resolved, so opening it fails although the name
  // exists.
  fs::create_symlink(Path("loop.Voy"), Path("loop.Voy"));
  const struct {
    const char* name;
    const char* reason;
  } cases[] = {
      {"folder.Voy", "Is a directory"},
      {"loop.Voy", "Too many levels of symbolic links"},
      {"missing.Voy", "The file could not be found."},
  };
  for (const auto& c : cases) {
    messages_.clear();
    EXPECT_FALSE(Load_Voyage_File(Path(c.name))) << c.name;
    ASSERT_EQ(messages_.size(), 1u) << c.name;
    EXPECT_NE(messages_[0].find(c.reason), std::string::npos) << messages_[0];
    EXPECT_EQ(Current_Plan.Name, "Kept") << c.name;
  }
}

TEST_F(VoyageFiles, SavingOverALongerFileLeavesNothingOfIt) {
  Current_Plan.File = Path("b.Voy");
  // 5000 bytes are more than the new plan needs, so anything left of the old file would follow the
  // plan's own bytes. Comparing the whole file with a fresh encoding would show such a tail.
  Write_Bytes(Current_Plan.File, std::vector<std::uint8_t>(5000, 0xAB));
  ASSERT_TRUE(Save_Voyage_File());
  std::vector<std::uint8_t> expected;
  std::string reason;
  ASSERT_TRUE(Encode_Voyage_File(Current_Plan, Way_Points, Plan_Name_List, expected, reason));
  EXPECT_EQ(Read_Bytes(Current_Plan.File), expected);
}

TEST_F(VoyageFiles, FailedSaveKeepsTheOldFileAndTheChangedFlag) {
  // A folder in the way of the file's name: the rename fails, the folder
  // and its content stay, the plan still counts as changed.
  fs::create_directories(dir_ / "c.Voy" / "inside");
  Current_Plan.File = Path("c.Voy");
  Plan_Changed = VB_TRUE;
  EXPECT_FALSE(Save_Voyage_File());
  EXPECT_EQ(Plan_Changed, VB_TRUE);
  EXPECT_TRUE(fs::is_directory(dir_ / "c.Voy" / "inside"));
  ASSERT_EQ(messages_.size(), 1u);
  // Saving goes through a temporary file that is renamed over the target. When the rename fails,
  // that file has to be removed again.
  for (const auto& e : fs::directory_iterator(dir_))  // no temporary file left
    EXPECT_FALSE(Is_Replacing_Temporary(e.path().filename().string(), "c.Voy"));

  // This save fails earlier than the one above: the folder does not exist, so not even a temporary
  // file can be made there.
  Current_Plan.File = Path("no/such/folder/d.Voy");
  EXPECT_FALSE(Save_Voyage_File());
  EXPECT_EQ(Plan_Changed, VB_TRUE);
}

TEST_F(VoyageFiles, SaveAsAppendsTheExtensionCaseSensitively) {
  // ".voy" does not count as the extension ".Voy", so the name gets a second one. route.Voy below
  // already ends in it and stays as chosen.
  chosen_ = Path("passage.voy");
  ASSERT_TRUE(Save_Voyage_As());
  EXPECT_EQ(Current_Plan.File, Path("passage.voy.Voy"));
  EXPECT_TRUE(fs::exists(Path("passage.voy.Voy")));
  ASSERT_EQ(dialogs_.size(), 1u);
  EXPECT_EQ(dialogs_[0].Title, "Save Voyage File As");
  EXPECT_TRUE(dialogs_[0].Save);
  EXPECT_EQ(dialogs_[0].File_Name, "Untitled");

  chosen_ = Path("route.Voy");
  ASSERT_TRUE(Save_Voyage_As());
  EXPECT_EQ(Current_Plan.File, Path("route.Voy"));
  // Neither path existed before, so no question about replacing a file was asked.
  EXPECT_TRUE(messages_.empty());
}

TEST_F(VoyageFiles, CancelledReplaceWritesNothingAndLeavesTheNameAsItWas) {
  Current_Plan.File = Path("mine.Voy");
  // Three bytes are no voyage file. The question depends on the file being there, not on what it
  // holds.
  Write_Bytes(Path("old.Voy"), {1, 2, 3});
  chosen_ = Path("old.Voy");
  answer_ = IDCANCEL;
  EXPECT_FALSE(Save_Voyage_As());
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_EQ(messages_[0], "File Already Exists: Replace Existing File\r\n\r\n" + Path("old.Voy"));
  EXPECT_EQ(Read_Bytes(Path("old.Voy")), (std::vector<std::uint8_t>{1, 2, 3}));
  // The plan takes the new name only once the save goes ahead. Had it changed earlier, the next
  // plain save would write over the very file the user chose to keep.
  EXPECT_EQ(Current_Plan.File, Path("mine.Voy"));

  chosen_.clear();  // the dialog cancelled
  EXPECT_FALSE(Save_Voyage_As());
  EXPECT_EQ(Current_Plan.File, Path("mine.Voy"));
}

TEST_F(VoyageFiles, TheDefaultPlanFollowsItsNewName) {
  Current_Plan.File = Path("home.Voy");
  // The setting names the same path as the plan on screen, which makes this plan the default one.
  // After Save As the setting must name the new file as well.
  User_Settings.PlanFile = Path("home.Voy");
  chosen_ = Path("home2.Voy");
  ASSERT_TRUE(Save_Voyage_As());
  EXPECT_EQ(User_Settings.PlanFile, Path("home2.Voy"));
}

TEST_F(VoyageFiles, DialogFiltersFollowTheScreen) {
  EXPECT_EQ(Voyage_Dialog_Filter("NavPlan"), "Voyage Files (*.Voy)|*.Voy");
  EXPECT_EQ(Voyage_Dialog_Filter("Splash"), "Voyage Files (*.Voy)|*.Voy");
  EXPECT_EQ(Voyage_Dialog_Filter("Clox"), "Clox Files (*.Clox)|*.Clox");
  EXPECT_EQ(Voyage_Dialog_Filter("AltAz"), "");
  // A dialog's answer may carry a zero byte and padding after the path, and the result must end
  // before the zero. The zero is added as a string of length one because a literal would be cut
  // off at it.
  chosen_ = Path("s1.Sight") + std::string(1, '\0') + "    ";
  std::string path = "proposed.Sight";
  // The path goes both ways: it brings the proposed name in, which the dialog request shows as
  // File_Name, and takes the chosen path out.
  ASSERT_TRUE(Save_Sight_Dialog(path));
  EXPECT_EQ(path, Path("s1.Sight"));
  EXPECT_EQ(dialogs_.back().Title, "Save Sights As");
  EXPECT_EQ(dialogs_.back().File_Name, "proposed.Sight");
  EXPECT_EQ(dialogs_.back().Filter, Sight_Dialog_Filter);
  chosen_.clear();
  EXPECT_EQ(Open_Voyage_Dialog(), "");
  EXPECT_EQ(dialogs_.back().Title, "Open Voyage File");
  EXPECT_FALSE(dialogs_.back().Save);
}

}  // namespace
}  // namespace mv
