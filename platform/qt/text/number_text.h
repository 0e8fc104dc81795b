#pragma once

// NumberText: numbers as the user sees and types them, in the user's
// locale, against numbers as files hold them ("." and no grouping). Every
// text box and grid cell of the desktop program that holds a number
// converts through this class and nowhere else; element IDs, names,
// comments, titles, dates, paths and pathnames are never converted.
//
// Every member takes the locale to use; the default is QLocale(), the
// user's locale (or the one a test sets with QLocale::setDefault). Below, d
// is the locale's decimal separator and g its group separator.
//
// - Locale reading (read, isNumeric): after trimming blanks, an optional
//   "+" or "-"; digits; optionally d and digits; at least one digit in all;
//   optionally "e" or "E", an optional sign and digits. The value must be
//   finite. Nothing else is a number, the empty text included, and no group
//   separator is taken: a text holding g, or the other convention's decimal
//   separator, is no number, so a typed text is never read as another
//   number by dropping a separator. en-US (and C): "2.5", ".5", "5.", "1e3"
//   are numbers, "1,5", "1,500" and "-1,234.5" are not; de-DE: "2,5" is
//   2.5, "0.6", "2.5" and "1.500" are not numbers; fr-FR: "12 345,6" is not.
// - Leading-number reading (leading): a text the locale reading takes has
//   that value ("270,5" in de-DE is 270.5). Any other text is read by
//   platform/core's leading-number rule with the point as decimal
//   separator: blanks ignored, the longest leading number, the rest
//   ignored, 0 when the text does not begin with a number ("35%" is 35,
//   "270.5" is 270.5 in every locale). A number is never cut at a
//   separator: where that number (or the sign that begins the text) is
//   followed by ",", ".", "'", "’", d or g and a digit ("1,5" in en-US,
//   "1.500,5" in de-DE, "1'500" in every locale), the text is no number
//   (nothing). Nor is it read as another number than the locale's
//   grouping makes of it: where g is "." or ",", a text whose leading
//   digits (after the sign; none or more) g and exactly three digits
//   follow, and no further digit, is no number ("1.500", "2.125", "0.600"
//   and ".500" in de-DE, it-IT, tr-TR, pt-BR; "1.5", "1.25" and "1.5000"
//   keep their point's value). A field that checks its text refuses such a
//   text.
// - Screen form (screenForm) of a stored text: a number in the file form
//   shows its digits as stored with "." replaced by d ("2.50" shows "2,50"
//   in de-DE); a ratio "a:b" converts each number; anything else shows
//   unchanged.
// - Stored form (storedForm) of a typed text: a number (locale reading) is
//   stored trimmed, without a leading "+" and with d replaced by "." ("2,5"
//   in de-DE is stored "2.5"); a ratio "a:b" converts each number; anything
//   else is stored as typed, never without a separator it holds.
// - Values as text (screenText, storedText): the shortest text that reads
//   back to the same value (the same 32-bit value for a float), integers
//   plainly, no grouping, negative zero as "0"; d on screen, "." stored.
// - Display patterns (withPattern): "#.", "0.###", "#.###", "##%" and the
//   like. "#" is a digit written only when significant (none before the
//   separator for values below 1), "0" a digit always written, the
//   separator d is always written, also when no digit follows, and "%"
//   multiplies by 100 and is written. Values are rounded half away from
//   zero; a result that rounds to zero carries no "-". 1 mile in feet under
//   "#." is "5280.", 0.4 under "#." is ".", 0.35 under "##%" is "35%" and 0
//   under "##%" is "%".

#include <QLocale>
#include <QString>
#include <cstdint>
#include <optional>

namespace velmora::gui {

class NumberText {
 public:
  // The locale reading: the value, or nothing when the text is no number.
  static std::optional<double> read(const QString& text, const QLocale& locale = QLocale());
  static bool isNumeric(const QString& text, const QLocale& locale = QLocale());
  // Field-rule predicates: an empty (or blank) text or a number; a number
  // of 0 or more.
  static bool isEmptyOrNumeric(const QString& text, const QLocale& locale = QLocale());
  static bool isNumberAtLeast0(const QString& text, const QLocale& locale = QLocale());

  // The leading-number reading: the value (0 for a text that does not
  // begin with a number), or nothing when the text would be cut at a
  // separator or holds a number the locale groups. A number beyond the 64-bit range raises
  // core::ComponentError 6 (Overflow), as platform/core's rule does; callers
  // that read what a user typed catch it.
  static std::optional<double> leading(const QString& text, const QLocale& locale = QLocale());

  static QString screenForm(const QString& stored, const QLocale& locale = QLocale());
  static QString storedForm(const QString& typed, const QLocale& locale = QLocale());

  static QString screenText(double value, const QLocale& locale = QLocale());
  static QString screenText(float value, const QLocale& locale = QLocale());
  static QString screenText(int value);
  static QString screenText(std::int64_t value);
  static QString storedText(double value);
  static QString storedText(float value);

  // The value under a display pattern of "0", "#", "." (the separator) and
  // "%". Throws std::invalid_argument for another pattern or a value that
  // is not finite.
  static QString withPattern(double value, const QString& pattern, const QLocale& locale = QLocale());
};

}  // namespace velmora::gui
