// The 88 constellations and the Bayer and Flamsteed designations of stars:
// abbreviations, full names and label widths; one designation record per
// designated star with a fast star-to-record index; each constellation's
// lists of Bayer letters and Flamsteed numbers; and the constellation
// figure (guide) segments of the star atlas.
//
// Constellations are numbered 1..88 in the IAU's alphabetical order of
// their Latin names; 0 is none. Tables start as a single empty entry; an
// upper bound of 0 means "not loaded yet".
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "catalogue/catalogue_constants.h"

namespace mv {

inline constexpr std::int32_t Constellation_Count = 88;

// One designated star, in the stored layout (12 bytes).
struct Star_Designation {
  std::int32_t StarIdx;     // star number
  std::uint8_t Constel;     // constellation 1..88
  std::uint8_t BayerSlot;   // place (1 up) in its constellation's Bayer list; 0 none
  std::uint8_t FlamSlot;    // place (1 up) in its constellation's Flamsteed list; 0 none
  char Bayer;               // letter code; ' ' none (Greek letters by their Symbol-font key)
  char Superscript;         // '1'..'9' or ' '
  char Spare;               // always ' '
  std::uint8_t Flamsteed;   // Flamsteed number, 0 none
  std::uint8_t IsGreek;     // 1: Bayer is a Greek letter's code
};
static_assert(sizeof(Star_Designation) == 12, "stored designation record is 12 bytes");

// Records 1..Designation_Count, sorted by StarIdx; record 0 empty.
extern std::vector<Star_Designation> Star_Designations;
// Record number of stars 0..Desig_Index_Last - 1 (0 = none), and the
// (star, record) pairs of the records from star Desig_Index_Last on, in
// ascending star order (sized to the data).
extern std::vector<std::int32_t> Desig_Index;
struct Desig_Overflow_Pair {
  std::int32_t Star = 0;
  std::int32_t Record = 0;
};
extern std::vector<Desig_Overflow_Pair> Desig_Overflow;

// Loads Star_Designations (program table 117) and builds the index. On
// failure the tables stay as they were and `error` says why.
bool Load_Designations(std::string* error = nullptr);
// The star's record number, 0 when it has none.
std::int32_t Star_Desig_Lookup(std::int32_t star);

// Bayer letter and superscript of a record joined, blanks trimmed ("a",
// "n2", "" for none).
std::string Bayer_Text(const Star_Designation& record);

// A constellation's designated stars and its Bayer and Flamsteed lists.
// Place 0 of every list is scratch; readers start at 1.
struct Constellation_Designations_Entry {
  std::vector<std::int32_t> Stars;       // star numbers, places 1 up; unused places 0
  std::vector<std::string> Bayer;        // places 1..Bayer count: "a", "n2", "b" ...
  std::vector<std::uint8_t> BayerSlot;   // place in Stars of the star with that letter
  std::vector<bool> IsGreek;
  std::vector<std::uint8_t> Flamsteed;   // places 1..Flamsteed count, ascending numbers
  std::vector<std::uint8_t> FlamSlot;    // place in Stars of the star with that number
};
// Entries 0..88 (0 stays empty) once built.
extern std::vector<Constellation_Designations_Entry> Constellation_Designations;
// Builds the lists from the loaded records and the counts of program table
// 120. A list too short for the records it must hold is lengthened.
bool Build_Constellation_Designations(std::string* error = nullptr);

// 0..88: entry 0 a single blank. Names are UTF-8 ("Boötes").
extern std::vector<std::string> Constel_Abbrevs;
extern std::vector<std::string> Constel_Names;
extern std::vector<std::int32_t> Constel_Name_Widths;  // label widths, pixels
// Loads the abbreviations, names and widths (program tables 103, 104, 106);
// entry 26 is named "Corona Australis".
bool Load_Constellation_Names(std::string* error = nullptr);

// A figure segment: the two stars one line joins.
struct Constel_Guide {
  std::int32_t Star1 = 0;
  std::int32_t Star2 = 0;
};
extern std::vector<Constel_Guide> Constel_Guides;
// Loads the stored segments (program table 122), then adds the atlas's own
// (Add_Extra_Constellation_Lines).
bool Load_Constellation_Guides(std::string* error = nullptr);
// The atlas's changes to the stored figures: two segments rewritten and
// Guide_Extra_Count segments appended after the stored ones.
void Add_Extra_Constellation_Lines();
inline bool Constel_Guides_Loaded() { return Constel_Guides.size() > 1; }

// Every table back to its single empty entry.
void Initialise_Designations();

}  // namespace mv
