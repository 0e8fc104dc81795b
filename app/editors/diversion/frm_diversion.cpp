/*
 * Builds the diversion dialog as a single General frame, gives that frame to EditorFrame, attaches
 * the field rules, loads the diversion and writes it back when the frame saves. Focus moving into
 * or out of the maximum-flow and volume boxes updates sketchState_, which is passed to the sketch.
 * The rating grid is enabled only while its checkbox is checked, both after a user click and after
 * the load.
 */
#include "app/editors/diversion/frm_diversion.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "app/editors/diversion/diversion_sketch.h"
#include "app/editors/editor_frame.h"
#include "app/editors/editor_widgets.h"
#include "app/editors/field_binder.h"
#include "app/editors/rules/hydrograph_name_rule.h"
#include "app/editors/rules/run_bound_rule.h"
#include "app/editors/rules/run_choices.h"
#include "app/services/gui_services.h"
#include "app/shared/handle_grid_keys.h"
#include "app/shared/help_contexts.h"
#include "app/shared/validate_element_id.h"
#include "model/diversion.h"
#include "model/element.h"
#include "model/member_names.h"
#include "platform/qt/field_rules.h"
#include "platform/qt/grid/editor_grid.h"
#include "platform/qt/text/number_text.h"
#include "platform/qt/twips.h"

