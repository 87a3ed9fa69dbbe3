// The ground of the tests that drive the Star Atlas window: the catalogue
// and drawing objects ready (atlas_fixture.h) at the tests' day in GMT, the
// window closed again after each test.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "app/shell/editor_install.h"
#include "atlas/atlas_window.h"
#include "atlas/chart_options.h"
#include "atlas/tests/atlas_fixture.h"
#include "core/time_zone.h"

namespace mv::atlas_test {

class Atlas_Window_Test : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(Atlas_Ready(1200, 700, &error)) << error;
    Use_Shared_Drawing_Objects();
    Now_JD = Test_Day;
    TZ_Bias = 0;
  }
  void TearDown() override { PlotStars().Close(); }
  // The window opened, with its Plotting Options beside it.
  void Open() {
    Open_Star_Atlas();
    ASSERT_TRUE(PlotOptions().Is_Open());
  }
};

}  // namespace mv::atlas_test
