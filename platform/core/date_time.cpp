#include "platform/core/date_time.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/base/ascii_text.h"
#include "platform/base/calendar.h"
#include "platform/core/runtime_errors.h"

namespace velmora::core {

namespace {

constexpr std::int64_t kSecondsPerDay = 86400;
// Day numbers (days from the zero date) of 1 January 100 and 31 December 9999.
constexpr std::int64_t kFirstDay = -657434;
constexpr std::int64_t kLastDay = 2958465;

using base::daysInMonth;
using base::floorDiv;

const std::int64_t kZeroDateFromEpoch = base::daysFromCivil({1899, 12, 30});

// A date-time split into its day number and its second of the day.
struct DaySecond {
  std::int64_t day = 0;
  std::int64_t second = 0;
};

DaySecond split(double serial) {
  const double whole = std::trunc(serial);
  std::int64_t day = static_cast<std::int64_t>(whole);
  std::int64_t second = std::llround(std::fabs(serial - whole) * kSecondsPerDay);
  if (second >= kSecondsPerDay) {
    second -= kSecondsPerDay;
    ++day;
  }
  return {day, second};
}

DateTime join(DaySecond parts) {
  const double fraction = static_cast<double>(parts.second) / kSecondsPerDay;
  const double day = static_cast<double>(parts.day);
  return DateTime(parts.day >= 0 ? day + fraction : day - fraction);
}

DateTime checkedJoin(DaySecond parts) {
  if (parts.day < kFirstDay || parts.day > kLastDay) raiseRuntimeError(RuntimeError::InvalidProcedureCall);
  return join(parts);
}

// --- Reading ------------------------------------------------------------

class Scanner {
 public:
  explicit Scanner(std::string_view text) : text_(text) {}

