// The drawing, time and zone records every layer passes around: rectangles
// and points in pixels, a calendar date and time, the font, bitmap, brush
// and text-layout descriptions the drawing calls take, and the system's
// time zone as the platform reads it. Plain C++, no
// toolkit: the platform layer draws with them and the libraries above it,
// the magnetic variation library among them, publish them.
#pragma once

#include <cstdint>
#include <string>

namespace mv {

struct RECT {
  std::int32_t Left = 0;
  std::int32_t Top = 0;
  std::int32_t Right = 0;
  std::int32_t Bottom = 0;
};

struct POINTAPI {
  std::int32_t X = 0;
  std::int32_t Y = 0;
};

// A calendar date and time of day. A negative year is a year before
// Christ (-1 is 1 BC); there is no year 0. Weekdays run 1 (Sunday) to 7.
struct SYSTEMTIME {
  std::int16_t wYear = 0;
  std::int16_t wMonth = 0;
  std::int16_t wDayOfWeek = 0;
  std::int16_t wDay = 0;
  std::int16_t wHour = 0;
  std::int16_t wMinute = 0;
  std::int16_t wSecond = 0;
  std::int16_t wMilliseconds = 0;
};

struct LOGFONT {
  std::int32_t lfHeight = 0;       // negative: character height in pixels
  std::int32_t lfWidth = 0;
  std::int32_t lfEscapement = 0;   // tenths of a degree, anticlockwise
  std::int32_t lfOrientation = 0;
  std::int32_t lfWeight = 0;       // 400 normal, 700 bold
  std::uint8_t lfItalic = 0;
  std::uint8_t lfUnderline = 0;
  std::uint8_t lfStrikeOut = 0;
  std::uint8_t lfCharSet = 0;
  std::uint8_t lfOutPrecision = 0;
  std::uint8_t lfClipPrecision = 0;
  std::uint8_t lfQuality = 0;
  std::uint8_t lfPitchAndFamily = 0;
  char lfFaceName[32] = {};
};

struct BITMAP {
  std::int32_t bmType = 0;
  std::int32_t bmWidth = 0;
  std::int32_t bmHeight = 0;
  std::int32_t bmWidthBytes = 0;
  std::int16_t bmPlanes = 0;
  std::int16_t bmBitsPixel = 0;
  void* bmBits = nullptr;
};

struct LOGBRUSH {
  std::int32_t lbStyle = 0;
  std::int32_t lbColor = 0;  // 0x00BBGGRR
  std::int32_t lbHatch = 0;
};

struct DRAWTEXTPARAMS {
  std::int32_t cbSize = 0;
  std::int32_t iTabLength = 0;
  std::int32_t iLeftMargin = 0;
  std::int32_t iRightMargin = 0;
  std::int32_t uiLengthDrawn = 0;
};

// The system's zone, laid out as the Windows time-zone record: biases in
// minutes with UT = local + bias; a transition date gives its month, the
// weekday in wDayOfWeek (0 = Sunday), the week in wDay (1..4, 5 = last)
// and the local clock time of the change; wMonth 0 means no summer time.
struct TIME_ZONE_INFORMATION {
  std::int32_t Bias = 0;
  std::string StandardName;
  SYSTEMTIME StandardDate;
  std::int32_t StandardBias = 0;
  std::string DaylightName;
  SYSTEMTIME DaylightDate;
  std::int32_t DaylightBias = 0;
};

// One change of a zone's clocks: its instant in milliseconds since
// 1970-01-01 UTC, the offsets in force before and after it (minutes east,
// local = UT + offset), and whether the zone database counts each side as
// summer time (a daylight saving offset other than none; a zone that the
// database keeps on a negative one in winter counts that as its summer's
// other side all the same).
struct ZONE_CLOCK_CHANGE {
  std::int64_t UtcMsecs = 0;
  std::int32_t OffsetBefore = 0;
  std::int32_t OffsetAfter = 0;
  bool DaylightBefore = false;
  bool DaylightAfter = false;
};

// Answers of a zone reader, as the system gives them.
inline constexpr std::uint32_t TIME_ZONE_ID_UNKNOWN = 0;   // no summer time
inline constexpr std::uint32_t TIME_ZONE_ID_STANDARD = 1;  // standard time now
inline constexpr std::uint32_t TIME_ZONE_ID_DAYLIGHT = 2;  // summer time now
inline constexpr std::uint32_t TIME_ZONE_ID_INVALID = 0xFFFFFFFFu;

}  // namespace mv
