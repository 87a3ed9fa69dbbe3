#include "platform/conventions.h"
#include "platform/seam.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

TEST(Conventions, RoundingSendsTiesToEven) {
  struct Case { double x; int decimals; double want; };
  const Case cases[] = {
      {0.5, 0, 0.0}, {1.5, 0, 2.0}, {2.5, 0, 2.0}, {-0.5, 0, -0.0},
      {-1.5, 0, -2.0}, {0.25, 1, 0.2}, {0.35, 1, 0.4}, {123.45, 1, 123.4},
  };
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(mv::Round_Even(c.x, c.decimals), c.want) << c.x;
  }
  EXPECT_EQ(mv::To_Long(2.5), 2);
  EXPECT_EQ(mv::To_Long(3.5), 4);
  EXPECT_EQ(mv::To_Int(40000.0), 32767);
  EXPECT_EQ(mv::To_Long(std::nan("")), 0);
}

TEST(Conventions, BooleansAreSixteenBitMinusOne) {
  EXPECT_EQ(mv::To_VB(true), -1);
  EXPECT_EQ(mv::To_VB(false), 0);
  EXPECT_TRUE(mv::Is_True(1));
  EXPECT_FALSE(mv::Is_True(0));
}

// A seam answers through what is bound to it; used unbound it names itself
// instead of quietly doing nothing.
struct Tide_Source {
  virtual ~Tide_Source() = default;
  virtual int Height_Cm() = 0;
};
struct Fixed_Tide : Tide_Source {
  explicit Fixed_Tide(int h) : h_(h) {}
  int Height_Cm() override { return h_; }
  int h_;
};

TEST(Seam, AnswersThroughWhatIsBoundAndNamesItselfWhenNothingIs) {
  static mv::Seam<Tide_Source> tides("Tide_Source");
  try {
    tides().Height_Cm();
    ADD_FAILURE() << "an unbound seam answered";
  } catch (const mv::Seam_Unbound& e) {
    EXPECT_NE(std::string(e.what()).find("Tide_Source"), std::string::npos) << e.what();
  }
  Fixed_Tide spring(420), neap(180);
  tides.Bind(&spring);
  EXPECT_EQ(tides().Height_Cm(), 420);
  {
    mv::Seam_Binding<Tide_Source> during(tides, neap);
    EXPECT_EQ(tides().Height_Cm(), 180);
  }
  EXPECT_EQ(tides().Height_Cm(), 420);
  tides.Bind(nullptr);
  EXPECT_FALSE(tides.Bound());
  EXPECT_THROW(tides().Height_Cm(), mv::Seam_Unbound);
}

// Start-up can be checked against every seam the program links: an unbound
// one is named until it is bound; one that answers only while a window is
// open is not expected to be bound at start-up.
TEST(Seam, EveryUnboundSeamIsListedByName) {
  auto listed = [](const char* name) {
    const auto names = mv::Unbound_Seams();
    return std::find(names.begin(), names.end(), name) != names.end();
  };
  Fixed_Tide spring(420);
  {
    mv::Seam<Tide_Source> tides("Tide_Table"), open_only("Tide_Window", mv::Seam_Life::While_Open);
    EXPECT_TRUE(listed("Tide_Table"));
    EXPECT_FALSE(listed("Tide_Window"));
    tides.Bind(&spring);
    EXPECT_FALSE(listed("Tide_Table"));
    tides.Bind(nullptr);
    EXPECT_TRUE(listed("Tide_Table"));
  }
  EXPECT_FALSE(listed("Tide_Table"));  // gone with its scope
}

}  // namespace
