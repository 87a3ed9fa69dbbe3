// The ship's-time commands read numbers out of the clock table's texts:
// no text, however long its numbers, throws or wraps the zone round.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "core/formatting.h"
#include "voyage/ship_time.h"

namespace mv {
namespace {

constexpr double Rad = 57.29577951308232;

// A noon position as the table prints it, with the longitude's degrees and
// minutes (the fourth and fifth words) replaced.
std::string Position_With_Longitude(const std::string& degrees, const std::string& minutes, bool west) {
  const std::string printed =
      Format_Latitude(10.0 / Rad, 0, true) + " " + Format_Longitude((west ? -20.0 : 20.0) / Rad, 0, true);
  std::istringstream in(printed);
  std::vector<std::string> w;
  for (std::string s; in >> s;) w.push_back(s);
  EXPECT_GE(w.size(), 5u) << printed;
  if (w.size() < 5) return printed;
  w[3] = degrees + w[3].substr(w[3].find_first_not_of("0123456789.+-"));
  w[4] = minutes + w[4].substr(w[4].find_first_not_of("0123456789.+-"));
  std::string text;
  for (const std::string& s : w) text += (text.empty() ? "" : " ") + s;
  return text;
}

TEST(ShipTimeTexts, HugeLongitudesGiveTheZoneAtTwelveHours) {
  const std::string digits_400(400, '9');
  const std::string tiny = "0." + std::string(400, '0') + "1";
  struct Case {
    std::string degrees, minutes;
    bool west;
    std::int32_t zone;
  } const cases[] = {
      {digits_400, "00.0", false, 720},           // more than 308 digits
      {digits_400, "00.0", true, -720},
      {"20", digits_400, false, 720},             // the minutes alone too large
      {"9999999999999", "00.0", false, 720},      // would overflow the zone's int
      {"190", "00.0", true, -720},
      {tiny, "00.0", false, 0},                   // too small for a double: 0
      {"20", tiny, true, -60},
      {"20", "00.0", true, -60},                  // as before
  };
  for (const Case& c : cases) {
    const std::string text = Position_With_Longitude(c.degrees, c.minutes, c.west);
    std::int32_t zone = 999;
    bool read = false;
    EXPECT_NO_THROW(read = Zone_From_Position_Text(text, zone)) << text.substr(0, 60);
    EXPECT_TRUE(read) << text.substr(0, 60);
    EXPECT_EQ(zone, c.zone) << text.substr(0, 60);
  }
}

TEST(ShipTimeTexts, HugeMeridianPassagesNudgeTheZoneOnce) {
  const std::string digits_400(400, '9');
  struct Case {
    std::string text;
    std::int32_t zone;
  } const cases[] = {
      {digits_400 + ":00", 60},   // long past noon
      {"-" + digits_400 + ":00", 180},
      {"12:" + digits_400, 60},
      {"11:0." + std::string(400, '0') + "1", 180},
  };
  for (const Case& c : cases) {
    std::int32_t zone = 120;
    bool read = false;
    EXPECT_NO_THROW(read = Zone_For_Meridian_Passage(c.text, zone)) << c.text.substr(0, 40);
    EXPECT_TRUE(read) << c.text.substr(0, 40);
    EXPECT_EQ(zone, c.zone) << c.text.substr(0, 40);
  }
}

}  // namespace
}  // namespace mv
