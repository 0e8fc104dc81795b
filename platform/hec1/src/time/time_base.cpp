#include "platform/hec1/src/time/time_base.h"

#include <array>
#include <cctype>
#include <cstdio>

#include "platform/base/ascii_text.h"

namespace velmora::hec1 {
namespace {

constexpr std::array<const char*, 12> kMonthNames = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                                     "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

}  // namespace

Minutes startOfDay(const CivilDate& date) { return base::julianFromCivil(date) * kMinutesPerDay; }

std::optional<CardDate> parseCardDate(std::string_view text) {
  // One or two digits of day, three letters of month, two digits of year.
  std::size_t digits = 0;
  while (digits < text.size() && digits < 2 && std::isdigit(static_cast<unsigned char>(text[digits]))) ++digits;
  if (digits == 0 || text.size() != digits + 5) return std::nullopt;
  CardDate date;
  date.day = std::stoi(std::string(text.substr(0, digits)));
  const std::string month = base::upperAscii(text.substr(digits, 3));
  date.month = 0;
  for (std::size_t m = 0; m < kMonthNames.size(); ++m) {
    if (month == kMonthNames[m]) date.month = static_cast<int>(m) + 1;
  }
  if (date.month == 0) return std::nullopt;
  const std::string_view year = text.substr(digits + 3, 2);
  if (!std::isdigit(static_cast<unsigned char>(year[0])) || !std::isdigit(static_cast<unsigned char>(year[1]))) {
    return std::nullopt;
  }
  date.yearInCentury = (year[0] - '0') * 10 + (year[1] - '0');
  return date;
}

std::optional<int> centuryFromField(std::optional<long> value) {
  if (!value) return 1900;
  const long v = *value;
  if (v >= 18 && v <= 21) return static_cast<int>(v * 100);
  if (v >= 1800 && v <= 2100 && v % 100 == 0) return static_cast<int>(v);
  return std::nullopt;
}

bool isValidHhmm(long hhmm) {
  if (hhmm < 0) return false;
  const long hours = hhmm / 100;
  const long minutes = hhmm % 100;
  if (hhmm == 2400) return true;
  return hours <= 23 && minutes <= 59;
}

std::optional<Minutes> instantOf(const CardDate& date, int century, long hhmm) {
  const CivilDate day{century + date.yearInCentury, date.month, date.day};
  if (!base::isValidDate(day) || !isValidHhmm(hhmm)) return std::nullopt;
  return startOfDay(day) + (hhmm / 100) * 60 + hhmm % 100;
}

std::string listingDate(const CivilDate& date) {
  char text[32];
  std::snprintf(text, sizeof text, "%02d%s%04d", date.day, kMonthNames[static_cast<std::size_t>(date.month - 1)],
                date.year);
  return text;
}

std::string listingDateTime(Minutes instant) {
  // HEC convention: midnight belongs to the day that ends there (2400).
  std::int64_t day = base::floorDiv(instant, kMinutesPerDay);
  std::int64_t minute = instant - day * kMinutesPerDay;
  if (minute == 0) {
    day -= 1;
    minute = kMinutesPerDay;
  }
  char text[48];
  std::snprintf(text, sizeof text, "%s %02d%02d", listingDate(base::civilFromJulian(day)).c_str(),
                static_cast<int>(minute / 60), static_cast<int>(minute % 60));
  return text;
}

std::string libraryDate(Minutes instant) {
  const CivilDate date = base::civilFromJulian(base::floorDiv(instant, kMinutesPerDay));
  char text[32];
  std::snprintf(text, sizeof text, "%d/%d/%d", date.month, date.day, date.year);
  return text;
}

std::string libraryTime(Minutes instant) {
  const std::int64_t minute = base::floorMod(instant, kMinutesPerDay);
  char text[16];
  std::snprintf(text, sizeof text, "%02d%02d", static_cast<int>(minute / 60), static_cast<int>(minute % 60));
  return text;
}

}  // namespace velmora::hec1
