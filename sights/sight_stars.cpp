#include "sights/sight_stars.h"

#include <algorithm>

#include "app/settings/user_data.h"
#include "catalogue/catalogue_constants.h"
#include "catalogue/star_apparent_place.h"
#include "catalogue/star_body_table.h"
#include "catalogue/star_catalogue.h"
#include "catalogue/star_names.h"

namespace mv {

namespace {

class Catalogue_Source final : public Sight_Star_Source {
 public:
  std::int32_t Upper_Bound() const override { return Star_Catalogue_Upper_Bound(); }

  bool Star(std::int32_t id, Sight_Star& out) const override {
    if (id < stardata::First_Star || id > Star_Catalogue_Upper_Bound()) return false;
    const Catalogue_Star& c = Star_Catalogue[static_cast<std::size_t>(id)];
    out.RA = c.RA;
    out.Dec = c.Dec;
    out.LastPrecess = -1.0e12;  // a mean place: always brought to the date
    out.Mag = static_cast<float>(c.Mag) / 1000.0F;
    return true;
  }

  bool Apparent_Place(std::int32_t id, double day_number, double& ra, double& dec) const override {
    if (id < stardata::First_Star) return false;
    return Star_Apparent_Place(id, ra, dec, day_number);
  }

  bool Is_Navigational(std::int32_t id) const override {
    return std::any_of(std::begin(stardata::Nav_Star_Names), std::end(stardata::Nav_Star_Names),
                       [id](const stardata::Nav_Star_Entry& e) { return e.Star == id; });
  }

  void Ensure(std::int32_t limit) override {
    for (std::int32_t tier = 1; tier <= 4; ++tier) {
      if (Star_Catalogue_Upper_Bound() >= limit) return;
      if (Star_Catalogue_Upper_Bound() >= stardata::Tier_Last[tier]) continue;
      if (!Load_Star_Catalogue(tier)) return;  // the stars loaded so far serve
    }
  }
};

// The star and body table: places as last brought to a date, grown and
// computed when the star limit rises. Stars the table does not hold yet
// (or has not computed) come from the catalogue.
class Star_Table_Source final : public Sight_Star_Source {
 public:
  std::int32_t Upper_Bound() const override {
    return std::max(Star_Table_Upper_Bound(), catalogue_.Upper_Bound());
  }

  bool Star(std::int32_t id, Sight_Star& out) const override {
    if (id >= stardata::First_Star && id <= Star_Table_Upper_Bound()) {
      const Star_Data& row = Star_Table[static_cast<std::size_t>(id)];
      if (row.LastPrecess != 0) {
        out.RA = row.RA;
        out.Dec = row.Dec;
        out.LastPrecess = row.LastPrecess;
        out.Mag = row.Mag;
        return true;
      }
    }
    return catalogue_.Star(id, out);
  }

  bool Apparent_Place(std::int32_t id, double day_number, double& ra, double& dec) const override {
    return catalogue_.Apparent_Place(id, day_number, ra, dec);
  }

  bool Is_Navigational(std::int32_t id) const override { return Is_Navigational_Star(id); }

  void Ensure(std::int32_t limit) override {
    catalogue_.Ensure(limit);
    const std::int32_t old_last = Star_Table_Upper_Bound();
    if (old_last >= limit) return;
    const std::int32_t last = Stars_Array_Init(limit);
    if (last > old_last) Stars_Calc_Range(old_last + 1, last);
  }

 private:
  Catalogue_Source catalogue_;
};

std::shared_ptr<Sight_Star_Source>& Current() {
  static std::shared_ptr<Sight_Star_Source> current = Star_Table_Sight_Stars();
  return current;
}

}  // namespace

std::shared_ptr<Sight_Star_Source> Catalogue_Sight_Stars() { return std::make_shared<Catalogue_Source>(); }
std::shared_ptr<Sight_Star_Source> Star_Table_Sight_Stars() { return std::make_shared<Star_Table_Source>(); }

Sight_Star_Source& Sight_Stars() { return *Current(); }

void Set_Sight_Star_Source(std::shared_ptr<Sight_Star_Source> source) {
  Current() = source ? std::move(source) : Star_Table_Sight_Stars();
}

std::int32_t Sight_Nav_Star_Limit() { return stardata::Last_Nav_Star; }

void Check_Stars_Size() { Sight_Stars().Ensure(Sight_Star_Limit); }

}  // namespace mv
