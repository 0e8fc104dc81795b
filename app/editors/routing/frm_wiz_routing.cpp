#include "app/editors/routing/frm_wiz_routing.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "app/editors/editor_frame.h"
#include "app/editors/editor_widgets.h"
#include "app/editors/field_binder.h"
#include "app/editors/routing/frm_nstps.h"
#include "app/editors/routing/section_picture.h"
#include "app/editors/rules/field_text.h"
#include "app/editors/rules/run_bound_rule.h"
#include "app/editors/rules/steps_calculator.h"
#include "app/services/gui_services.h"
#include "app/shared/help_contexts.h"
#include "model/element.h"
#include "model/member_names.h"
#include "model/routing.h"
#include "platform/qt/field_rules.h"
#include "platform/qt/grid/editor_grid.h"
#include "platform/qt/icon_set.h"
#include "platform/qt/text/number_text.h"

namespace velmora::editors {
namespace {

using shared::HelpContexts;

int helpContextOf(RoutingPage page) {
  switch (page) {
    case RoutingPage::Model: return HelpContexts::kRoutingModels;
    case RoutingPage::Muskingum: return HelpContexts::kMuskingum;
    case RoutingPage::Standard: return HelpContexts::kMuskingumCungeStandard;
    case RoutingPage::EightPoint: return HelpContexts::kMuskingumCunge8Point;
    case RoutingPage::Puls: return HelpContexts::kModifiedPuls;
    case RoutingPage::Kinematic: return HelpContexts::kKinematicWave;
    case RoutingPage::Finished: return 0;
  }
  return 0;
}

bool movesBetweenControls(QEvent* event) {
  if (event->type() != QEvent::FocusIn && event->type() != QEvent::FocusOut) return false;
  const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
  return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

// The picture of the Finished page: a reach between two banks.
class FinishedPicture : public QWidget {
 public:
  explicit FinishedPicture(QWidget* parent) : QWidget(parent) { setFixedSize(96, 96); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.drawPixmap(0, 0, gui::IconSet::picture("Channel").pixmap(96, 96));
  }
};

}  // namespace

frmWizRouting::frmWizRouting(std::shared_ptr<model::Routing> routing, gui::GuiServices& services, QWidget* owner)
    : QDialog(owner), routing_(std::move(routing)), services_(services) {
  setObjectName("frmWizRouting");

  pages_ = new QStackedWidget(this);
  frames_ = {
      buildModelPage(),
      buildMuskingumPage(),
      buildChannelPage("Muskingum-Cunge standard routing parameters", "standard", "optstandard", "txtLength_standard",
                       standard_),
      buildEightPointPage(),
      buildPulsPage(),
      buildChannelPage("Kinematic wave routing parameters", "kinematic", "optken", "txtlength_kinematic", kinematic_),
      buildFinishedPage()};
  const QStringList frameNames{"fraroutemodel",   "fraMsk",           "fraMuskCung", "fraMuskCung8",
                               "fraModifiedPuls", "fraKinematicWave", "fraFinished"};
  for (int i = 0; i < 7; ++i) {
    frames_[i]->setObjectName(frameNames[i]);
    frames_[i]->setProperty("helpContext", helpContextOf(static_cast<RoutingPage>(i)));
    pages_->addWidget(frames_[i]);
  }

  frame_ = new EditorFrame(*this, services_, *pages_, *txtElemID_, EditorFrame::Row::Wizard, EditorFrame::Exempt::None);
  attachRules();
  const EditorFrame::Buttons& buttons = frame_->buttons();
  connect(buttons.next, &QPushButton::clicked, this, &frmWizRouting::pressNext);
  connect(buttons.back, &QPushButton::clicked, this, &frmWizRouting::pressBack);
  connect(buttons.cancel, &QPushButton::clicked, this, &frmWizRouting::pressUndo);
  frame_->onSave([this] { return SavePage(); });
  connect(cmdCompute_, &QPushButton::clicked, this, &frmWizRouting::pressCompute);

  InitControls();
  ShowPage(RoutingPage::Model);
  txtElemID_->setFocus(Qt::OtherFocusReason);
}

QWidget* frmWizRouting::buildModelPage() {
  auto* frame = new QWidget;
  auto* general = new QGroupBox("General", frame);
  txtElemID_ = EditorWidgets::textBox(general, "txtelementid");
  chkSend_ = new QCheckBox("&Send hydrograph to output file", general);
  chkSend_->setObjectName("strsendhydro");
  chkSend_->setChecked(true);
  auto* generalLayout = new QGridLayout(general);
  generalLayout->addWidget(EditorWidgets::label("&Identification:", txtElemID_, general), 0, 0);
  generalLayout->addWidget(txtElemID_, 0, 1);
  generalLayout->addWidget(chkSend_, 1, 0, 1, 2);

  auto* select = new QGroupBox("Select routing model", frame);
  auto* selectLayout = new QVBoxLayout(select);
  models_ = new QButtonGroup(this);
  const QStringList captions{"&Muskingum", "Muskin&gum-Cunge standard", "Muskingum-Cunge 8-pt c&ross section",
                             "Modified &Puls (storage)", "&Kinematic wave"};
  for (int i = 0; i < 5; ++i) {
    optModel_[i] = new QRadioButton(captions[i], select);
    optModel_[i]->setObjectName(QString("optmodel_%1").arg(i));
    models_->addButton(optModel_[i], i);
    selectLayout->addWidget(optModel_[i]);
    connect(optModel_[i], &QRadioButton::clicked, this, [this, i] { chooseModel(i); });
  }

  txtComments_ = EditorWidgets::commentBox(frame, "txtComments");
  auto* layout = new QGridLayout(frame);
  layout->addWidget(general, 0, 0);
  layout->addWidget(select, 0, 1, 2, 1);
  layout->addWidget(EditorWidgets::label("&Comments:", txtComments_, frame), 2, 0, 1, 2);
  layout->addWidget(txtComments_, 3, 0, 1, 2);
  return frame;
}

QWidget* frmWizRouting::buildMuskingumPage() {
  auto* frame = new QWidget;
  auto* parameters = new QGroupBox("Muskingum routing parameters", frame);
  txtNumStepsMusk_ = EditorWidgets::textBox(parameters, "txtnumsteps_standard");
  txtMuskK_ = EditorWidgets::textBox(parameters, "txtmusk_k");
  txtMuskX_ = EditorWidgets::textBox(parameters, "txtmusk_x");
  auto* grid = new QGridLayout(parameters);
  grid->addWidget(EditorWidgets::label("Number of &steps:", txtNumStepsMusk_, parameters), 0, 0);
  grid->addWidget(txtNumStepsMusk_, 0, 1);
  grid->addWidget(EditorWidgets::label("Muskingum &K:", txtMuskK_, parameters), 1, 0);
  grid->addWidget(txtMuskK_, 1, 1);
  grid->addWidget(EditorWidgets::label("Muskingum &x:", txtMuskX_, parameters), 2, 0);
  grid->addWidget(txtMuskX_, 2, 1);
  txtCommentMusk_ = EditorWidgets::commentBox(frame, "txtComment_musk");
  auto* layout = new QVBoxLayout(frame);
  layout->addWidget(parameters);
  layout->addWidget(EditorWidgets::label("&Comments:", txtCommentMusk_, frame));
  layout->addWidget(txtCommentMusk_);
  return frame;
}

QWidget* frmWizRouting::buildChannelPage(const QString& frameTitle, const QString& suffix, const QString& optionName,
                                         const QString& lengthName, ChannelControls& controls) {
  auto* frame = new QWidget;
  auto* parameters = new QGroupBox(frameTitle, frame);
  auto* typeFrame = new QGroupBox("Type", parameters);
  auto* typeLayout = new QVBoxLayout(typeFrame);
  controls.types = new QButtonGroup(this);
  const QStringList types{"Pipe", "Rect", "Trap"};
  for (int type = 1; type <= 3; ++type) {
    auto* option = new QRadioButton(types[type - 1], typeFrame);
    option->setObjectName(QString("%1_%2").arg(optionName).arg(type));
    controls.types->addButton(option, type);
    controls.type[type - 1] = option;
    typeLayout->addWidget(option);
    connect(option, &QRadioButton::clicked, this, [this, &controls, type] { chooseChannelType(controls, type); });
  }
  controls.length = EditorWidgets::textBox(parameters, lengthName);
  controls.slope = EditorWidgets::textBox(parameters, "txtSlope_" + suffix);
  controls.width = EditorWidgets::textBox(parameters, "txtWidth_" + suffix);
  controls.sideSlope = EditorWidgets::textBox(parameters, "txtSide_Slope_" + suffix);
  controls.sideSlope->setToolTip("Horizontal:Vertical");
  QPalette greyed = controls.sideSlope->palette();
  greyed.setColor(QPalette::Disabled, QPalette::Base, greyed.color(QPalette::Button));
  controls.sideSlope->setPalette(greyed);
  controls.manningN = EditorWidgets::textBox(parameters, "txtMann_n_" + suffix);
  auto* boxes = new QGridLayout;
  const QStringList captions{"Length, ft", "Slope ft/ft", "Width or diam, ft", "Side slope, H:V", "Manning's n"};
  const std::array<QLineEdit*, 5> fields{controls.length, controls.slope, controls.width, controls.sideSlope,
                                         controls.manningN};
  for (int i = 0; i < 5; ++i) {
    QLabel* label = EditorWidgets::label(captions[i], fields[i], parameters);
    if (fields[i] == controls.sideSlope) label->setToolTip("Horizontal:Vertical");
    boxes->addWidget(label, i, 0);
    boxes->addWidget(fields[i], i, 1);
  }
  auto* parametersLayout = new QHBoxLayout(parameters);
  parametersLayout->addWidget(typeFrame, 0, Qt::AlignTop);
  parametersLayout->addLayout(boxes);
  controls.comment = EditorWidgets::commentBox(frame, "txtComment_" + suffix);
  auto* layout = new QVBoxLayout(frame);
  layout->addWidget(parameters);
  layout->addWidget(EditorWidgets::label("&Comments:", controls.comment, frame));
  layout->addWidget(controls.comment);
  return frame;
}

QWidget* frmWizRouting::buildEightPointPage() {
  auto* frame = new QWidget;
  auto* parameters = new QGroupBox("Muskingum-Cunge 8-pt cross-section routing parameters", frame);
  txtChanLength_ = EditorWidgets::textBox(parameters, "txtchanlength");
  txtSlopeMusk8_ = EditorWidgets::textBox(parameters, "txtslope_musk8");
  auto* top = new QHBoxLayout;
  top->addWidget(EditorWidgets::label("Channel length, ft:", txtChanLength_, parameters));
  top->addWidget(txtChanLength_);
  top->addWidget(EditorWidgets::label("Slope, ft/ft:", txtSlopeMusk8_, parameters));
  top->addWidget(txtSlopeMusk8_);

  auto* geometry = new QGroupBox("Geometry", parameters);
  auto* table = new QGridLayout;
  table->setVerticalSpacing(1);
  table->addWidget(new QLabel("Station, ft", geometry), 0, 1);
  table->addWidget(new QLabel("Elevation, ft", geometry), 0, 2);
  table->addWidget(new QLabel("Manning's n", geometry), 0, 3);
  const std::array<QString, 8>& rows = RoutingPages::pointCaptions();
  for (int i = 0; i < 8; ++i) {
    table->addWidget(new QLabel(rows[static_cast<std::size_t>(i)], geometry), i + 1, 0);
    stations_[i] = EditorWidgets::textBox(geometry, QString("txtStation_%1").arg(i));
    elevations_[i] = EditorWidgets::textBox(geometry, QString("txtElevation_%1").arg(i));
    for (QLineEdit* box : {stations_[i], elevations_[i]}) {
      box->setMaximumWidth(70);
      box->installEventFilter(this);
      connect(box, &QLineEdit::textChanged, this, &frmWizRouting::updateSection);
    }
    table->addWidget(stations_[i], i + 1, 1);
    table->addWidget(elevations_[i], i + 1, 2);
  }
  // Each n beside the rows of its part of the section.
  constexpr std::array<int, 3> kManningsRow{2, 4, 7};
  for (int n = 0; n < 3; ++n) {
    mannings_[n] = EditorWidgets::textBox(geometry, QString("txtMannings_%1").arg(n));
    mannings_[n]->setMaximumWidth(60);
    mannings_[n]->installEventFilter(this);
    table->addWidget(mannings_[n], kManningsRow[n], 3);
  }
  table->setRowStretch(9, 1);
  picSection_ = new SectionPicture(geometry);
  picSection_->setObjectName("picSection");
  auto* geometryLayout = new QHBoxLayout(geometry);
  geometryLayout->addLayout(table);
  geometryLayout->addWidget(picSection_, 1);

  auto* parametersLayout = new QVBoxLayout(parameters);
  parametersLayout->addLayout(top);
  parametersLayout->addWidget(geometry);
  auto* layout = new QVBoxLayout(frame);
  layout->addWidget(parameters);
  return frame;
}

QWidget* frmWizRouting::buildPulsPage() {
  auto* frame = new QWidget;
  auto* parameters = new QGroupBox("Modified Puls (storage) routing parameters", frame);
  txtNumStepsPuls_ = EditorWidgets::textBox(parameters, "txtNumsteps_mod");
  cmdCompute_ = new QPushButton("&Compute...", parameters);
  cmdCompute_->setObjectName("cmdCompute");
  cmdCompute_->setAutoDefault(false);
  txtInitDownstreamFlow_ = EditorWidgets::textBox(parameters, "txtinitdownstreamflow");
  grid_ = new gui::EditorGrid(parameters);
  grid_->setObjectName("flexmodifiedPulsProps");
  grid_->setColumnCount(2);
  grid_->setRowCountWithHeader(kStorageRows);
  grid_->setEditable(true);
  auto* boxes = new QGridLayout;
  boxes->addWidget(EditorWidgets::label("Number of &steps:", txtNumStepsPuls_, parameters), 0, 0);
  boxes->addWidget(txtNumStepsPuls_, 0, 1);
  boxes->addWidget(cmdCompute_, 0, 2);
  boxes->addWidget(EditorWidgets::label("&Initial downstream flow, cfs: ", txtInitDownstreamFlow_, parameters), 1, 0);
  boxes->addWidget(txtInitDownstreamFlow_, 1, 1);
  boxes->setRowStretch(2, 1);
  auto* table = new QVBoxLayout;
  table->addWidget(new QLabel("Storage-discharge relationship", parameters));
  table->addWidget(grid_);
  auto* parametersLayout = new QHBoxLayout(parameters);
  parametersLayout->addLayout(boxes);
  parametersLayout->addLayout(table);
  txtCommentPuls_ = EditorWidgets::commentBox(frame, "txtComment_Puls");
  txtCommentPuls_->setFixedHeight(50);
  auto* layout = new QVBoxLayout(frame);
  layout->addWidget(parameters);
  layout->addWidget(EditorWidgets::label("Co&mments:", txtCommentPuls_, frame));
  layout->addWidget(txtCommentPuls_);
  return frame;
}

QWidget* frmWizRouting::buildFinishedPage() {
  auto* frame = new QWidget;
  auto* layout = new QHBoxLayout(frame);
  layout->addWidget(new FinishedPicture(frame), 0, Qt::AlignTop);
  auto* texts = new QVBoxLayout;
  texts->addWidget(new QLabel("The routing wizard has finished collecting information.", frame));
  texts->addWidget(new QLabel("Press Finish to return to the calculator, or Back to make changes.", frame));
  texts->addStretch();
  layout->addLayout(texts, 1);
  return frame;
}

void frmWizRouting::attachRules() {
  gui::FieldRules& rules = frame_->rules();
  gui::Messages& messages = services_.messages;
  // A number box refuses a text that is no number without a word (some
  // also take an empty text); where HEC-1 bounds the member, a number
  // outside the bound with the run's words, named as the run names it.
  auto number = [&](QLineEdit* box, bool orEmpty, const RunBound* bound = nullptr, QString label = {}) {
    rules.attach(box, [this, box, orEmpty, bound, label, &messages] {
      const QString text = box->text();
      if (!(orEmpty ? gui::NumberText::isEmptyOrNumeric(text) : gui::NumberText::isNumeric(text))) return false;
      return bound == nullptr || RunBoundRule::check(label, *bound, text, messages, this);
    });
  };
  auto named = [](const char* member) {
    const std::string_view label = model::MemberLabel("Channel_Routing", member);
    return QString::fromUtf8(label.data(), static_cast<qsizetype>(label.size()));
  };
  auto sideSlope = [](QLineEdit* box) { return [box] { return FieldText::isSideSlope(box->text()); }; };
  number(txtNumStepsMusk_, true, &RunBound::kSteps, named("Num_steps_Musk"));
  number(txtMuskK_, false, &RunBound::kMuskingumK, named("Musk_k"));
  number(txtMuskX_, false, &RunBound::kMuskingumX, named("Musk_x"));
  // The standard section takes what the kinematic wave's takes.
  for (const ChannelControls* channel : {&standard_, &kinematic_}) {
    number(channel->length, false, &RunBound::kReachLength, named("Length_standard"));
    number(channel->slope, true, &RunBound::kChannelSlope, named("Slope_standard"));
    number(channel->width, true);
    rules.attach(channel->sideSlope, sideSlope(channel->sideSlope));
    number(channel->manningN, true, &RunBound::kRoughness, named("Mann_n_standard"));
  }
  number(txtChanLength_, false, &RunBound::kReachLength, named("Channel_length"));
  number(txtSlopeMusk8_, true, &RunBound::kSectionSlope, named("Slope_Musk8"));
  for (QLineEdit* box : stations_) number(box, true);
  for (QLineEdit* box : elevations_) number(box, true);
  const std::array<QString, 3> parts{"the left overbank", "the channel", "the right overbank"};
  for (std::size_t n = 0; n < mannings_.size(); ++n) {
    number(mannings_[n], true, &RunBound::kRoughness, "Manning's n of " + parts[n]);
  }
  number(txtNumStepsPuls_, true, &RunBound::kSteps, named("Num_steps_Puls"));
  number(txtInitDownstreamFlow_, false);
  EditorWidgets::acceptNumbersOnly(*grid_, services_.messages);
}

void frmWizRouting::InitControls() {
  optModel_[0]->setChecked(true);
  chooseModel(0);
  standard_.type[0]->setChecked(true);
  chooseChannelType(standard_, 1);
  kinematic_.type[0]->setChecked(true);
  chooseChannelType(kinematic_, 1);
  txtElemID_->setText(QString::fromStdString(routing_->Parent()->Elem_ID()));
  grid_->setRedraw(0);
  for (int column = 0; column < 2; ++column) {
    grid_->setColumnAlignment(column, 7);
    grid_->setColumnFormat(column, "#.###");
    grid_->setHeaderAlignment(column, 4);
  }
  const std::array<QString, 2>& headings = RoutingPages::storageTable().headings;
  grid_->setCellText(0, 0, headings[0]);
  grid_->setCellText(0, 1, headings[1]);
  grid_->fitColumns(0, 1, true, 100);
  grid_->setRedraw(-1);
}

void frmWizRouting::ShowPage(RoutingPage page) {
  page_ = page;
  pageShown_ = true;
  pages_->setCurrentWidget(frames_[static_cast<int>(page)]);
  LoadPage();
  setWindowTitle(RoutingPages::windowTitle(page, *routing_));
  frame_->setHelpContext(helpContextOf(page));
  const EditorFrame::Buttons& buttons = frame_->buttons();
  buttons.back->setEnabled(RoutingPages::backEnabled(page));
  const bool forward = RoutingPages::forwardEnabled(page);
  buttons.next->setEnabled(forward);
  buttons.help->setEnabled(forward);
  buttons.cancel->setEnabled(forward);
  buttons.finish->setEnabled(true);
  if (page == RoutingPage::Model) EditorWidgets::selectDefaultId(*txtElemID_, "CH");
}

void frmWizRouting::LoadPage() {
  RoutingPages::LoadPage(page_, *routing_, values_);
  copyToControls(page_);
}

void frmWizRouting::copyToControls(RoutingPage page) {
  auto chooseType = [this](const ChannelValues& v, ChannelControls& c) {
    if (!v.type) return;
    c.type[*v.type - 1]->setChecked(true);
    chooseChannelType(c, *v.type);
  };
  switch (page) {
    case RoutingPage::Model:
      if (values_.model.model) {
        optModel_[*values_.model.model]->setChecked(true);
        chooseModel(*values_.model.model);
      }
      FieldBinder::show(*this, RoutingPages::modelFields(), values_.model);
      break;
    case RoutingPage::Muskingum: FieldBinder::show(*this, RoutingPages::muskingumFields(), values_.muskingum); break;
    case RoutingPage::Standard:
      chooseType(values_.standard, standard_);
      FieldBinder::show(*this, RoutingPages::standardFields(), values_.standard);
      break;
    case RoutingPage::Kinematic:
      chooseType(values_.kinematic, kinematic_);
      FieldBinder::show(*this, RoutingPages::kinematicFields(), values_.kinematic);
      break;
    case RoutingPage::EightPoint:
      FieldBinder::show(*this, RoutingPages::eightPointFields(), values_.eightPoint);
      for (int i = 0; i < 8; ++i) {
        stations_[i]->setText(values_.eightPoint.station[i]);
        elevations_[i]->setText(values_.eightPoint.elevation[i]);
      }
      for (int n = 0; n < 3; ++n) mannings_[n]->setText(values_.eightPoint.mannings[n]);
      break;
    case RoutingPage::Puls: {
      FieldBinder::show(*this, RoutingPages::pulsFields(), values_.puls);
      const CellRows& rows = values_.puls.storage;
      grid_->setRedraw(0);
      grid_->clear(1);
      grid_->ensureDataRows(static_cast<int>(rows.size()));
      for (std::size_t i = 0; i < rows.size(); ++i) {
        grid_->setCellText(static_cast<int>(i) + 1, 0, rows[i][0]);
        grid_->setCellText(static_cast<int>(i) + 1, 1, rows[i][1]);
      }
      grid_->setRedraw(-1);
      break;
    }
    case RoutingPage::Finished: break;
  }
}

void frmWizRouting::copyFromControls(RoutingPage page) {
  // The ID check of every page judges the ID box.
  values_.model.id = txtElemID_->text();
  auto chosenType = [](const ChannelControls& c) {
    const int type = c.types->checkedId();
    return type >= 1 ? std::optional<int>(type) : std::nullopt;
  };
  switch (page) {
    case RoutingPage::Model:
      values_.model.model = chosenModel_ - 1;
      FieldBinder::read(*this, RoutingPages::modelFields(), values_.model);
      break;
    case RoutingPage::Muskingum: FieldBinder::read(*this, RoutingPages::muskingumFields(), values_.muskingum); break;
    case RoutingPage::Standard:
      values_.standard.type = chosenType(standard_);
      FieldBinder::read(*this, RoutingPages::standardFields(), values_.standard);
      break;
    case RoutingPage::Kinematic:
      values_.kinematic.type = chosenType(kinematic_);
      FieldBinder::read(*this, RoutingPages::kinematicFields(), values_.kinematic);
      break;
    case RoutingPage::EightPoint:
      FieldBinder::read(*this, RoutingPages::eightPointFields(), values_.eightPoint);
      for (int i = 0; i < 8; ++i) {
        values_.eightPoint.station[i] = stations_[i]->text();
        values_.eightPoint.elevation[i] = elevations_[i]->text();
      }
      for (int n = 0; n < 3; ++n) values_.eightPoint.mannings[n] = mannings_[n]->text();
      break;
    case RoutingPage::Puls:
      FieldBinder::read(*this, RoutingPages::pulsFields(), values_.puls);
      values_.puls.storage.clear();
      for (int row = 1; row < grid_->rowCountWithHeader(); ++row) {
        values_.puls.storage.push_back({grid_->cellText(row, 0), grid_->cellText(row, 1)});
      }
      break;
    case RoutingPage::Finished: break;
  }
}

bool frmWizRouting::SavePage() {
  copyFromControls(page_);
  return frame_->showVerdict(RoutingPages::SavePage(page_, values_, *routing_, services_.messages, this),
                             values_.model.id);
}

void frmWizRouting::chooseModel(int index) { chosenModel_ = index + 1; }

void frmWizRouting::chooseChannelType(ChannelControls& controls, int type) {
  controls.sideSlope->setEnabled(RoutingPages::hasSideSlope(type));
}

void frmWizRouting::updateSection() {
  std::array<double, 8> stations{}, elevations{};
  for (int i = 0; i < 8; ++i) {
    // The picture draws a text that is no number at 0.
    stations[i] = FieldText::leadingNumber(stations_[i]->text()).value_or(0.0);
    elevations[i] = FieldText::leadingNumber(elevations_[i]->text()).value_or(0.0);
  }
  picSection_->setPoints(stations, elevations);
}

bool frmWizRouting::eventFilter(QObject* watched, QEvent* event) {
  if (movesBetweenControls(event)) {
    const bool in = event->type() == QEvent::FocusIn;
    for (int i = 0; i < 8; ++i) {
      if (watched == stations_[i] || watched == elevations_[i]) picSection_->setMarker(in ? i : -1);
    }
    for (int n = 0; n < 3; ++n) {
      if (watched == mannings_[n]) picSection_->setRedSegment(in ? n : -1);
    }
  }
  return QDialog::eventFilter(watched, event);
}

void frmWizRouting::pressNext() {
  if (!frame_->rules().checkFocused() || !SavePage()) return;
  ShowPage(RoutingPages::next(page_, chosenModel_));
}

void frmWizRouting::pressBack() {
  if (!frame_->rules().checkFocused() || !SavePage()) return;
  ShowPage(RoutingPages::back(page_, chosenModel_));
}

void frmWizRouting::pressUndo() {
  if (!frame_->rules().checkFocused() || !pageShown_) return;
  LoadPage();
}

void frmWizRouting::pressCompute() {
  if (!frame_->rules().checkFocused()) return;
  frmnstps calculator(this);
  calculator.exec();
  txtNumStepsPuls_->setText(StepsCalculator::stepsAfterCompute(calculator.result(), txtNumStepsPuls_->text()));
}

}  // namespace velmora::editors
