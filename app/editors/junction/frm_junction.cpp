#include "app/editors/junction/frm_junction.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/editors/editor_widgets.h"
#include "app/services/gui_services.h"
#include "app/shell/common/help_contexts.h"
#include "app/shell/common/show_help_topic.h"
#include "app/shell/common/validate_element_id.h"
#include "platform/qt/field_rules.h"

namespace velmora::editors {

frmJunction::frmJunction(std::shared_ptr<model::Element> element, gui::GuiServices& services, QWidget* owner)
    : QDialog(owner), element_(std::move(element)), services_(services) {
  setObjectName("frmJunction");
  setWindowTitle("Junction Properties");
  setProperty("helpContext", shell::HelpContexts::kJunctionDialog);
  buildControls();
  EditorWidgets::fixDialogFrame(*this);

  rules_ = new gui::FieldRules(*this);
  rules_->attach(txtElemID_, [this] { return shell::ValidateElementID(*txtElemID_, *element_, services_.messages); });
  rules_->exempt(cmdCancel_);
  rules_->exempt(cmdHelp_);
  connect(cmdOK_, &QPushButton::clicked, this, &frmJunction::pressOk);
  connect(cmdCancel_, &QPushButton::clicked, this, &frmJunction::reject);
  connect(cmdHelp_, &QPushButton::clicked, this, &frmJunction::pressHelp);
  load();
}

void frmJunction::buildControls() {
  fraGeneral_ = new QGroupBox("General", this);
  fraGeneral_->setObjectName("fraGeneral");
  txtElemID_ = EditorWidgets::textBox(fraGeneral_, "txtElemID");
  txtComment_ = EditorWidgets::commentBox(fraGeneral_, "txtComment");
  chkSend_ = new QCheckBox("&Send hydrograph to output file", fraGeneral_);
  chkSend_->setObjectName("chkSend_to_hydrograph");
  auto* general = new QGridLayout(fraGeneral_);
  general->addWidget(EditorWidgets::label("&Identification:", txtElemID_, fraGeneral_), 0, 0);
  general->addWidget(txtElemID_, 0, 1);
  general->addWidget(EditorWidgets::label("Co&mments:", txtComment_, fraGeneral_), 1, 0, Qt::AlignTop);
  general->addWidget(txtComment_, 1, 1);
  general->addWidget(chkSend_, 2, 1);
  txtComment_->setFixedHeight(80);

  const EditorWidgets::DialogButtons buttons = EditorWidgets::dialogButtons(this);
  cmdOK_ = buttons.ok;
  cmdCancel_ = buttons.cancel;
  cmdHelp_ = buttons.help;

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(fraGeneral_);
  layout->addLayout(buttons.row);
  setMinimumWidth(360);
}

void frmJunction::load() {
  const JunctionValues loaded = JunctionSave::load(*element_);
  txtElemID_->setText(loaded.id);
  txtComment_->setPlainText(loaded.comment);
  chkSend_->setChecked(loaded.sendHydrograph);
  EditorWidgets::selectDefaultId(*txtElemID_, "JN");
  txtElemID_->setFocus(Qt::OtherFocusReason);
}

JunctionValues frmJunction::values() const {
  return {txtElemID_->text(), txtComment_->toPlainText(), chkSend_->isChecked()};
}

void frmJunction::pressOk() {
  if (!rules_->checkFocused()) return;
  JunctionValues edited = values();
  const PageVerdict verdict = JunctionSave::save(edited, *element_, services_.messages, this);
  EditorWidgets::closeWhenSaved(*this, *txtElemID_, edited.id, verdict);
}

void frmJunction::pressHelp() { shell::ShowHelpTopic(services_.help, shell::HelpContexts::kJunctionDialog); }

}  // namespace velmora::editors
