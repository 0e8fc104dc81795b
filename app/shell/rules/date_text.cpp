#include "app/shell/rules/date_text.h"

namespace velmora::shell {

std::optional<core::DateTime> DateText::read(const QString& text) { return core::parseDateTime(text.toStdString()); }

bool DateText::isDate(const QString& text) { return read(text).has_value(); }

QString DateText::startDateText(const core::DateTime& date) {
  const core::CivilDateTime parts = date.civil();
  const int hour12 = parts.hour % 12 == 0 ? 12 : parts.hour % 12;
  return QStringLiteral("%1/%2/%3 %4:%5 %6")
      .arg(parts.month)
      .arg(parts.day)
      .arg(parts.year, 4, 10, QLatin1Char('0'))
      .arg(hour12, 2, 10, QLatin1Char('0'))
      .arg(parts.minute, 2, 10, QLatin1Char('0'))
      .arg(parts.hour < 12 ? QStringLiteral("AM") : QStringLiteral("PM"));
}

QString DateText::reformatStartDate(const QString& text) {
  const std::optional<core::DateTime> date = read(text);
  return date ? startDateText(*date) : text;
}

bool DateText::sameStartDate(const QString& one, const QString& other) {
  const auto startOf = [](const QString& text) {
    return text.isEmpty() ? read(QString::fromLatin1(kDefaultStartDate)) : read(text);
  };
  const std::optional<core::DateTime> first = startOf(one);
  const std::optional<core::DateTime> second = startOf(other);
  return first && second && startDateText(*first) == startDateText(*second);
}

bool DateText::sameRevisionDate(const QString& stored, const std::optional<core::DateTime>& date) {
  if (stored.isEmpty()) return !date;
  const std::optional<core::DateTime> storedDate = read(stored);
  if (!storedDate || !date) return false;
  const core::CivilDateTime one = storedDate->civil();
  const core::CivilDateTime other = date->civil();
  return one.year == other.year && one.month == other.month && one.day == other.day;
}

QString DateText::revisionDateText(const QString& stored) {
  const std::optional<core::DateTime> date = read(stored);
  if (!date) return stored;
  const core::CivilDateTime parts = date->civil();
  return QStringLiteral("%1/%2/%3").arg(parts.month).arg(parts.day).arg(parts.year, 4, 10, QLatin1Char('0'));
}

}  // namespace velmora::shell
