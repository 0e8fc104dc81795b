/*
 * Builds the detention dialog's three tab pages, ties a field rule to each box, fills the pages
 * from the detention and writes them back when the frame saves. The constructor must build the
 * pages before anything else, because EditorFrame needs the ID box and the tab strip, and
 * attachRules needs the frame's rules. Loading takes a DetentionValues from DetentionSave::load;
 * FieldBinder shows the fields DetentionSave lists, and the method, type, pond grid, the two area
 * boxes, the pumped name and the pumps are set by hand. save reads that same set back and passes
 * it to DetentionSave::save. Tab changes pass through pressTab, which keeps the page in view while
 * its focused box fails its rule.
 */
#include "app/editors/detention/frm_detention.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabBar>
#include <QVBoxLayout>

#include "app/editors/editor_frame.h"
#include "app/editors/editor_widgets.h"
#include "app/editors/field_binder.h"
#include "app/editors/rules/hydrograph_name_rule.h"
#include "app/editors/rules/init_condition_choices.h"
#include "app/editors/rules/run_bound_rule.h"
#include "app/editors/rules/run_choices.h"
#include "app/services/gui_services.h"
#include "app/shared/handle_grid_keys.h"
#include "app/shared/help_contexts.h"
#include "app/shared/validate_element_id.h"
#include "model/detention.h"
#include "model/element.h"
#include "model/member_names.h"
#include "platform/qt/field_rules.h"
#include "platform/qt/grid/editor_grid.h"
#include "platform/qt/page_tabs.h"
#include "platform/qt/text/number_text.h"
#include "platform/qt/twips.h"