namespace velmora::editors {
namespace {

// True only for a text that reads as a number equal to 0; empty or unreadable text gives false.
bool isZero(const QString& text) {
  const std::optional<double> value = gui::NumberText::read(text);
  return value && *value == 0;
}

}  // namespace

frmDiversion::frmDiversion(std::shared_ptr<model::Diversion> diversion, gui::GuiServices& services, QWidget* owner)
    : QDialog(owner), diversion_(std::move(diversion)), services_(services) {
  setObjectName("frmDiversion");
  setWindowTitle("Diversion Properties");
  buildControls();
  // The frame needs fraGeneral_ and txtElemID_, so buildControls must run first; attachRules then
  // uses the frame's rules.
  frame_ = new EditorFrame(*this, services_, *fraGeneral_, *txtElemID_, EditorFrame::Row::Dialog);
  frame_->setHelpContext(shared::HelpContexts::kDiversionDialog);
  attachRules();
  frame_->onSave([this] { return save(); });
  // clicked comes only from the user, which is why load calls UpdateRatingGrid itself after
  // setChecked.
  connect(chkUseRating_, &QCheckBox::clicked, this, &frmDiversion::UpdateRatingGrid);
  // The headings are written before load so the column fit sees them.
  SetRatingHeadings();
  load();
}

void frmDiversion::buildControls() {
  fraGeneral_ = new QGroupBox("General", this);
  fraGeneral_->setObjectName("fraGeneral");
  txtElemID_ = EditorWidgets::textBox(fraGeneral_, "txtElemID");
  txtName_ = EditorWidgets::textBox(fraGeneral_, "txtdiversion_hydro_name");
  txtMaxFlow_ = EditorWidgets::textBox(fraGeneral_, "txtMaxFlowBefore");
  txtConstant_ = EditorWidgets::textBox(fraGeneral_, "txtConstant");
  picSketch_ = new DiversionSketch(fraGeneral_);
  picSketch_->setObjectName("picSketch");
  chkUseRating_ = new QCheckBox("Use rating curve", fraGeneral_);
  chkUseRating_->setObjectName("chkUseInflowRateOfFlow");
  grid_ = new gui::EditorGrid(fraGeneral_);
  grid_->setObjectName("flexInflowRateofFlow");
  grid_->setColumnCount(2);
  grid_->setRowCountWithHeader(kRatingRows);
  grid_->setEditable(true);
  chkSend_ = new QCheckBox("&Send hydrograph to output file", fraGeneral_);
  chkSend_->setObjectName("chkSend_to_hydrograph");
  chkSend_->setChecked(true);
  txtComment_ = EditorWidgets::commentBox(fraGeneral_, "txtComment");
  txtComment_->setFixedHeight(60);

  auto label = [this](const QString& text, QWidget* buddy) { return EditorWidgets::label(text, buddy, fraGeneral_); };
  auto* left = new QGridLayout;
  left->addWidget(label("Location &identification:", txtElemID_), 0, 0);
  left->addWidget(txtElemID_, 0, 1, 1, 2);
  left->addWidget(label("&Diverted hydrograph name:", txtName_), 1, 0);
  left->addWidget(txtName_, 1, 1, 1, 2);
  // The sketch spans rows 2 and 3 of column 0, beside the two boxes it illustrates.
  left->addWidget(picSketch_, 2, 0, 2, 1);
  // The caption above the box, its unit beside it.
  auto withUnit = [this, &label](const QString& caption, QLineEdit* box, const QString& unit) {
    auto* column = new QVBoxLayout;
    column->addWidget(label(caption, box));
    auto* row = new QHBoxLayout;
    row->addWidget(box);
    row->addWidget(new QLabel(unit, fraGeneral_));
    column->addLayout(row);
    return column;
  };
  left->addLayout(withUnit("M&aximum flow before diverting:", txtMaxFlow_, "cfs"), 2, 1, 1, 2);
  left->addLayout(withUnit("Maximum &volume that can be diverted:", txtConstant_, "ac-ft"), 3, 1, 1, 2);
  left->addWidget(chkSend_, 4, 0, 1, 3);
  left->addWidget(label("Co&mments:", txtComment_), 5, 0, 1, 3);
  left->addWidget(txtComment_, 6, 0, 1, 3);

  auto* right = new QVBoxLayout;
  right->addWidget(chkUseRating_);
  right->addWidget(new QLabel("Inflow-Rate of flow rating", fraGeneral_));
  right->addWidget(grid_);

  auto* general = new QHBoxLayout(fraGeneral_);
  general->addLayout(left);
  general->addLayout(right);
}

void frmDiversion::attachRules() {
  gui::FieldRules& rules = frame_->rules();
  rules.attach(txtElemID_,
               [this] { return shared::ValidateElementID(*txtElemID_, *diversion_->Parent(), services_.messages); });
  rules.attach(txtName_, [this] { return HydrographNameRule::check(txtName_->text(), services_.messages, this); });
  // HEC-1 bounds the maximum flow and volume: under the county method,
  // which reads them, a box refuses a number outside its bound with the
  // run's words.
  const auto bounded = [this, &rules](QLineEdit* box, const char* member, const RunBound& bound) {
    const std::string_view named = model::MemberLabel("Diversion", member);
    const QString label = QString::fromUtf8(named.data(), static_cast<qsizetype>(named.size()));
    // bound refers to one of RunBound's named objects, which the check reads each time it runs.
    rules.attach(box, [this, box, label, &bound] {
      // A non-number fails first; a number then passes when RunChoices::nolteMethod holds for the
      // parent, and otherwise RunBoundRule::check decides and reports.
      if (!gui::NumberText::isNumeric(box->text())) return false;
      return RunChoices::nolteMethod(*diversion_->Parent()) ||
             RunBoundRule::check(label, bound, box->text(), services_.messages, this);
    });
  };
  bounded(txtMaxFlow_, "Max", RunBound::kDiversionMaximum);
  bounded(txtConstant_, "Const", RunBound::kDivertedVolume);

  grid_->setKeyDownHandler([this](gui::KeyDown& key) { HandleFgKeystroke(*grid_, key); });
  EditorWidgets::acceptNumbersOnly(*grid_, services_.messages);

  // isZero is the test passed for both boxes, in place of the plain number test used elsewhere.
  EditorWidgets::selectAllOnFocus(*txtMaxFlow_, isZero);
  EditorWidgets::selectAllOnFocus(*txtConstant_, isZero);
  // These filters feed the focus moves of both boxes to eventFilter, which drives the sketch.
  txtMaxFlow_->installEventFilter(this);
  txtConstant_->installEventFilter(this);
}

void frmDiversion::HandleFgKeystroke(gui::EditorGrid& grid, gui::KeyDown& key) { shared::HandleGridKeys(grid, key); }

bool frmDiversion::eventFilter(QObject* watched, QEvent* event) {
  const bool in = event->type() == QEvent::FocusIn;
  const bool out = event->type() == QEvent::FocusOut;
  // The window losing or regaining activation (a message box, a popup)
  // moves no focus between controls.
  const bool betweenControls = (in || out) &&
                               static_cast<QFocusEvent*>(event)->reason() != Qt::ActiveWindowFocusReason &&
                               static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason;
  if (betweenControls) {
    if (watched == txtMaxFlow_) {
      in ? sketchState_.maximumFlowFocused() : sketchState_.maximumFlowLeft();
    } else if (watched == txtConstant_) {
      in ? sketchState_.volumeFocused() : sketchState_.volumeLeft();
    }
    // This call is cheap when nothing changed, since setState repaints only on a different state.
    picSketch_->setState(sketchState_);
  }
  return QDialog::eventFilter(watched, event);
}

void frmDiversion::SetRatingHeadings() {
  const std::array<QString, 2>& headings = DiversionSave::ratingTable().headings;
  grid_->setCellText(0, 0, headings[0]);
  grid_->setCellText(0, 1, headings[1]);
  grid_->setHeaderAlignment(0, 4);
  grid_->setHeaderAlignment(1, 4);
  grid_->fitColumns(0, 1, false, 2);
  // The width is the two column widths plus 250, all in twips, converted to pixels.
  grid_->setFixedWidth(gui::Twips::toPixels(grid_->columnWidth(0) + grid_->columnWidth(1) + 250));
}

void frmDiversion::UpdateRatingGrid() { grid_->setEnabled(chkUseRating_->isChecked()); }

void frmDiversion::load() {
  const DiversionValues loaded = DiversionSave::load(*diversion_);
  FieldBinder::show(*this, DiversionSave::fields(), loaded);
  chkUseRating_->setChecked(loaded.useRating);
  grid_->ensureDataRows(static_cast<int>(loaded.rating.size()));
  grid_->setRedraw(0);
  for (std::size_t i = 0; i < loaded.rating.size(); ++i) {
    grid_->setCellText(static_cast<int>(i) + 1, 0, loaded.rating[i][0]);
    grid_->setCellText(static_cast<int>(i) + 1, 1, loaded.rating[i][1]);
  }
  grid_->setRedraw(-1);
  txtElemID_->setFocus(Qt::OtherFocusReason);
  EditorWidgets::selectDefaultId(*txtElemID_, "DV");
  UpdateRatingGrid();
}

bool frmDiversion::save() {
  DiversionValues edited;
  FieldBinder::read(*this, DiversionSave::fields(), edited);
  edited.useRating = chkUseRating_->isChecked();
  // Every data row is read, blank ones included, from row 1 up to the last row of the grid.
  for (int row = 1; row < grid_->rowCountWithHeader(); ++row)
    edited.rating.push_back({grid_->cellText(row, 0), grid_->cellText(row, 1)});
  // The verdict from DiversionSave::save and the edited ID go to the frame, and its answer becomes
  // the save callback's result.
  return frame_->showVerdict(DiversionSave::save(edited, *diversion_, services_.messages, this), edited.id);
}

}  // namespace velmora::editors
