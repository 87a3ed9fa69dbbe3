#include "platform/timezone.h"

#include <QDateTime>
#include <QTimeZone>

namespace mv {

namespace {

// A transition as the Windows rule of the local clock before the change:
// its month, weekday (0 = Sunday), which such weekday of the month (5 =
// the last) and the clock time.
SYSTEMTIME Rule_Of(const QDateTime& local) {
  const QDate d = local.date();
  const QTime t = local.time();
  SYSTEMTIME s;
  s.wYear = 0;  // a rule that recurs every year
  s.wMonth = static_cast<std::int16_t>(d.month());
  s.wDayOfWeek = static_cast<std::int16_t>(d.dayOfWeek() % 7);
  s.wDay = static_cast<std::int16_t>(d.day() + 7 > d.daysInMonth() ? 5 : (d.day() - 1) / 7 + 1);
  s.wHour = static_cast<std::int16_t>(t.hour());
  s.wMinute = static_cast<std::int16_t>(t.minute());
  s.wSecond = static_cast<std::int16_t>(t.second());
  return s;
}

// Seconds east of UTC to whole minutes, halves away from zero (a local
// mean time of the database keeps its seconds).
int Minutes_Of(int seconds) { return seconds >= 0 ? (seconds + 30) / 60 : -((-seconds + 30) / 60); }

// The offset in force at an instant, minutes east. The database begins each
// zone with the local mean time of its place; before the zone's first
// standard time the zone is taken to keep that standard time.
int Offset_In_Force(const QTimeZone& zone, const QDateTime& at) {
  if (zone.abbreviation(at) == QStringLiteral("LMT")) {
    const QTimeZone::OffsetData first = zone.nextTransition(at);
    if (first.atUtc.isValid()) return Minutes_Of(first.offsetFromUtc);
  }
  return Minutes_Of(zone.offsetFromUtc(at));
}

// The zone's names cost more than the rest of the reading together: they
// are read for the zone as it is now, not for each instant asked about.
enum class Names { Read, Left_Out };

std::uint32_t Read(const QTimeZone& zone, const QDateTime& now, TIME_ZONE_INFORMATION& info,
                   Names names = Names::Read) {
  info = TIME_ZONE_INFORMATION{};
  if (!zone.isValid() || !now.isValid()) return TIME_ZONE_ID_INVALID;
  if (names == Names::Read) {
    info.StandardName = zone.displayName(QTimeZone::StandardTime, QTimeZone::LongName).toStdString();
    info.DaylightName = zone.displayName(QTimeZone::DaylightTime, QTimeZone::LongName).toStdString();
  }
  const int in_force = Offset_In_Force(zone, now);
  info.Bias = -in_force;

  // The year's changes of the clocks. The change into the larger offset is
  // the start of summer time, the other its end; this also reads zones that
  // the database describes with a negative summer offset in winter.
  const int year = now.toUTC().date().year();
  const QDateTime from(QDate(year, 1, 1), QTime(0, 0), Qt::UTC);
  const QDateTime to(QDate(year + 1, 1, 1), QTime(0, 0), Qt::UTC);
  const auto changes = zone.hasTransitions() ? zone.transitions(from, to) : QTimeZone::OffsetDataList{};
  const QTimeZone::OffsetData* into_summer = nullptr;
  const QTimeZone::OffsetData* into_winter = nullptr;
  for (const auto& c : changes) {
    const int before = zone.offsetFromUtc(c.atUtc.addSecs(-1));
    if (c.offsetFromUtc > before && !into_summer) into_summer = &c;
    if (c.offsetFromUtc < before && !into_winter) into_winter = &c;
  }
  if (!into_summer || !into_winter) return TIME_ZONE_ID_UNKNOWN;

  const int summer = into_summer->offsetFromUtc;
  const int winter = into_winter->offsetFromUtc;
  info.Bias = -Minutes_Of(winter);
  info.StandardBias = 0;
  info.DaylightBias = -(Minutes_Of(summer) - Minutes_Of(winter));
  // Each change is stated in the clock time that holds just before it.
  info.DaylightDate = Rule_Of(into_summer->atUtc.toOffsetFromUtc(winter));
  info.StandardDate = Rule_Of(into_winter->atUtc.toOffsetFromUtc(summer));
  if (in_force == Minutes_Of(summer)) return TIME_ZONE_ID_DAYLIGHT;
  // A year whose clocks also changed otherwise (a new standard offset, a
  // war's double summer time): the answer still gives the offset in force.
  if (in_force != Minutes_Of(winter)) info.StandardBias = -in_force - info.Bias;
  return TIME_ZONE_ID_STANDARD;
}

// The first change of the offset after `after` up to `until`.
bool Change_After(const QTimeZone& zone, const QDateTime& after, const QDateTime& until, ZONE_CLOCK_CHANGE& change) {
  change = ZONE_CLOCK_CHANGE{};
  if (!zone.isValid() || !after.isValid() || !zone.hasTransitions()) return false;
  const QTimeZone::OffsetData before = zone.offsetData(after);
  const int offset_before = Minutes_Of(before.offsetFromUtc);
  QDateTime from = after;
  for (;;) {
    const QTimeZone::OffsetData next = zone.nextTransition(from);
    if (!next.atUtc.isValid() || next.atUtc <= from || next.atUtc > until) return false;
    if (Minutes_Of(next.offsetFromUtc) != offset_before) {
      change.UtcMsecs = next.atUtc.toMSecsSinceEpoch();
      change.OffsetBefore = offset_before;
      change.OffsetAfter = Minutes_Of(next.offsetFromUtc);
      change.DaylightBefore = before.daylightTimeOffset != 0;
      change.DaylightAfter = next.daylightTimeOffset != 0;
      return true;
    }
    from = next.atUtc;  // a change of the names alone
  }
}

}  // namespace

std::uint32_t Read_System_Time_Zone(TIME_ZONE_INFORMATION& info) {
  return Read(QTimeZone::systemTimeZone(), QDateTime::currentDateTimeUtc(), info);
}

std::uint32_t Read_System_Time_Zone_At(std::int64_t utc_msecs, TIME_ZONE_INFORMATION& info) {
  return Read(QTimeZone::systemTimeZone(), QDateTime::fromMSecsSinceEpoch(utc_msecs, Qt::UTC), info, Names::Left_Out);
}

bool Read_System_Zone_Change(std::int64_t after_utc_msecs, std::int64_t until_utc_msecs, ZONE_CLOCK_CHANGE& change) {
  return Change_After(QTimeZone::systemTimeZone(), QDateTime::fromMSecsSinceEpoch(after_utc_msecs, Qt::UTC),
                      QDateTime::fromMSecsSinceEpoch(until_utc_msecs, Qt::UTC), change);
}

bool Read_Zone_Change(const std::string& zone_id, std::int64_t after_utc_msecs, std::int64_t until_utc_msecs,
                      ZONE_CLOCK_CHANGE& change) {
  const QByteArray id = QByteArray::fromStdString(zone_id);
  if (!QTimeZone::isTimeZoneIdAvailable(id)) {
    change = ZONE_CLOCK_CHANGE{};
    return false;
  }
  return Change_After(QTimeZone(id), QDateTime::fromMSecsSinceEpoch(after_utc_msecs, Qt::UTC),
                      QDateTime::fromMSecsSinceEpoch(until_utc_msecs, Qt::UTC), change);
}

std::uint32_t Read_Time_Zone(const std::string& zone_id, std::int64_t utc_msecs, TIME_ZONE_INFORMATION& info) {
  const QByteArray id = QByteArray::fromStdString(zone_id);
  if (!QTimeZone::isTimeZoneIdAvailable(id)) {
    info = TIME_ZONE_INFORMATION{};
    return TIME_ZONE_ID_INVALID;
  }
  return Read(QTimeZone(id), QDateTime::fromMSecsSinceEpoch(utc_msecs, Qt::UTC), info);
}

}  // namespace mv