namespace velmora::editors {
namespace {

using shared::HelpContexts;

// Indexed by tab position, so the order must match the addTab calls in the constructor: 0 is
// General, 1 is Pond and 2 is Pump.
constexpr std::array<int, 3> kTabHelp{HelpContexts::kDetentionGeneral, HelpContexts::kDetentionPond,
                                      HelpContexts::kDetentionPump};

}  // namespace

frmDetention::frmDetention(std::shared_ptr<model::Detention> detention, gui::GuiServices& services, QWidget* owner)
    : QDialog(owner), detention_(std::move(detention)), services_(services) {
  setObjectName("frmDetention");
  setWindowTitle("Detention Properties");

  tabs_ = new gui::PageTabs(this);
  tabs_->setObjectName("tsProperties");
  tabs_->tabBar()->setFocusPolicy(Qt::StrongFocus);
  tabs_->addTab("General", "general", "General properties of this detention", buildGeneralTab());
  tabs_->addTab("Pond && outlets", "pond", "Properties of the pond and outlet", buildPondTab());
  tabs_->addTab("Pump data", "pump", "Pump Properties", buildPumpTab());
  // frames_ caches each page so showTab can tell whether the focus sits inside the page going out
  // of sight; each page also carries its own help context as a property.
  for (int i = 0; i < 3; ++i) {
    frames_[i] = tabs_->page(i);
    frames_[i]->setObjectName(QString("fraProps_%1").arg(i));
    frames_[i]->setProperty("helpContext", kTabHelp[i]);
  }

  // The frame needs txtElemID_, which exists only after buildGeneralTab ran inside the first
  // addTab call, and attachRules reads frame_->rules(), so these three steps must stay in this
  // order.
  frame_ = new EditorFrame(*this, services_, *tabs_, *txtElemID_, EditorFrame::Row::Dialog);
  attachRules();
  frame_->onSave([this] { return save(); });
  connect(tabs_, &gui::PageTabs::tabPressed, this, &frmDetention::pressTab);
  // Radio i passes the tag at index i of descriptionTags, so the captions in buildGeneralTab must
  // keep that list's order.
  for (int i = 0; i < 3; ++i) {
    connect(optMethod_[i], &QRadioButton::clicked, this,
            [this, i] { chooseMethod(InitConditionChoices::descriptionTags()[i]); });
  }
  // The first page is shown before the load, and LoadDetention then puts the focus in the ID box
  // on that page.
  showTab(0);
  LoadDetention();
}

QWidget* frmDetention::buildGeneralTab() {
  auto* frame = new QWidget;
  txtElemID_ = EditorWidgets::textBox(frame, "txtElemID");
  txtComment_ = EditorWidgets::commentBox(frame, "txtComment");
  txtComment_->setFixedHeight(60);

  auto* description = new QGroupBox("Detention description", frame);
  auto* descriptionLayout = new QVBoxLayout(description);
  // The button id given to each radio is its index into descriptionTags, which chosenMethod reads
  // back through checkedId.
  methods_ = new QButtonGroup(this);
  const QStringList captions{"Specify volume-&discharge function",
                             "Specify elevation-&area function, outlet and spillway properties",
                             "Specify elevation-&volume function, outlet and spillway properties"};
  for (int i = 0; i < 3; ++i) {
    optMethod_[i] = new QRadioButton(captions[i], description);
    optMethod_[i]->setObjectName(QString("optDescMethod_%1").arg(i));
    methods_->addButton(optMethod_[i], i);
    descriptionLayout->addWidget(optMethod_[i]);
  }

  chkSend_ = new QCheckBox("&Send hydrograph to ouput file", frame);
  chkSend_->setObjectName("chkSend_to_hydrograph");
  chkSend_->setChecked(true);
  txtInitialCondition_ = EditorWidgets::textBox(frame, "txtInitialCondition");
  // As with methods_, each radio's id indexes typeTags, and chosenType reads it back through
  // checkedId.
  types_ = new QButtonGroup(this);
  const QStringList typeCaptions{"Vo&lume, ac-ft", "&Elevation, ft", "Discha&rge, cfs"};
  const QStringList typeNames{"optVol", "optElev", "optDisch"};
  auto* typeRow = new QHBoxLayout;
  for (int i = 0; i < 3; ++i) {
    optType_[i] = new QRadioButton(typeCaptions[i], frame);
    optType_[i]->setObjectName(typeNames[i]);
    types_->addButton(optType_[i], i);
    typeRow->addWidget(optType_[i]);
  }
  typeRow->addStretch();

  auto* layout = new QGridLayout(frame);
  layout->addWidget(EditorWidgets::label("&Identification:", txtElemID_, frame), 0, 0);
  layout->addWidget(txtElemID_, 0, 1);
  layout->addWidget(EditorWidgets::label("Co&mments:", txtComment_, frame), 1, 0, Qt::AlignTop);
  layout->addWidget(txtComment_, 1, 1);
  layout->addWidget(description, 2, 0, 1, 2);
  layout->addWidget(chkSend_, 3, 0, 1, 2);
  layout->addWidget(EditorWidgets::label("I&nitial condition:", txtInitialCondition_, frame), 4, 0);
  layout->addWidget(txtInitialCondition_, 4, 1);
  layout->addLayout(typeRow, 5, 1);
  layout->setRowStretch(6, 1);
  return frame;
}

// The grid has two columns and kPondRows rows with the header counted, which leaves 10 data rows
// until ensureDataRows grows it.
QWidget* frmDetention::buildPondTab() {
  auto* frame = new QWidget;
  auto* pond = new QGroupBox("Pond", frame);
  grid_ = new gui::EditorGrid(pond);
  grid_->setObjectName("flexPondProps");
  grid_->setColumnCount(2);
  grid_->setRowCountWithHeader(kPondRows);
  grid_->setEditable(true);
  auto* pondLayout = new QVBoxLayout(pond);
  pondLayout->addWidget(grid_);

  auto* outlet = new QGroupBox("Outlet", frame);
  outlet->setObjectName("fraOutlet");
  // fraOutlet_ is kept so that chooseMethod can hide or show the whole outlet frame.
  fraOutlet_ = outlet;
  auto* outletLayout = new QGridLayout(outlet);
  // The single heading over the area column is relabelled by eventFilter, since the spillway uses
  // that column for a width.
  lblAreaHeading_ = new QLabel("Area, sq ft", outlet);
  lblAreaHeading_->setObjectName("lblAreaHeading");
  outletLayout->addWidget(new QLabel("Elevation, ft", outlet), 0, 1);
  outletLayout->addWidget(lblAreaHeading_, 0, 2);
  outletLayout->addWidget(new QLabel("Q Coeff", outlet), 0, 3);
  outletLayout->addWidget(new QLabel("Exponent", outlet), 0, 4);
  const QStringList names{"txtO_elev", "txtO_area", "txtO_qcoef", "txtO_exp",
                          "txtS_elev", "txtS_area", "txtS_qcoef", "txtS_exp"};
  outletLayout->addWidget(new QLabel("Outlet", outlet), 1, 0);
  outletLayout->addWidget(new QLabel("Spillway", outlet), 2, 0);
  // i / 4 picks the row and i % 4 the column after the label column: for example i = 5 gives row
  // 2, column 2, the spillway area.
  for (int i = 0; i < 8; ++i) {
    outlet_[i] = EditorWidgets::textBox(outlet, names[i]);
    outlet_[i]->setMaximumWidth(80);
    outletLayout->addWidget(outlet_[i], 1 + i / 4, 1 + i % 4);
  }

  auto* layout = new QHBoxLayout(frame);
  layout->addWidget(pond);
  layout->addWidget(outlet, 0, Qt::AlignTop);
  return frame;
}

// pumps_[k][r] holds pump k (0 to 4) and quantity r (0 discharge, 1 turn-on elevation, 2 turn-off
// elevation); for example pumps_[2][1] gets the object name "txtpump3_1".
QWidget* frmDetention::buildPumpTab() {
  auto* frame = new QWidget;
  txtPumpName_ = EditorWidgets::textBox(frame, "txtpump_hydrograph_name");

  auto* block = new QGridLayout;
  const QStringList rows{
      "Pump discharge cfs:", "Elevation at which pump turns on, ft:", "Elevation at which pump turns off, ft:"};
  for (int k = 0; k < 5; ++k)
    block->addWidget(new QLabel(QString("Pump %1").arg(k + 1), frame), 0, k + 1, Qt::AlignHCenter);
  for (int r = 0; r < 3; ++r) {
    block->addWidget(new QLabel(rows[r], frame), r + 1, 0);
    for (int k = 0; k < 5; ++k) {
      pumps_[k][r] = EditorWidgets::textBox(frame, QString("txtpump%1_%2").arg(k + 1).arg(r));
      pumps_[k][r]->setMaximumWidth(60);
      block->addWidget(pumps_[k][r], r + 1, k + 1);
    }
  }
  // Made after the pump boxes, so that Tab reaches it after them.
  txtCommentPump_ = EditorWidgets::commentBox(frame, "txtCommentPump");
  txtCommentPump_->setFixedHeight(60);

  auto* layout = new QGridLayout(frame);
  layout->addWidget(EditorWidgets::label("&Pumped hydrograph name:", txtPumpName_, frame), 0, 0);
  layout->addWidget(txtPumpName_, 0, 1);
  layout->addLayout(block, 1, 0, 1, 2);
  layout->addWidget(EditorWidgets::label("Co&mments:", txtCommentPump_, frame), 2, 0, Qt::AlignTop);
  layout->addWidget(txtCommentPump_, 2, 1);
  layout->setRowStretch(3, 1);
  return frame;
}

void frmDetention::attachRules() {
  gui::FieldRules& rules = frame_->rules();
  // Each call returns a fresh check bound to its own box, so the same lambda serves every plain
  // number box.
  auto numeric = [](QLineEdit* box) { return [box] { return gui::NumberText::isNumeric(box->text()); }; };
  rules.attach(txtElemID_,
               [this] { return shared::ValidateElementID(*txtElemID_, *detention_->Parent(), services_.messages); });
  rules.attach(txtInitialCondition_, numeric(txtInitialCondition_));
  // HEC-1 bounds the outlet's and the spillway's areas, coefficients and
  // exponents: under the county method, which reads them, a box refuses a
  // number outside its bound with the run's words.
  const std::array<const RunBound*, 4> bounds{nullptr, &RunBound::kOutletArea, &RunBound::kDischargeCoefficient,
                                              &RunBound::kHeadExponent};
  // members[i] names the Det_Table member behind outlet_[i]; its label is the one the bound check
  // quotes in its message.
  const std::array<const char*, 8> members{"O_elev", "O_area", "O_Qcoeff", "O_exp",
                                           "S_elev", "S_area", "S_Qcoeff", "S_exp"};
  for (std::size_t i = 0; i < outlet_.size(); ++i) {
    QLineEdit* box = outlet_[i];
    // The elevation boxes take a null bound and only need a number; i % 4 maps outlet and spillway
    // alike, so i = 6 takes bounds[2], the discharge coefficient.
    const RunBound* bound = bounds[i % bounds.size()];
    const std::string_view member = model::MemberLabel("Det_Table", members[i]);
    const QString label = QString::fromUtf8(member.data(), static_cast<qsizetype>(member.size()));
    rules.attach(box, [this, box, bound, label] {
      if (!gui::NumberText::isNumeric(box->text())) return false;
      // A non-number fails first; after that a number passes when the bound is null or
      // RunChoices::nolteMethod holds for the parent, and otherwise RunBoundRule::check decides
      // and reports.
      return bound == nullptr || RunChoices::nolteMethod(*detention_->Parent()) ||
             RunBoundRule::check(label, *bound, box->text(), services_.messages, this);
    });
  }
  // An empty text passes here, so a pump slot can be left blank.
  for (const auto& pump : pumps_) {
    for (QLineEdit* box : pump) rules.attach(box, [box] { return gui::NumberText::isEmptyOrNumeric(box->text()); });
  }
  rules.attach(txtPumpName_,
               [this] { return HydrographNameRule::check(txtPumpName_->text(), services_.messages, this); });

  EditorWidgets::selectAllOnFocus(*txtInitialCondition_,
                                  [](const QString& text) { return gui::NumberText::isNumeric(text); });
  grid_->setKeyDownHandler([this](gui::KeyDown& key) { shared::HandleGridKeys(*grid_, key); });
  EditorWidgets::acceptNumbersOnly(*grid_, services_.messages);
  // These filters let eventFilter see when either area box gains the focus.
  outlet_[1]->installEventFilter(this);
  outlet_[5]->installEventFilter(this);
}

// The last of the two area boxes to gain focus decides the shared heading: the outlet area shows
// "Area, sq ft" and the spillway area shows "Width, ft". The event is then passed on to the base
// class, so it is never consumed here.
bool frmDetention::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn) {
    if (watched == outlet_[1]) lblAreaHeading_->setText("Area, sq ft");
    if (watched == outlet_[5]) lblAreaHeading_->setText("Width, ft");
  }
  return QDialog::eventFilter(watched, event);
}

