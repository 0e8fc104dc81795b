#include "app/shell/rules/page_field_rule.h"

#include <QLocale>

#include "app/shell/rules/date_text.h"
#include "platform/qt/text/number_text.h"

namespace velmora::shell {

const PageFieldRule PageFieldRule::kStartDate{"the start date", Takes::Date};
const PageFieldRule PageFieldRule::kStormArea{"the storm area", Takes::Number};
const PageFieldRule PageFieldRule::kInitialLoss{"the initial loss", Takes::Number};

bool PageFieldRule::passes(const QString& text) const {
  return takes == Takes::Date ? DateText::isDate(text) : gui::NumberText::isNumeric(text);
}

QString PageFieldRule::refusal(const QString& page, const QString& text) const {
  QString named = QString::fromLatin1(name);
  named[0] = named[0].toUpper();
  const bool date = takes == Takes::Date;
  const QString what = text.trimmed().isEmpty()
                           ? QStringLiteral("%1 is empty").arg(named)
                           : QStringLiteral("%1 \"%2\" is not %3")
                                 .arg(named, text, date ? QStringLiteral("a date") : QStringLiteral("a number"));
  const QString how = date ? QStringLiteral("Write the date as M/D/YYYY h:mm AM or PM (1/1/2000 12:00 AM).")
                           : QStringLiteral(
                                 "Write the number with \"%1\" as the decimal separator and without "
                                 "grouping.")
                                 .arg(QLocale().decimalPoint());
  return QStringLiteral("%1, so the %2 page cannot be stored and the project is not saved. %3").arg(what, page, how);
}

}  // namespace velmora::shell
