#include "viewer/window/qt_logging_rules.h"

#include <stdlib.h>

#include <QLoggingCategory>
#include <QStandardPaths>
#include <QString>
#include <cstdlib>

namespace velmora::viewer {
namespace {

constexpr const char* kQuietRules = "*.debug=false;*.info=false;*.warning=false";

bool userChoseLoggingRules() {
  if (std::getenv("QT_LOGGING_RULES") != nullptr || std::getenv("QT_LOGGING_CONF") != nullptr) return true;
  // The user's configuration folder, then the system's, as Qt looks there
  // for its logging rules.
  return !QStandardPaths::locate(QStandardPaths::GenericConfigLocation, QStringLiteral("QtProject/qtlogging.ini"))
              .isEmpty();
}

}  // namespace

void keepQtMessagesQuietUnlessConfigured() {
  if (userChoseLoggingRules()) return;
  // Qt reads the environment's rules when its logging first starts, which
  // may be before main, so this process sets its rules directly; the
  // browser's helper processes, Qt programs too, take them from the
  // environment.
  QLoggingCategory::setFilterRules(QString::fromLatin1(kQuietRules).replace(QLatin1Char(';'), QLatin1Char('\n')));
  ::setenv("QT_LOGGING_RULES", kQuietRules, 0);
}

}  // namespace velmora::viewer