void frmDetention::LoadDetention() {
  const DetentionValues loaded = DetentionSave::load(*detention_);
  FieldBinder::show(*this, DetentionSave::fields(), loaded);
  txtPumpName_->setText(loaded.pumpedName);
  txtElemID_->setFocus(Qt::OtherFocusReason);
  EditorWidgets::selectDefaultId(*txtElemID_, "DE");

  // indexOf gives -1 for a stored method that is not among the tags, which leaves every method
  // radio unchecked and the headings and type choices as built.
  const int method = InitConditionChoices::descriptionTags().indexOf(loaded.method);
  if (method >= 0) {
    optMethod_[method]->setChecked(true);
    // setChecked emits no clicked signal, so the method's effects are applied here directly.
    chooseMethod(loaded.method);
  }
  const int type = InitConditionChoices::typeTags().indexOf(loaded.initialType);
  if (type >= 0) {
    optType_[type]->setChecked(true);
  } else {
    // A type that is not among the tags leaves no type radio checked.
    EditorWidgets::clearOptions(*types_);
  }

  // A stored pond longer than the grid's data rows grows the grid before any cell is written.
  grid_->ensureDataRows(static_cast<int>(loaded.pond.size()));
  grid_->setRedraw(0);
  for (std::size_t i = 0; i < loaded.pond.size(); ++i) {
    // Data starts at grid row 1 because row 0 holds the headings, so pond[0] fills row 1.
    grid_->setCellText(static_cast<int>(i) + 1, 0, loaded.pond[i][0]);
    grid_->setCellText(static_cast<int>(i) + 1, 1, loaded.pond[i][1]);
  }
  grid_->setRedraw(-1);

  outlet_[1]->setText(loaded.outletArea);
  outlet_[5]->setText(loaded.spillwayArea);
  for (int k = 0; k < 5; ++k) {
    for (int r = 0; r < 3; ++r) pumps_[k][r]->setText(loaded.pumps[k][r]);
  }
}

