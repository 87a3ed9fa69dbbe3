// The byte order every file of the program is written in: each number's
// bytes laid out least significant first, checked against the IEEE 754 and
// two's-complement encodings written out by hand.
#include "core/little_endian.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Bytes = std::vector<std::uint8_t>;

template <class T>
Bytes Appended(T v) {
  Bytes b;
  mv::Append_LE(b, v);
  return b;
}

TEST(Little_Endian, Numbers_Lay_Out_Least_Significant_Byte_First) {
  EXPECT_EQ(Appended<std::uint8_t>(0xA5), (Bytes{0xA5}));
  EXPECT_EQ(Appended<std::int16_t>(-1), (Bytes{0xFF, 0xFF}));    // a True Boolean
  EXPECT_EQ(Appended<std::int16_t>(-2), (Bytes{0xFE, 0xFF}));
  EXPECT_EQ(Appended<std::uint16_t>(0xABCD), (Bytes{0xCD, 0xAB}));
  EXPECT_EQ(Appended<std::int32_t>(0x01020304), (Bytes{0x04, 0x03, 0x02, 0x01}));
  EXPECT_EQ(Appended<std::int32_t>(-300), (Bytes{0xD4, 0xFE, 0xFF, 0xFF}));
  EXPECT_EQ(Appended<float>(1.0F), (Bytes{0x00, 0x00, 0x80, 0x3F}));     // 0x3F800000
  EXPECT_EQ(Appended<float>(-2.5F), (Bytes{0x00, 0x00, 0x20, 0xC0}));    // 0xC0200000
  EXPECT_EQ(Appended<double>(1.0), (Bytes{0, 0, 0, 0, 0, 0, 0xF0, 0x3F}));  // 0x3FF0000000000000
  EXPECT_EQ(Appended<double>(-0.1),  // 0xBFB999999999999A
            (Bytes{0x9A, 0x99, 0x99, 0x99, 0x99, 0x99, 0xB9, 0xBF}));
}

TEST(Little_Endian, Appending_Adds_After_What_Is_There) {
  Bytes b{7};
  mv::Append_LE<std::uint16_t>(b, 0x0102);
  mv::Append_LE<std::int32_t>(b, -1);
  EXPECT_EQ(b, (Bytes{7, 0x02, 0x01, 0xFF, 0xFF, 0xFF, 0xFF}));
}

TEST(Little_Endian, Values_Come_Back_Unchanged_From_Any_Offset) {
  // One byte before each value: nothing may assume the place is aligned.
  Bytes b(1, 0);
  const double jd = 9497.123456789012;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  mv::Append_LE(b, jd);
  mv::Append_LE(b, std::numeric_limits<std::int32_t>::min());
  mv::Append_LE(b, -0.0F);
  mv::Append_LE(b, nan);
  mv::Append_LE<std::int16_t>(b, -1);
  ASSERT_EQ(b.size(), 1u + 8 + 4 + 4 + 4 + 2);
  const std::uint8_t* p = b.data() + 1;
  EXPECT_EQ(mv::Load_LE<double>(p), jd);
  EXPECT_EQ(mv::Load_LE<std::int32_t>(p + 8), std::numeric_limits<std::int32_t>::min());
  const float zero = mv::Load_LE<float>(p + 12);
  EXPECT_EQ(zero, 0.0F);
  EXPECT_TRUE(std::signbit(zero));
  EXPECT_TRUE(std::isnan(mv::Load_LE<float>(p + 16)));
  EXPECT_EQ(mv::Load_LE<std::int16_t>(p + 20), -1);

  // Storing in place writes the same bytes appending does.
  std::uint8_t at[5] = {0xEE, 0, 0, 0, 0};
  mv::Store_LE(at + 1, 1.0F);
  EXPECT_EQ(Bytes(at, at + 5), (Bytes{0xEE, 0x00, 0x00, 0x80, 0x3F}));
}

}  // namespace
