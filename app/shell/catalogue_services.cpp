// Loading the star data, and what the catalogue asks of the program:
// the current time and the ship's dead-reckoned position.
#include "app/shell/catalogue_services.h"

#include <string>

#include "app/shell/shell.h"
#include "app/settings/user_data.h"
#include "catalogue/catalogue_context.h"
#include "catalogue/catalogue_startup.h"
#include "catalogue/star_body_table.h"
#include "core/dead_reckoning.h"
#include "platform/application.h"

namespace mv {

void Load_Star_Data() {
  std::string error;
  if (!Catalogue_Startup_Load(&error)) {
    // The program goes on with what did load; the user learns which
    // table is missing rather than seeing an empty star list unexplained.
    Message_Box("The star data could not be loaded:\n" + error, "Star Data", MB_OK);
  }
}

namespace {

// The program's clock and the ship's place, as the catalogue asks for them.
class Shell_Catalogue_Context final : public Catalogue_Context {
 public:
  double Now_JD() const override { return mv::Now_JD; }
  bool Ship_Position(double day_number_ut, float& lat_rad, float& longt_rad) const override {
    float course = 0.0F, speed = 0.0F;
    return Calc_DR_Position(DR_Settings_Of(User_Settings), day_number_ut, lat_rad, longt_rad, course, speed) ==
           DR_Answer::Known;
  }
};

}  // namespace

void Use_Catalogue_Services() {
  static Shell_Catalogue_Context context;
  Catalogue_Services.Bind(&context);
}

}  // namespace mv