  bool atEnd() const { return pos_ == text_.size(); }
  char peek() const { return atEnd() ? '\0' : text_[pos_]; }
  bool take(char ch) {
    if (peek() != ch) return false;
    ++pos_;
    return true;
  }
  // Reads minDigits to maxDigits decimal digits.
  bool number(int minDigits, int maxDigits, int& value) {
    int count = 0;
    value = 0;
    while (count < maxDigits && peek() >= '0' && peek() <= '9') {
      value = value * 10 + (peek() - '0');
      ++pos_, ++count;
    }
    return count >= minDigits && !(peek() >= '0' && peek() <= '9');
  }
  int skipBlanks() {
    int count = 0;
    while (peek() == ' ' || peek() == '\t') ++pos_, ++count;
    return count;
  }
  bool takeWord(std::string_view word) {
    if (!base::equalsIgnoringCase(text_.substr(pos_, word.size()), word)) return false;
    pos_ += word.size();
    return true;
  }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
};

// "h:mm[:ss]" with an optional AM/PM, from the scanner's position to the end.
bool readClockTime(Scanner& in, int hourDigitsMin, CivilDateTime& parts, bool allowMeridiem) {
  if (!in.number(hourDigitsMin, 2, parts.hour) || !in.take(':') || !in.number(2, 2, parts.minute)) {
    return false;
  }
  parts.second = 0;
  if (in.take(':') && !in.number(2, 2, parts.second)) return false;
  if (allowMeridiem) {
    in.skipBlanks();
    const bool am = in.takeWord("am");
    const bool pm = !am && in.takeWord("pm");
    if (am || pm) {
      if (parts.hour > 12) return false;
      if (parts.hour == 12) parts.hour = 0;
      if (pm) parts.hour += 12;
    }
  }
  return in.atEnd();
}

std::optional<DateTime> parseUsForm(std::string_view text) {
  Scanner in(text);
  CivilDateTime parts;
  if (!in.number(1, 2, parts.month) || !in.take('/') || !in.number(1, 2, parts.day) || !in.take('/') ||
      !in.number(4, 4, parts.year)) {
    return std::nullopt;
  }
  parts.hour = parts.minute = parts.second = 0;
  if (!in.atEnd()) {
    if (in.skipBlanks() == 0 || !readClockTime(in, 1, parts, true)) return std::nullopt;
  }
  return DateTime::fromCivil(parts);
}

std::optional<DateTime> parseIsoForm(std::string_view text) {
  Scanner in(text);
  CivilDateTime parts;
  if (!in.number(4, 4, parts.year) || !in.take('-') || !in.number(2, 2, parts.month) || !in.take('-') ||
      !in.number(2, 2, parts.day)) {
    return std::nullopt;
  }
  parts.hour = parts.minute = parts.second = 0;
  if (!in.atEnd()) {
    if (!in.take('T') && in.skipBlanks() == 0) return std::nullopt;
    if (!readClockTime(in, 2, parts, false)) return std::nullopt;
  }
  return DateTime::fromCivil(parts);
}

}  // namespace

std::optional<DateTime> DateTime::fromCivil(const CivilDateTime& parts) {
  if (parts.year < 100 || parts.year > 9999 || parts.month < 1 || parts.month > 12 || parts.day < 1 ||
      parts.day > daysInMonth(parts.year, parts.month) || parts.hour < 0 || parts.hour > 23 || parts.minute < 0 ||
      parts.minute > 59 || parts.second < 0 || parts.second > 59) {
    return std::nullopt;
  }
  const std::int64_t day = base::daysFromCivil({parts.year, parts.month, parts.day}) - kZeroDateFromEpoch;
  return join({day, parts.hour * 3600LL + parts.minute * 60LL + parts.second});
}

double DateTime::linearDays() const {
  const double whole = std::trunc(serial_);
  return whole + std::fabs(serial_ - whole);
}

CivilDateTime DateTime::civil() const {
  const DaySecond parts = split(serial_);
  CivilDateTime out;
  const base::CivilDate date = base::civilFromDays(parts.day + kZeroDateFromEpoch);
  out.year = date.year;
  out.month = date.month;
  out.day = date.day;
  out.hour = static_cast<int>(parts.second / 3600);
  out.minute = static_cast<int>(parts.second / 60 % 60);
  out.second = static_cast<int>(parts.second % 60);
  return out;
}

int DateTime::weekday() const {
  // The zero date, 30 December 1899, was a Saturday.
  const std::int64_t day = split(serial_).day;
  return static_cast<int>(((day + 6) % 7 + 7) % 7) + 1;
}

std::optional<DateUnit> dateUnitFromCode(std::string_view code) {
  const std::string lower = base::lowerAscii(code);
  if (lower == "yyyy") return DateUnit::Year;
  if (lower == "q") return DateUnit::Quarter;
  if (lower == "m") return DateUnit::Month;
  if (lower == "d" || lower == "y" || lower == "w") return DateUnit::Day;
  if (lower == "ww") return DateUnit::Week;
  if (lower == "h") return DateUnit::Hour;
  if (lower == "n") return DateUnit::Minute;
  if (lower == "s") return DateUnit::Second;
  return std::nullopt;
}

DateTime addToDate(DateUnit unit, std::int64_t count, DateTime date) {
  DaySecond parts = split(date.serial());
  switch (unit) {
    case DateUnit::Year:
    case DateUnit::Quarter:
    case DateUnit::Month: {
      const std::int64_t months = unit == DateUnit::Year ? count * 12 : unit == DateUnit::Quarter ? count * 3 : count;
      const base::CivilDate from = base::civilFromDays(parts.day + kZeroDateFromEpoch);
      const std::int64_t index = static_cast<std::int64_t>(from.year) * 12 + (from.month - 1) + months;
      const std::int64_t newYear = floorDiv(index, 12);
      const int newMonth = static_cast<int>(index - newYear * 12) + 1;
      if (newYear < 100 || newYear > 9999) raiseRuntimeError(RuntimeError::InvalidProcedureCall);
      const int lastDay = daysInMonth(static_cast<int>(newYear), newMonth);
      parts.day =
          base::daysFromCivil({static_cast<int>(newYear), newMonth, std::min(from.day, lastDay)}) - kZeroDateFromEpoch;
      return checkedJoin(parts);
    }
    case DateUnit::Day:
    case DateUnit::Week:
    case DateUnit::Hour:
    case DateUnit::Minute:
    case DateUnit::Second: {
      const std::int64_t secondsPerUnit = unit == DateUnit::Day      ? kSecondsPerDay
                                          : unit == DateUnit::Week   ? 7 * kSecondsPerDay
                                          : unit == DateUnit::Hour   ? 3600
                                          : unit == DateUnit::Minute ? 60
                                                                     : 1;
      // Far beyond the date range either way; avoids overflowing the sum.
      if (count > 4'000'000'000'000LL / secondsPerUnit || count < -4'000'000'000'000LL / secondsPerUnit) {
        raiseRuntimeError(RuntimeError::InvalidProcedureCall);
      }
      const std::int64_t total = parts.day * kSecondsPerDay + parts.second + count * secondsPerUnit;
      parts.day = floorDiv(total, kSecondsPerDay);
      parts.second = total - parts.day * kSecondsPerDay;
      return checkedJoin(parts);
    }
  }
  return date;
}

std::string formatDateTime(DateTime date) {
  const CivilDateTime p = date.civil();
  char buffer[48];
  if (p.hour == 0 && p.minute == 0 && p.second == 0) {
    std::snprintf(buffer, sizeof buffer, "%d/%d/%04d", p.month, p.day, p.year);
  } else {
    const int hour12 = p.hour % 12 == 0 ? 12 : p.hour % 12;
    std::snprintf(buffer, sizeof buffer, "%d/%d/%04d %d:%02d:%02d %s", p.month, p.day, p.year, hour12, p.minute,
                  p.second, p.hour < 12 ? "AM" : "PM");
  }
  return buffer;
}

std::optional<DateTime> parseDateTime(std::string_view text) {
  text = base::trimmed(text, base::kSpacesAndTabs);
  if (text.size() >= 5 && text[4] == '-') return parseIsoForm(text);
  return parseUsForm(text);
}

}  // namespace velmora::core
