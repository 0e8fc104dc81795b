#include "app/shell/rules/command_line.h"

#include <QDir>

namespace velmora::shell {

CommandLineRequest CommandLine::ParseCommandLine(const QStringList& arguments) {
  CommandLineRequest request;
  QStringList words = arguments;
  if (!words.isEmpty() && words.front().compare(QLatin1String("/r"), Qt::CaseInsensitive) == 0) {
    request.batch = true;
    words.removeFirst();
  }
  QString path = words.join(QLatin1Char(' '));
  path.remove(QLatin1Char('"'));
  // QDir::absoluteFilePath keeps the text as it is apart from the folder put
  // before a relative path, so blanks at either end stay.
  if (!path.isEmpty()) path = QDir::current().absoluteFilePath(path);
  request.path = path;
  return request;
}

}  // namespace velmora::shell