// Gives an empty string when no radio is checked, since checkedId is then -1.
QString frmDetention::chosenMethod() const {
  const int index = methods_->checkedId();
  return index >= 0 ? InitConditionChoices::descriptionTags()[index] : QString();
}

QString frmDetention::chosenType() const {
  const int index = types_->checkedId();
  return index >= 0 ? InitConditionChoices::typeTags()[index] : QString();
}

void frmDetention::chooseMethod(const QString& method) {
  SetPondHeadings(method);
  SetInitCondChoices(method);
  fraOutlet_->setVisible(InitConditionChoices::showsOutlet(method));
}

void frmDetention::SetPondHeadings(const QString& method) {
  // Both heading cells come from the method; the width is set to the two column widths plus 350,
  // all in twips, converted to pixels.
  const std::array<QString, 2> headings = InitConditionChoices::pondHeadings(method);
  grid_->setCellText(0, 0, headings[0]);
  grid_->setCellText(0, 1, headings[1]);
  grid_->setHeaderAlignment(0, 4);
  grid_->setHeaderAlignment(1, 4);
  grid_->fitColumns(0, 1, false, 2);
  grid_->setFixedWidth(gui::Twips::toPixels(grid_->columnWidth(0) + grid_->columnWidth(1) + 350));
}

// Runs before the enabling, so a checked type the method no longer allows is unchecked and then
// disabled.
void frmDetention::SetInitCondChoices(const QString& method) {
  for (int i = 0; i < 3; ++i) {
    const bool allowed = InitConditionChoices::allows(method, InitConditionChoices::typeTags()[i]);
    if (!allowed && optType_[i]->isChecked()) {
      // An exclusive group refuses to uncheck its checked button, so exclusivity is dropped around
      // the change; afterwards no type is checked and chosenType returns an empty string.
      types_->setExclusive(false);
      optType_[i]->setChecked(false);
      types_->setExclusive(true);
    }
    optType_[i]->setEnabled(allowed);
  }
}

