#include "screens/catalogue_star_list.h"

#include <utility>

#include "catalogue/altaz_rows.h"
#include "catalogue/catalogue_context.h"
#include "catalogue/catalogue_numbers.h"
#include "catalogue/catalogue_startup.h"
#include "catalogue/designations.h"
#include "catalogue/star_body_table.h"
#include "catalogue/star_table_sort.h"

namespace mv {

namespace {

void Copy_Row(const Star_Data& d, Star_Entry& s) {
  s.RA = d.RA;
  s.Dec = d.Dec;
  s.LastPrecess = d.LastPrecess;
  s.Alt = d.TAlt;
  s.SextAlt = d.ObsAlt;
  s.Az = d.Az;
  s.sAlt = d.sAlt;
  s.sAz = d.sAz;
  s.sSD = d.sSD;
  s.sTC = d.sTC;
  s.sRA = d.sRA;
  s.sDec = d.sDec;
  s.sSHA = d.sSHA;
  s.sGHA = d.sGHA;
  s.sMag = d.sMag;
  s.Name = d.Name;
  s.sDesig = d.sDesig;
  s.Constel = d.Constel;
  s.IsGreek = d.IsGreek != 0 ? 1 : 0;
}

}  // namespace

std::vector<std::int32_t>& Catalogue_Star_List::Sort_Order() { return Star_Sort_Order; }

std::int32_t Catalogue_Star_List::Upper_Bound() const { return Star_Table_Upper_Bound(); }

void Catalogue_Star_List::Write_Back() {
  const std::int32_t last = Star_Table_Upper_Bound();
  for (auto& [e, c] : copies_) {
    if (e < 0 || e > last || c.entry.LastPrecess == c.table_last_precess) continue;
    Star_Table[e].LastPrecess = c.entry.LastPrecess;
    c.table_last_precess = c.entry.LastPrecess;
  }
}

Star_Entry& Catalogue_Star_List::Entry(std::int32_t e) {
  if (e < 0 || e > Star_Table_Upper_Bound()) {
    outside_ = Star_Entry{};
    return outside_;
  }
  Copy& c = copies_[e];
  Star_Data& d = Star_Table[e];
  if (c.entry.LastPrecess != c.table_last_precess) d.LastPrecess = c.entry.LastPrecess;
  Copy_Row(d, c.entry);
  c.table_last_precess = d.LastPrecess;
  return c.entry;
}

void Catalogue_Star_List::Calc_Table() {
  Write_Back();
  copies_.clear();
  error_.clear();
  // The shell loads the catalogue when the main window is first activated;
  // a list asked for before that loads it here.
  if (Star_Table_Upper_Bound() == 0 && !Catalogue_Startup_Load(&error_)) return;
  Stars_Calc_Table(&error_);
}

void Catalogue_Star_List::Format_Table(double now_jd) {
  Write_Back();
  if (Catalogue_Now() == now_jd) {
    Stars_Format_Table();
    return;
  }
  // The table computes for the catalogue's clock: it reads the instant
  // asked for while it does, the ship's place as the program has it.
  struct At_Instant final : Catalogue_Context {
    const Catalogue_Context& program;
    double jd;
    At_Instant(const Catalogue_Context& p, double t) : program(p), jd(t) {}
    double Now_JD() const override { return jd; }
    bool Ship_Position(double day_number_ut, float& lat_rad, float& longt_rad) const override {
      return program.Ship_Position(day_number_ut, lat_rad, longt_rad);
    }
  } at_instant(Catalogue_Services(), now_jd);
  Seam_Binding<Catalogue_Context> clock(Catalogue_Services, at_instant);
  Stars_Format_Table();
}

void Catalogue_Star_List::Sort(const std::string& key, bool ascending) {
  Write_Back();
  Stars_Sort_Key(key, ascending);
}

std::int32_t Catalogue_Star_List::List_Option() const { return Star_List_Option; }
float Catalogue_Star_List::Filter_Value_1() const { return Star_Filter_Value_1; }
float Catalogue_Star_List::Filter_Value_2() const { return Star_Filter_Value_2; }

const std::vector<std::int32_t>& Catalogue_Star_List::HD_Numbers() const { return mv::HD_Numbers; }
const std::vector<std::int32_t>& Catalogue_Star_List::HIP_Numbers() const { return mv::HIP_Numbers; }

const std::vector<std::array<std::int32_t, 3>>& Catalogue_Star_List::Tycho_Numbers() const {
  const auto& source = mv::Tycho_Numbers;
  if (!Tycho_Numbers_Loaded()) {
    // Not loaded: no entry for any star, so the column stays empty.
    tycho_.clear();
    tycho_source_size_ = 0;
  } else if (tycho_source_size_ != source.size()) {
    tycho_.resize(source.size());
    for (std::size_t i = 0; i < source.size(); ++i)
      tycho_[i] = {source[i].TYC1, source[i].TYC2, source[i].TYC3};
    tycho_source_size_ = source.size();
  }
  return tycho_;
}

void Catalogue_Star_List::Load_Catalogue(std::int32_t data_column) {
  error_.clear();
  if (data_column == 14 && !HD_Numbers_Loaded()) Load_HD_Numbers(&error_);
  if (data_column == 15 && !HIP_Numbers_Loaded()) Load_HIP_Numbers(&error_);
  if (data_column == 16 && !Tycho_Numbers_Loaded()) Load_Tycho_Numbers(&error_);
}

const std::vector<std::string>& Catalogue_Star_List::Constel_Names() const { return mv::Constel_Names; }
const std::vector<std::string>& Catalogue_Star_List::Constel_Abbrevs() const { return mv::Constel_Abbrevs; }
const std::vector<std::int32_t>& Catalogue_Star_List::Constel_Name_Widths() const { return mv::Constel_Name_Widths; }
bool Catalogue_Star_List::Show_Cyrillic() const { return Is_True(mv::Show_Cyrillic); }

}  // namespace mv
