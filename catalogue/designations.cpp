#include "catalogue/designations.h"

#include <algorithm>

#include "catalogue/table_text.h"
#include "core/text_trim.h"

namespace mv {

std::vector<Star_Designation> Star_Designations(1, Star_Designation{});
std::vector<std::int32_t> Desig_Index(1, 0);
std::vector<Desig_Overflow_Pair> Desig_Overflow;
std::vector<Constellation_Designations_Entry> Constellation_Designations(1);
std::vector<std::string> Constel_Abbrevs(1);
std::vector<std::string> Constel_Names(1);
std::vector<std::int32_t> Constel_Name_Widths(1, 0);
std::vector<Constel_Guide> Constel_Guides(1);

namespace {

constexpr std::int32_t Table_Abbrevs = 103;
constexpr std::int32_t Table_Names = 104;
constexpr std::int32_t Table_Name_Widths = 106;
constexpr std::int32_t Table_Designations = 117;
constexpr std::int32_t Table_Counts = 120;
constexpr std::int32_t Table_Guides = 122;

// The stored name of constellation 26 is the older "Corona Austrina" in
// some editions of the list; the program always shows this one.
constexpr std::int32_t Corona_Australis = 26;
constexpr const char* Corona_Australis_Name = "Corona Australis";

bool Fail(std::string* error, const std::string& why) {
  if (error != nullptr) *error = why;
  return false;
}

// Makes `list` long enough to hold place `place`.
template <class T>
void Reach(std::vector<T>& list, std::size_t place) {
  if (list.size() <= place) list.resize(place + 1);
}

}  // namespace

bool Load_Designations(std::string* error) {
  std::vector<std::uint8_t> bytes;
  if (!Fetch_Program_Table(Table_Designations, bytes, error)) return false;
  std::vector<Star_Designation> stored;
  if (!Copy_Records(bytes, stored)) {
    return Fail(error, "The designation table (table 117) is not a whole number of records.");
  }
  std::vector<Star_Designation> records;
  records.reserve(stored.size() + 1);
  records.push_back(Star_Designation{0, 0, 0, 0, ' ', ' ', ' ', 0, 0});
  records.insert(records.end(), stored.begin(), stored.end());

  // The Flamsteed designation 27 Sextantis belongs to the star that the
  // catalogue's name flags give it (see Load_Star_Catalogue).
  if (stardata::Desig_Fix_Record > 0 && stardata::Desig_Fix_Record < static_cast<std::int32_t>(records.size())) {
    records[stardata::Desig_Fix_Record].StarIdx = stardata::Desig_Fix_Star;
  }

  std::vector<std::int32_t> index(static_cast<std::size_t>(stardata::Desig_Index_Last) + 1, 0);
  std::vector<Desig_Overflow_Pair> overflow;
  for (std::int32_t r = 0; r < static_cast<std::int32_t>(records.size()); ++r) {
    const std::int32_t s = records[r].StarIdx;
    if (s < 0 || s > stardata::Last_Star || records[r].Constel > Constellation_Count) {
      return Fail(error, "Designation record " + std::to_string(r) + " names no star or constellation of the catalogue.");
    }
    if (s < stardata::Desig_Index_Last) {
      index[s] = r;
    } else {
      overflow.push_back({s, r});
    }
  }
  std::stable_sort(overflow.begin(), overflow.end(),
                   [](const Desig_Overflow_Pair& a, const Desig_Overflow_Pair& b) { return a.Star < b.Star; });

  Star_Designations.swap(records);
  Desig_Index.swap(index);
  Desig_Overflow.swap(overflow);
  return true;
}

std::int32_t Star_Desig_Lookup(std::int32_t star) {
  if (star < 0) return 0;
  if (star < stardata::Desig_Index_Last) {
    return star < static_cast<std::int32_t>(Desig_Index.size()) ? Desig_Index[star] : 0;
  }
  auto it = std::lower_bound(Desig_Overflow.begin(), Desig_Overflow.end(), star,
                             [](const Desig_Overflow_Pair& p, std::int32_t s) { return p.Star < s; });
  return (it != Desig_Overflow.end() && it->Star == star) ? it->Record : 0;
}

std::string Bayer_Text(const Star_Designation& record) {
  return Trim(std::string{record.Bayer, record.Superscript});
}

bool Build_Constellation_Designations(std::string* error) {
  std::vector<std::uint8_t> counts;
  if (!Fetch_Program_Table(Table_Counts, counts, error)) return false;
  if (counts.size() != 3 * (Constellation_Count + 1)) {
    return Fail(error, "The constellation counts (table 120) do not cover the 88 constellations.");
  }

  std::vector<Constellation_Designations_Entry> lists(Constellation_Count + 1);
  for (std::int32_t c = 1; c <= Constellation_Count; ++c) {
    const std::size_t s = counts[3 * c], b = counts[3 * c + 1], f = counts[3 * c + 2];
    auto& e = lists[c];
    e.Stars.assign(s + 1, 0);
    e.Bayer.assign(b + 1, std::string());
    e.BayerSlot.assign(b + 1, 0);
    e.IsGreek.assign(b + 1, false);
    e.Flamsteed.assign(f + 1, 0);
    e.FlamSlot.assign(f + 1, 0);
  }

  for (std::size_t r = 1; r < Star_Designations.size(); ++r) {
    const Star_Designation& d = Star_Designations[r];
    if (d.Flamsteed == 0 && d.Bayer == ' ') continue;  // only gives a named star's constellation
    if (d.Constel < 1 || d.Constel > Constellation_Count) continue;
    auto& e = lists[d.Constel];

    // The star's place in Stars: the first free one. The stored counts fit
    // the records; a list that proves too short is lengthened rather than
    // written past.
    std::size_t k = 1;
    while (k < e.Stars.size() && e.Stars[k] != 0) ++k;
    Reach(e.Stars, k);
    e.Stars[k] = d.StarIdx;
    const auto place = static_cast<std::uint8_t>(std::min<std::size_t>(k, 255));

    const std::size_t b = d.BayerSlot;  // 0 (no letter): the scratch place
    Reach(e.Bayer, b);
    Reach(e.BayerSlot, b);
    Reach(e.IsGreek, b);
    e.Bayer[b] = Bayer_Text(d);
    e.BayerSlot[b] = place;
    e.IsGreek[b] = d.IsGreek != 0;

    const std::size_t f = d.FlamSlot;
    Reach(e.Flamsteed, f);
    Reach(e.FlamSlot, f);
    e.Flamsteed[f] = d.Flamsteed;
    e.FlamSlot[f] = place;
  }
  Constellation_Designations.swap(lists);
  return true;
}

bool Load_Constellation_Names(std::string* error) {
  std::vector<std::uint8_t> a, n, w;
  if (!Fetch_Program_Table(Table_Abbrevs, a, error) || !Fetch_Program_Table(Table_Names, n, error) ||
      !Fetch_Program_Table(Table_Name_Widths, w, error)) {
    return false;
  }
  std::vector<std::string> abbrevs = Split_Stored_Text(a);
  std::vector<std::string> names = Split_Stored_Text(n);
  std::vector<std::int32_t> widths;
  const std::size_t count = Constellation_Count + 1;
  if (abbrevs.size() != count || names.size() != count || !Copy_Records(w, widths) || widths.size() != count) {
    return Fail(error, "The constellation tables (103, 104, 106) do not hold 89 entries each.");
  }
  names[Corona_Australis] = Corona_Australis_Name;

  Constel_Abbrevs.swap(abbrevs);
  Constel_Names.swap(names);
  Constel_Name_Widths.swap(widths);
  return true;
}

bool Load_Constellation_Guides(std::string* error) {
  std::vector<std::uint8_t> bytes;
  if (!Fetch_Program_Table(Table_Guides, bytes, error)) return false;
  std::vector<Constel_Guide> guides;
  if (!Copy_Records(bytes, guides) || guides.size() != static_cast<std::size_t>(stardata::Guide_Segment_Count)) {
    return Fail(error, "The constellation figures (table 122) do not hold the expected segments.");
  }
  for (const Constel_Guide& g : guides) {
    if (g.Star1 < stardata::First_Star || g.Star1 > stardata::Tier1_Last || g.Star2 < stardata::First_Star ||
        g.Star2 > stardata::Tier1_Last) {
      return Fail(error, "A constellation figure (table 122) joins a star outside the brightest tier.");
    }
  }
  Constel_Guides.swap(guides);
  Add_Extra_Constellation_Lines();
  return true;
}

void Add_Extra_Constellation_Lines() {
  // Only on the stored figures as loaded: a second call changes nothing.
  if (Constel_Guides.size() != static_cast<std::size_t>(stardata::Guide_Segment_Count)) return;
  Constel_Guides[stardata::Guide_Patch_Segment_1] = {stardata::Star_Alpha_Hya, stardata::Star_Upsilon1_Hya};
  Constel_Guides[stardata::Guide_Patch_Segment_2] = {stardata::Star_Upsilon1_Hya, stardata::Star_Lambda_Hya};
  for (const auto& seg : stardata::Guide_Extra_Segments) Constel_Guides.push_back({seg[0], seg[1]});
}

void Initialise_Designations() {
  Star_Designations.assign(1, Star_Designation{0, 0, 0, 0, ' ', ' ', ' ', 0, 0});
  Desig_Index.assign(1, 0);
  Desig_Overflow.clear();
  Constellation_Designations.assign(1, Constellation_Designations_Entry{});
  Constel_Abbrevs.assign(1, std::string());
  Constel_Names.assign(1, std::string());
  Constel_Name_Widths.assign(1, 0);
  Constel_Guides.assign(1, Constel_Guide{});
}

}  // namespace mv
