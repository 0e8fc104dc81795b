#include "app/editors/watershed/frm_wiz_watershed.h"

#include <QFocusEvent>
#include <QTimer>

#include "app/editors/editor_frame.h"
#include "app/editors/editor_widgets.h"
#include "app/editors/field_binder.h"
#include "app/editors/rules/model_write.h"
#include "app/editors/watershed/frm_wiz_watershed_controls.h"
#include "app/services/gui_services.h"
#include "app/shared/handle_grid_keys.h"
#include "app/shared/help_contexts.h"
#include "app/shared/rules/value_text.h"
#include "app/shared/show_help_topic.h"
#include "model/element.h"
#include "model/subshed.h"
#include "platform/qt/field_rules.h"
#include "platform/qt/text/number_text.h"

namespace velmora::editors {
namespace {

using gui::EditorGrid;
using shared::HelpContexts;

std::size_t indexOf(WizardPage page) { return static_cast<std::size_t>(page); }

// Checks one option of a set, or none when `chosen` has no option.
template <std::size_t N>
void choose(QRadioButton* (&options)[N], std::size_t chosen) {
  for (std::size_t i = 0; i < N; ++i) {
    if (options[i] == nullptr) continue;
    options[i]->setAutoExclusive(false);
    options[i]->setChecked(i == chosen);
    options[i]->setAutoExclusive(true);
  }
}

template <std::size_t N>
int chosenIndex(QRadioButton* (&options)[N]) {
  for (std::size_t i = 0; i < N; ++i) {
    if (options[i] != nullptr && options[i]->isChecked()) return static_cast<int>(i);
  }
  return 0;
}

bool isZero(const QString& text) {
  const std::optional<double> value = gui::NumberText::read(text);
  return value && *value == 0;
}

}  // namespace

frmWizWatershed::frmWizWatershed(std::shared_ptr<model::Subshed> subshed,
                                 core::KeyedCollection<std::string> landUseInfo, gui::GuiServices& services,
                                 QWidget* owner)
    : QDialog(owner),
      subshed_(std::move(subshed)),
      landUseInfo_(std::move(landUseInfo)),
      services_(services),
      pages_(subshed_, services.messages, this),
      c_(std::make_unique<Controls>()) {
  setObjectName("frmWizWatershed");
  ArrangePages();
  SetHelpContexts();
  InitControls();
  attachFieldRules();
  connectControls();
  ShowPage(WizardPage::General);
  c_->txtElemID->setFocus(Qt::OtherFocusReason);
}

frmWizWatershed::~frmWizWatershed() = default;

QString frmWizWatershed::pageCaption(WizardPage page) {
  switch (page) {
    case WizardPage::General: return QStringLiteral("Watershed Properties");
    case WizardPage::Lag: return QStringLiteral("Watershed Lag Information");
    case WizardPage::LandSoil: return QStringLiteral("Land Use and Soil Group");
    case WizardPage::Channel: return QStringLiteral("Channel Information");
    case WizardPage::TravelTime1: return QStringLiteral("Travel Time Components (1 of 2)");
    case WizardPage::TravelTime2: return QStringLiteral("Travel Time Components (2 of 2)");
    case WizardPage::Finished: return QStringLiteral("Finished");
  }
  return {};
}

int frmWizWatershed::pageHelpContext(WizardPage page) {
  switch (page) {
    case WizardPage::General: return HelpContexts::kWatershedProperties;
    case WizardPage::Lag: return HelpContexts::kWatershedLag;
    case WizardPage::LandSoil: return HelpContexts::kLandUseAndSoilGroup;
    case WizardPage::Channel: return HelpContexts::kChannelInformation;
    case WizardPage::TravelTime1: return HelpContexts::kTravelTime1;
    case WizardPage::TravelTime2: return HelpContexts::kTravelTime2;
    case WizardPage::Finished: return 0;
  }
  return 0;
}

void frmWizWatershed::connectControls() {
  const EditorFrame::Buttons& buttons = frame_->buttons();
  connect(buttons.next, &QPushButton::clicked, this, &frmWizWatershed::next);
  connect(buttons.back, &QPushButton::clicked, this, &frmWizWatershed::back);
  connect(buttons.cancel, &QPushButton::clicked, this, &frmWizWatershed::undo);
  frame_->onSave([this] { return SavePage(); });
  // Closed, by Finish or by the title-bar button, the wizard has no page.
  connect(this, &QDialog::finished, this, [this] { page_.reset(); });
  connect(c_->cmdShowMap, &QPushButton::clicked, this, &frmWizWatershed::showMap);

  for (int i = 1; i <= 3; ++i) connect(c_->optLag[i], &QRadioButton::clicked, this, &frmWizWatershed::lagChoiceClicked);
  for (QRadioButton* choice : {c_->optLossRate[0], c_->optLossRate[1], c_->optPctImp[0], c_->optPctImp[1]}) {
    connect(choice, &QRadioButton::clicked, this, &frmWizWatershed::lagChoiceClicked);
  }
  connect(c_->cbOverland, &QCheckBox::clicked, this, &frmWizWatershed::overlandClicked);
  for (int i = 1; i <= 3; ++i) {
    connect(c_->optUpLandUse[i], &QRadioButton::clicked, this, &frmWizWatershed::upstreamLandUseClicked);
  }
  connect(c_->cbGutter, &QCheckBox::clicked, this, &frmWizWatershed::gutterClicked);
  connect(c_->cbUseChannelPipe, &QCheckBox::clicked, this, &frmWizWatershed::channelPipeClicked);
  // A unit chosen by the user converts; the load sets the unit first, so
  // its own choice converts nothing.
  connect(c_->optUnits[0], &QRadioButton::toggled, this, [this](bool on) {
    if (on) unitsChosen(LengthUnits::Unit::Feet);
  });
  connect(c_->optUnits[1], &QRadioButton::toggled, this, [this](bool on) {
    if (on) unitsChosen(LengthUnits::Unit::Miles);
  });
  connect(c_->cboPrecipZone, &QComboBox::editTextChanged, this, [this] { markZoneRed(false); });

  for (EditorGrid* grid : {c_->fgSoilType, c_->fgChannelized}) {
    grid->setKeyDownHandler([grid](gui::KeyDown& key) { shared::HandleGridKeys(*grid, key); });
  }
  // Letters in a land-use, channel or reach cell would count as 0.
  for (EditorGrid* grid : {c_->fgSoilType, c_->fgChannelized, c_->fgChannelPipe}) {
    EditorWidgets::acceptNumbersOnly(*grid, services_.messages);
  }
  c_->fgChannelPipe->setKeyDownHandler([this](gui::KeyDown& key) {
    shared::HandleGridKeys(*c_->fgChannelPipe, key);
    numberReaches();
  });
  connect(c_->fgSoilType, &EditorGrid::cellEdited, this, [this](int, int column) {
    if (column >= 2 && column <= 4) c_->fgSoilType->setRedraw(2);
  });

  // A zero is selected whole when one of these boxes takes the focus, so
  // that typing replaces it.
  for (QWidget* box : std::initializer_list<QWidget*>{c_->txtArea, c_->txtElevation, c_->txtLag, c_->txtLoss,
                                                      c_->txtImpervious, c_->txtChannelLength, c_->txtCentroidLength,
                                                      c_->txtSlope, c_->cboPrecipZone->lineEdit()}) {
    box->installEventFilter(this);
  }
  c_->txtBasinN->installEventFilter(this);
}

bool frmWizWatershed::eventFilter(QObject* watched, QEvent* event) {
  if (watched == c_->txtBasinN && event->type() == QEvent::MouseButtonPress) {
    c_->optBasinN[1]->setChecked(true);
  }
  if (event->type() == QEvent::FocusIn) {
    if (auto* box = qobject_cast<QLineEdit*>(watched)) {
      // After the box's own handling of the click that focused it.
      QTimer::singleShot(0, box, [box] {
        if (box->hasFocus() && isZero(box->text())) box->selectAll();
      });
    }
  }
  return QDialog::eventFilter(watched, event);
}

void frmWizWatershed::ShowPage(WizardPage page) {
  c_->stack->setCurrentWidget(c_->pages[indexOf(page)]);
  page_ = page;
  LoadPage();
  setWindowTitle(QStringLiteral("Watershed Wizard - ") + pageCaption(page) + QStringLiteral(" [") +
                 QString::fromStdString(subshed_->Parent()->Elem_ID()) + QStringLiteral("]"));
  frame_->setHelpContext(pageHelpContext(page));
  const EditorFrame::Buttons& buttons = frame_->buttons();
  buttons.back->setEnabled(page != WizardPage::General);
  const bool notFinished = page != WizardPage::Finished;
  buttons.next->setEnabled(notFinished);
  buttons.help->setEnabled(notFinished);
  buttons.cancel->setEnabled(notFinished);
  buttons.finish->setEnabled(true);
}

int frmWizWatershed::CurrentHelpContext() const { return page_ ? pageHelpContext(*page_) : 0; }

void frmWizWatershed::LoadPage() {
  if (!page_) return;
  switch (*page_) {
    case WizardPage::General: showGeneral(pages_.loadGeneral()); break;
    case WizardPage::Lag: showLag(pages_.loadLag()); break;
    case WizardPage::LandSoil:
      showTable(pages_.loadLandSoil(c_->fgSoilType->rowCountWithHeader() - 1), *c_->fgSoilType, 2,
                *c_->optSoilGivenIn[0], *c_->optSoilGivenIn[1]);
      break;
    case WizardPage::Channel:
      showTable(pages_.loadChannel(c_->fgChannelized->rowCountWithHeader() - 1), *c_->fgChannelized, 2,
                *c_->optChannelGivenIn[0], *c_->optChannelGivenIn[1]);
      break;
    case WizardPage::TravelTime1: showTravelTime1(pages_.loadTravelTime1()); break;
    case WizardPage::TravelTime2: {
      const TravelTime2Values values = pages_.loadTravelTime2();
      showTravelTime2(values);
      pages_.showReachWarnings(values);
      break;
    }
    case WizardPage::Finished: break;
  }
}

bool frmWizWatershed::SavePage() {
  if (!page_) return true;
  // A write the model refuses keeps the page on screen with what was typed.
  const PageVerdict verdict =
      ModelWrite::guarded(services_.messages, this, *subshed_->Parent(), [&] { return savePageOnScreen(); });
  if (verdict.reload) LoadPage();
  frame_->showVerdict(verdict);
  if (verdict.mark == PageVerdict::Mark::RedBackground && !verdict.focus.isEmpty() &&
      findChild<QWidget*>(verdict.focus) != nullptr) {
    markZoneRed(true);
  }
  return verdict.saved;
}

PageVerdict frmWizWatershed::savePageOnScreen() {
  PageVerdict verdict;
  switch (*page_) {
    case WizardPage::General: {
      GeneralPageValues values = generalValues();
      verdict = pages_.saveGeneral(values);
      if (c_->txtElemID->text() != values.id) c_->txtElemID->setText(values.id);
      break;
    }
    case WizardPage::Lag: {
      LagPageValues values = lagValues();
      verdict = pages_.saveLag(values);
      if (verdict.saved) showLag(values);
      break;
    }
    case WizardPage::LandSoil:
      verdict = pages_.saveLandSoil(tableValues(*c_->fgSoilType, 2, 3, *c_->optSoilGivenIn[0]));
      break;
    case WizardPage::Channel:
      verdict = pages_.saveChannel(tableValues(*c_->fgChannelized, 2, 2, *c_->optChannelGivenIn[0]));
      break;
    case WizardPage::TravelTime1: verdict = pages_.saveTravelTime1(travelTime1Values()); break;
    case WizardPage::TravelTime2: verdict = pages_.saveTravelTime2(travelTime2Values()); break;
    case WizardPage::Finished: break;
  }
  return verdict;
}

void frmWizWatershed::markZoneRed(bool red) {
  QLineEdit* zone = c_->cboPrecipZone->lineEdit();
  QPalette shades = c_->cboPrecipZone->palette();
  if (red) shades.setColor(QPalette::Base, Qt::red);
  zone->setPalette(shades);
  zone->setProperty("zoneRefused", red);
}

void frmWizWatershed::next() {
  if (!page_ || !frame_->rules().checkFocused() || !SavePage()) return;
  ShowPage(WatershedFlow::next(*page_, pages_.flags()));
}

void frmWizWatershed::back() {
  if (!page_ || !frame_->rules().checkFocused() || !SavePage()) return;
  ShowPage(WatershedFlow::back(*page_, pages_.flags()));
}

void frmWizWatershed::undo() {
  LoadPage();
  frame_->rules().forgetRefusal();
}

void frmWizWatershed::showMap() {
  if (!frame_->rules().checkFocused()) return;
  shared::ShowHelpTopic(services_.help, HelpContexts::kWatershedWizardMap);
}

void frmWizWatershed::lagChoiceClicked() {
  c_->txtLag->setEnabled(c_->optLag[3]->isChecked());
  c_->txtLoss->setEnabled(c_->optLossRate[1]->isChecked());
  c_->txtImpervious->setEnabled(c_->optPctImp[1]->isChecked());
}

void frmWizWatershed::overlandClicked() {
  c_->fraOverland->setEnabled(c_->cbOverland->isChecked());
  upstreamLandUseClicked();
}

void frmWizWatershed::upstreamLandUseClicked() {
  c_->txtOverlandSlope->setEnabled(c_->optUpLandUse[3]->isChecked() && c_->optUpLandUse[3]->isEnabled());
}

void frmWizWatershed::gutterClicked() { c_->fraGutter->setEnabled(c_->cbGutter->isChecked()); }

void frmWizWatershed::channelPipeClicked() {
  const bool on = c_->cbUseChannelPipe->isChecked();
  c_->fgChannelPipe->setEnabled(on);
  c_->fgChannelPipe->setTextColour(palette().color(on ? QPalette::WindowText : QPalette::Button));
}

void frmWizWatershed::unitsChosen(LengthUnits::Unit unit) {
  QString watercourse = c_->txtChannelLength->text();
  QString centroid = c_->txtCentroidLength->text();
  lengthUnits_.switchTo(unit, watercourse, centroid);
  if (watercourse != c_->txtChannelLength->text()) c_->txtChannelLength->setText(watercourse);
  if (centroid != c_->txtCentroidLength->text()) c_->txtCentroidLength->setText(centroid);
}

GeneralPageValues frmWizWatershed::generalValues() const {
  GeneralPageValues values;
  FieldBinder::read(*this, WatershedWizardPages::generalFields(), values);
  FieldBinder::read(*this, WatershedWizardPages::methodFields(), values);
  values.area = c_->txtArea->text();
  values.areaInSquareMiles = c_->optAreaUnits[1]->isChecked();
  values.lagMethod = chosenIndex(c_->optLag);
  values.lossRateGiven = c_->optLossRate[1]->isChecked();
  values.imperviousGiven = c_->optPctImp[1]->isChecked();
  return values;
}

void frmWizWatershed::showGeneral(const GeneralPageValues& values) {
  FieldBinder::show(*this, WatershedWizardPages::generalFields(), values);
  FieldBinder::show(*this, WatershedWizardPages::methodFields(), values);
  if (values.selectWholeId) c_->txtElemID->selectAll();
  c_->txtArea->setText(values.area);
  choose(c_->optAreaUnits, values.areaInSquareMiles ? 1 : 0);
  choose(c_->optLag, static_cast<std::size_t>(values.lagMethod));
  choose(c_->optLossRate, values.lossRateGiven ? 1 : 0);
  choose(c_->optPctImp, values.imperviousGiven ? 1 : 0);
  lagChoiceClicked();
}

LagPageValues frmWizWatershed::lagValues() const {
  LagPageValues values;
  FieldBinder::read(*this, WatershedWizardPages::lagFields(), values);
  values.units = lengthUnits_;
  values.basinNGiven = c_->optBasinN[1]->isChecked();
  return values;
}

void frmWizWatershed::showLag(const LagPageValues& values) {
  lengthUnits_ = values.units;
  choose(c_->optUnits, values.units.unit() == LengthUnits::Unit::Miles ? 1 : 0);
  FieldBinder::show(*this, WatershedWizardPages::lagFields(), values);
  choose(c_->optBasinN, values.basinNGiven ? 1 : 0);
}

LandUseTableValues frmWizWatershed::tableValues(const EditorGrid& grid, int firstColumn, int columns,
                                                const QAbstractButton& percentage) const {
  LandUseTableValues values;
  for (int row = 1; row < grid.rowCountWithHeader(); ++row) {
    QStringList cells;
    for (int column = firstColumn; column < firstColumn + columns; ++column) cells << grid.cellText(row, column);
    values.rows.push_back(cells);
  }
  values.percentage = percentage.isChecked();
  return values;
}

void frmWizWatershed::showTable(const LandUseTableValues& values, EditorGrid& grid, int firstColumn,
                                QAbstractButton& percentage, QAbstractButton& absolute) {
  grid.setRedraw(0);
  grid.clear(1);
  for (int row = 1; row <= values.rows.size() && row < grid.rowCountWithHeader(); ++row) {
    const QStringList& cells = values.rows[row - 1];
    for (int i = 0; i < cells.size(); ++i) grid.setCellText(row, firstColumn + i, cells[i]);
  }
  grid.setRedraw(-1);
  (values.percentage ? percentage : absolute).setChecked(true);
}

TravelTime1Values frmWizWatershed::travelTime1Values() const {
  TravelTime1Values values;
  values.overland = shared::ValueText::CheckStateToBool(c_->cbOverland->checkState());
  values.upstreamLandUse = chosenIndex(c_->optUpLandUse);
  values.overlandSlope = c_->txtOverlandSlope->text();
  values.gutter = shared::ValueText::CheckStateToBool(c_->cbGutter->checkState());
  values.gutterLength = c_->txtGutterLength->text();
  values.gutterSlope = c_->txtGutterSlope->text();
  values.gutterSideSlope = c_->txtGutterSideSlope->text();
  return values;
}

void frmWizWatershed::showTravelTime1(const TravelTime1Values& values) {
  c_->cbOverland->setCheckState(shared::ValueText::BoolToCheckState(values.overland));
  c_->cbGutter->setCheckState(shared::ValueText::BoolToCheckState(values.gutter));
  choose(c_->optUpLandUse, static_cast<std::size_t>(values.upstreamLandUse));
  c_->txtOverlandSlope->setText(values.overlandSlope);
  c_->txtGutterLength->setText(values.gutterLength);
  c_->txtGutterSlope->setText(values.gutterSlope);
  c_->txtGutterSideSlope->setText(values.gutterSideSlope);
  overlandClicked();
  gutterClicked();
}

TravelTime2Values frmWizWatershed::travelTime2Values() const {
  TravelTime2Values values;
  values.channelPipe = shared::ValueText::CheckStateToBool(c_->cbUseChannelPipe->checkState());
  const EditorGrid& grid = *c_->fgChannelPipe;
  for (int row = 1; row <= TravelTime2Values::kReaches; ++row) {
    ReachRow& reach = values.reaches[static_cast<std::size_t>(row - 1)];
    reach.type = grid.cellText(row, 1);
    reach.length = grid.cellText(row, 2);
    reach.slope = grid.cellText(row, 3);
    reach.width = grid.cellText(row, 4);
    reach.designQ = grid.cellText(row, 5);
    reach.manningsN = grid.cellText(row, 6);
  }
  return values;
}

void frmWizWatershed::showTravelTime2(const TravelTime2Values& values) {
  c_->cbUseChannelPipe->setCheckState(shared::ValueText::BoolToCheckState(values.channelPipe));
  EditorGrid& grid = *c_->fgChannelPipe;
  grid.setRedraw(0);
  for (int row = 1; row <= TravelTime2Values::kReaches; ++row) {
    const ReachRow& reach = values.reaches[static_cast<std::size_t>(row - 1)];
    grid.setCellText(row, 1, reach.type);
    grid.setCellText(row, 2, reach.length);
    grid.setCellText(row, 3, reach.slope);
    grid.setCellText(row, 4, reach.width);
    grid.setCellText(row, 5, reach.designQ);
    grid.setCellText(row, 6, reach.manningsN);
  }
  numberReaches();
  grid.setRedraw(-1);
  channelPipeClicked();
}

void frmWizWatershed::numberReaches() {
  for (int row = 1; row <= TravelTime2Values::kReaches; ++row) {
    c_->fgChannelPipe->setCellText(row, 0, QString::number(row));
  }
}

}  // namespace velmora::editors
