// Building frmWizWatershed: its pages, controls, grids and field rules.

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

#include "app/editors/editor_frame.h"
#include "app/editors/editor_widgets.h"
#include "app/editors/land_use_grid.h"
#include "app/editors/rules/field_text.h"
#include "app/editors/rules/overland_slope_rule.h"
#include "app/editors/rules/subbasin_area_rule.h"
#include "app/editors/rules/watershed_wizard_bounds.h"
#include "app/editors/watershed/frm_wiz_watershed_controls.h"
#include "app/services/gui_services.h"
#include "app/shared/help_contexts.h"
#include "app/shared/validate_element_id.h"
#include "model/element.h"
#include "model/subshed.h"
#include "platform/qt/field_rules.h"
#include "platform/qt/icon_set.h"
#include "platform/qt/text/number_text.h"
#include "platform/qt/twips.h"

namespace velmora::editors {
namespace {

using gui::EditorGrid;
using gui::NumberText;

constexpr int kNumberBoxWidth = 80;

QLineEdit* numberBox(QWidget* parent, const char* name) {
  auto* box = new QLineEdit(parent);
  box->setObjectName(name);
  box->setFixedWidth(kNumberBoxWidth);
  return box;
}

QRadioButton* option(const QString& text, const QString& name, QWidget* parent) {
  auto* button = new QRadioButton(text, parent);
  button->setObjectName(name);
  return button;
}

QLabel* label(const QString& text, QWidget* buddy, QWidget* parent) {
  auto* shown = new QLabel(text, parent);
  if (buddy != nullptr) shown->setBuddy(buddy);
  return shown;
}

QGroupBox* frame(const QString& caption, const char* name, QWidget* parent) {
  auto* box = new QGroupBox(caption, parent);
  box->setObjectName(name);
  return box;
}

QPushButton* button(const QString& text, const char* name, QWidget* parent) {
  auto* pushButton = new QPushButton(text, parent);
  pushButton->setObjectName(name);
  // Enter in a box presses no button: the wizard has no default button.
  pushButton->setAutoDefault(false);
  return pushButton;
}

}  // namespace

void frmWizWatershed::ArrangePages() {
  c_->stack = new QStackedWidget(this);
  c_->stack->setObjectName("stkPages");
  c_->pages = {buildGeneralPage(),     buildLagPage(),         buildLandSoilPage(), buildChannelPage(),
               buildTravelTime1Page(), buildTravelTime2Page(), buildFinishedPage()};
  for (QWidget* page : c_->pages) c_->stack->addWidget(page);
  buildFrame();
}

void frmWizWatershed::SetHelpContexts() {
  c_->cmdShowMap->setProperty("helpContext", shared::HelpContexts::kWatershedWizardMap);
}

QWidget* frmWizWatershed::buildGeneralPage() {
  auto* page = new QWidget(this);
  page->setObjectName("fraGeneral");

  auto* general = frame(tr("General"), "fraGeneralProperties", page);
  c_->txtElemID = new QLineEdit(general);
  c_->txtElemID->setObjectName("txtElemID");
  c_->txtElemID->setFixedWidth(kNumberBoxWidth);
  c_->txtComment = EditorWidgets::commentBox(general, "txtComment");
  c_->txtComment->setFixedSize(220, 90);
  c_->chkSend = new QCheckBox(tr("&Send hydrograph to output file"), general);
  c_->chkSend->setObjectName("chkSend_to_hydrograph");
  c_->chkSend->setChecked(true);
  c_->txtArea = numberBox(general, "txtArea");
  c_->optAreaUnits[0] = option(tr("ac&res"), "optAreaUnits_0", general);
  c_->optAreaUnits[1] = option(tr("s&q mi"), "optAreaUnits_1", general);
  c_->txtElevation = numberBox(general, "txtElevation");
  c_->cboPrecipZone = new QComboBox(general);
  c_->cboPrecipZone->setObjectName("cboPrecipZone");
  c_->cboPrecipZone->setEditable(true);
  c_->cboPrecipZone->setInsertPolicy(QComboBox::NoInsert);
  c_->cboPrecipZone->setFixedWidth(kNumberBoxWidth);
  c_->cmdShowMap = button(tr("Show &map"), "cmdShowMap", general);

  auto* generalGrid = new QGridLayout(general);
  generalGrid->addWidget(label(tr("&Identification:"), c_->txtElemID, general), 0, 0);
  generalGrid->addWidget(c_->txtElemID, 0, 1);
  generalGrid->addWidget(c_->chkSend, 1, 0, 1, 4);
  generalGrid->addWidget(label(tr("Are&a:"), c_->txtArea, general), 2, 0);
  generalGrid->addWidget(c_->txtArea, 2, 1);
  auto* units = new QHBoxLayout;
  units->addWidget(c_->optAreaUnits[0]);
  units->addWidget(c_->optAreaUnits[1]);
  generalGrid->addLayout(units, 2, 2, 1, 2);
  generalGrid->addWidget(label(tr("Mean ele&vation:"), c_->txtElevation, general), 3, 0);
  generalGrid->addWidget(c_->txtElevation, 3, 1);
  generalGrid->addWidget(new QLabel(tr("ft"), general), 3, 2);
  generalGrid->addWidget(label(tr("Precipitation &zone:"), c_->cboPrecipZone, general), 4, 0);
  generalGrid->addWidget(c_->cboPrecipZone, 4, 1);
  generalGrid->addWidget(c_->cmdShowMap, 4, 2, 1, 2);
  generalGrid->addWidget(label(tr("&Comments:"), c_->txtComment, general), 0, 4);
  generalGrid->addWidget(c_->txtComment, 1, 4, 4, 1);
  generalGrid->setColumnStretch(3, 1);

  auto* lag = frame(tr("Lag"), "fraLagMethod", page);
  c_->optLag[1] = option(tr("Compute from &travel time, or"), "optLag_1", lag);
  c_->optLag[2] = option(tr("compute &with basin \"n\", or"), "optLag_2", lag);
  c_->optLag[3] = option(tr("sp&ecify:"), "optLag_3", lag);
  c_->txtLag = numberBox(lag, "txtLag");
  auto* lagRow = new QHBoxLayout(lag);
  lagRow->addWidget(c_->optLag[1]);
  lagRow->addWidget(c_->optLag[2]);
  lagRow->addWidget(c_->optLag[3]);
  lagRow->addWidget(c_->txtLag);
  lagRow->addWidget(new QLabel(tr("minutes"), lag));
  lagRow->addStretch(1);

  auto* loss = frame(tr("Infiltration: loss rate"), "fraLossRate", page);
  c_->optLossRate[0] = option(tr("Com&pute loss rate, or"), "optLossRate_0", loss);
  c_->optLossRate[1] = option(tr("specify &loss rate:"), "optLossRate_1", loss);
  c_->txtLoss = numberBox(loss, "txtLoss");
  auto* lossGrid = new QGridLayout(loss);
  lossGrid->addWidget(c_->optLossRate[0], 0, 0, 1, 3);
  lossGrid->addWidget(c_->optLossRate[1], 1, 0);
  lossGrid->addWidget(c_->txtLoss, 1, 1);
  lossGrid->addWidget(new QLabel(tr("in/hr"), loss), 1, 2);

  auto* impervious = frame(tr("Infiltration: impervious area"), "fraImpervious", page);
  c_->optPctImp[0] = option(tr("C&ompute % impervious area, or"), "optPctImp_0", impervious);
  c_->optPctImp[1] = option(tr("specif&y impervious area:"), "optPctImp_1", impervious);
  c_->txtImpervious = numberBox(impervious, "txtImpervious");
  auto* imperviousGrid = new QGridLayout(impervious);
  imperviousGrid->addWidget(c_->optPctImp[0], 0, 0, 1, 3);
  imperviousGrid->addWidget(c_->optPctImp[1], 1, 0);
  imperviousGrid->addWidget(c_->txtImpervious, 1, 1);
  imperviousGrid->addWidget(new QLabel(tr("%"), impervious), 1, 2);

  auto* layout = new QGridLayout(page);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(general, 0, 0, 1, 2);
  layout->addWidget(lag, 1, 0, 1, 2);
  layout->addWidget(loss, 2, 0);
  layout->addWidget(impervious, 2, 1);
  return page;
}

QWidget* frmWizWatershed::buildLagPage() {
  auto* page = new QWidget(this);
  page->setObjectName("fraLag");
  c_->txtChannelLength = numberBox(page, "txtChannelLength");
  c_->txtCentroidLength = numberBox(page, "txtCentroidLength");
  c_->optUnits[0] = option(tr("f&t"), "optUnits_0", page);
  c_->optUnits[1] = option(tr("&mi"), "optUnits_1", page);
  c_->optUnits[0]->setChecked(true);
  c_->txtSlope = numberBox(page, "txtSlope");

  auto* brace = new QLabel(QStringLiteral("}"), page);
  QFont large = brace->font();
  large.setPointSizeF(large.pointSizeF() * 3);
  brace->setFont(large);
  auto* unitChoice = new QVBoxLayout;
  unitChoice->addWidget(new QLabel(tr("Units"), page));
  unitChoice->addWidget(c_->optUnits[0]);
  unitChoice->addWidget(c_->optUnits[1]);

  auto* lengths = new QGridLayout;
  lengths->addWidget(label(tr("&Length of longest watercourse:"), c_->txtChannelLength, page), 0, 0);
  lengths->addWidget(c_->txtChannelLength, 0, 1);
  lengths->addWidget(label(tr("L&ength along longest watercourse to centroid:"), c_->txtCentroidLength, page), 1, 0);
  lengths->addWidget(c_->txtCentroidLength, 1, 1);
  lengths->addWidget(brace, 0, 2, 2, 1);
  lengths->addLayout(unitChoice, 0, 3, 2, 1);
  lengths->addWidget(label(tr("&Slope:"), c_->txtSlope, page), 2, 0);
  lengths->addWidget(c_->txtSlope, 2, 1);
  lengths->addWidget(new QLabel(tr("ft/ft"), page), 2, 2, 1, 2);
  lengths->setColumnStretch(4, 1);

  auto* basinN = frame(tr("Basin \"n\""), "fraBasinN", page);
  c_->optBasinN[0] = option(tr("&Compute"), "optBasinN_0", basinN);
  c_->optBasinN[1] = option(tr("S&pecify:"), "optBasinN_1", basinN);
  c_->optBasinN[0]->setChecked(true);
  c_->txtBasinN = numberBox(basinN, "txtBasinN");
  auto* basinRow = new QHBoxLayout(basinN);
  basinRow->addWidget(c_->optBasinN[0]);
  basinRow->addWidget(c_->optBasinN[1]);
  basinRow->addWidget(c_->txtBasinN);
  basinRow->addStretch(1);

  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addLayout(lengths);
  layout->addWidget(basinN);
  layout->addStretch(1);
  return page;
}

namespace {

// A land-use table page: heading, grid, and "Specified as:" with its two
// options.
QWidget* tablePage(QWidget* parent, const char* pageName, const QString& heading, EditorGrid*& grid,
                   const char* gridName, int columns, QRadioButton* (&options)[2], const char* optionName) {
  auto* page = new QWidget(parent);
  page->setObjectName(pageName);
  grid = new EditorGrid(page);
  grid->setObjectName(gridName);
  grid->setColumnCount(columns);
  grid->setFixedColumns(2);
  grid->setEditable(true);
  grid->setMinimumWidth(560);
  grid->setFixedHeight(260);
  options[0] = option(QObject::tr("&percentage, or"), QStringLiteral("%1_0").arg(optionName), page);
  options[1] = option(QObject::tr("&absolute area"), QStringLiteral("%1_1").arg(optionName), page);
  options[1]->setChecked(true);

  auto* given = new QHBoxLayout;
  given->addWidget(new QLabel(QObject::tr("Specified as:"), page));
  given->addWidget(options[0]);
  given->addWidget(options[1]);
  given->addStretch(1);
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* title = new QLabel(heading, page);
  title->setAlignment(Qt::AlignHCenter);
  layout->addWidget(title);
  layout->addWidget(grid);
  layout->addLayout(given);
  return page;
}

}  // namespace

QWidget* frmWizWatershed::buildLandSoilPage() {
  return tablePage(this, "fraLandSoil", tr("Soil group"), c_->fgSoilType, "fgSoilType", 5, c_->optSoilGivenIn,
                   "optSoilGivenIn");
}

QWidget* frmWizWatershed::buildChannelPage() {
  return tablePage(this, "fraBasinNcompute", tr("Area that is channelized"), c_->fgChannelized, "fgChannelized", 4,
                   c_->optChannelGivenIn, "optChannelGivenIn");
}

QWidget* frmWizWatershed::buildTravelTime1Page() {
  auto* page = new QWidget(this);
  page->setObjectName("fraTTpart1");
  c_->cbOverland = new QCheckBox(tr("Compute overland-flow time"), page);
  c_->cbOverland->setObjectName("cbOverland");
  c_->cbOverland->setChecked(true);
  c_->fraOverland = frame(tr("Overland flow"), "fraOverland", page);
  c_->optUpLandUse[1] = option(tr("&Commercial"), "optUpLandUse_1", c_->fraOverland);
  c_->optUpLandUse[2] = option(tr("&Residential"), "optUpLandUse_2", c_->fraOverland);
  c_->optUpLandUse[3] = option(tr("&Open space:"), "optUpLandUse_3", c_->fraOverland);
  c_->optUpLandUse[1]->setChecked(true);
  c_->txtOverlandSlope = numberBox(c_->fraOverland, "txtOverlandSlope");
  auto* overland = new QGridLayout(c_->fraOverland);
  overland->addWidget(new QLabel(tr("Upstream land use:"), c_->fraOverland), 0, 0);
  overland->addWidget(c_->optUpLandUse[1], 0, 1);
  overland->addWidget(c_->optUpLandUse[2], 1, 1);
  overland->addWidget(c_->optUpLandUse[3], 2, 1);
  overland->addWidget(label(tr("&with slope:"), c_->txtOverlandSlope, c_->fraOverland), 2, 2);
  overland->addWidget(c_->txtOverlandSlope, 2, 3);
  overland->addWidget(new QLabel(tr("ft/ft"), c_->fraOverland), 2, 4);
  overland->setColumnStretch(5, 1);

  c_->cbGutter = new QCheckBox(tr("Compute gutter-flow time"), page);
  c_->cbGutter->setObjectName("cbGutter");
  c_->cbGutter->setChecked(true);
  c_->fraGutter = frame(tr("Gutter"), "fraGutter", page);
  c_->txtGutterLength = numberBox(c_->fraGutter, "txtGutterLength");
  c_->txtGutterSlope = numberBox(c_->fraGutter, "txtGutterSlope");
  c_->txtGutterSideSlope = numberBox(c_->fraGutter, "txtGutterSideSlope");
  auto* gutter = new QGridLayout(c_->fraGutter);
  gutter->addWidget(label(tr("&Length:"), c_->txtGutterLength, c_->fraGutter), 0, 0);
  gutter->addWidget(c_->txtGutterLength, 0, 1);
  gutter->addWidget(new QLabel(tr("ft"), c_->fraGutter), 0, 2);
  gutter->addWidget(label(tr("&Slope:"), c_->txtGutterSlope, c_->fraGutter), 1, 0);
  gutter->addWidget(c_->txtGutterSlope, 1, 1);
  gutter->addWidget(new QLabel(tr("ft/ft"), c_->fraGutter), 1, 2);
  gutter->addWidget(label(tr("S&ide slope:"), c_->txtGutterSideSlope, c_->fraGutter), 2, 0);
  gutter->addWidget(c_->txtGutterSideSlope, 2, 1);
  gutter->addWidget(new QLabel(tr("ft/ft"), c_->fraGutter), 2, 2);
  gutter->setColumnStretch(3, 1);

  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(c_->cbOverland);
  layout->addWidget(c_->fraOverland);
  layout->addWidget(c_->cbGutter);
  layout->addWidget(c_->fraGutter);
  layout->addStretch(1);
  return page;
}

QWidget* frmWizWatershed::buildTravelTime2Page() {
  auto* page = new QWidget(this);
  page->setObjectName("fraTTpart2");
  c_->cbUseChannelPipe = new QCheckBox(tr("&Compute channel && pipe-flow time"), page);
  c_->cbUseChannelPipe->setObjectName("cbUseChannelPipe");
  c_->cbUseChannelPipe->setChecked(true);
  c_->fgChannelPipe = new EditorGrid(page);
  c_->fgChannelPipe->setObjectName("fgChannelPipe");
  c_->fgChannelPipe->setRowCountWithHeader(TravelTime2Values::kReaches + 1);
  c_->fgChannelPipe->setColumnCount(7);
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(c_->cbUseChannelPipe);
  layout->addWidget(c_->fgChannelPipe);
  layout->addStretch(1);
  return page;
}

QWidget* frmWizWatershed::buildFinishedPage() {
  auto* page = new QWidget(this);
  page->setObjectName("fraFinished");
  auto* picture = new QLabel(page);
  picture->setObjectName("picFinished");
  picture->setPixmap(gui::IconSet::picture("Subarea").pixmap(64, 64));
  auto* done = new QLabel(tr("The watershed wizard has finished collecting information."), page);
  auto* press = new QLabel(tr("Press Finish to return to the calculator, or Back to make changes."), page);
  auto* texts = new QVBoxLayout;
  texts->addStretch(1);
  texts->addWidget(done);
  texts->addWidget(press);
  texts->addStretch(1);
  auto* layout = new QHBoxLayout(page);
  layout->addWidget(picture);
  layout->addSpacing(16);
  layout->addLayout(texts, 1);
  return page;
}

void frmWizWatershed::buildFrame() {
  frame_ = new EditorFrame(*this, services_, *c_->stack, *c_->txtElemID, EditorFrame::Row::Wizard);
  const EditorFrame::Buttons& buttons = frame_->buttons();
  buttons.cancel->setToolTip(tr("Reverts this form to previous values"));
  buttons.back->setToolTip(tr("Saves changes and goes to next step"));
  buttons.next->setToolTip(tr("Saves changes and goes to next step"));
  buttons.finish->setToolTip(tr("Saves changes and exits the wizard"));
  // Help stands apart from the buttons that move between pages.
  QHBoxLayout& row = frame_->buttonRow();
  row.insertSpacing(row.indexOf(buttons.help), 12);
}

void frmWizWatershed::InitControls() {
  FillLandUseGrid(*c_->fgSoilType);
  FillLandUseGrid(*c_->fgChannelized);

  EditorGrid& soil = *c_->fgSoilType;
  soil.setRedraw(0);
  const QStringList soilGroups{"B", "C", "D"};
  for (int column = 2; column <= 4; ++column) {
    soil.setCellText(0, column, soilGroups[column - 2]);
    soil.setHeaderAlignment(column, 4);
    soil.setColumnFormat(column, QStringLiteral("#.###"));
  }
  soil.setRedraw(-1);

  EditorGrid& channels = *c_->fgChannelized;
  channels.setRedraw(0);
  channels.setCellText(0, 2, tr("Developed"));
  channels.setCellText(0, 3, tr("Undeveloped"));
  for (int column = 2; column <= 3; ++column) {
    channels.setColumnAlignment(column, 7);
    channels.setColumnFormat(column, QStringLiteral("#.###"));
    channels.setHeaderAlignment(column, 4);
  }
  channels.fitColumns(2, 3, true, 100);
  channels.setRedraw(-1);

  EditorGrid& reaches = *c_->fgChannelPipe;
  reaches.setRedraw(0);
  reaches.setHeaderAlignment(0, 3);
  reaches.setHeaderAlignment(1, 3);
  reaches.setColumnWidth(0, 200);
  const QStringList headers{tr("Type"),          tr("Length, ft"), tr("Slope, ft/ft"), tr("Width or diam, ft"),
                            tr("Design Q, cfs"), tr("Manning's n")};
  for (int column = 1; column <= 6; ++column) {
    reaches.setCellText(0, column, headers[column - 1]);
    reaches.setHeaderAlignment(column, 5);
    reaches.setColumnAlignment(column, 7);
    reaches.setColumnWidth(column, 1170);
  }
  // The header holds two lines of its font at the least.
  const int headerTwips = std::max(425, gui::Twips::fromPixels(2 * reaches.fontMetrics().lineSpacing() + 6));
  reaches.setRowHeight(0, headerTwips);
  for (int row = 1; row <= TravelTime2Values::kReaches; ++row) reaches.setRowHeight(row, 320);
  reaches.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  reaches.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  reaches.setFixedHeight(gui::Twips::toPixels(headerTwips + TravelTime2Values::kReaches * 320) +
                         2 * reaches.frameWidth());
  reaches.setFixedWidth(reaches.horizontalHeader()->length() + 2 * reaches.frameWidth());
  reaches.setColumnChoices(1, QStringLiteral("#3;Pipe|#4;Rectangular|#5;Trapezoidal"));
  reaches.setEditable(true);
  // Column 0 holds the row numbers; nobody types there.
  for (int row = 1; row <= TravelTime2Values::kReaches; ++row) {
    if (QTableWidgetItem* number = reaches.item(row - 1, 0)) number->setFlags(Qt::ItemIsEnabled);
  }
  numberReaches();
  reaches.setRedraw(-1);

  c_->cboPrecipZone->addItems({"1", "2", "3"});
}

void frmWizWatershed::FillLandUseGrid(EditorGrid& grid) {
  fillLandUseColumns(grid, LandUseList::countyEntries(landUseInfo_));
}

void frmWizWatershed::attachFieldRules() {
  gui::FieldRules& rules = frame_->rules();
  gui::Messages& messages = services_.messages;
  rules.attach(c_->txtElemID,
               [this, &messages] { return shared::ValidateElementID(*c_->txtElemID, *subshed_->Parent(), messages); });
  // The area the box would store in its unit is also one the run takes.
  rules.attach(c_->txtArea, [this, &messages] {
    const QString area = c_->txtArea->text();
    return NumberText::isNumberAtLeast0(area) &&
           SubbasinAreaRule::check(area, c_->optAreaUnits[1]->isChecked(), messages, this);
  });
  for (QLineEdit* box : {c_->txtChannelLength, c_->txtCentroidLength}) {
    rules.attach(box, [box] { return NumberText::isNumberAtLeast0(box->text()); });
  }
  // A number the run refuses of the box is refused with the run's words,
  // after the box's own rule.
  const auto runs = [this, &messages](const QString& refusal) {
    return WatershedWizardBounds::check(refusal, messages, this);
  };
  rules.attach(c_->txtElevation, [this, runs] {
    const QString elevation = c_->txtElevation->text();
    return (NumberText::isNumberAtLeast0(elevation) || pages_.mayStayMissing("Elev", elevation)) &&
           runs(WatershedWizardBounds::elevation(elevation));
  });
  rules.attach(c_->txtImpervious, [this, runs] {
    const QString impervious = c_->txtImpervious->text();
    return NumberText::isNumeric(impervious) && runs(WatershedWizardBounds::givenImpervious(impervious)) &&
           WatershedWizardPages::isImperviousPercent(impervious);
  });
  rules.attach(c_->cboPrecipZone, [this, runs] {
    const QString zone = c_->cboPrecipZone->currentText();
    return (NumberText::isNumeric(zone) || pages_.mayStayMissing("Precip_Zone", zone)) &&
           runs(WatershedWizardBounds::zone(zone));
  });
  // Each box takes input only under the choice with which the run reads it:
  // a lag or loss rate that is given, the gutter's boxes while it counts.
  const std::pair<QLineEdit*, QString (*)(const QString&)> bounded[] = {
      {c_->txtLag, &WatershedWizardBounds::givenLag},
      {c_->txtLoss, &WatershedWizardBounds::givenLossRate},
      {c_->txtSlope, &WatershedWizardBounds::basinNLagSlope},
      {c_->txtGutterLength, &WatershedWizardBounds::gutterLength},
      {c_->txtGutterSlope, &WatershedWizardBounds::gutterSlope},
  };
  for (const auto& entry : bounded) {
    QLineEdit* const box = entry.first;
    rules.attach(box, [box, refusal = entry.second, runs] {
      return NumberText::isNumeric(box->text()) && runs(refusal(box->text()));
    });
  }
  // Basin "n" is judged where it is given.
  rules.attach(c_->txtBasinN, [this, runs] {
    const QString basinN = c_->txtBasinN->text();
    return NumberText::isNumeric(basinN) &&
           (!c_->optBasinN[1]->isChecked() || runs(WatershedWizardBounds::givenBasinN(basinN)));
  });
  rules.attach(c_->txtGutterSideSlope, [this] {
    const QString slope = c_->txtGutterSideSlope->text();
    return !slope.isEmpty() && FieldText::hasLeadingNumbers(slope);
  });
  rules.attach(c_->txtOverlandSlope,
               [this, &messages] { return OverlandSlopeRule::check(c_->txtOverlandSlope->text(), messages, this); });
}

}  // namespace velmora::editors
