#include "app/editors/nolte/frm_nolte.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <algorithm>

#include "app/editors/editor_frame.h"
#include "app/editors/editor_widgets.h"
#include "app/editors/land_use_grid.h"
#include "app/editors/rules/run_bound_rule.h"
#include "app/services/gui_services.h"
#include "app/shared/handle_grid_keys.h"
#include "app/shared/help_contexts.h"
#include "app/shared/validate_element_id.h"
#include "model/element.h"
#include "model/subshed.h"
#include "platform/qt/field_rules.h"
#include "platform/qt/grid/editor_grid.h"
#include "platform/qt/services/messages.h"

namespace velmora::editors {

frmNolte::frmNolte(std::shared_ptr<model::Subshed> subshed, core::KeyedCollection<std::string> nolteShedProps,
                   gui::GuiServices& services, QWidget* owner)
    : QDialog(owner),
      subshed_(std::move(subshed)),
      nolteShedProps_(std::move(nolteShedProps)),
      services_(services),
      save_(subshed_, services.messages, this) {
  setObjectName("frmNolte");
  setWindowTitle(tr("Watershed Properties (Nolte Method)"));

  auto* general = new QGroupBox(tr("General"), this);
  general->setObjectName("fraGeneral");
  txtElemID_ = new QLineEdit(general);
  txtElemID_->setObjectName("txtElemID");
  txtElemID_->setFixedWidth(80);
  txtArea_ = new QLineEdit(general);
  txtArea_->setObjectName("txtArea");
  txtArea_->setFixedWidth(80);
  txtComment_ = EditorWidgets::commentBox(general, "txtComment");
  txtComment_->setFixedHeight(70);
  fgNolteProps_ = new gui::EditorGrid(general);
  fgNolteProps_->setObjectName("fgNolteProps");
  fgNolteProps_->setColumnCount(3);
  fgNolteProps_->setFixedColumns(2);
  fgNolteProps_->setEditable(true);
  fgNolteProps_->setMinimumWidth(440);
  fgNolteProps_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  fgNolteProps_->setFixedHeight(250);
  optGivenin_[0] = new QRadioButton(tr("&fraction or %"), general);
  optGivenin_[0]->setObjectName("optGivenin_0");
  optGivenin_[1] = new QRadioButton(tr("&absolute area"), general);
  optGivenin_[1]->setObjectName("optGivenin_1");

  auto* idLabel = new QLabel(tr("&Identification:"), general);
  idLabel->setBuddy(txtElemID_);
  auto* areaLabel = new QLabel(tr("A&rea, acres:"), general);
  areaLabel->setBuddy(txtArea_);
  auto* commentLabel = new QLabel(tr("Co&mments:"), general);
  commentLabel->setBuddy(txtComment_);
  auto* given = new QHBoxLayout;
  given->addWidget(new QLabel(tr("Given in:"), general));
  given->addWidget(optGivenin_[0]);
  given->addWidget(optGivenin_[1]);
  given->addStretch(1);
  auto* grid = new QGridLayout(general);
  grid->addWidget(idLabel, 0, 0);
  grid->addWidget(txtElemID_, 0, 1);
  grid->addWidget(commentLabel, 0, 2);
  grid->addWidget(areaLabel, 1, 0);
  grid->addWidget(txtArea_, 1, 1);
  grid->addWidget(txtComment_, 1, 2, 2, 1);
  grid->setColumnStretch(2, 1);
  grid->addWidget(fgNolteProps_, 3, 0, 1, 3);
  grid->addLayout(given, 4, 0, 1, 3);

  frame_ = new EditorFrame(*this, services_, *general, *txtElemID_, EditorFrame::Row::Dialog);
  frame_->rules().attach(
      txtElemID_, [this] { return shared::ValidateElementID(*txtElemID_, *subshed_->Parent(), services_.messages); });
  // An area the run refuses is refused as the box is left, in the run's
  // words; one OK refuses in its own words is left to OK.
  frame_->rules().attach(txtArea_, [this] {
    const QString refusal = NolteSave::areaRefusal(txtArea_->text());
    if (refusal.isEmpty()) return true;
    services_.messages.show(this, gui::MessageIcon::Exclamation, RunBoundRule::title(), refusal);
    return false;
  });
  frame_->onSave([this] { return save(); });
  fgNolteProps_->setKeyDownHandler([this](gui::KeyDown& key) { shared::HandleGridKeys(*fgNolteProps_, key); });
  EditorWidgets::acceptNumbersOnly(*fgNolteProps_, services_.messages);

  const NoltePageValues loaded = save_.load(nolteShedProps_.count());
  txtElemID_->setText(loaded.id);
  txtArea_->setText(loaded.area);
  txtComment_->setPlainText(loaded.comment);
  optGivenin_[loaded.fractionOrPercent ? 0 : 1]->setChecked(true);
  if (loaded.selectWholeId) txtElemID_->selectAll();
  frame_->setHelpContext(shared::HelpContexts::kNolteDialog);
  FillGrid();
  txtElemID_->setFocus(Qt::OtherFocusReason);
}

void frmNolte::FillGrid() {
  gui::EditorGrid& grid = *fgNolteProps_;
  fillLandUseColumns(grid, nolteShedProps_);
  grid.setRedraw(0);
  grid.setColumnWidth(2, 1200);
  // Wide enough for its three columns beside the vertical scroll bar.
  const int width =
      grid.horizontalHeader()->length() + 2 * grid.frameWidth() + grid.verticalScrollBar()->sizeHint().width();
  grid.setFixedWidth(std::max(width, grid.minimumWidth()));
  grid.setRedraw(-1);
  const QStringList stored = save_.load(grid.rowCountWithHeader() - 1).landUseValues;
  for (int row = 1; row <= stored.size(); ++row) grid.setCellText(row, 2, stored[row - 1]);
}

bool frmNolte::save() {
  NoltePageValues typed;
  typed.id = txtElemID_->text();
  typed.area = txtArea_->text();
  typed.comment = txtComment_->toPlainText();
  for (int row = 1; row < fgNolteProps_->rowCountWithHeader(); ++row)
    typed.landUseValues << fgNolteProps_->cellText(row, 2);
  typed.fractionOrPercent = optGivenin_[0]->isChecked();
  return frame_->showVerdict(save_.save(typed), typed.id);
}

}  // namespace velmora::editors
