#include "app/editors/junction/frm_junction.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "app/editors/editor_frame.h"
#include "app/editors/editor_widgets.h"
#include "app/editors/field_binder.h"
#include "app/services/gui_services.h"
#include "app/shared/help_contexts.h"
#include "app/shared/validate_element_id.h"
#include "platform/qt/field_rules.h"

namespace velmora::editors {

frmJunction::frmJunction(std::shared_ptr<model::Element> element, gui::GuiServices& services, QWidget* owner)
    : QDialog(owner), element_(std::move(element)), services_(services) {
  setObjectName("frmJunction");
  setWindowTitle("Junction Properties");
  buildControls();
  frame_ = new EditorFrame(*this, services_, *fraGeneral_, *txtElemID_, EditorFrame::Row::Dialog);
  frame_->setHelpContext(shared::HelpContexts::kJunctionDialog);
  frame_->rules().attach(txtElemID_,
                         [this] { return shared::ValidateElementID(*txtElemID_, *element_, services_.messages); });
  frame_->onSave([this] { return save(); });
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
  setMinimumWidth(360);
}

void frmJunction::load() {
  FieldBinder::show(*this, JunctionSave::fields(), JunctionSave::load(*element_));
  EditorWidgets::selectDefaultId(*txtElemID_, "JN");
  txtElemID_->setFocus(Qt::OtherFocusReason);
}

bool frmJunction::save() {
  JunctionValues edited;
  FieldBinder::read(*this, JunctionSave::fields(), edited);
  return frame_->showVerdict(JunctionSave::save(edited, *element_, services_.messages, this), edited.id);
}

}  // namespace velmora::editors
