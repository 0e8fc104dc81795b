#include "platform/qt/text/number_text.h"

#include <QStringList>
#include <charconv>
#include <cmath>
#include <string>

#include "platform/core/number_pattern.h"
#include "platform/core/number_text.h"

namespace velmora::gui {
namespace {

bool isAsciiDigit(QChar ch) { return ch >= u'0' && ch <= u'9'; }

QString decimalSeparator(const QLocale& locale) { return locale.decimalPoint(); }
QString groupSeparator(const QLocale& locale) { return locale.groupSeparator(); }

// The locale reading, giving the number as a file-form text ("-1234.5e3")
// when the text is one. No group separator is taken: a text holding one,
// or any character but the sign, the digits, d and the exponent, is none.
std::optional<std::string> fileFormOf(const QString& typed, const QLocale& locale) {
  const QString text = typed.trimmed();
  const QString decimal = decimalSeparator(locale);
  std::string out;
  qsizetype pos = 0;
  if (pos < text.size() && (text[pos] == u'+' || text[pos] == u'-')) {
    if (text[pos] == u'-') out += '-';
    ++pos;
  }
  int digits = 0;
  while (pos < text.size() && isAsciiDigit(text[pos])) {
    out += static_cast<char>(text[pos].unicode());
    ++pos;
    ++digits;
  }
  if (!decimal.isEmpty() && QStringView(text).mid(pos).startsWith(decimal)) {
    pos += decimal.size();
    out += '.';
    while (pos < text.size() && isAsciiDigit(text[pos])) {
      out += static_cast<char>(text[pos].unicode());
      ++pos;
      ++digits;
    }
  }
  if (digits == 0) return std::nullopt;
  if (pos < text.size() && (text[pos] == u'e' || text[pos] == u'E')) {
    out += 'e';
    ++pos;
    if (pos < text.size() && (text[pos] == u'+' || text[pos] == u'-')) {
      out += static_cast<char>(text[pos].unicode());
      ++pos;
    }
    int exponentDigits = 0;
    while (pos < text.size() && isAsciiDigit(text[pos])) {
      out += static_cast<char>(text[pos].unicode());
      ++pos;
      ++exponentDigits;
    }
    if (exponentDigits == 0) return std::nullopt;
  }
  if (pos != text.size()) return std::nullopt;
  return out;
}

// The text without its blanks (any space character), as platform/core's
// leading-number rule reads it.
QString withoutBlanks(const QString& text) {
  QString compact;
  compact.reserve(text.size());
  for (QChar ch : text) {
    if (!ch.isSpace()) compact += ch;
  }
  return compact;
}

// Where the number that platform/core's leading-number rule takes from a
// text without blanks ends: an optional sign, digits with an optional "."
// and at least one digit, an exponent only when digits follow its "e" (the
// rule's own extent, platform/core/number_text.cpp). Just after the sign
// when the text does not begin with a number.
qsizetype leadingExtent(const QString& compact) {
  qsizetype pos = 0;
  if (pos < compact.size() && (compact[pos] == u'+' || compact[pos] == u'-')) ++pos;
  const qsizetype afterSign = pos;
  int digits = 0;
  while (pos < compact.size() && isAsciiDigit(compact[pos])) ++pos, ++digits;
  if (pos < compact.size() && compact[pos] == u'.') {
    ++pos;
    while (pos < compact.size() && isAsciiDigit(compact[pos])) ++pos, ++digits;
  }
  if (digits == 0) return afterSign;
  if (pos < compact.size() && (compact[pos] == u'e' || compact[pos] == u'E')) {
    qsizetype exponent = pos + 1;
    if (exponent < compact.size() && (compact[exponent] == u'+' || compact[exponent] == u'-')) ++exponent;
    if (exponent < compact.size() && isAsciiDigit(compact[exponent])) {
      while (exponent < compact.size() && isAsciiDigit(compact[exponent])) ++exponent;
      pos = exponent;
    }
  }
  return pos;
}

// Whether a separator followed by a digit stands at `pos`: ",", ".", an
// apostrophe (the Swiss grouping, typed plain or typographic), or the
// locale's own decimal or (not blank) group separator.
bool separatorAndDigitAt(const QString& compact, qsizetype pos, const QLocale& locale) {
  QStringList separators{QStringLiteral(","), QStringLiteral("."), QStringLiteral("'"), QStringLiteral("\u2019")};
  separators << decimalSeparator(locale);
  if (!groupSeparator(locale).trimmed().isEmpty()) separators << groupSeparator(locale);
  const QStringView rest = QStringView(compact).mid(pos);
  for (const QString& separator : separators) {
    if (separator.isEmpty() || !rest.startsWith(separator)) continue;
    if (rest.size() > separator.size() && isAsciiDigit(rest[separator.size()])) return true;
  }
  return false;
}

// Whether the digits at the start of the text (after its sign, if any)
// are followed by the locale's group separator, when that is "." or ",",
// and exactly three digits: the locale's grouping, which the point's
// reading would take for a fraction ("1.500" in de-DE is 1500 there, not
// 1.5).
bool groupedByTheLocale(const QString& compact, const QLocale& locale) {
  const QString group = groupSeparator(locale);
  if (group != u'.' && group != u',') return false;
  qsizetype pos = 0;
  if (pos < compact.size() && (compact[pos] == u'+' || compact[pos] == u'-')) ++pos;
  while (pos < compact.size() && isAsciiDigit(compact[pos])) ++pos;
  if (pos >= compact.size() || compact[pos] != group[0]) return false;
  ++pos;
  int digits = 0;
  while (pos < compact.size() && isAsciiDigit(compact[pos])) ++pos, ++digits;
  return digits == 3;
}

bool isFileNumber(const QString& text) {
  return core::readNumber(text.toStdString()).status != core::NumberStatus::NotANumber;
}

// A ratio "a:b": exactly one ":".
bool splitRatio(const QString& text, QString& left, QString& right) {
  if (text.count(u':') != 1) return false;
  const qsizetype colon = text.indexOf(u':');
  left = text.left(colon);
  right = text.mid(colon + 1);
  return true;
}

template <class Real>
std::string shortest(Real value) {
  if (!std::isfinite(value)) return core::numberText(value);
  if (value == 0) return "0";
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

QString withDecimal(const std::string& text, const QLocale& locale) {
  QString out = QString::fromStdString(text);
  out.replace(u'.', decimalSeparator(locale));
  return out;
}

}  // namespace

std::optional<double> NumberText::read(const QString& text, const QLocale& locale) {
  const std::optional<std::string> number = fileFormOf(text, locale);
  if (!number) return std::nullopt;
  const core::NumberReading reading = core::readNumber(*number);
  if (reading.status != core::NumberStatus::Ok || !std::isfinite(reading.value)) return std::nullopt;
  return reading.value;
}

bool NumberText::isNumeric(const QString& text, const QLocale& locale) { return read(text, locale).has_value(); }

bool NumberText::isEmptyOrNumeric(const QString& text, const QLocale& locale) {
  return text.trimmed().isEmpty() || isNumeric(text, locale);
}

bool NumberText::isNumberAtLeast0(const QString& text, const QLocale& locale) {
  const std::optional<double> value = read(text, locale);
  return value && *value >= 0;
}

std::optional<double> NumberText::leading(const QString& text, const QLocale& locale) {
  if (const std::optional<double> value = read(text, locale)) return value;
  // Any other text: platform/core's rule, with the point. A number that a
  // separator and a digit follow would be cut there, and one the locale
  // groups would be read as another: no number.
  const QString compact = withoutBlanks(text);
  if (separatorAndDigitAt(compact, leadingExtent(compact), locale)) return std::nullopt;
  if (groupedByTheLocale(compact, locale)) return std::nullopt;
  // The rule reads ASCII: a character beyond it ends the number.
  std::string ascii;
  ascii.reserve(static_cast<std::size_t>(compact.size()));
  for (QChar ch : compact) ascii += ch.unicode() > 0x7F ? '\x01' : static_cast<char>(ch.unicode());
  return core::leadingNumber(ascii);
}

QString NumberText::screenForm(const QString& stored, const QLocale& locale) {
  if (isFileNumber(stored)) {
    QString shown = stored;
    shown.replace(u'.', decimalSeparator(locale));
    return shown;
  }
  QString left, right;
  if (splitRatio(stored, left, right) && (isFileNumber(left) || isFileNumber(right))) {
    return (isFileNumber(left) ? screenForm(left, locale) : left) + u':' +
           (isFileNumber(right) ? screenForm(right, locale) : right);
  }
  return stored;
}

QString NumberText::storedForm(const QString& typed, const QLocale& locale) {
  if (isNumeric(typed, locale)) {
    QString text = typed.trimmed();
    if (text.startsWith(u'+')) text.remove(0, 1);
    text.replace(decimalSeparator(locale), QStringLiteral("."));
    return text;
  }
  QString left, right;
  if (splitRatio(typed, left, right) && (isNumeric(left, locale) || isNumeric(right, locale))) {
    return (isNumeric(left, locale) ? storedForm(left, locale) : left) + u':' +
           (isNumeric(right, locale) ? storedForm(right, locale) : right);
  }
  return typed;
}

QString NumberText::screenText(double value, const QLocale& locale) { return withDecimal(shortest(value), locale); }
QString NumberText::screenText(float value, const QLocale& locale) { return withDecimal(shortest(value), locale); }
QString NumberText::screenText(int value) { return QString::number(value); }
QString NumberText::screenText(std::int64_t value) { return QString::number(static_cast<qlonglong>(value)); }
QString NumberText::storedText(double value) { return QString::fromStdString(shortest(value)); }
QString NumberText::storedText(float value) { return QString::fromStdString(shortest(value)); }

QString NumberText::withPattern(double value, const QString& pattern, const QLocale& locale) {
  QString digits = pattern;
  const bool percent = digits.contains(u'%');
  digits.remove(u'%');
  const double shown = percent ? value * 100.0 : value;
  QString text = withDecimal(core::formatWithPattern(shown, digits.toStdString()), locale);
  if (percent) text += u'%';
  return text;
}

}  // namespace velmora::gui
