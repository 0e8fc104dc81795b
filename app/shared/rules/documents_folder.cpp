#include "app/shared/rules/documents_folder.h"

#include <QDir>
#include <QFileInfo>

namespace velmora::shared {

QString documentsFolder() {
  const QString home = QDir::homePath();
  const QString documents = QDir(home).filePath(QStringLiteral("Documents"));
  return QFileInfo(documents).isDir() ? documents : home;
}

}  // namespace velmora::shared
