#include "app/editors/editor_frame.h"

#include <QComboBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/editors/editor_widgets.h"
#include "app/editors/rules/page_verdict.h"
#include "app/services/gui_services.h"
#include "app/shared/show_help_topic.h"
#include "platform/qt/field_rules.h"
#include "platform/qt/grid/editor_grid.h"
#include "platform/qt/icon_set.h"

namespace velmora::editors {

EditorFrame::EditorFrame(QDialog& window, gui::GuiServices& services, QWidget& content, QLineEdit& idBox, Row row,
                         Exempt exempt)
    : QObject(&window), window_(window), services_(services), idBox_(idBox), exempt_(exempt) {
  row_ = new QHBoxLayout;
  if (row == Row::Dialog) {
    buttons_.ok = button("&OK", "cmdOK");
    buttons_.cancel = button("&Cancel", "cmdCancel");
    buttons_.help = button("&Help", "cmdHelp");
    buttons_.ok->setDefault(true);
    row_->addStretch();
    row_->addWidget(buttons_.ok);
    row_->addWidget(buttons_.cancel);
    row_->addWidget(buttons_.help);
    connect(buttons_.cancel, &QPushButton::clicked, &window, &QDialog::reject);
  } else {
    buttons_.cancel = button("&Undo", "cmdCancel");
    buttons_.back = button("< &Back", "cmdBack");
    buttons_.next = button("&Next >", "cmdNext");
    buttons_.finish = button("&Finish", "cmdFinish");
    buttons_.help = button("&Help", "cmdHelp");
    for (QPushButton* each : {buttons_.cancel, buttons_.back, buttons_.next, buttons_.finish, buttons_.help}) {
      each->setAutoDefault(false);
    }
    row_->addWidget(buttons_.cancel);
    row_->addStretch();
    row_->addWidget(buttons_.back);
    row_->addWidget(buttons_.next);
    row_->addWidget(buttons_.finish);
    row_->addWidget(buttons_.help);
    // Escape reaches the window when no control of it takes the key.
    window.installEventFilter(this);
  }
  connect(buttons_.help, &QPushButton::clicked, this, &EditorFrame::pressHelp);

  auto* layout = new QVBoxLayout(&window);
  layout->addWidget(&content);
  layout->addLayout(row_);
  window.setWindowIcon(gui::IconSet::picture("Program"));
  EditorWidgets::fixDialogFrame(window);

  rules_ = new gui::FieldRules(window);
  if (exempt == Exempt::CancelAndHelp) {
    rules_->exempt(buttons_.cancel);
    rules_->exempt(buttons_.help);
  }
}

QPushButton* EditorFrame::button(const char* text, const char* name) {
  auto* made = new QPushButton(text, &window_);
  made->setObjectName(name);
  return made;
}

void EditorFrame::setHelpContext(int context) { window_.setProperty("helpContext", context); }

void EditorFrame::pressHelp() {
  if (exempt_ == Exempt::None && !rules_->checkFocused()) return;
  shared::ShowHelpTopic(services_.help, window_.property("helpContext").toInt());
}

void EditorFrame::onSave(std::function<bool()> save) {
  QPushButton* saving = buttons_.ok != nullptr ? buttons_.ok : buttons_.finish;
  connect(saving, &QPushButton::clicked, this, [this, save = std::move(save)] {
    if (rules_->checkFocused() && save()) window_.accept();
  });
}

bool EditorFrame::showVerdict(const PageVerdict& verdict, const QString& id) {
  if (idBox_.text() != id) idBox_.setText(id);
  return showVerdict(verdict);
}

bool EditorFrame::showVerdict(const PageVerdict& verdict) {
  if (verdict.saved) return true;
  if (verdict.focus.isEmpty()) return false;
  auto* control = window_.findChild<QWidget*>(verdict.focus);
  if (control == nullptr) return false;
  if (auto* grid = qobject_cast<gui::EditorGrid*>(control); grid != nullptr && verdict.row >= 1) {
    grid->setCurrentCell(verdict.row, verdict.column);
  }
  if (control->isVisible() && control->isEnabled()) control->setFocus(Qt::OtherFocusReason);
  // The text of a box, or of a combo box the user types into.
  QLineEdit* text = qobject_cast<QLineEdit*>(control);
  if (auto* combo = qobject_cast<QComboBox*>(control)) text = combo->lineEdit();
  if (text == nullptr) return false;
  switch (verdict.mark) {
    case PageVerdict::Mark::SelectAll: text->selectAll(); break;
    case PageVerdict::Mark::SelectFirstCharacter: text->setSelection(0, 1); break;
    case PageVerdict::Mark::None:
    case PageVerdict::Mark::RedBackground: break;
  }
  return false;
}

bool EditorFrame::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &window_ && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->matches(QKeySequence::Cancel)) {
    if (buttons_.cancel->isEnabled()) buttons_.cancel->click();
    return true;
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace velmora::editors
