#pragma once

// DateText: dates as the desktop program shows and reads them. Whatever the
// locale, a date is one of the forms files hold:
//   "M/D/YYYY" (one- or two-digit month and day, four-digit year),
//   optionally followed by "h:mm" or "h:mm:ss" (one or two hour digits) and
//   "AM" or "PM" in any case (without them the hour runs 0 to 23; 12 AM is
//   0:00); or ISO 8601 "YYYY-MM-DD" with an optional "T" or blank and
//   "hh:mm[:ss]".
// Month 1 to 12, a day of that month (leap years counted), minutes and
// seconds 0 to 59. Two-digit years are not dates.

#include <QString>
#include <optional>

#include "platform/core/date_time.h"

namespace velmora::shell {

class DateText {
 public:
  // The start date a new project shows.
  static constexpr const char* kDefaultStartDate = "1/1/2000 12:00 AM";

  static bool isDate(const QString& text);
  static std::optional<core::DateTime> read(const QString& text);

  // The start date on the Method page: "M/D/YYYY hh:mm AM/PM", month and
  // day without a leading zero, the hour 01 to 12 with two digits, English
  // AM and PM: 2/3/2004 14:30 is "2/3/2004 02:30 PM". Seconds are dropped.
  static QString startDateText(const core::DateTime& date);
  // A date text in that form; any other text unchanged, so that the user
  // sees what is stored.
  static QString reformatStartDate(const QString& text);
  // Whether two start-date texts stand for the same start to the minute,
  // as the page shows it. An empty text stands for the default start (a
  // run starts a project without a start date at 1/1/2000 0:00); a text
  // that is no date is the same as no other text, itself included.
  static bool sameStartDate(const QString& one, const QString& other);

  // The revision date in its box: "M/D/YYYY", the date part of the file
  // form, so that what is shown reads back; a stored text that is no date
  // shows as stored.
  static QString revisionDateText(const QString& stored);
  // Whether a stored revision date reads as the same day as the date the
  // box holds (none: the box is empty or holds no date). An empty stored
  // text reads as none; a stored text that is no date is the same as
  // neither.
  static bool sameRevisionDate(const QString& stored, const std::optional<core::DateTime>& date);
};

}  // namespace velmora::shell
