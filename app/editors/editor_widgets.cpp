#include "app/editors/editor_widgets.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QDialog>
#include <QEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>

#include "app/editors/rules/field_text.h"
#include "platform/qt/grid/editor_grid.h"
#include "platform/qt/services/messages.h"

namespace velmora::editors {
namespace {

// Base colour of comment boxes.
const QColor kCommentYellow(255, 255, 225);

class FocusSelector : public QObject {
 public:
  FocusSelector(QLineEdit& box, std::function<bool(const QString&)> when)
      : QObject(&box), box_(box), when_(std::move(when)) {
    box.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == &box_ && event->type() == QEvent::FocusIn) {
      // A click places the cursor after the focus arrives; select after it.
      QTimer::singleShot(0, &box_, [this] {
        if (box_.hasFocus() && when_(box_.text())) box_.selectAll();
      });
    }
    return false;
  }

 private:
  QLineEdit& box_;
  std::function<bool(const QString&)> when_;
};

// A dialog being shown hands its focus widget a focus event of the Tab
// reason, and a line edit selects all on it; this puts the default-ID
// selection back after that first focus.
class FirstFocusSelection : public QObject {
 public:
  explicit FirstFocusSelection(QLineEdit& box, QString prefix) : QObject(&box), box_(box), prefix_(std::move(prefix)) {
    box.installEventFilter(this);
  }

  static void apply(QLineEdit& box, const QString& prefix) {
    if (box.text().startsWith(prefix)) {
      box.selectAll();
    } else {
      box.deselect();
    }
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == &box_ && event->type() == QEvent::FocusIn) {
      box_.removeEventFilter(this);
      QTimer::singleShot(0, &box_, [box = &box_, prefix = prefix_] { apply(*box, prefix); });
      deleteLater();
    }
    return false;
  }

 private:
  QLineEdit& box_;
  QString prefix_;
};

}  // namespace

void EditorWidgets::fixDialogFrame(QDialog& dialog) {
  dialog.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                        Qt::MSWindowsFixedSizeDialogHint);
  dialog.setModal(true);
  if (QLayout* layout = dialog.layout()) layout->setSizeConstraint(QLayout::SetFixedSize);
}

QPlainTextEdit* EditorWidgets::commentBox(QWidget* parent, const QString& name) {
  auto* box = new QPlainTextEdit(parent);
  box->setObjectName(name);
  box->setTabChangesFocus(true);
  box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  QPalette shades = box->palette();
  shades.setColor(QPalette::Base, kCommentYellow);
  box->setPalette(shades);
  return box;
}

QLineEdit* EditorWidgets::textBox(QWidget* parent, const QString& name) {
  auto* box = new QLineEdit(parent);
  box->setObjectName(name);
  return box;
}

QLabel* EditorWidgets::label(const QString& text, QWidget* buddy, QWidget* parent) {
  auto* caption = new QLabel(text, parent);
  caption->setBuddy(buddy);
  return caption;
}

void EditorWidgets::acceptNumbersOnly(gui::EditorGrid& grid, gui::Messages& messages) {
  grid.setEditValidator([&grid, &messages](int, int column, const QString& text) {
    if (!grid.columnChoices(column).isEmpty() || FieldText::isCellNumber(text)) return true;
    messages.beep();
    return false;
  });
}

void EditorWidgets::clearOptions(QButtonGroup& group) {
  const bool exclusive = group.exclusive();
  group.setExclusive(false);
  for (QAbstractButton* button : group.buttons()) button->setChecked(false);
  group.setExclusive(exclusive);
}

void EditorWidgets::selectDefaultId(QLineEdit& box, const QString& prefix) {
  FirstFocusSelection::apply(box, prefix);
  if (!box.window()->isVisible()) new FirstFocusSelection(box, prefix);
}

void EditorWidgets::selectAllOnFocus(QLineEdit& box, std::function<bool(const QString&)> when) {
  new FocusSelector(box, std::move(when));
}

}  // namespace velmora::editors