void frmDetention::showTab(int index) {
  // The focus in the frame going out of sight stays with the tab strip, as
  // a click on a tab leaves it; it must not pass on to a box of the frame
  // coming up, which the user would not have visited.
  const int shown = tabs_->shownPage();
  QWidget* focus = focusWidget();
  if (shown >= 0 && shown != index && focus != nullptr && frames_[shown]->isAncestorOf(focus)) {
    tabs_->tabBar()->setFocus(Qt::OtherFocusReason);
  }
  tabs_->selectTab(index, true);
  tabs_->showPage(index);
  // The frame's help context follows the page now in view.
  frame_->setHelpContext(kTabHelp[index]);
}

void frmDetention::pressTab(int index) {
  // When the focused box fails its rule, the strip reselects the page still shown, so the tab
  // highlight does not move to the refused page.
  if (!frame_->rules().checkFocused()) {
    tabs_->selectTab(tabs_->shownPage(), true);
    return;
  }
  showTab(index);
}

bool frmDetention::save() {
  DetentionValues edited;
  FieldBinder::read(*this, DetentionSave::fields(), edited);
  edited.method = chosenMethod();
  edited.initialType = chosenType();
  // Every data row is read, blank ones included, from row 1 up to the last row of the grid.
  for (int row = 1; row < grid_->rowCountWithHeader(); ++row)
    edited.pond.push_back({grid_->cellText(row, 0), grid_->cellText(row, 1)});
  edited.outletArea = outlet_[1]->text();
  edited.spillwayArea = outlet_[5]->text();
  edited.pumpedName = txtPumpName_->text();
  for (int k = 0; k < 5; ++k) {
    for (int r = 0; r < 3; ++r) edited.pumps[k][r] = pumps_[k][r]->text();
  }
  const PageVerdict verdict = DetentionSave::save(edited, *detention_, services_.messages, this);
  // A refused save that names a tab brings that tab up before the verdict is shown; a tab below 0
  // leaves the page as it is.
  if (!verdict.saved && verdict.tab >= 0) showTab(verdict.tab);
  return frame_->showVerdict(verdict, edited.id);
}

}  // namespace velmora::editors
