#include "app/testing/shot_writer.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPixmap>
#include <QWidget>

#include "app/testing/access_keys.h"
#include "platform/qt/testing/gui_test_folder.h"

namespace velmora::shared::testing {
namespace {

// Children that are shown but reach past the window's own rectangle: a
// layout that does not fit its window.
QStringList childrenOutside(QWidget& window) {
  QStringList outside;
  const QRect bounds = window.rect();
  for (QWidget* child : window.findChildren<QWidget*>()) {
    if (!child->isVisibleTo(&window) || child->isWindow()) continue;
    const QRect area(child->mapTo(&window, QPoint(0, 0)), child->size());
    if (!bounds.contains(area)) {
      outside << (child->objectName().isEmpty() ? QString::fromLatin1(child->metaObject()->className())
                                                : child->objectName());
    }
  }
  return outside;
}

}  // namespace

QString ShotWriter::folder() {
  QString path = qEnvironmentVariable("VELMORA_SHOTS_DIR");
  if (path.isEmpty()) path = gui::testing::GuiTestFolder::folder("tmp") + "/shots";
  QDir().mkpath(path);
  return path;
}

void ShotWriter::save(const QString& name, QWidget& window) {
  window.show();
  window.activateWindow();
  QApplication::processEvents();
  const QStringList outside = childrenOutside(window);
  EXPECT_TRUE(outside.isEmpty()) << name.toStdString()
                                 << ": children outside the window: " << outside.join(", ").toStdString();
  const QStringList clashes = AccessKeys::clashes(window);
  EXPECT_TRUE(clashes.isEmpty()) << name.toStdString() << ": controls sharing an access key:\n  "
                                 << clashes.join("\n  ").toStdString();
  const QString file = folder() + "/" + name + ".png";
  EXPECT_TRUE(window.grab().save(file, "PNG")) << file.toStdString();
  EXPECT_GT(QFileInfo(file).size(), 0) << file.toStdString();
  window.hide();
}

}  // namespace velmora::shared::testing
