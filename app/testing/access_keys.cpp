#include "app/testing/access_keys.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QMap>
#include <QMenuBar>
#include <QTabBar>
#include <QWidget>

namespace velmora::shared::testing {
namespace {

struct Caption {
  QString text;
  QString name;
};

QString nameOf(const QWidget& widget) {
  return widget.objectName().isEmpty() ? QString::fromLatin1(widget.metaObject()->className()) : widget.objectName();
}

// The captions of one control that carry an access key: most have one
// caption, a tab bar one for each tab, a menu bar one for each entry.
QList<Caption> captionsOf(QWidget& widget) {
  if (auto* button = qobject_cast<QAbstractButton*>(&widget)) return {{button->text(), nameOf(widget)}};
  if (auto* label = qobject_cast<QLabel*>(&widget)) {
    if (label->buddy() == nullptr) return {};
    // Most labels go unnamed: their box names them.
    const QString name = label->objectName().isEmpty() ? "label of " + nameOf(*label->buddy()) : label->objectName();
    return {{label->text(), name}};
  }
  if (auto* box = qobject_cast<QGroupBox*>(&widget)) return {{box->title(), nameOf(widget)}};
  QList<Caption> captions;
  if (auto* bar = qobject_cast<QTabBar*>(&widget)) {
    for (int i = 0; i < bar->count(); ++i) {
      if (bar->isTabVisible(i))
        captions.push_back({bar->tabText(i), QStringLiteral("%1 tab %2").arg(nameOf(widget)).arg(i)});
    }
  }
  if (auto* menus = qobject_cast<QMenuBar*>(&widget)) {
    for (QAction* entry : menus->actions()) {
      if (entry->isVisible()) captions.push_back({entry->text(), nameOf(widget)});
    }
  }
  return captions;
}

}  // namespace

QStringList AccessKeys::clashes(QWidget& window) {
  QMap<QString, QStringList> owners;  // key -> the captions that carry it
  for (QWidget* child : window.findChildren<QWidget*>()) {
    if (child->window() != &window || !child->isVisibleTo(&window)) continue;
    for (const Caption& caption : captionsOf(*child)) {
      const QKeySequence key = QKeySequence::mnemonic(caption.text);
      if (key.isEmpty()) continue;
      owners[key.toString(QKeySequence::PortableText)] << QStringLiteral("\"%1\" (%2)").arg(caption.text, caption.name);
    }
  }
  QStringList shared;
  for (auto it = owners.cbegin(); it != owners.cend(); ++it) {
    if (it.value().size() > 1) shared << it.key() + ": " + it.value().join(", ");
  }
  return shared;
}

}  // namespace velmora::shared::testing
