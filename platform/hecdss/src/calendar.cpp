#include "platform/hecdss/src/calendar.h"

#include <cstdio>
#include <ctime>

#include "platform/base/ascii_text.h"
#include "platform/hecdss/src/pathname_rules.h"
#include "platform/hecdss/src/text_fields.h"

namespace velmora::hecdss {
namespace {

// Reads 1 to maxDigits decimal digits at text[pos]; advances pos.
std::optional<int32_t> readNumber(std::string_view text, size_t& pos, size_t maxDigits) {
  size_t digits = 0;
  int32_t value = 0;
  while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
    if (++digits > maxDigits) return std::nullopt;
    value = value * 10 + (text[pos] - '0');
    ++pos;
  }
  if (digits == 0) return std::nullopt;
  return value;
}

}  // namespace

std::optional<int32_t> parseDateText(std::string_view text) {
  text = base::trimmed(text);
  size_t pos = 0;
  const auto month = readNumber(text, pos, 2);
  if (!month || pos >= text.size() || text[pos++] != '/') return std::nullopt;
  const auto day = readNumber(text, pos, 2);
  if (!day || pos >= text.size() || text[pos++] != '/') return std::nullopt;
  const auto year = readNumber(text, pos, 4);
  if (!year || pos != text.size()) return std::nullopt;
  if (*year < 1 || !base::isValidDate({*year, *month, *day})) return std::nullopt;
  return static_cast<int32_t>(julianFromCivil({*year, *month, *day}));
}

std::optional<int32_t> parseTimeText(std::string_view text) {
  text = base::trimmed(text);
  size_t pos = 0;
  const auto number = readNumber(text, pos, 4);
  if (!number || pos != text.size()) return std::nullopt;
  if (*number == 2400) return 1440;
  const int32_t hour = *number / 100;
  const int32_t minute = *number % 100;
  if (hour > 23 || minute > 59) return std::nullopt;
  return hour * 60 + minute;
}

std::string dateText(int64_t julian) {
  const CivilDate date = civilFromJulian(julian);
  if (date.year < 1 || date.year > 9999) return {};
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%d/%d/%d", date.month, date.day, date.year);
  return buffer;
}

SlotRange slotsOfWindow(int64_t startMinutes, int32_t step) {
  if (step == kMonthStep || step == kYearStep) {
    const CivilDate date = civilFromJulian(floorDiv(startMinutes, 1440));
    const int64_t key = step == kMonthStep ? 12LL * date.year + date.month - 1 : date.year;
    return {0, key};
  }
  const int64_t phase = floorMod(startMinutes, step);
  return {phase, (startMinutes - phase) / step};
}

std::string localTimestamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char buffer[32];
  std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M:%S", &local);
  return buffer;
}

}  // namespace velmora::hecdss
