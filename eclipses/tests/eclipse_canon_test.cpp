// Every solar and lunar eclipse of 2000-2030 against NASA's Five Millennium
// Catalogs of Solar and Lunar Eclipses (Espenak and Meeus, NASA/GSFC): the
// year's list must hold each catalogued eclipse, of the same kind and on the
// same date, and no other; greatest eclipse must agree; and every eclipse's
// contacts must stand in their order around greatest eclipse.
//
// The solar catalogue gives greatest eclipse in dynamical time to the
// second, the lunar one in universal time to the minute. Greatest eclipse is
// a geocentric instant, so solar eclipses are compared in dynamical time
// (ours: universal time plus our own Delta T) and do not depend on the
// catalogue's extrapolated Delta T; lunar ones are compared in universal
// time, where the minute's rounding and the two Delta T's (a few seconds
// apart in the later years) add to the method's own error.
//
// NASA's kinds: solar P partial, A annular, T total, H hybrid (2014 Apr 29 is
// annular and non-central: the shadow axis passes just clear of the Earth);
// lunar N penumbral, P partial, T total.
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/calendar.h"
#include "core/time_primer.h"
#include "core/time_zone.h"
#include "eclipses/tests/eclipse_support.h"

namespace {

using eclipse_test::Minute;
using eclipse_test::Second;
using eclipse_test::Source_Stand_In;
using eclipse_test::UT;

struct Catalogued {
  int year, month, day, hour, minute, second;  // solar: TD to the second; lunar: UT to the minute
  bool solar;
  char type;
};

const Catalogued Canon[] = {
    {2000, 1, 21, 4, 44, 0, false, 'T'},
    {2000, 2, 5, 12, 50, 27, true, 'P'},
    {2000, 7, 1, 19, 33, 34, true, 'P'},
    {2000, 7, 16, 13, 56, 0, false, 'T'},
    {2000, 7, 31, 2, 14, 8, true, 'P'},
    {2000, 12, 25, 17, 35, 57, true, 'P'},
    {2001, 1, 9, 20, 21, 0, false, 'T'},
    {2001, 6, 21, 12, 4, 46, true, 'T'},
    {2001, 7, 5, 14, 55, 0, false, 'P'},
    {2001, 12, 14, 20, 53, 1, true, 'A'},
    {2001, 12, 30, 10, 29, 0, false, 'N'},
    {2002, 5, 26, 12, 3, 0, false, 'N'},
    {2002, 6, 10, 23, 45, 22, true, 'A'},
    {2002, 6, 24, 21, 27, 0, false, 'N'},
    {2002, 11, 20, 1, 47, 0, false, 'N'},
    {2002, 12, 4, 7, 32, 16, true, 'T'},
    {2003, 5, 16, 3, 40, 0, false, 'T'},
    {2003, 5, 31, 4, 9, 22, true, 'A'},
    {2003, 11, 9, 1, 19, 0, false, 'T'},
    {2003, 11, 23, 22, 50, 22, true, 'T'},
    {2004, 4, 19, 13, 35, 5, true, 'P'},
    {2004, 5, 4, 20, 30, 0, false, 'T'},
    {2004, 10, 14, 3, 0, 23, true, 'P'},
    {2004, 10, 28, 3, 4, 0, false, 'T'},
    {2005, 4, 8, 20, 36, 51, true, 'H'},
    {2005, 4, 24, 9, 55, 0, false, 'N'},
    {2005, 10, 3, 10, 32, 47, true, 'A'},
    {2005, 10, 17, 12, 3, 0, false, 'P'},
    {2006, 3, 14, 23, 48, 0, false, 'N'},
    {2006, 3, 29, 10, 12, 23, true, 'T'},
    {2006, 9, 7, 18, 51, 0, false, 'P'},
    {2006, 9, 22, 11, 41, 16, true, 'A'},
    {2007, 3, 3, 23, 21, 0, false, 'T'},
    {2007, 3, 19, 2, 32, 57, true, 'P'},
    {2007, 8, 28, 10, 37, 0, false, 'T'},
    {2007, 9, 11, 12, 32, 24, true, 'P'},
    {2008, 2, 7, 3, 56, 10, true, 'A'},
    {2008, 2, 21, 3, 26, 0, false, 'T'},
    {2008, 8, 1, 10, 22, 12, true, 'T'},
    {2008, 8, 16, 21, 10, 0, false, 'P'},
    {2009, 1, 26, 7, 59, 45, true, 'A'},
    {2009, 2, 9, 14, 38, 0, false, 'N'},
    {2009, 7, 7, 9, 39, 0, false, 'N'},
    {2009, 7, 22, 2, 36, 25, true, 'T'},
    {2009, 8, 6, 0, 39, 0, false, 'N'},
    {2009, 12, 31, 19, 23, 0, false, 'P'},
    {2010, 1, 15, 7, 7, 39, true, 'A'},
    {2010, 6, 26, 11, 38, 0, false, 'P'},
    {2010, 7, 11, 19, 34, 38, true, 'T'},
    {2010, 12, 21, 8, 17, 0, false, 'T'},
    {2011, 1, 4, 8, 51, 42, true, 'P'},
    {2011, 6, 1, 21, 17, 18, true, 'P'},
    {2011, 6, 15, 20, 13, 0, false, 'T'},
    {2011, 7, 1, 8, 39, 30, true, 'P'},
    {2011, 11, 25, 6, 21, 24, true, 'P'},
    {2011, 12, 10, 14, 32, 0, false, 'T'},
    {2012, 5, 20, 23, 53, 54, true, 'A'},
    {2012, 6, 4, 11, 3, 0, false, 'P'},
    {2012, 11, 13, 22, 12, 55, true, 'T'},
    {2012, 11, 28, 14, 33, 0, false, 'N'},
    {2013, 4, 25, 20, 7, 0, false, 'P'},
    {2013, 5, 10, 0, 26, 20, true, 'A'},
    {2013, 5, 25, 4, 10, 0, false, 'N'},
    {2013, 10, 18, 23, 50, 0, false, 'N'},
    {2013, 11, 3, 12, 47, 36, true, 'H'},
    {2014, 4, 15, 7, 46, 0, false, 'T'},
    {2014, 4, 29, 6, 4, 33, true, 'A'},
    {2014, 10, 8, 10, 55, 0, false, 'T'},
    {2014, 10, 23, 21, 45, 39, true, 'P'},
    {2015, 3, 20, 9, 46, 47, true, 'T'},
    {2015, 4, 4, 12, 0, 0, false, 'T'},
    {2015, 9, 13, 6, 55, 19, true, 'P'},
    {2015, 9, 28, 2, 47, 0, false, 'T'},
    {2016, 3, 9, 1, 58, 19, true, 'T'},
    {2016, 3, 23, 11, 47, 0, false, 'N'},
    {2016, 8, 18, 9, 42, 0, false, 'N'},
    {2016, 9, 1, 9, 8, 2, true, 'A'},
    {2016, 9, 16, 18, 54, 0, false, 'N'},
    {2017, 2, 11, 0, 44, 0, false, 'N'},
    {2017, 2, 26, 14, 54, 33, true, 'A'},
    {2017, 8, 7, 18, 20, 0, false, 'P'},
    {2017, 8, 21, 18, 26, 40, true, 'T'},
    {2018, 1, 31, 13, 30, 0, false, 'T'},
    {2018, 2, 15, 20, 52, 33, true, 'P'},
    {2018, 7, 13, 3, 2, 16, true, 'P'},
    {2018, 7, 27, 20, 22, 0, false, 'T'},
    {2018, 8, 11, 9, 47, 28, true, 'P'},
    {2019, 1, 6, 1, 42, 38, true, 'P'},
    {2019, 1, 21, 5, 12, 0, false, 'T'},
    {2019, 7, 2, 19, 24, 8, true, 'T'},
    {2019, 7, 16, 21, 31, 0, false, 'P'},
    {2019, 12, 26, 5, 18, 53, true, 'A'},
    {2020, 1, 10, 19, 10, 0, false, 'N'},
    {2020, 6, 5, 19, 25, 0, false, 'N'},
    {2020, 6, 21, 6, 41, 15, true, 'A'},
    {2020, 7, 5, 4, 30, 0, false, 'N'},
    {2020, 11, 30, 9, 43, 0, false, 'N'},
    {2020, 12, 14, 16, 14, 39, true, 'T'},
    {2021, 5, 26, 11, 19, 0, false, 'T'},
    {2021, 6, 10, 10, 43, 7, true, 'A'},
    {2021, 11, 19, 9, 3, 0, false, 'P'},
    {2021, 12, 4, 7, 34, 38, true, 'T'},
    {2022, 4, 30, 20, 42, 36, true, 'P'},
    {2022, 5, 16, 4, 11, 0, false, 'T'},
    {2022, 10, 25, 11, 1, 20, true, 'P'},
    {2022, 11, 8, 10, 59, 0, false, 'T'},
    {2023, 4, 20, 4, 17, 56, true, 'H'},
    {2023, 5, 5, 17, 23, 0, false, 'N'},
    {2023, 10, 14, 18, 0, 41, true, 'A'},
    {2023, 10, 28, 20, 14, 0, false, 'P'},
    {2024, 3, 25, 7, 13, 0, false, 'N'},
    {2024, 4, 8, 18, 18, 29, true, 'T'},
    {2024, 9, 18, 2, 44, 0, false, 'P'},
    {2024, 10, 2, 18, 46, 13, true, 'A'},
    {2025, 3, 14, 6, 59, 0, false, 'T'},
    {2025, 3, 29, 10, 48, 36, true, 'P'},
    {2025, 9, 7, 18, 12, 0, false, 'T'},
    {2025, 9, 21, 19, 43, 4, true, 'P'},
    {2026, 2, 17, 12, 13, 6, true, 'A'},
    {2026, 3, 3, 11, 33, 0, false, 'T'},
    {2026, 8, 12, 17, 47, 6, true, 'T'},
    {2026, 8, 28, 4, 13, 0, false, 'P'},
    {2027, 2, 6, 16, 0, 48, true, 'A'},
    {2027, 2, 20, 23, 13, 0, false, 'N'},
    {2027, 7, 18, 16, 3, 0, false, 'N'},
    {2027, 8, 2, 10, 7, 50, true, 'T'},
    {2027, 8, 17, 7, 14, 0, false, 'N'},
    {2028, 1, 12, 4, 13, 0, false, 'P'},
    {2028, 1, 26, 15, 8, 59, true, 'A'},
    {2028, 7, 6, 18, 19, 0, false, 'P'},
    {2028, 7, 22, 2, 56, 40, true, 'T'},
    {2028, 12, 31, 16, 52, 0, false, 'T'},
    {2029, 1, 14, 17, 13, 48, true, 'P'},
    {2029, 6, 12, 4, 6, 13, true, 'P'},
    {2029, 6, 26, 3, 22, 0, false, 'T'},
    {2029, 7, 11, 15, 37, 19, true, 'P'},
    {2029, 12, 5, 15, 3, 58, true, 'P'},
    {2029, 12, 20, 22, 42, 0, false, 'T'},
    {2030, 6, 1, 6, 29, 13, true, 'A'},
    {2030, 6, 15, 18, 33, 0, false, 'P'},
    {2030, 11, 25, 6, 51, 37, true, 'T'},
    {2030, 12, 9, 22, 27, 0, false, 'N'},
};

std::string Kind_Text(const Catalogued& c) {
  if (!c.solar) return c.type == 'N' ? "Penumbral Lunar Eclipse" : "Lunar Eclipse";
  switch (c.type) {
    case 'A': return "Annular Solar Eclipse";
    case 'T': return "Total Solar Eclipse";
    case 'H': return "Hybrid Solar Eclipse";
    default: return "Partial Solar Eclipse";
  }
}

// The month's eclipse cell as the list writes it: one kind, or two joined
// as "Partial Solar/ Lunar Eclipse".
void Add_To_Cell(std::string& cell, const std::string& kind) {
  if (cell.empty()) {
    cell = kind;
  } else {
    cell = cell.substr(0, cell.find(" Eclipse")) + "/ " + kind;
  }
}

TEST(EclipseCanon, EveryEclipseOf2000To2030) {
  std::map<int, std::vector<Catalogued>> by_year;
  for (const Catalogued& c : Canon) by_year[c.year].push_back(c);
  ASSERT_EQ(by_year.size(), 31u);

  mv::TZ_Bias = 0;
  for (const auto& [year, list] : by_year) {
    SCOPED_TRACE(year);
    mv::Cell_Sheet table;
    mv::Calc_Lunations_Eclipses(Source_Stand_In(year), table);
    ASSERT_EQ(mv::Eclipse_Records.size(), list.size());
    const double delta_t_days = mv::Get_Delta_T(year) / 86400.0;
    std::map<int, std::string> cells;
    for (std::size_t i = 0; i < list.size(); ++i) {
      const Catalogued& c = list[i];
      const mv::Eclipse_Data& e = mv::Eclipse_Records[i];
      SCOPED_TRACE(testing::Message() << c.year << "-" << c.month << "-" << c.day);
      ASSERT_EQ(mv::Is_True(e.Is_Solar), c.solar);
      const double greatest = e.Events[mv::Event_Greatest].JD;
      mv::SYSTEMTIME date{};
      mv::J2000_To_Date(greatest, date, false);
      EXPECT_EQ(date.wMonth, c.month);
      EXPECT_EQ(date.wDay, c.day);
      if (c.solar) {
        const double td = UT(c.year, c.month, c.day, c.hour, c.minute, c.second);
        EXPECT_NEAR(greatest + delta_t_days, td, 10 * Second);
      } else {
        EXPECT_NEAR(greatest, UT(c.year, c.month, c.day, c.hour, c.minute), Minute);
      }
      Add_To_Cell(cells[c.month], Kind_Text(c));

      // Contacts that occur stand in time order around greatest eclipse.
      double before = -1e9;
      for (int k = 0; k < 7; ++k) {
        const double jd = e.Events[k].JD;
        const bool occurs = k == mv::Event_Greatest || k == mv::Event_Pen_In || k == mv::Event_Pen_Out ||
                            ((k == mv::Event_Umb_In || k == mv::Event_Umb_Out) && e.Events[mv::Event_Umb_In].JD != 0) ||
                            ((k == mv::Event_Total_In || k == mv::Event_Total_Out) &&
                             e.Events[mv::Event_Umb_In].JD != 0 && e.Events[mv::Event_Total_In].JD != 0);
        if (!occurs) continue;
        EXPECT_GT(jd, before) << "event " << k;
        before = jd;
      }
    }
    for (int m = 1; m <= 12; ++m) {
      const std::string expected = cells.count(m) ? cells[m] : "";
      EXPECT_EQ(table[static_cast<std::size_t>(m - 1)][9], expected) << "month " << m;
    }
  }
}

}  // namespace
